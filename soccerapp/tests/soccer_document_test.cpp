// The kick document without windows: opening captures, the scene and overlays it builds, lessons' bytes, the logo, saving and the document operations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "appkit/tests/appkit_test_support.h"
#include "bodymodel/animated_model.h"
#include "bodymodel/capture_file.h"
#include "core/error_exception.h"
#include "core/tests/core_test_support.h"
#include "core/tests/unprivileged_user.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "graphics/cdib.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_frame_entity.h"
#include "graphics/gr_frame_path.h"
#include "graphics/gr_frame_segment.h"
#include "graphics/gr_geometry.h"
#include "platform/testing/offscreen_gl.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccermodels/db_error_handle.h"
#include "soccermodels/soccer_models.h"
#include "tools/kick_capture.h"

namespace {

namespace fs = std::filesystem;

// Several tests rely on what this capture holds: 300 frames, three lessons, a logo and the red_kit
// figure set. Replacing the sample means going through their expected values.
const std::string kSample = std::string(ORVEX_SOURCE_DIR) + "/data/samples/sample1.ksx";

std::string OutOfMemoryText() { return CGraErrorHandle(9999, nullptr, 0).GetText(); }

// A soccer model that fails on purpose: no key frame found (and no error
// queued), or the position series of some body points refused.
class SEAM_MODEL : public SOCCER_MODEL {
 public:
  // While this is set, GetKeyFrame returns 1 but hands back frame 0. Model frames count from 1, so
  // 0 names no frame, and a caller that only looks at the return value would turn it into buffer
  // index -1.
  bool keyFrameFails = false;
  // Ids of body points, not indices into the trace-point records. Only the series read is refused;
  // the override leaves the single-frame position read alone.
  std::set<int> refusedSeries;

  bool DetectKeyFrames() override { return keyFrameFails ? false : SOCCER_MODEL::DetectKeyFrames(); }
  int GetKeyFrame(int* frame) override {
    if (keyFrameFails) {
      *frame = 0;
      return 1;
    }
    return SOCCER_MODEL::GetKeyFrame(frame);
  }
  bool GetPointPositionSeries(int point, double* out) override {
    // Refuses without writing to out and without queueing an error, so the document has to notice
    // the return value itself.
    if (refusedSeries.count(point) != 0) return false;
    return SOCCER_MODEL::GetPointPositionSeries(point, out);
  }
};

// Copies the four bytes because a blob's numbers need not lie on an aligned address. The value is
// read in the machine's byte order, and the caller must make sure that at + 4 bytes exist, since
// nothing is checked here.
std::int32_t Int32At(const std::vector<unsigned char>& bytes, std::size_t at) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// A program folder whose data paths reach the delivered data (each folder
// of data/files linked, so that a test may add files beside them), and a
// temporary folder of its own (TMPDIR) that the documents share.
class SoccerDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path data = fs::path(ORVEX_SOURCE_DIR) / "data";
    fs::create_directories(m_program.Path("files"));
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "files")) {
      // Each entry gets its own link inside a real "files" folder. Linking "files" as a whole
      // would make anything a test adds there land in the delivered data.
      fs::create_directory_symlink(entry.path(), fs::path(m_program.Path("files")) / entry.path().filename());
    }
    fs::create_directory_symlink(data / "human", m_program.Path("human"));
    m_shared = m_program.Path("shared");
    fs::create_directories(m_shared);
    // Kept as an optional so that TearDown can tell a variable that was unset from one that was
    // set to an empty text.
    if (const char* old = std::getenv("TMPDIR")) m_oldTmp = old;
    // Has to come before any document opens a capture, because logos are extracted below the
    // folder that TMPDIR names at that time.
    setenv("TMPDIR", m_shared.c_str(), 1);
    m_gl = OffscreenGlContext::Create(64, 64);
    ASSERT_TRUE(m_gl);
    // Clears what earlier work left on the global error stack, as one test expects the stack to be
    // empty after each definition it reads.
    DrainGlobal();
  }
  void TearDown() override {
    // The documents go first, while the context, TMPDIR and the recording fields still exist.
    // Their hooks point into this fixture, and the fields declared after m_documents would
    // otherwise be destroyed before the documents are.
    m_documents.clear();
    if (m_oldTmp) {
      setenv("TMPDIR", m_oldTmp->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    DrainGlobal();
  }

  // Pops until the stack is empty, and also stops when a pop yields nothing, so a count that does
  // not fall cannot keep it looping.
  static void DrainGlobal() {
    int level = 0, code = 0;
    char text[kErrorTextSize] = {};
    while (ErrorStackCount() > 0 && ErrorStackPop(&level, &code, text) != 0) {
    }
  }

  // Builds callbacks that record each call in the fixture's fields. They capture this, so no
  // document may outlive the fixture. Whether a SEAM_MODEL is used is settled here, when the hooks
  // are made, so a test must fill seam before it calls NewDocument.
  SOCCER_DOCUMENT_HOOKS Hooks() {
    SOCCER_DOCUMENT_HOOKS hooks;
    hooks.report = [this](ANIMATED_MODEL& model) {
      bool goOn = true;
      int level = 0, code = 0;
      char text[kErrorTextSize] = {};
      // All entries are popped even after one has decided against going on, so the model's queue
      // ends up empty and modelErrors holds every code in the order popped.
      while (model.GetErrorCount() > 0 && model.PopError(&level, &code, text) != 0) {
        modelErrors.push_back(code);
        // A single level-0 entry is enough to answer false; entries of other levels are recorded
        // and let the document go on.
        if (level == 0) goOn = false;
      }
      return goOn;
    };
    hooks.message = [this](const char* text) { messages.push_back(text); };
    // A context that cannot be made current is reported as kContextNone here; the refusal case,
    // kContextRefused, is set up by its own test.
    hooks.makeCurrent = [this] { return m_gl->MakeCurrent() ? kContextReady : kContextNone; };
    hooks.contextRefused = [this] { ++contextRefusals; };
    hooks.progress = [this](int bar, int percent) { progress[bar].push_back(percent); };
    hooks.confirm = [this](int code) {
      questions.push_back(code);
      return confirmAnswer;
    };
    hooks.updateViews = [this] { ++updates; };
    // What the main frame would show, read from the document (the last
    // one made) when it says its state changed.
    hooks.stateChanged = [this](unsigned changed) {
      // Relies on the document being in m_documents already: on an empty list back() is undefined,
      // and with several documents a change in an older one would be recorded with the state of
      // the newest.
      const SOCCER_DOCUMENT& doc = *m_documents.back();
      const CPlaybackBuffer* buffer = doc.GetPlayback();
      // The argument is a set of bits, so one call may add to several of these records. Each
      // record gets one entry per notification, which lets tests compare whole sequences and catch
      // a message sent twice.
      if (changed & kSoccerPaused) playCommands.push_back(SOCCER_DOCUMENT::kPauseCommand);
      if (changed & kSoccerFrameShown) framesShown.push_back(buffer->GetCurrentFrame());
      if (changed & kSoccerContinuous) continuous.push_back(buffer->IsContinuous());
      if (changed & kSoccerQuickStep) quickSteps.push_back(buffer->GetQuickStep());
      if (changed & kSoccerFrameChanged) framesFollowed.push_back(doc.GetState().currentFrame);
      if (changed & kSoccerDisplayReset) ++displayResets;
    };
    hooks.resetViews = [this] { ++viewResets; };
    hooks.getStartFrame = [this] { return startFrame; };
    if (seam) {
      // The marker set passed in is ignored: any capture gets a SEAM_MODEL. The flags are copied
      // when the model is made, so changing seam later does not reach an existing model. The
      // fixture keeps no pointer to it; freeing it falls to the caller.
      hooks.createModel = [this](int) {
        auto* model = new SEAM_MODEL();
        model->keyFrameFails = seam->keyFrameFails;
        model->refusedSeries = seam->refusedSeries;
        return static_cast<ANIMATED_MODEL*>(model);
      };
    }
    return hooks;
  }

  SOCCER_DOCUMENT& NewDocument() {
    // Each document sits in its own allocation, so a reference returned earlier stays valid when
    // the list grows. It ends when TearDown or a test resets or clears the entry.
    m_documents.push_back(std::make_unique<SOCCER_DOCUMENT>(m_program.Folder(), Hooks()));
    return *m_documents.back();
  }

  // A scripted kick written as a capture under name.
  std::string WriteKick(const std::string& name, KICK_OPTIONS options = {}) {
    // A count of 300 is replaced by 120, while any other count is kept, such as the 150 of the
    // changing-file test. A test cannot get exactly 300 frames from this helper.
    if (options.frames == 300) options.frames = 120;
    const std::string path = m_program.Path(name);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
    // stand in a function that returns one. A failed write therefore still hands back the path.
    EXPECT_EQ(WriteKickCapture(BuildKickCapture(options), path.c_str()), 0);
    return path;
  }

  std::vector<std::string> SharedEntries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_shared)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before tests compare
    // them.
    std::sort(names.begin(), names.end());
    return names;
  }

  appkit_test::ScratchProgram m_program;
  std::string m_shared;
  std::optional<std::string> m_oldTmp;
  std::unique_ptr<OffscreenGlContext> m_gl;
  // The order matters: back() is the document that the stateChanged hook reads. A slot that a test
  // has reset stays in the list as a null pointer.
  std::vector<std::unique_ptr<SOCCER_DOCUMENT>> m_documents;

  // Empty means that the document makes its models its own way; when filled, its two settings are
  // copied into each model the hook creates.
  std::optional<SEAM_MODEL> seam;
  std::vector<int> modelErrors;
  std::vector<std::string> messages;
  std::vector<int> questions;
  // The answer given to every question the document asks; the question's code is recorded either
  // way.
  bool confirmAnswer = true;
  int contextRefusals = 0;
  // Percentages reported so far, in order, for each progress bar number.
  std::map<int, std::vector<int>> progress;
  int updates = 0;
  std::vector<int> playCommands, framesShown, quickSteps, framesFollowed;
  std::vector<bool> continuous;
  int displayResets = 0, viewResets = 0;
  // Read each time the document asks for it, so a test sets it before building or resetting.
  int startFrame = 0;
};

