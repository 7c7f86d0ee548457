// make_swing_capture: writes a synthetic golf swing capture and its ground truth.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "tools/swing_capture.h"

namespace {

const char kUsage[] =
    "usage: make_swing_capture [--model 11|41|64] [--left] [--frames N] [--rate R] [--raw-markers]\n"
    "                          --out capture.ovx [--truth truth.txt] [--check]\n"
    "  --raw-markers writes the joint-centre estimation byte off: the body model\n"
    "  takes the markers as they are;\n"
    "  --truth defaults to the capture path with \".truth.txt\" in place of its extension;\n"
    "  --check reads the written capture back and compares it with the script.\n";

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
  SWING_OPTIONS options;
  std::string out, truth;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(a, "--left")) {
      options.leftHanded = true;
    } else if (!std::strcmp(a, "--raw-markers")) {
      options.jointEstimation = false;
    } else if (!std::strcmp(a, "--check")) {
      check = true;
    } else if (!std::strcmp(a, "--help")) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (hasValue && (!std::strcmp(a, "--model") || !std::strcmp(a, "--frames") ||
                            !std::strcmp(a, "--rate"))) {
      int v = 0;
      if (!ReadInt(argv[i + 1], v)) {
        std::fprintf(stderr, "make_swing_capture: %s expects a whole number, not \"%s\"\n", a, argv[i + 1]);
        return 2;
      }
      (!std::strcmp(a, "--model") ? options.modelId : !std::strcmp(a, "--frames") ? options.frames : options.rate) = v;
      ++i;
    } else if (hasValue && !std::strcmp(a, "--out")) {
      out = argv[++i];
    } else if (hasValue && !std::strcmp(a, "--truth")) {
      truth = argv[++i];
    } else {
      std::fprintf(stderr, "make_swing_capture: unexpected argument \"%s\"\n%s", a, kUsage);
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "make_swing_capture: --out is required\n%s", kUsage);
    return 2;
  }
  if (truth.empty()) truth = DefaultTruthPath(out);
  const std::string refused = CheckSwingOptions(options);
  if (!refused.empty()) {
    std::fprintf(stderr, "make_swing_capture: %s\n", refused.c_str());
    return 2;
  }

  try {
    const SWING_CAPTURE capture = BuildSwingCapture(options);
    const int result = WriteSwingCapture(capture, out.c_str());
    if (result != 0) {
      std::fprintf(stderr, "make_swing_capture: %s: cannot be written (result %d)\n", out.c_str(), result);
      return 1;
    }
    if (!WriteSwingTruth(capture.truth, truth.c_str())) {
      std::fprintf(stderr, "make_swing_capture: %s: cannot be written\n", truth.c_str());
      return 1;
    }
    if (check) {
      const std::string problem = CheckSwingCaptureFile(capture, out.c_str());
      if (!problem.empty()) {
        std::fprintf(stderr, "make_swing_capture: %s: %s\n", out.c_str(), problem.c_str());
        return 1;
      }
    }
    std::printf("%s: model %d, %s-handed, %d frames at %d Hz; top %d, impact %d, %.1f mph\n",
                out.c_str(), capture.truth.modelId, options.leftHanded ? "left" : "right",
                capture.truth.frames, capture.truth.rate, capture.truth.topFrame,
                capture.truth.impactFrame, capture.truth.impactHeadSpeedMph);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_swing_capture: %s\n", e.what());
    return 1;
  }
  return 0;
}
