// make_kick_capture: writes a synthetic soccer kick capture and its ground truth.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/kick_capture.h"

namespace {

const char kProgram[] = "make_kick_capture";

const char kUsage[] =
    "usage: make_kick_capture [--model 32|33|34|35] [--frames N] [--rate R] [--heels-last]\n"
    "                         [--missing] [--version 2|4] [--subject TEXT] [--gender male|female]\n"
    "                         [--kit ROW] [--skin skinN] [--lesson NAME=SCRIPT]... [--script SCRIPT]\n"
    "                         [--claim-lessons N] [--attach FILE]...\n"
    "                         --out capture.ksx [--truth truth.txt]\n"
    "  --heels-last plays the kick backwards, so that the heels are lowest at the end;\n"
    "  --kit and --skin name rows of the table database's \"configuracion\" and \"skin\" tables;\n"
    "  --lesson adds a lesson named NAME with the script file SCRIPT to a lesson blob (type 2);\n"
    "  --script makes the blob one bare script (type 1) instead;\n"
    "  --claim-lessons writes N as the lesson blob's count whatever it holds;\n"
    "  --attach attaches a file under its name without folders;\n"
    "  --truth defaults to the capture path with \".truth.txt\" in place of its extension.\n";

// Takes the options with a text value out of the arguments into options;
// the rest stay for the common parser. False, reported, on a bad one.
bool TakeTextOptions(int argc, char** argv, KICK_OPTIONS& options, std::vector<char*>& rest) {
  // The program name stays in front, so the common parser gets a list laid out like argv itself.
  // The entries are argv's own pointers, not copies.
  rest.assign(argv, argv + 1);
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool hasValue = i + 1 < argc;
    // Stays null for --lesson and --attach, which append to lists. The options that set it
    // overwrite their string, so the last of several --kit wins.
    std::string* text = nullptr;
    if (!std::strcmp(a, "--subject")) text = &options.subject;
    else if (!std::strcmp(a, "--gender")) text = &options.gender;
    else if (!std::strcmp(a, "--kit")) text = &options.kit;
    else if (!std::strcmp(a, "--skin")) text = &options.skin;
    else if (!std::strcmp(a, "--script")) text = &options.bareScript;
    const bool lesson = !std::strcmp(a, "--lesson");
    const bool attach = !std::strcmp(a, "--attach");
    if (!text && !lesson && !attach) {
      // Numbers and flags land here one argument at a time, in their order: "--frames 300" passes
      // through as two entries. Unknown options are not reported here either.
      rest.push_back(argv[i]);
      continue;
    }
    if (!hasValue) {
      std::fprintf(stderr, "%s: %s expects a value\n%s", kProgram, a, kUsage);
      return false;
    }
    // The next argument is taken whatever it looks like, so "--subject --kit" makes the subject
    // "--kit". Advancing i keeps the value from being read again as an option.
    const std::string value = argv[++i];
    if (text) {
      *text = value;
    } else if (attach) {
      options.attachments.push_back(value);
    } else {
      // The first '=' splits, so a script path may hold more of them but a name cannot:
      // "A=b=c.txt" gives the name "A" and the script "b=c.txt".
      const size_t eq = value.find('=');
      if (eq == std::string::npos) {
        std::fprintf(stderr, "%s: --lesson expects NAME=SCRIPT, not \"%s\"\n", kProgram, value.c_str());
        return false;
      }
      options.lessons.push_back({value.substr(0, eq), value.substr(eq + 1)});
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  KICK_OPTIONS options;
  std::vector<char*> rest;
  if (!TakeTextOptions(argc, argv, options, rest)) return 2;
  GENERATOR_PATHS paths;
  // The parser writes through these pointers into the same options that TakeTextOptions filled;
  // the KICK_OPTIONS defaults are set beforehand, for instance -1 for claimedLessons.
  const int exitCode = ParseGeneratorArguments(
      int(rest.size()), rest.data(), kProgram, kUsage,
      {{"--heels-last", &options.heelsLowestLast, true}, {"--missing", &options.missing, true}},
      {{"--model", &options.modelId}, {"--frames", &options.frames}, {"--rate", &options.rate},
       {"--version", &options.version}, {"--claim-lessons", &options.claimedLessons}},
      paths);
  // Zero ends the run too; only a negative result goes on to build the capture.
  if (exitCode >= 0) return exitCode;
  const std::string& out = paths.out;
  // The options are checked before RunGenerator is entered, and the check's text, empty when they
  // can be scripted, is handed over with the work.
  return RunGenerator(kProgram, CheckKickOptions(options), [&] {
    const KICK_CAPTURE capture = BuildKickCapture(options);
    // The truth is written only once the capture file is, and a failure of either gives exit code
    // 1.
    if (!GeneratorCaptureWritten(kProgram, out, WriteKickCapture(capture, out.c_str())) ||
        !GeneratorTruthWritten(kProgram, paths.truth, WriteKickTruth(capture.truth, paths.truth.c_str())))
      return 1;
    // keyFrame counts from 1 but referenceFrame from 0, hence the + 1: index 299 of 300 frames
    // prints as 300.
    std::printf("%s: model %d, %s-footed, %d frames at %d Hz; key frame %d, reference frame %d\n",
                out.c_str(), capture.truth.modelId, capture.truth.laterality ? "left" : "right",
                capture.truth.frames, capture.truth.rate, capture.truth.keyFrame,
                capture.truth.referenceFrame + 1);
    return 0;
  });
}