std::string NameOf(const GR_FRAME_ENTITY* entity) { return entity->GetName().GetText(); }

std::vector<float> ColorOf(const GR_FRAME_ENTITY* entity) {
  return std::vector<float>(entity->GetColor(), entity->GetColor() + 4);
}

int NodeMode(SOCCER_DOCUMENT& doc, GR_GEOMETRY* node) {
  // Starts at a value that none of the expected modes has, so a node whose mode is not filled in
  // fails the comparison.
  int mode = -1;
  GrGetNodeRenderMode(doc.GetScene(), node, &mode);
  return mode;
}

std::vector<std::string> SpeedTraces(SOCCER_DOCUMENT& doc) {
  PTR_ARRAY<const STRING> names(0, 10);
  GrTrajGetValueTraceNames(doc.GetOverlayScene(), &names);
  std::vector<std::string> out;
  for (int i = 0; i < names.GetSize(); ++i) out.emplace_back(names[i]->GetText());
  // Sorted, so the expectations do not depend on the order in which traces were added. That is why
  // a choice of R Foot and L Knee is expected here as L Knee, R Foot, while GetPathNames gives the
  // records' order.
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(SoccerDocumentTest, TheSampleOpensWithFigureScenarioHiddenOverlaysAndRecords) {
  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.BuildDocument(kSample.c_str()), 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(doc.m_bModified);
  ANIMATED_MODEL* model = doc.GetBodyModel();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(doc.GetPlayback(), nullptr);
  EXPECT_EQ(doc.GetPlayback()->GetNumFrames(), 300);

  // The figure: one node per OBJECT line, each hanging on a pose slot.
  ASSERT_FALSE(doc.GetFigureNodes().empty());
  // Bar 2 moves once per figure node, so a progress call left out or doubled shows up as a
  // difference in counts.
  EXPECT_EQ(progress[2].size(), doc.GetFigureNodes().size());
  EXPECT_EQ(progress[1], (std::vector<int>{50, 100}));
  EXPECT_EQ(progress[3], (std::vector<int>{0, 20, 40, 60, 80}));
  std::set<std::string> names;
  for (GR_GEOMETRY* node : doc.GetFigureNodes()) names.insert(GrGetName(node).GetText());
  EXPECT_TRUE(names.count("face"));

  // The scenario and the target line.
  ASSERT_NE(doc.GetGridNode(), nullptr);
  ASSERT_NE(doc.GetGroundNode(), nullptr);
  ASSERT_NE(doc.GetTargetLine(), nullptr);
  EXPECT_EQ(GrGetName(doc.GetGridNode()).GetText(), std::string("escenaGrid"));
  EXPECT_EQ(GrGetName(doc.GetGroundNode()).GetText(), std::string("campoTenis"));
  // These are the numbers RenderModeFromName gives for WFR (3) and INV (1).
  EXPECT_EQ(NodeMode(doc, doc.GetGridNode()), 3);
  EXPECT_EQ(NodeMode(doc, doc.GetGroundNode()), 1);
  EXPECT_TRUE(doc.m_bTargetLineShown);

  // The overlays, all hidden.
  struct OVERLAY {
    const GR_FRAME_ENTITY* entity;
    const char* name;
    std::vector<float> color;
    float width;
  };
  std::vector<OVERLAY> overlays = {
      {doc.GetHipLine(), "Hip Line", {1, 0.5f, 0, 1}, 2},
      {doc.GetShoulderLine(), "Shoulder Line", {0, 1, 0, 1}, 2},
      {doc.GetCenterOfGravity(), "Center of Gravity", {1, 0.5f, 0, 0.3f}, 2},
      {doc.GetProjection(), "Center of Gravity Projection", {1, 0.5f, 0, 0.3f}, 2},
  };
  // Fatal, because the loop below indexes eight lines and would read past the end of a shorter
  // list.
  ASSERT_EQ(doc.GetBodyPointLines().size(), 8u);
  for (int i = 0; i < 8; ++i) {
    overlays.push_back({doc.GetBodyPointLines()[std::size_t(i)], SOCCER_DOCUMENT::kBodyPointLineNames[i],
                        {1, 1, 0, 1}, 3});
  }
  for (const OVERLAY& o : overlays) {
    SCOPED_TRACE(o.name);
    ASSERT_NE(o.entity, nullptr);
    EXPECT_EQ(NameOf(o.entity), o.name);
    EXPECT_EQ(ColorOf(o.entity), o.color);
    EXPECT_FLOAT_EQ(o.entity->GetWidth(), o.width);
    EXPECT_FALSE(o.entity->IsVisible());
  }
  // The casts are unchecked: they hold only while the hip line and the body-point lines are made
  // as GR_FRAME_SEGMENT. The hip line carries a head and the body-point lines do not.
  EXPECT_TRUE(static_cast<const GR_FRAME_SEGMENT*>(doc.GetHipLine())->HasHead());
  EXPECT_FALSE(static_cast<const GR_FRAME_SEGMENT*>(doc.GetBodyPointLines()[0])->HasHead());

  // The projection is the centre of gravity's path on the ground.
  const auto* cog = static_cast<const GR_FRAME_PATH*>(doc.GetCenterOfGravity());
  const auto* projection = static_cast<const GR_FRAME_PATH*>(doc.GetProjection());
  ASSERT_EQ(cog->GetPointCount(), 300);
  ASSERT_EQ(projection->GetPointCount(), 300);
  // Steps of 37 sample nine frames, 0 to 296, rather than comparing all 300.
  for (int f = 0; f < 300; f += 37) {
    EXPECT_FLOAT_EQ(projection->GetPoint(f).x, cog->GetPoint(f).x);
    EXPECT_FLOAT_EQ(projection->GetPoint(f).y, 0.0f);
    EXPECT_FLOAT_EQ(projection->GetPoint(f).z, cog->GetPoint(f).z);
  }

  // 16 trace-point records, none selected, and the marker list over them.
  ASSERT_EQ(doc.GetTracePoints().size(), 16u);
  for (const MARKER_POINT& p : doc.GetTracePoints()) EXPECT_EQ(p.selected, 0);
  ASSERT_EQ(doc.GetTraceMarkers()->GetSize(), 16);
  // The list holds addresses of the records themselves, so anything that moved the records to
  // other memory would leave these pointers dangling.
  EXPECT_EQ(doc.GetTraceMarkers()->GetAt(15), &doc.GetTracePoints()[15]);

  // The key frame as a buffer index, the info texts as the model holds them.
  int keyFrame = 0;
  // An index of -1 means that the capture stores no key frame, and the model's own search supplies
  // it; otherwise the stored frame is taken.
  const int stored = model->GetEventFrameIndex();
  if (stored == -1) {
    model->GetKeyFrame(&keyFrame);
  } else {
    keyFrame = stored;
  }
  // The model counts frames from 1 and the buffer from 0, hence the difference of one.
  EXPECT_EQ(doc.m_nKeyFrame, keyFrame - 1);
  EXPECT_EQ(doc.m_nKeyFrameStored, stored == -1 ? 0 : 1);
  EXPECT_GT(doc.m_nKeyFrame, 0);
  EXPECT_EQ(doc.m_strFigureSet, "red_kit");
  EXPECT_EQ(doc.m_strSkin, "skin2");
  EXPECT_EQ(doc.m_strGender, "male");
  EXPECT_FALSE(doc.m_strSubject.empty());

  // The lessons' bytes: the type-2 blob as stored, three lessons.
  ASSERT_GE(doc.GetLessonBlob().size(), 4u);
  // The blob opens with the number of lessons as a 32-bit value; at least four bytes were asserted
  // above, which this read needs.
  EXPECT_EQ(Int32At(doc.GetLessonBlob(), 0), 3);
  int blobSize = 0;
  ASSERT_TRUE(model->GetBlobSize(&blobSize));
  EXPECT_EQ(doc.GetLessonBlob().size(), std::size_t(blobSize));

  // The logo was extracted and read; the start of the range is shown.
  EXPECT_TRUE(doc.HasLogo());
  // The start-frame hook answers 0 here, so the range begins at the buffer's first frame and that
  // frame is shown.
  EXPECT_EQ(doc.GetPlayback()->GetCurrentFrame(), 0);
  EXPECT_EQ(doc.GetState().renderMode, 6);
  EXPECT_EQ(doc.GetState().interactionMode, 3);
}

// A refused capture says what is wrong with it, naming the file; the text
// of 9999 is for memory that cannot be had.
TEST_F(SoccerDocumentTest, MarkerSetsAndExtensionsDecideWhetherACaptureOpens) {
  struct CASE {
    const char* name;
    int modelId;       // the kick's marker set
    int patchId;       // written over the marker-set byte afterwards (0: none)
    const char* says;  // after the path, when refused (null: opens)
    bool foot90;
  };
  // Sets 32, 33 and 35 open, and the two with foot90 must get the more special model. The
  // extension is compared without regard to case, and a good soccer capture under another
  // extension is still refused.
  const CASE cases[] = {
      {"right.ksx", 32, 0, nullptr, false},
      {"foot90.ksx", 33, 0, nullptr, true},
      {"left90.ksx", 35, 0, nullptr, true},
      {"capitals.KSX", 32, 0, nullptr, false},
      {"other.xyz", 32, 0,
       " is a soccer capture whose name does not end in .ksx: the soccer analyser opens .ksx files.", false},
      {"set36.ksx", 32, 36, " is a capture of marker set 36, not a soccer capture.", false},
      {"set3.ksx", 32, 3, " is a capture of marker set 3, not a soccer capture.", false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    KICK_OPTIONS options;
    options.modelId = c.modelId;
    const std::string path = WriteKick(c.name, options);
    if (c.patchId != 0) {
      // Opened for reading and writing because opening for output alone would empty the file; only
      // the one byte is to change.
      std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(96);
      // Capture bytes are stored with 0x5A added, so set 36 is written as 126 (36 + 90).
      file.put(char((c.patchId + 0x5A) & 0xFF));
    }
    SOCCER_DOCUMENT& doc = NewDocument();
    EXPECT_EQ(doc.LoadCapture(path.c_str()), c.says == nullptr ? 1 : 0);
    if (c.says == nullptr) {
      EXPECT_TRUE(messages.empty());
      ASSERT_NE(doc.GetBodyModel(), nullptr);
      // SOCCER_FOOT90_MODEL also passes the SOCCER_MODEL check that follows, so only this cast
      // tells the two kinds apart.
      EXPECT_EQ(dynamic_cast<SOCCER_FOOT90_MODEL*>(doc.GetBodyModel()) != nullptr, c.foot90);
      EXPECT_NE(dynamic_cast<SOCCER_MODEL*>(doc.GetBodyModel()), nullptr);
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{path + c.says});
      // A refusal must leave no playback buffer behind; the document is empty, not half loaded.
      EXPECT_EQ(doc.GetPlayback(), nullptr);
    }
  }
  EXPECT_NE(OutOfMemoryText().find("Sorvane Error (9999)"), std::string::npos);
}

// Files the soccer document refuses, each with what is said and the body
// model's error codes: those the capture reader refuses never reach a body
// model; those it reads but the model cannot take report the model's codes.
TEST_F(SoccerDocumentTest, BadFilesAreRefusedWithWhatIsWrongOrTheModelsCodes) {
  const std::string good = WriteKick("good.ksx");
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 1000u);
  const auto write = [this](const std::string& name, const std::string& content) {
    return m_program.Write(name, content);
  };
  std::string damaged = bytes;
  // Bytes 8 to 11 become 0x7F each, stored as 0xD9, which makes one far too large word there; the
  // refusal must name the word's first byte.
  for (int i = 8; i < 12; ++i) damaged[std::size_t(i)] = char((0x7F + 0x5A) & 0xFF);
  // The kick with a golf marker set (the first byte of the header's block).
  const auto golf = [&bytes](int markerSet) {
    std::string swing = bytes;
    // Adding the same 0x5A offset keeps this a readable capture with another marker set, so the
    // refusal is about the sport and not about damage.
    swing[96] = char((markerSet + 0x5A) & 0xFF);
    return swing;
  };
  // Frames 2^31 x points 2^31 x 12 bytes of coordinates is 3 x 2^64.
  std::string overflowing = bytes;
  // First clears both counts, as a zero is stored as 0x5A. The line below then sets the top byte
  // of each little-endian word to 0x80, giving 0x80000000, or 2^31, for frames and for points
  // alike.
  for (int i = 16; i < 24; ++i) overflowing[std::size_t(i)] = char(0x5A);
  overflowing[19] = overflowing[23] = char((0x80 + 0x5A) & 0xFF);
  struct CASE {
    const char* what;
    std::string path;
    std::string says;  // after the path; empty: nothing said by the document
    std::vector<int> modelErrors;
    int resolution = 1;
    std::string programFolder;  // empty: the test's program folder
  };
  const std::string trc = "PathFileType\t4\t(X/Y/Z)\twalk.trc\nDataRate\tCameraRate\n";
  const std::string folder = m_program.Path("folder.ksx");
  fs::create_directories(folder);
  // In each row either the document speaks or the model does, never both: rows with a text expect
  // no model codes, and the two rows with an empty text expect code 1000. The files are written
  // while the table is filled, before the first load.
  const CASE cases[] = {
      {"empty", write("empty.ksx", ""), " is empty: it holds no soccer capture.", {}, 1, ""},
      {"a folder", folder, " is a folder, not a soccer capture.", {}, 1, ""},
      {"cut short", write("cut.ksx", bytes.substr(0, 1000)),
       " is cut short at byte 1000 of " + std::to_string(bytes.size()) + ": the rest of the capture is missing.", {}, 1, ""},
      {"damaged", write("damaged.ksx", damaged), " is damaged at byte 8: it cannot be read as a soccer capture.", {}, 1, ""},
      {"counts that overflow", write("overflowing.ksx", overflowing),
       " is damaged at byte 16: it cannot be read as a soccer capture.", {}, 1, ""},
      {"not a capture", write("notes.ksx", "Notes on the kick\n"), " is not a soccer capture.", {}, 1, ""},
      {"a TRC file", write("walk.trc", trc), " is a TRC file, which the soccer analyser does not read.", {}, 1, ""},
      {"a TRC file named .ksx", write("walk.ksx", trc), " is a TRC file, which the soccer analyser does not read.",
       {}, 1, ""},
      {"a golf swing's markers", write("swing.ksx", golf(11)), " is a golf swing capture: open it with the golf analyser.",
       {}, 1, ""},
      {"a golf swing named .ovx", write("swing.ovx", golf(11)), " is a golf swing capture: open it with the golf analyser.",
       {}, 1, ""},
      {"a forearm golf swing named .ksx", write("forearm.ksx", golf(41)),
       " is a golf swing capture: open it with the golf analyser.", {}, 1, ""},
      {"a golf swing of marker set 64 named .ksx", write("swing64.ksx", golf(64)),
       " is a golf swing capture: open it with the golf analyser.", {}, 1, ""},
      {"no analysis samples", good, "", {1000}, 0, ""},
      {"no soccer model definition", good, "", {1000}, 1, m_program.Path("elsewhere/bin") + "/"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    modelErrors.clear();
    // NewDocument always uses the test's program folder, so the row that needs a folder without
    // model definitions requires building the document by hand.
    m_documents.push_back(std::make_unique<SOCCER_DOCUMENT>(
        c.programFolder.empty() ? m_program.Folder() : c.programFolder, Hooks()));
    SOCCER_DOCUMENT& doc = *m_documents.back();
    // Has to be set before the load, because the analysis runs during it; a resolution of 0 is
    // what makes the "no analysis samples" row fail.
    doc.SetAnalysisResolution(c.resolution);
    EXPECT_EQ(doc.LoadCapture(c.path.c_str()), 0);
    EXPECT_EQ(messages, c.says.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.path + c.says});
    EXPECT_EQ(modelErrors, c.modelErrors);
    EXPECT_EQ(doc.GetPlayback(), nullptr);
  }
}

