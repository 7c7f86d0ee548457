// make_kick_capture: writes a synthetic soccer kick capture and its ground truth.
#include <cstdio>
#include <string>

#include "tools/kick_capture.h"

namespace {

const char kProgram[] = "make_kick_capture";

const char kUsage[] =
    "usage: make_kick_capture [--model 32|33|34|35] [--frames N] [--rate R] [--heels-last]\n"
    "                         [--missing] [--version 2|4] --out capture.ksx [--truth truth.txt]\n"
    "  --heels-last plays the kick backwards, so that the heels are lowest at the end;\n"
    "  --truth defaults to the capture path with \".truth.txt\" in place of its extension.\n";

}  // namespace

int main(int argc, char** argv) {
  KICK_OPTIONS options;
  GENERATOR_PATHS paths;
  const int exitCode = ParseGeneratorArguments(
      argc, argv, kProgram, kUsage,
      {{"--heels-last", &options.heelsLowestLast, true}, {"--missing", &options.missing, true}},
      {{"--model", &options.modelId}, {"--frames", &options.frames}, {"--rate", &options.rate},
       {"--version", &options.version}},
      paths);
  if (exitCode >= 0) return exitCode;
  const std::string& out = paths.out;
  return RunGenerator(kProgram, CheckKickOptions(options), [&] {
    const KICK_CAPTURE capture = BuildKickCapture(options);
    if (!GeneratorCaptureWritten(kProgram, out, WriteKickCapture(capture, out.c_str())) ||
        !GeneratorTruthWritten(kProgram, paths.truth, WriteKickTruth(capture.truth, paths.truth.c_str())))
      return 1;
    std::printf("%s: model %d, %s-footed, %d frames at %d Hz; key frame %d, reference frame %d\n",
                out.c_str(), capture.truth.modelId, capture.truth.laterality ? "left" : "right",
                capture.truth.frames, capture.truth.rate, capture.truth.keyFrame,
                capture.truth.referenceFrame + 1);
    return 0;
  });
}
