// The sample kick's lessons say what the program shows: every number a lesson's text states is the
// value the program shows, at the frame the lesson shows while the text stands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/core/KitClock.h"
#include "bodymodel/animated_model.h"
#include "bodymodel/capture_file.h"
#include "soccerapp/AnalysisReadouts.h"
#include "soccerapp/lessons/LessonList.h"
#include "soccerapp/lessons/LessonPlayer.h"
#include "soccerapp/lessons/tests/lesson_test_support.h"
#include "soccermodels/soccer_models.h"

namespace {

const std::string kSample = std::string(ORVEX_SOURCE_DIR) + "/data/samples/sample1.ksx";

std::unique_ptr<ANIMATED_MODEL> OpenSample() {
  std::unique_ptr<ANIMATED_MODEL> model(CreateSoccerModel());
  EXPECT_TRUE(model->InitFromFile(kSample.c_str(), nullptr, 1));
  EXPECT_TRUE(model->Reconstruct());
  EXPECT_TRUE(model->Analyse());
  EXPECT_TRUE(model->DetectKeyFrames());
  return model;
}

// A lesson host that keeps, for every text the lesson shows, the frames
// shown while it stands: a frame set by a go-to (a frame, the start or the
// end of the range), a reset or a forward play step inside the range is
// known; any other play step (backward, quick, a wrap at the range's end)
// leaves the frame unknown until the next go-to.
struct SHOWN_TEXT {
  std::string text;
  std::vector<int> frames;
  bool unknown = false;
};

class FRAME_WATCH_HOST : public lesson_test::FAKE_LESSON_HOST {
 public:
  using BASE = lesson_test::FAKE_LESSON_HOST;
  std::vector<SHOWN_TEXT> texts;

  void SetLessonText(const std::string& text) override {
    BASE::SetLessonText(text);
    texts.push_back({text, {}, false});
    Saw();
  }
  void GoToFrame(int frame) override {
    BASE::GoToFrame(frame);
    Known();
  }
  void GoToStart(bool redraw) override {
    BASE::GoToStart(redraw);
    Known();
  }
  void GoToEnd(bool redraw) override {
    BASE::GoToEnd(redraw);
    Known();
  }
  void ResetDisplay(bool redraw) override {
    BASE::ResetDisplay(redraw);
    Known();
  }
  void SetPlayRange(int start, int end) override {
    BASE::SetPlayRange(start, end);
    if (display.frame < start || display.frame > end) m_known = false;
    Saw();
  }
  void RunCommand(int id) override {
    BASE::RunCommand(id);
    if (id == kStepForward || id == kStepBackward) m_known = false;
    Saw();
  }
  void PumpPlayStep() override {
    const int command = display.playCommand;
    const bool followed = command == kPause || (command == kPlayForward && display.frame < display.rangeEnd);
    BASE::PumpPlayStep();
    if (!followed) m_known = false;
    Saw();
  }