// The capture is read once: what the marker set chose the model by is what
// the model analyses, even when the file changes while the open goes on.
TEST_F(SoccerDocumentTest, TheModelAnalysesTheCaptureThatWasRead) {
  KICK_OPTIONS options;
  options.frames = 150;
  const std::string path = WriteKick("changing.ksx", options);
  SOCCER_DOCUMENT_HOOKS hooks = Hooks();
  // The model is created after the capture has been read and before it is analysed, so this
  // overwrites the file at just that point. Any second read from disk would find "rewritten" and
  // fail. The stream is a temporary, so the file is complete when the statement ends.
  hooks.createModel = [path](int) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "rewritten";
    return CreateSoccerModel();
  };
  m_documents.push_back(std::make_unique<SOCCER_DOCUMENT>(m_program.Folder(), hooks));
  SOCCER_DOCUMENT& doc = *m_documents.back();
  ASSERT_EQ(doc.LoadCapture(path.c_str()), 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(modelErrors.empty());
  int frames = 0;
  ASSERT_TRUE(doc.GetBodyModel()->GetNumFrames(&frames));
  // The count written to the file before it was overwritten, and different from the 120 that
  // WriteKick uses by default.
  EXPECT_EQ(frames, 150);
  ASSERT_NE(doc.GetBodyModel()->GetMotionObject(), nullptr);
  EXPECT_EQ(doc.GetBodyModel()->GetMotionObject()->GetPath(), path);
}

