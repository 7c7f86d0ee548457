// make_kick_capture: writes a synthetic soccer kick capture and its ground truth.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "tools/kick_capture.h"

namespace {

const char kUsage[] =
    "usage: make_kick_capture [--model 32|33|34|35] [--frames N] [--rate R] [--heels-last]\n"
    "                         [--missing] [--version 2|4] --out capture.ksx [--truth truth.txt]\n"
    "  --heels-last plays the kick backwards, so that the heels are lowest at the end;\n"
    "  --truth defaults to the capture path with \".truth.txt\" in place of its extension.\n";

bool ReadInt(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < -1000000000L || v > 1000000000L) return false;
  out = int(v);
  return true;
}

std::string DefaultTruthPath(const std::string& capture) {
  const size_t slash = capture.find_last_of('/');
  const size_t dot = capture.find_last_of('.');
  const std::string stem =
      (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? capture.substr(0, dot)
                                                                                 : capture;
  return stem + ".truth.txt";
}

}  // namespace

int main(int argc, char** argv) {
  KICK_OPTIONS options;
  std::string out, truth;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(a, "--heels-last")) {
      options.heelsLowestLast = true;
    } else if (!std::strcmp(a, "--missing")) {
      options.missing = true;
    } else if (!std::strcmp(a, "--help")) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (hasValue && (!std::strcmp(a, "--model") || !std::strcmp(a, "--frames") ||
                            !std::strcmp(a, "--rate") || !std::strcmp(a, "--version"))) {
      int v = 0;
      if (!ReadInt(argv[i + 1], v)) {
        std::fprintf(stderr, "make_kick_capture: %s expects a whole number, not \"%s\"\n", a, argv[i + 1]);
        return 2;
      }
      (!std::strcmp(a, "--model")    ? options.modelId
       : !std::strcmp(a, "--frames") ? options.frames
       : !std::strcmp(a, "--rate")   ? options.rate
                                     : options.version) = v;
      ++i;
    } else if (hasValue && !std::strcmp(a, "--out")) {
      out = argv[++i];
    } else if (hasValue && !std::strcmp(a, "--truth")) {
      truth = argv[++i];
    } else {
      std::fprintf(stderr, "make_kick_capture: unexpected argument \"%s\"\n%s", a, kUsage);
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "make_kick_capture: --out is required\n%s", kUsage);
    return 2;
  }
  if (truth.empty()) truth = DefaultTruthPath(out);
  const std::string refused = CheckKickOptions(options);
  if (!refused.empty()) {
    std::fprintf(stderr, "make_kick_capture: %s\n", refused.c_str());
    return 2;
  }
  try {
    const KICK_CAPTURE capture = BuildKickCapture(options);
    const int result = WriteKickCapture(capture, out.c_str());
    if (result != 0) {
      std::fprintf(stderr, "make_kick_capture: %s: cannot be written (result %d)\n", out.c_str(), result);
      return 1;
    }
    if (!WriteKickTruth(capture.truth, truth.c_str())) {
      std::fprintf(stderr, "make_kick_capture: %s: cannot be written\n", truth.c_str());
      return 1;
    }
    std::printf("%s: model %d, %s-footed, %d frames at %d Hz; key frame %d, reference frame %d\n",
                out.c_str(), capture.truth.modelId, capture.truth.laterality ? "left" : "right",
                capture.truth.frames, capture.truth.rate, capture.truth.keyFrame,
                capture.truth.referenceFrame + 1);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_kick_capture: %s\n", e.what());
    return 1;
  }
  return 0;
}
