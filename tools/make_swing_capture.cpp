// make_swing_capture: writes a synthetic golf swing capture and its ground truth.
#include <cstdio>
#include <string>

#include "tools/swing_capture.h"

namespace {

const char kProgram[] = "make_swing_capture";

const char kUsage[] =
    "usage: make_swing_capture [--model 11|41|64] [--left] [--frames N] [--rate R] [--raw-markers]\n"
    "                          --out capture.ovx [--truth truth.txt] [--check]\n"
    "  --raw-markers writes the joint-centre estimation byte off: the body model\n"
    "  takes the markers as they are;\n"
    "  --truth defaults to the capture path with \".truth.txt\" in place of its extension;\n"
    "  --check reads the written capture back and compares it with the script.\n";

}  // namespace

int main(int argc, char** argv) {
  SWING_OPTIONS options;
  GENERATOR_PATHS paths;
  bool check = false;
  // A result of 0 or more is the exit code to leave with at once; a negative one lets the run go
  // on. The third field of a flag entry is the value stored when the flag is given, so
  // --raw-markers clears jointEstimation.
  const int exitCode = ParseGeneratorArguments(
      argc, argv, kProgram, kUsage,
      {{"--left", &options.leftHanded, true},
       {"--raw-markers", &options.jointEstimation, false},
       {"--check", &check, true}},
      {{"--model", &options.modelId}, {"--frames", &options.frames}, {"--rate", &options.rate}},
      paths);
  if (exitCode >= 0) return exitCode;
  const std::string& out = paths.out;
  return RunGenerator(kProgram, CheckSwingOptions(options), [&] {
    const SWING_CAPTURE capture = BuildSwingCapture(options);
    // The || stops at the first failure, so the truth file is not attempted unless the capture was
    // reported written.
    if (!GeneratorCaptureWritten(kProgram, out, WriteSwingCapture(capture, out.c_str())) ||
        !GeneratorTruthWritten(kProgram, paths.truth, WriteSwingTruth(capture.truth, paths.truth.c_str())))
      return 1;
    if (check) {
      // Reads the capture back from disk, allowing a difference of 1e-3 x (1 + |value|) per
      // coordinate, about 1 mm at 1000 mm. Both files are written by now, and a mismatch removes
      // neither.
      const std::string problem = CheckSwingCaptureFile(capture, out.c_str());
      if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, out.c_str(), problem.c_str());
        return 1;
      }
    }
    // The top is the frame detected in the filtered motion, while the impact is the scripted one;
    // both count from 1.
    std::printf("%s: model %d, %s-handed, %d frames at %d Hz; top %d, impact %d, %.1f mph\n",
                out.c_str(), capture.truth.modelId, options.leftHanded ? "left" : "right",
                capture.truth.frames, capture.truth.rate, capture.truth.topFrame,
                capture.truth.impactFrame, capture.truth.impactHeadSpeedMph);
    return 0;
  });
}