TEST_F(SoccerDocumentTest, ABareLessonScriptBecomesOneLessonAndIsSavedSo) {
  const std::string script = "VIEW 1\nPLAY 2\nWAIT 300\n";
  const std::string scriptPath = m_program.Write("script.txt", script);
  KICK_OPTIONS options;
  options.bareScript = scriptPath;
  const std::string path = WriteKick("bare.ksx", options);

  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.LoadCapture(path.c_str()), 1);
  // Wrapping the bare script changes what a save would write, so the document counts as modified
  // although the user has done nothing.
  EXPECT_TRUE(doc.m_bModified);
  const std::vector<unsigned char>& blob = doc.GetLessonBlob();
  // The 268 bytes in front are the lesson count, the script's length and the name's length, 4
  // bytes each, and a name field of 256. The script here has 23 characters, so the blob has 291
  // bytes.
  ASSERT_EQ(blob.size(), script.size() + 268);
  EXPECT_EQ(Int32At(blob, 0), 1);
  EXPECT_EQ(Int32At(blob, 4), int(script.size()));
  EXPECT_EQ(Int32At(blob, 8), 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob.data() + 12)), "lesson");
  // The name field is filled up with zeros, which also ends the text that the line above reads
  // without a length.
  EXPECT_TRUE(std::all_of(blob.begin() + 12 + 6, blob.begin() + 268, [](unsigned char b) { return b == 0; }));
  EXPECT_EQ(std::string(blob.begin() + 268, blob.end()), script);

  const std::string saved = m_program.Path("saved.ksx");
  ASSERT_EQ(doc.Save(saved.c_str()), 1);
  SOCCER_DOCUMENT& again = NewDocument();
  ASSERT_EQ(again.LoadCapture(saved.c_str()), 1);
  // The saved blob is already in the wrapped form, so loading it again changes nothing; wrapping
  // twice would show as a modified document or a longer blob.
  EXPECT_FALSE(again.m_bModified);
  int type = 0;
  ASSERT_TRUE(again.GetBodyModel()->GetBlobType(&type));
  EXPECT_EQ(type, 2);
  EXPECT_EQ(again.GetLessonBlob(), blob);
}

TEST_F(SoccerDocumentTest, AnUndetectedKeyFrameAsksAndCancelRefusesTheOpen) {
  struct CASE {
    bool answer;
    int result;
  };
  for (const CASE c : {CASE{false, 0}, CASE{true, 1}}) {
    SCOPED_TRACE(c.answer);
    // Filled before NewDocument, since the hooks look at seam only while they are being made.
    seam.emplace();
    seam->keyFrameFails = true;
    questions.clear();
    confirmAnswer = c.answer;
    const std::string path = WriteKick("keyless.ksx");
    SOCCER_DOCUMENT& doc = NewDocument();
    // The question is put in both cases; only the answer decides whether the build ends with 0 or
    // carries on.
    EXPECT_EQ(doc.BuildDocument(path.c_str()), c.result);
    EXPECT_EQ(questions, std::vector<int>{SOCCER_DOCUMENT::kKeyFrameQuestion});
    // A key frame that was never found is the first frame, not -1.
    if (c.answer) {
      EXPECT_EQ(doc.m_nKeyFrame, 0);
    }
  }
}