 private:
  void Known() {
    m_known = true;
    Saw();
  }
  // The text standing now has been seen at the frame shown now.
  void Saw() {
    if (texts.empty()) return;
    SHOWN_TEXT& t = texts.back();
    if (!m_known) {
      t.unknown = true;
    } else if (t.frames.empty() || t.frames.back() != display.frame) {
      t.frames.push_back(display.frame);
    }
  }
  bool m_known = true;
};

// What the program shows that a lesson may quote: the Legs page's read-outs
// and the Angle plot's curves of the hip and shoulder lines against the
// target direction (Hips/XAxis, Shoulder/XAxis).
enum class SHOWS { kFootSpeed, kKickingKnee, kStandingKnee, kHipsXAxis, kShouldersXAxis };

double Shown(ANIMATED_MODEL& model, SHOWS what, int frame) {
  const int modelFrame = frame + 1;
  const auto legs = [&](int control) {
    for (const LEGS_READOUT& r : kLegsReadouts) {
      if (r.control != control) continue;
      const std::optional<double> v = ReadLegsValue(model, r, modelFrame);
      EXPECT_TRUE(v.has_value()) << control << " at " << frame;
      return v.value_or(NAN);
    }
    ADD_FAILURE() << "no read-out " << control;
    return double(NAN);
  };
  double value = NAN;
  switch (what) {
    case SHOWS::kFootSpeed:
      return legs(1375);
    case SHOWS::kKickingKnee:
      return legs(1373);
    case SHOWS::kStandingKnee:
      return legs(1371);
    case SHOWS::kHipsXAxis:
      EXPECT_TRUE(model.GetVariableValue(modelFrame, 8, &value));
      return value;
    case SHOWS::kShouldersXAxis:
      EXPECT_TRUE(model.GetVariableValue(modelFrame, 7, &value));
      return value;
  }
  return value;
}

// Every number each lesson of the sample states, as written, and what of the
// program's it is.
struct STATED {
  const char* lesson;
  const char* number;
  SHOWS what;
};

const STATED kStated[] = {
    {"The approach", "70", SHOWS::kHipsXAxis},
    {"The approach", "80", SHOWS::kShouldersXAxis},
    {"The approach", "137", SHOWS::kKickingKnee},
    {"Plant foot and contact", "18.5", SHOWS::kFootSpeed},
    {"Plant foot and contact", "47", SHOWS::kKickingKnee},
    {"Plant foot and contact", "20", SHOWS::kStandingKnee},
    {"The follow-through", "11", SHOWS::kKickingKnee},
    {"The follow-through", "110", SHOWS::kHipsXAxis},
};

// The numbers written in a text: runs of digits, with a decimal point
// between digits.
std::vector<std::string> NumbersIn(const std::string& text) {
  std::vector<std::string> numbers;
  const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  for (size_t i = 0; i < text.size();) {
    if (!digit(i)) {
      ++i;
      continue;
    }
    size_t end = i;
    while (digit(end)) ++end;
    if (end < text.size() && text[end] == '.' && digit(end + 1)) {
      ++end;
      while (digit(end)) ++end;
    }
    numbers.push_back(text.substr(i, end - i));
    i = end;
  }
  return numbers;
}

}  // namespace

// Each text that states a number stands on one frame of the sample, and each
// number is the program's value there to the digits written (a number with
// one decimal within 0.05, a whole number within 0.5).
TEST(LessonSampleNumbers, EveryNumberALessonStatesIsWhatTheProgramShowsThen) {
  std::unique_ptr<ANIMATED_MODEL> model = OpenSample();
  int result = -1;
  const CAPTURE_FILE capture(kSample.c_str(), &result);
  ASSERT_EQ(result, CAPTURE_FILE::kOk);
  ASSERT_NE(capture.GetBlob(), nullptr);
  CLessonList list;
  ASSERT_TRUE(list.LoadBlob(capture.GetBlob(), capture.GetBlobSize()));
  ASSERT_EQ(list.GetCount(), 3);
  std::vector<int> used(std::size(kStated), 0);
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::string lesson = list.GetName(i);
    SCOPED_TRACE(lesson);
    FRAME_WATCH_HOST host;
    KitManualClock clock;
    CLessonPlayer player(host, clock);
    ASSERT_TRUE(list.SetCurrent(i));
    player.SetScript(list.GetCurrentScript());
    ASSERT_EQ(player.Load(), 1);
    player.Restart();
    lesson_test::PlayToEnd(player, clock);
    ASSERT_EQ(player.GetState(), CLessonPlayer::kStopped);
    for (const SHOWN_TEXT& shown : host.texts) {
      for (const std::string& written : NumbersIn(shown.text)) {
        SCOPED_TRACE("\"" + written + "\" in \"" + shown.text + "\"");
        ASSERT_FALSE(shown.unknown) << "the lesson plays on while the text stands";
        ASSERT_EQ(shown.frames.size(), 1u) << "the text stands on more than one frame";
        const int frame = shown.frames[0];
        size_t k = 0;
        while (k < std::size(kStated) && !(lesson == kStated[k].lesson && written == kStated[k].number)) ++k;
        ASSERT_LT(k, std::size(kStated)) << "a number no read-out stands for";
        ++used[k];
        const size_t dot = written.find('.');
        const int decimals = dot == std::string::npos ? 0 : int(written.size() - dot - 1);
        const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-9;
        EXPECT_NEAR(std::fabs(Shown(*model, kStated[k].what, frame)), std::stod(written), tolerance)
            << "at frame " << frame;
      }
    }
  }
  for (size_t k = 0; k < std::size(kStated); ++k)
    EXPECT_EQ(used[k], 1) << kStated[k].lesson << ": " << kStated[k].number;
}
