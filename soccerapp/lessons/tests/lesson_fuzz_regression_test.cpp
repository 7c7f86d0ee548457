// The lesson blob's and the lesson player's fuzz entry points over the sample kick's lessons and seeded mutations of
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bodymodel/capture_file.h"
#include "core/tests/fuzz_driver.h"

// soccerapp/fuzz/*_fuzz.cpp, each LLVMFuzzerTestOneInput renamed (soccerapp/fuzz/CMakeLists.txt).
extern "C" int OrvexFuzzLessonBlob(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzLessonScript(const std::uint8_t* data, std::size_t size);

// The entry points call abort when a rule is broken, which ends the whole test process instead of
// failing an expectation. That is why no result is compared here: the test passes by reaching its
// end.
TEST(LessonFuzzRegression, BlobAndScriptsSurviveMutatedLessons) {
  const std::string source = ORVEX_SOURCE_DIR;
  int result = -1;
  const CAPTURE_FILE sample((source + "/data/samples/sample1.ksx").c_str(), &result);
  ASSERT_EQ(result, CAPTURE_FILE::kOk);
  // This has to be fatal, since the string below is built by reading from the pointer.
  ASSERT_NE(sample.GetBlob(), nullptr);
  // Built from pointer and size, because a lesson blob holds zero bytes that would end a C string
  // early.
  const std::string blob(reinterpret_cast<const char*>(sample.GetBlob()), sample.GetBlobSize());
  const std::string lessons = source + "/tools/lessons/";
  // The blob entry starts from the sample's blob in memory, the script entry from three lesson
  // files and one inline script. In that script the literal must break after \xff: a hex escape
  // takes every hex digit that follows, and the next line begins with B, which is one.
  const fuzz_driver::ENTRY entries[] = {
      {"lessonblob", OrvexFuzzLessonBlob, {}, {blob}, 1500},
      {"lessonscript",
       OrvexFuzzLessonScript,
       {lessons + "approach.txt", lessons + "contact.txt", lessons + "follow_through.txt"},
       {// Every record kind once, in both forms, with CRLF line ends and a 0xFF line end.
        "<GLB MOV PLAY 1 FR 10 5 200 SC WFR E3D ground INV ALIN COG HLIN SLIN AXI AL PO JO RA TLIN TOO "
        "CAM 45 10 20000 0 1000 -3000 0 0 1 0 1 0 DSC 1 0 0 2 BGC 0.1 0.2 0.3 "
        "D2D DRA_LINE 2 1 0 0 2 640 480 10 20 30 40 D2D DRA_FREEHAND 3 1 1 1 1 640 480 1 2 3 4 5 6 "
        "TRAJ 3 VSZ 640 480> TM=0.0\r\n"
        "GLB FR 0 0 299 TM 0\r\n"
        "RSZ VIEW SZ 640 480 TM=0.5\xff"
        "BUT CST MMOV=PANXY MDR=FHAN MOAC=DACT TM 0.6\n"
        "<MO LF BTN ACT=DOWN POS 420 300> TM=0.7\n<MO LF BTN ACT=MOVE POS 470 260> TM=0.8\n"
        "<MO LF BTN ACT=UP POS 520 220> TM=0.9\nMO RG BTN ACT=DOWN POS 1 2 TM 1\n"
        "<BUT MOV ACT=PHS PH 0 135> TM=1.1\n<BUT MOV ACT=FRM FR=134> TM=1.2\n<BUT MOV ACT=QPP QP=2> TM=1.3\n"
        "but mov act cn tm 1.4\n<BUT MOV ACT=QFD DFR=60> TM=1.5\n"
        "<BUT DIT ITEM=COG> TM=1.6\n<BUT PV VIEW=OHV> TM=1.7\n<BUT PP POS=END> TM=1.8\n"
        "<BUT CAM ZOOM=30 MER 30 10> TM=1.9\n<BUT D2D ACT=RCOL 1 0 0> TM=2.0\n<BUT D2D ACT=WSZ THI> TM=2.1\n"
        "<BUT D2D ACT=DLAST> TM=2.2\n<RDER BG X 0.5 0.5 0.5> TM=2.3\n<RDER rthigh MODE GD> TM=2.4\n"
        "<RDER PL MODE TX> TM=2.5\n<DG JO PAGE ON ACT=1> TM=2.6\n<TRAJ 15 POINT ON ACT=1> TM=2.7\n"
        "<WF> TM=2.8\n<TXT \"two words BR three more words\" TM=2.9>\nTXT \"open TM 3.0\n"},
       1500},
  };
  fuzz_driver::RunEntries(entries, 20261215, std::filesystem::temp_directory_path().string());
}