TEST_F(SoccerDocumentTest, EachLogoGoesToItsOwnFolderAndOnlyThatIsRemoved) {
  // A file that no document made, to show that closing documents removes their own folders and not
  // everything below TMPDIR.
  const std::string keep = m_shared + "/keep.bmp";
  std::ofstream(keep) << "another program's file";

  SOCCER_DOCUMENT& first = NewDocument();
  SOCCER_DOCUMENT& second = NewDocument();
  ASSERT_EQ(first.LoadCapture(kSample.c_str()), 1);
  ASSERT_EQ(second.LoadCapture(kSample.c_str()), 1);
  ASSERT_TRUE(first.IsLogoExtracted());
  ASSERT_TRUE(second.IsLogoExtracted());
  // Copied out of the documents because the paths are still checked after the documents have been
  // destroyed.
  const fs::path firstLogo = first.GetLogoPath();
  const fs::path secondLogo = second.GetLogoPath();
  EXPECT_EQ(firstLogo.filename(), "logo.bmp");
  // The logo lies one folder below TMPDIR, as TMPDIR/<own folder>/logo.bmp. Since the file name is
  // the same for every document, only the separate folder keeps two of them apart.
  EXPECT_EQ(firstLogo.parent_path().parent_path(), fs::path(m_shared));
  EXPECT_NE(firstLogo.parent_path(), secondLogo.parent_path());
  EXPECT_TRUE(fs::exists(firstLogo));
  // Loading the capture only extracts the picture; this build step is what reads it, so HasLogo
  // and GetLogo are checked after it.
  ASSERT_EQ(first.RunBuildStep(SOCCER_DOCUMENT::kStepLogo), 1);
  EXPECT_TRUE(first.HasLogo());
  EXPECT_EQ(first.GetLogoFolder(), firstLogo.parent_path().string());
  ASSERT_NE(first.GetLogo(), nullptr);
  EXPECT_GT(first.GetLogo()->GetWidth(), 0);

  // Closing the first removes its folder alone.
  m_documents.front().reset();
  // The reference first dangles from here on. Its slot stays in the list as a null pointer, so
  // back() is still the second document.
  EXPECT_FALSE(fs::exists(firstLogo.parent_path()));
  EXPECT_TRUE(fs::exists(secondLogo));
  EXPECT_TRUE(fs::exists(keep));
  m_documents.back().reset();
  EXPECT_EQ(SharedEntries(), std::vector<std::string>{"keep.bmp"});
}

TEST_F(SoccerDocumentTest, ACaptureWithoutLogoMakesNoFileAndShowsNone) {
  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.LoadCapture(WriteKick("plain.ksx").c_str()), 1);
  EXPECT_FALSE(doc.IsLogoExtracted());
  EXPECT_TRUE(SharedEntries().empty());
  // The step succeeds with nothing to read: a capture without a logo is no error. A file that is
  // no bitmap, below, does give 0.
  ASSERT_EQ(doc.RunBuildStep(SOCCER_DOCUMENT::kStepLogo), 1);
  EXPECT_FALSE(doc.HasLogo());
  EXPECT_EQ(doc.LoadLogo(m_program.Write("bad.bmp", "not a bitmap").c_str()), 0);
  EXPECT_FALSE(doc.HasLogo());
}

TEST_F(SoccerDocumentTest, AFailedSaveFailsWhateverTheReporterSays) {
  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.LoadCapture(WriteKick("kick.ksx").c_str()), 1);
  // A reporter that lets everything pass (no level-0 entry) does not turn a
  // failed save into a success.
  SOCCER_DOCUMENT_HOOKS hooks = Hooks();
  // Still empties the model's queue as the usual hook does, but answers true whatever was in it.
  hooks.report = [](ANIMATED_MODEL& model) {
    int level = 0, code = 0;
    char text[kErrorTextSize] = {};
    while (model.GetErrorCount() > 0 && model.PopError(&level, &code, text) != 0) {
    }
    return true;
  };
  // Made by hand because NewDocument would give it the usual hooks.
  SOCCER_DOCUMENT& lenient = *m_documents.emplace_back(std::make_unique<SOCCER_DOCUMENT>(m_program.Folder(), hooks));
  ASSERT_EQ(lenient.LoadCapture(WriteKick("kick2.ksx").c_str()), 1);
  for (SOCCER_DOCUMENT* d : {&doc, &lenient}) {
    // The target folder does not exist. Both documents must return 0, and the check below makes
    // sure that saving did not create the missing folders.
    EXPECT_EQ(d->Save(m_program.Path("no/such/folder/kick.ksx").c_str()), 0);
  }
  EXPECT_FALSE(fs::exists(m_program.Path("no")));
  // An earlier failure must not stick: the same document saves once the path is a good one.
  EXPECT_EQ(doc.Save(m_program.Path("good.ksx").c_str()), 1);
}

// A save that the system refuses fails and says why in words, for a user
// who may not write (root writes into any folder, so the save runs as the
// unprivileged user nobody); the files there stay as they were.
TEST_F(SoccerDocumentTest, AFailedSaveKeepsWhyTheSystemRefusedIt) {
  const fs::path locked = m_program.Path("locked");
  const fs::path open = m_program.Path("open");
  fs::create_directories(locked);
  fs::create_directories(open);
  const std::string protectedKick = WriteKick("open/protected.ksx");
  const std::string protectedBytes = ReadFileBytes(protectedKick);
  ASSERT_EQ(chmod(protectedKick.c_str(), 0444), 0);
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  // Open to everyone, so in the write-protected case the folder cannot be the reason for the
  // refusal; only the file's own mode 0444 is.
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.LoadCapture(WriteKick("kick.ksx").c_str()), 1);
  struct Case {
    const char* what;
    std::string target;
    const char* reason;
  };
  const Case cases[] = {
      {"a read-only folder", (locked / "kick.ksx").string(), "The folder is read-only."},
      {"a write-protected file", protectedKick, "The file is write-protected."},
      {"no such folder", m_program.Path("absent/kick.ksx"), "The folder does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int saved = -1;
    {
      // The changed user lasts only for this block. The checks, and the save that has to work
      // later, run as the user who started the test.
      const ScopedUnprivileged user;
      saved = doc.Save(c.target.c_str());
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(doc.GetSaveFailure(), c.reason);
  }
  EXPECT_FALSE(fs::exists(locked / "kick.ksx"));
  EXPECT_EQ(ReadFileBytes(protectedKick), protectedBytes);
  // Only protected.ksx may be there: a save that worked through a temporary file in this writable
  // folder must not leave it behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(open), fs::directory_iterator()), 1);
  // A save that works forgets the last failure.
  EXPECT_EQ(doc.Save(m_program.Path("kick2.ksx").c_str()), 1);
  EXPECT_EQ(doc.GetSaveFailure(), "");
  chmod(locked.c_str(), 0755);
}

TEST_F(SoccerDocumentTest, SceneDefinitionLinesAndFilesAreCheckedWithTheirErrorCodes) {
  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.LoadCapture(WriteKick("kick.ksx").c_str()), 1);
  // ReadSceneDefinition is called directly below, outside the normal build, so the scene it fills
  // has to be made first by its own step.
  ASSERT_EQ(doc.RunBuildStep(SOCCER_DOCUMENT::kStepCreateScene), 1);
  struct CASE {
    const char* name;
    std::string text;  // empty: no file
    int code;          // 0: read
  };
  // The limit is 511 characters without the line end: "## " and 508 more pass, one more is
  // refused, and a carriage return before the newline is not counted. The other rows give scale
  // two values, name a file that is not there and hang an object on slot 99.
  const CASE cases[] = {
      {"line511.def", "## " + std::string(508, 'x') + "\n", 0},
      {"line512.def", "## " + std::string(509, 'x') + "\n", kSportDefinitionFormat},
      {"crlf511.def", "## " + std::string(508, 'x') + "\r\n", 0},
      {"twoValues.def", "OBJECT ..\\human\\soccer\\face.prv face 0\nscale 1 2\n", kSportDefinitionFormat},
      {"missing.def", "", kSportDefinitionNotFound},
      {"badSlot.def", "OBJECT ..\\human\\soccer\\face.prv face 99\n", kSportObjectFile},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.text.empty()) m_program.Write(std::string("files/test/") + c.name, c.text);
    const std::string name = std::string("test\\") + c.name;
    // The test calls the reader itself, so it also makes the context current, and does so anew for
    // each row.
    ASSERT_TRUE(m_gl->MakeCurrent());
    int code = 0;
    std::string text;
    try {
      doc.ReadSceneDefinition(name.c_str());
    } catch (const CSportErrorHandle& e) {
      code = e.GetCode();
      text = e.GetText();
    }
    EXPECT_EQ(code, c.code);
    if (c.code == kSportObjectFile) {
      // The message names the file as it was looked up: from the program folder, with the
      // backslash of the given name turned into a slash.
      EXPECT_NE(text.find(m_program.Folder() + "../files/test/badSlot.def"), std::string::npos) << text;
    }
    // The failure travels as an exception alone; an entry left on the global stack as well would
    // be reported again later.
    EXPECT_EQ(ErrorStackCount(), 0);
  }
}

TEST_F(SoccerDocumentTest, TogglesShowAndHideTheirOverlays) {
  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.BuildDocument(kSample.c_str()), 1);
  auto visible = [&] {
    return std::vector<bool>{doc.GetHipLine()->IsVisible(), doc.GetShoulderLine()->IsVisible(),
                             doc.GetCenterOfGravity()->IsVisible(), doc.GetProjection()->IsVisible()};
  };
  struct STEP {
    const char* what;
    void (SOCCER_DOCUMENT::*toggle)(bool);
    std::vector<bool> shown;  // hip, shoulder, centre of gravity, projection
  };
  // The rows build on each other, so their order matters: each expects the state the previous one
  // left plus its own change. ToggleLines shows both lines only when both are hidden; with one or
  // both shown it hides both.
  const STEP steps[] = {
      {"hip", &SOCCER_DOCUMENT::ToggleHipLine, {true, false, false, false}},
      {"shoulder", &SOCCER_DOCUMENT::ToggleShoulderLine, {true, true, false, false}},
      {"gravity", &SOCCER_DOCUMENT::ToggleCenterOfGravity, {true, true, true, false}},
      {"projection", &SOCCER_DOCUMENT::ToggleCenterOfGravityProjection, {true, true, true, true}},
      {"lines, both shown", &SOCCER_DOCUMENT::ToggleLines, {false, false, true, true}},
      {"lines, both hidden", &SOCCER_DOCUMENT::ToggleLines, {true, true, true, true}},
      {"hip off", &SOCCER_DOCUMENT::ToggleHipLine, {false, true, true, true}},
      {"lines, one shown", &SOCCER_DOCUMENT::ToggleLines, {false, false, true, true}},
      {"gravity off", &SOCCER_DOCUMENT::ToggleCenterOfGravity, {false, false, false, true}},
      {"projection off", &SOCCER_DOCUMENT::ToggleCenterOfGravityProjection, {false, false, false, false}},
  };
  for (const STEP& s : steps) {
    SCOPED_TRACE(s.what);
    const int before = updates;
    (doc.*s.toggle)(true);
    EXPECT_EQ(visible(), s.shown);
    EXPECT_EQ(doc.m_bHipLineShown, s.shown[0]);
    EXPECT_EQ(doc.m_bShoulderLineShown, s.shown[1]);
    EXPECT_EQ(doc.m_bCenterOfGravityShown, s.shown[2]);
    EXPECT_EQ(doc.m_bProjectionShown, s.shown[3]);
    // Called with true, a toggle asks for one redraw. The two calls with false then flip the state
    // and flip it back without asking for any, so both the state and the count must stand where
    // they were.
    EXPECT_EQ(updates, before + 1);
    (doc.*s.toggle)(false);
    (doc.*s.toggle)(false);
    EXPECT_EQ(visible(), s.shown);
    EXPECT_EQ(updates, before + 1);
  }

  // The tool view: the body-point lines instead of the figure, lines off,
  // traces gone; and back.
  doc.ToggleLines(false);
  doc.ChoosePaths({"R Foot"});
  ASSERT_EQ(SpeedTraces(doc), std::vector<std::string>{"R Foot"});
  doc.ToggleToolView(true);
  EXPECT_TRUE(doc.m_bToolViewOn);
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(SpeedTraces(doc).empty());
  for (GR_FRAME_ENTITY* line : doc.GetBodyPointLines()) EXPECT_TRUE(line->IsVisible());
  // The tool view puts the figure's nodes in render mode 1, and leaving it sets them to 0.
  for (GR_GEOMETRY* node : doc.GetFigureNodes()) EXPECT_EQ(NodeMode(doc, node), 1);
  doc.ToggleToolView(true);
  EXPECT_FALSE(doc.m_bToolViewOn);
  for (GR_FRAME_ENTITY* line : doc.GetBodyPointLines()) EXPECT_FALSE(line->IsVisible());
  for (GR_GEOMETRY* node : doc.GetFigureNodes()) EXPECT_EQ(NodeMode(doc, node), 0);
}

TEST_F(SoccerDocumentTest, TracePointsPathsAndPositions) {
  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.BuildDocument(kSample.c_str()), 1);
  // Buffer index 40 is model frame 41, which is why the positions are compared with frame 41
  // below.
  doc.SetCurrentFrame(40);

  // Picking mode: playing stops, the records take the points at the
  // current frame.
  doc.SetPlayMode(1);
  const int updatesBefore = updates;
  doc.ToggleTracePoints(true);
  EXPECT_EQ(doc.GetState().interactionMode, 2);
  EXPECT_EQ(doc.GetState().playMode, 0);
  EXPECT_EQ(playCommands, std::vector<int>{SOCCER_DOCUMENT::kPauseCommand});
  EXPECT_EQ(updates, updatesBefore + 1);
  for (int i = 0; i < 16; ++i) {
    double p[3] = {};
    ASSERT_TRUE(doc.GetBodyModel()->GetPointPosition(41, SOCCER_DOCUMENT::kTracePointIds[i], p));
    EXPECT_FLOAT_EQ(doc.GetTracePoints()[std::size_t(i)].x, float(p[0]));
    EXPECT_FLOAT_EQ(doc.GetTracePoints()[std::size_t(i)].y, float(p[1]));
    EXPECT_FLOAT_EQ(doc.GetTracePoints()[std::size_t(i)].z, float(p[2]));
  }
  const float x = doc.GetTracePoints()[0].x;
  // Moves on before leaving picking mode, to show that only entering it reads positions: the
  // records keep the point of index 40 although 200 is now current.
  doc.SetCurrentFrame(200);
  doc.ToggleTracePoints(false);
  EXPECT_EQ(doc.GetState().interactionMode, 3);
  EXPECT_FLOAT_EQ(doc.GetTracePoints()[0].x, x);
  // Still the single pause from before: playing had already stopped, so leaving sends none, and
  // with false there is no redraw either.
  EXPECT_EQ(playCommands.size(), 1u);
  EXPECT_EQ(updates, updatesBefore + 1);

  // Paths: chosen in the Path Manager, one moved back, one added by index.
  EXPECT_EQ(SOCCER_DOCUMENT::GetSelectablePathNames(),
            std::vector<std::string>(std::begin(SOCCER_DOCUMENT::kTracePointNames),
                                     std::end(SOCCER_DOCUMENT::kTracePointNames)));
  EXPECT_TRUE(doc.GetPathNames().empty());
  doc.ChoosePaths({"R Foot", "L Knee"});
  EXPECT_EQ(SpeedTraces(doc), (std::vector<std::string>{"L Knee", "R Foot"}));
  EXPECT_EQ(doc.GetTracePoints()[0].selected, 1);
  EXPECT_EQ(doc.GetTracePoints()[5].selected, 1);
  EXPECT_EQ(doc.GetPathNames(), (std::vector<std::string>{"R Foot", "L Knee"}));
  // The new choice replaces the old one as a whole, so R Foot, which is not named again, loses its
  // trace and its mark.
  doc.ChoosePaths({"L Knee"});
  EXPECT_EQ(SpeedTraces(doc), std::vector<std::string>{"L Knee"});
  EXPECT_EQ(doc.GetTracePoints()[0].selected, 0);
  EXPECT_EQ(doc.GetTracePoints()[5].selected, 1);
  // An index of -1 is ignored; it must neither add a trace nor fail.
  doc.AddTracePath(-1);
  doc.AddTracePath(3);
  EXPECT_EQ(SpeedTraces(doc), (std::vector<std::string>{"L Ankle", "L Knee"}));
  // A path added by index gets a trace but does not mark its record. DeleteAllTraces below has to
  // remove it all the same.
  EXPECT_EQ(doc.GetTracePoints()[3].selected, 0);
  doc.DeleteAllTraces(true);
  EXPECT_TRUE(SpeedTraces(doc).empty());
  for (const MARKER_POINT& p : doc.GetTracePoints()) EXPECT_EQ(p.selected, 0);

  // Positions within a narrowed played range: End is the range's end.
  CPlaybackBuffer& buffer = *doc.GetPlayback();
  // The ranges below depend on it: the key frame must lie within 10 to 250 to be reachable, and
  // five frames after it must still come before 280.
  ASSERT_LT(doc.m_nKeyFrame, 250);
  buffer.SetPlayRange(10, 250);
  struct POSITION {
    void (SOCCER_DOCUMENT::*go)(bool);
    int frame;
  };
  for (const POSITION p : {POSITION{&SOCCER_DOCUMENT::GoToEnd, 250}, POSITION{&SOCCER_DOCUMENT::GoToStart, 10},
                           POSITION{&SOCCER_DOCUMENT::GoToKeyFrame, doc.m_nKeyFrame}}) {
    playCommands.clear();
    framesShown.clear();
    framesFollowed.clear();
    // Playing and picking are switched on before each move, so that the stop and the return to
    // interaction mode 3 are real changes and not the state left by the previous round.
    doc.SetPlayMode(1);
    doc.SetInteractionMode(2);
    (doc.*p.go)(true);
    EXPECT_EQ(buffer.GetCurrentFrame(), p.frame);
    EXPECT_EQ(doc.GetState().currentFrame, p.frame);
    EXPECT_EQ(framesShown, std::vector<int>{p.frame});
    EXPECT_EQ(framesFollowed, std::vector<int>{p.frame});
    EXPECT_EQ(playCommands, std::vector<int>{SOCCER_DOCUMENT::kPauseCommand});
    EXPECT_EQ(doc.GetState().playMode, 0);
    EXPECT_EQ(doc.GetState().interactionMode, 3);
  }
  // A key frame outside the played range: the buffer keeps its frame, and
  // the main frame is told that one.
  buffer.SetPlayRange(doc.m_nKeyFrame + 5, 280);
  // Read after the range has changed, since narrowing the range may itself move the current frame.
  const int kept = buffer.GetCurrentFrame();
  framesShown.clear();
  doc.GoToKeyFrame(true);
  EXPECT_EQ(buffer.GetCurrentFrame(), kept);
  EXPECT_EQ(framesShown, std::vector<int>{kept});
  EXPECT_EQ(doc.GetState().currentFrame, kept);
  doc.SetContinuous(false);
  EXPECT_FALSE(buffer.IsContinuous());
  EXPECT_EQ(continuous, std::vector<bool>{false});
}

// What a reset decides, to compare one reset with another.
struct DISPLAY_STATE {
  // Visibility as the scene entities report it, while switches holds the document's own flags.
  // Comparing both catches a reset that changes one and forgets the other.
  std::vector<bool> overlays;
  std::vector<bool> switches;
  std::vector<int> nodeModes;
  std::vector<std::string> traces;
  std::vector<int> records;
  std::vector<int> buffer;
  std::vector<int> modes;
  // Compares member by member, so a field added to this struct takes part in the comparison once
  // StateOf fills it.
  bool operator==(const DISPLAY_STATE&) const = default;
};

DISPLAY_STATE StateOf(SOCCER_DOCUMENT& doc) {
  DISPLAY_STATE s;
  for (const GR_FRAME_ENTITY* e : {doc.GetHipLine(), doc.GetShoulderLine(), doc.GetCenterOfGravity(), doc.GetProjection()})
    s.overlays.push_back(e->IsVisible());
  for (const GR_FRAME_ENTITY* e : doc.GetBodyPointLines()) s.overlays.push_back(e->IsVisible());
  s.switches = {doc.m_bHipLineShown, doc.m_bShoulderLineShown, doc.m_bCenterOfGravityShown, doc.m_bProjectionShown,
                doc.m_bTargetLineShown, doc.m_bAxesShown, doc.m_bToolViewOn};
  for (GR_GEOMETRY* node : doc.GetFigureNodes()) s.nodeModes.push_back(NodeMode(doc, node));
  for (GR_GEOMETRY* node : {doc.GetGridNode(), doc.GetGroundNode(), doc.GetTargetLine()})
    s.nodeModes.push_back(NodeMode(doc, node));
  s.traces = SpeedTraces(doc);
  for (const MARKER_POINT& p : doc.GetTracePoints()) s.records.push_back(p.selected);
  const CPlaybackBuffer& b = *doc.GetPlayback();
  // The range is taken along with the frame: a reset that returned to the right frame but left the
  // played range narrowed would otherwise go unseen.
  s.buffer = {b.GetCurrentFrame(), b.GetStartFrame(), b.GetEndFrame(), b.GetQuickStep(), b.IsContinuous() ? 1 : 0};
  s.modes = {doc.GetState().renderMode, doc.GetState().interactionMode, doc.GetState().playMode, doc.GetState().currentFrame};
  return s;
}

TEST_F(SoccerDocumentTest, AResetAfterTogglesEqualsAResetRightAfterOpen) {
  // Not 0, so that a reset going to the buffer's first frame instead of the start of the range
  // would be noticed.
  startFrame = 12;
  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.BuildDocument(kSample.c_str()), 1);
  EXPECT_EQ(doc.GetPlayback()->GetStartFrame(), 12);
  doc.ResetDisplay(true);
  const DISPLAY_STATE afterOpen = StateOf(doc);
  EXPECT_EQ(displayResets, 1);
  EXPECT_EQ(viewResets, 1);
  // One notification with step 3 for the whole reset; the step is changed to 7 below so that the
  // second reset has something to undo.
  EXPECT_EQ(quickSteps, std::vector<int>{3});

  doc.ToggleHipLine(false);
  doc.ToggleCenterOfGravity(false);
  doc.ToggleCenterOfGravityProjection(false);
  doc.ChoosePaths({"Top Head", "R Wrist"});
  doc.ToggleToolView(false);
  doc.ToggleTracePoints(false);
  doc.SetContinuous(false);
  doc.GetPlayback()->SetQuickStep(7);
  doc.GetPlayback()->SetPlayRange(30, 90);
  doc.GoToKeyFrame(false);
  // Changes the nodes in the scene, the target line included; the call below changes the mode the
  // document remembers. The reset has to put both back.
  GrSetAllNodesRenderMode(doc.GetScene(), 3);
  doc.SetRenderMode(3);
  // Without this, toggles that had no effect would let the comparison after the second reset pass
  // and prove nothing.
  ASSERT_NE(StateOf(doc), afterOpen);

  // Drops the false recorded when the test switched looping off, so that only what the reset
  // reports is compared.
  continuous.clear();
  doc.ResetDisplay(true);
  EXPECT_EQ(StateOf(doc), afterOpen);
  EXPECT_EQ(continuous, std::vector<bool>{true});
  EXPECT_EQ(viewResets, 2);
  EXPECT_EQ(doc.GetPlayback()->GetStartFrame(), 12);
  EXPECT_EQ(NodeMode(doc, doc.GetTargetLine()), 5);
}

TEST_F(SoccerDocumentTest, APointSeriesTheModelRefusesLeavesItsOverlayOut) {
  seam.emplace();
  // Point 22 feeds the centre of gravity and, through it, the projection; point 1 feeds the R Foot
  // path. The other overlays do not depend on them and must still be made.
  seam->refusedSeries = {22, 1};
  SOCCER_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.BuildDocument(kSample.c_str()), 1);
  EXPECT_EQ(doc.GetCenterOfGravity(), nullptr);
  EXPECT_EQ(doc.GetProjection(), nullptr);
  ASSERT_NE(doc.GetHipLine(), nullptr);
  EXPECT_EQ(doc.GetBodyPointLines().size(), 8u);
  EXPECT_EQ(GrTrajHasEntity(doc.GetOverlayScene(), "Center of Gravity"), 0);

  // The toggles skip what is not there.
  doc.ToggleCenterOfGravity(true);
  doc.ToggleCenterOfGravityProjection(true);
  // The switch turns on although there is no entity to show, so the flag alone does not prove that
  // an overlay exists.
  EXPECT_TRUE(doc.m_bCenterOfGravityShown);

  // A path whose points cannot be read is not made and not marked.
  doc.ChoosePaths({"R Foot", "L Foot"});
  EXPECT_EQ(SpeedTraces(doc), std::vector<std::string>{"L Foot"});
  EXPECT_EQ(doc.GetTracePoints()[0].selected, 0);
  EXPECT_EQ(doc.GetTracePoints()[1].selected, 1);
  // Index 0 is R Foot again: adding by index meets the same refusal and must not add an empty
  // trace.
  doc.AddTracePath(0);
  EXPECT_EQ(SpeedTraces(doc), std::vector<std::string>{"L Foot"});
}

TEST_F(SoccerDocumentTest, CustomisationTakesDefaultRowsAndRefusesMaterialsThatAreNot11Floats) {
  // A kit the database does not hold: the default row, and the document is
  // modified.
  {
    KICK_OPTIONS options;
    options.kit = "blue_kit";
    SOCCER_DOCUMENT& doc = NewDocument();
    ASSERT_EQ(doc.BuildDocument(WriteKick("blue.ksx", options).c_str()), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(doc.m_bModified);
    // One byte more than the size passed, and zeroed, so the text is ended even if all 256 bytes
    // are filled.
    char kit[257] = {};
    ASSERT_TRUE(doc.GetBodyModel()->GetFigureSetName(kit, 256));
    EXPECT_STREQ(kit, "default");
  }
  // Hair stored as doubles in a copy of the tables: 3005 and no document.
  const fs::path materials = m_program.Path("files/materials");
  // Removes the link, not the delivered folder behind it. The copy that takes its place can then
  // be changed without touching the delivered tables.
  fs::remove(materials);
  fs::copy(fs::path(ORVEX_SOURCE_DIR) / "data/files/materials", materials);
  std::string table;
  {
    std::ifstream in(materials / "configuracion.tbl", std::ios::binary);
    table.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string floats = "<FIELDFORMAT> hair float 11";
  // Fatal, because the replace below would throw if the text were not found; a table laid out
  // differently fails here in plain sight.
  ASSERT_NE(table.find(floats), std::string::npos);
  table.replace(table.find(floats), floats.size(), "<FIELDFORMAT> hair double 11");
  // The temporary stream is closed at the end of this statement, so the whole table is on disk
  // before the document reads it.
  std::ofstream(materials / "configuracion.tbl", std::ios::binary) << table;
  messages.clear();
  SOCCER_DOCUMENT& doc = NewDocument();
  EXPECT_EQ(doc.BuildDocument(WriteKick("kick.ksx").c_str()), 0);
  // The expected text is built from the same error class with code 3005 and the field's name, so
  // the test follows changes in wording.
  EXPECT_EQ(messages, std::vector<std::string>{CDBErrorHandle(3005, "hair", 4).GetText()});
}

TEST_F(SoccerDocumentTest, ARefusedContextStopsTheBuild) {
  SOCCER_DOCUMENT_HOOKS hooks = Hooks();
  // Refused is a different answer from kContextNone: the document reports it once through
  // contextRefused and stops before there is a scene.
  hooks.makeCurrent = [] { return kContextRefused; };
  SOCCER_DOCUMENT& doc = *m_documents.emplace_back(std::make_unique<SOCCER_DOCUMENT>(m_program.Folder(), hooks));
  EXPECT_EQ(doc.BuildDocument(WriteKick("kick.ksx").c_str()), 0);
  EXPECT_EQ(contextRefusals, 1);
  EXPECT_EQ(doc.GetScene(), nullptr);
}

TEST(SoccerDocumentRules, RenderModeNames) {
  // Names must match whole and in capitals. "tx" and "TXT" fall back to 0, the same as DEF, an
  // empty name and a null pointer.
  const std::pair<const char*, int> modes[] = {{"WFR", 3}, {"INV", 1}, {"GD", 5}, {"TX", 6}, {"DEF", 0},
                                               {"tx", 0},  {"TXT", 0}, {"", 0},   {nullptr, 0}};
  for (const auto& [name, mode] : modes) {
    EXPECT_EQ(SOCCER_DOCUMENT::RenderModeFromName(name), mode) << (name ? name : "null");
  }
}

// The kit sets the frame through the kit's core (CKitDocument::GetKitCore):
// the kick's analysis dialogs follow it as when the program sets it.
TEST(SoccerDocumentRules, AFrameSetThroughTheKitCoreReachesTheFrameFollowers) {
  std::vector<int> followed;
  // The hook needs the document, and the document needs the hooks to be made, so the pointer is
  // filled in afterwards. Until then it is null, and a state change reported from the constructor
  // would crash here.
  const SOCCER_DOCUMENT* changed = nullptr;
  SOCCER_DOCUMENT_HOOKS hooks;
  hooks.stateChanged = [&followed, &changed](unsigned what) {
    if (what & kSoccerFrameChanged) followed.push_back(changed->GetState().currentFrame);
  };
  SOCCER_DOCUMENT doc("/nowhere/", hooks);
  changed = &doc;
  KIT_DOCUMENT_CORE& kit = doc;
  // The call goes through the base type, as the kit makes it, and must still reach the document's
  // own state and its hook.
  kit.SetCurrentFrame(7);
  EXPECT_EQ(doc.GetState().currentFrame, 7);
  EXPECT_EQ(followed, std::vector<int>{7});
}

}  // namespace

namespace {
// The capture at path cut to frames frames from first (0-based).
void KeepFrames(const std::string& path, int first, int frames) {
  CAPTURE_IMAGE image;
  ASSERT_EQ(ReadCaptureFile(path.c_str(), image), 0);
  const std::size_t old = image.header.GetFrameCount();
  // The coordinates hold one run of old values after another, one run per row, so this division
  // needs a capture with at least one frame.
  const std::size_t rows = image.coordinates.size() / old;
  std::vector<double> kept;
  for (std::size_t r = 0; r < rows; ++r) {
    // Takes the same stretch out of each row. With 120 frames, first 60 and 4 kept, row 1 gives
    // the values 180 to 183. The caller must keep first + frames within the old count, as nothing
    // checks it.
    kept.insert(kept.end(), image.coordinates.begin() + std::ptrdiff_t(r * old + std::size_t(first)),
                image.coordinates.begin() + std::ptrdiff_t(r * old + std::size_t(first + frames)));
  }
  image.coordinates = kept;
  // The count in the header and the coordinates have to change together; a mismatch would be
  // refused as a damaged file instead of as a short one.
  image.header.SetWord(CAPTURE_HEADER::kFrames, std::uint32_t(frames));
  ASSERT_EQ(WriteCaptureFile(path.c_str(), 4, image), 0);
}

// A capture too short to analyse is refused with what it holds and the
// least a kick needs, before a body model is made; the shortest that can
// be analysed opens.
TEST_F(SoccerDocumentTest, ACaptureTooShortToAnalyseSaysSoAndTheLeastLength) {
  struct CASE {
    int frames;
    const char* says;  // after the path; null: opens
  };
  const CASE cases[] = {
      {0, " is too short to be analysed: it holds no frames, and a kick needs at least 5."},
      {1, " is too short to be analysed: it holds 1 frame, and a kick needs at least 5."},
      {4, " is too short to be analysed: it holds 4 frames, and a kick needs at least 5."},
      {5, nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.frames);
    m_documents.clear();
    messages.clear();
    modelErrors.clear();
    KICK_OPTIONS options;
    options.frames = 120;
    const std::string path = WriteKick("short" + std::to_string(c.frames) + ".ksx", options);
    // Cuts from the middle of the 120 frames. With 0 frames the file keeps its header and has no
    // coordinates at all.
    KeepFrames(path, 60, c.frames);
    SOCCER_DOCUMENT& doc = NewDocument();
    EXPECT_EQ(doc.LoadCapture(path.c_str()), c.says == nullptr ? 1 : 0);
    EXPECT_EQ(messages, c.says == nullptr ? std::vector<std::string>{} : std::vector<std::string>{path + c.says});
    EXPECT_TRUE(modelErrors.empty());
    // A body model exists exactly when the capture opened; together with the empty modelErrors
    // this shows that the length was judged before any analysis.
    EXPECT_EQ(doc.GetBodyModel() != nullptr, c.says == nullptr);
  }
}
}  // namespace
