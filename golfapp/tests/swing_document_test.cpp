// The swing document without windows: opening captures and TRC files, the figure, saving, bad input.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bodymodel/animated_model.h"
#include "bodymodel/capture_file.h"
#include "catalogue/markalog.h"
#include "golfapp/CustomizationPaths.h"
#include "golfapp/SwingDocument.h"
#include "golfapp/tests/golf_test_support.h"
#include "graphics/api/gr.h"
#include "graphics/gr_box.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_object.h"
#include "platform/testing/offscreen_gl.h"
#include "tools/swing_capture.h"

using golf_test::ScratchProgram;

namespace {

namespace fs = std::filesystem;

// A program folder with the delivered data and the user's data folder
// inside it (golf_test::PROGRAM_DATA), and the swings the tests open.
class SwingDocumentTest : public testing::Test {
 protected:
  // PROGRAM_DATA fills the folder the documents read from, so it comes before them. The context is
  // not made current here: each document asks for it through its makeCurrent hook when it needs
  // it.
  void SetUp() override {
    m_data = std::make_unique<golf_test::PROGRAM_DATA>(m_program);
    m_gl = OffscreenGlContext::Create(64, 64);
    ASSERT_TRUE(m_gl);
    golf_test::DrainErrors();
  }
  // The documents go first, while the context their hooks reach and the data folder still exist;
  // errors pushed on the way down are then dropped.
  void TearDown() override {
    m_documents.clear();
    m_data.reset();
    golf_test::DrainErrors();
  }

  // A scripted swing written as a capture under name.
  std::string WriteSwing(const std::string& name, bool leftHanded = false) {
    SWING_OPTIONS options;
    options.leftHanded = leftHanded;
    options.frames = 120;
    options.rate = 120;
    const std::string path = m_program.Path(name);
    // EXPECT rather than ASSERT, whose bare return would not compile in a function that returns a
    // string.
    EXPECT_EQ(WriteSwingCapture(BuildSwingCapture(options), path.c_str()), 0);
    return path;
  }

  // The fixture keeps the document, and each one sits behind its own pointer, so the reference
  // stays good when the vector grows. All documents made here report into the same errors,
  // messages and progress, so a test that opens several has to clear them in between.
  SWING_DOCUMENT& NewDocument() {
    SWING_DOCUMENT_HOOKS hooks;
    hooks.report = [this] { return golf_test::ReportInto(&errors); };
    hooks.message = [this](const char* text) { messages.push_back(text); };
    // A context that cannot be had is kContextNone, which only fails the step at hand;
    // kContextRefused is the fatal answer, tested on its own below.
    hooks.makeCurrent = [this] { return m_gl->MakeCurrent() ? kContextReady : kContextNone; };
    hooks.progress = [this](int bar, int percent) { progress[bar].push_back(percent); };
    m_documents.push_back(std::make_unique<SWING_DOCUMENT>(m_program.Folder(), hooks));
    return *m_documents.back();
  }

  std::string ClubOf(SWING_DOCUMENT& doc) {
    // With 256 passed on, the zeroed 257th byte ends even a name that fills the rest. The document
    // must have a body model already.
    char club[257] = {};
    doc.GetBodyModel()->GetClubName(club, 256);
    return club;
  }

  ScratchProgram m_program;
  std::unique_ptr<golf_test::PROGRAM_DATA> m_data;
  std::unique_ptr<OffscreenGlContext> m_gl;
  std::vector<std::unique_ptr<SWING_DOCUMENT>> m_documents;
  std::vector<int> errors;
  std::vector<std::string> messages;
  std::map<int, std::vector<int>> progress;
};

// Node name -> its object's bounding box.
std::map<std::string, GR_BOX> FigureBoxes(const SWING_DOCUMENT& doc) {
  std::map<std::string, GR_BOX> boxes;
  // Nodes of the same name share one entry and the last one wins. The box is that of the node's
  // object, before the pose slot places it.
  for (GR_GEOMETRY* node : doc.GetFigureNodes()) boxes[GrGetName(node).GetText()] = node->GetObject()->GetBoundingBox();
  return boxes;
}

TEST_F(SwingDocumentTest, ARightHandedCaptureOpensWithItsFigureOnThePoseSlots) {
  SWING_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.Open(WriteSwing("swing.ovx").c_str()), 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(messages.empty());
  // Body, hands, club: the files are read in this order, the last chosen by the club's name
  // iron_0_0_0.
  EXPECT_EQ(doc.GetDefinitionsRead(),
            (std::vector<std::string>{"definition\\man.def", "definition\\rhands.def", "definition\\iron.def"}));
  EXPECT_TRUE(doc.m_bRightHanded);
  EXPECT_FALSE(doc.m_bPutter);
  EXPECT_EQ(doc.m_strClub, "iron_0_0_0");
  EXPECT_EQ(progress[1], (std::vector<int>{25, 50, 100}));
  ASSERT_FALSE(doc.GetFigureNodes().empty());
  EXPECT_EQ(progress[2].size(), doc.GetFigureNodes().size());
  EXPECT_EQ(doc.GetPlayback()->GetNumFrames(), 120);
  EXPECT_NE(doc.GetOverlayScene(), nullptr);
  EXPECT_FLOAT_EQ(doc.m_fWeightTransferScale, 100.0f);
  // Nothing of the user's own data is made while nothing changes.
  EXPECT_FALSE(fs::exists(m_program.Path("userdata")));

  // Rebuilding the figure (as the Customization command does) scales the new
  // nodes once: the same boxes as before.
  const std::map<std::string, GR_BOX> before = FigureBoxes(doc);
  // Transforms in a definition edit the object itself, not the node. Were an object kept from the
  // first build, its SCALE lines would act twice: a factor of 2 would leave it 4 times its size.
  // Equal boxes show that the rebuilt figure starts from unscaled objects.
  doc.RemoveFigure();
  ASSERT_EQ(doc.BuildFigure(), 1);
  const std::map<std::string, GR_BOX> after = FigureBoxes(doc);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, box] : before) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.count(name));
    for (const auto& [seen, was] : {std::pair(after.at(name).GetMin(), box.GetMin()),
                                     std::pair(after.at(name).GetMax(), box.GetMax())}) {
      EXPECT_FLOAT_EQ(seen.x, was.x);
      EXPECT_FLOAT_EQ(seen.y, was.y);
      EXPECT_FLOAT_EQ(seen.z, was.z);
    }
  }
}

TEST_F(SwingDocumentTest, ALeftHandedSwingGetsLeftHandsAndClub) {
  SWING_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.Open(WriteSwing("left.ovx", true).c_str()), 1);
  EXPECT_FALSE(doc.m_bRightHanded);
  EXPECT_EQ(doc.GetDefinitionsRead(),
            (std::vector<std::string>{"definition\\man.def", "definition\\lhands.def", "definition\\liron.def"}));
}

TEST_F(SwingDocumentTest, APuttersFigureHoldsTheNodesTheViewsFindByName) {
  // The putter view keeps the node named "putter" and hides the rest; the
  // Render menu changes body parts in groups by name. Both hands, both bodies
  // (the woman chosen by the model's gender).
  struct CASE {
    bool leftHanded;
    const char* gender;
    const char* definitions[3];
  };
  const CASE cases[] = {
      {false, "male", {"definition\\man.def", "definition\\rhands.def", "definition\\putter.def"}},
      {true, "female", {"definition\\woman.def", "definition\\lhands.def", "definition\\lputter.def"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.gender);
    SWING_DOCUMENT& doc = NewDocument();
    ASSERT_EQ(doc.Open(WriteSwing(c.leftHanded ? "left.ovx" : "right.ovx", c.leftHanded).c_str()), 1);
    // The scripted swing carries an iron, and the club and gender are changed only after the open,
    // so the figure has to be rebuilt for them to take effect.
    doc.GetBodyModel()->SetClubName("putter_0_0_0");
    doc.GetBodyModel()->SetGender(c.gender);
    doc.RemoveFigure();
    ASSERT_EQ(doc.BuildFigure(), 1);
    EXPECT_TRUE(doc.m_bPutter);
    const std::vector<std::string>& read = doc.GetDefinitionsRead();
    ASSERT_GE(read.size(), 3u);
    // The open has read three files of its own, so only the last three entries are compared.
    EXPECT_EQ(std::vector<std::string>(read.end() - 3, read.end()),
              std::vector<std::string>(std::begin(c.definitions), std::end(c.definitions)));
    std::map<std::string, int> count;
    // A name that no node bears reads as 0 below, so an absent part fails just as a doubled one
    // does.
    for (GR_GEOMETRY* node : doc.GetFigureNodes()) ++count[GrGetName(node).GetText()];
    for (const char* name : {"putter", "face", "hair", "frontTorso", "frontTorsoup", "rShoulder", "lShoulder", "rArm",
                             "lArm", "rForeArm", "lForeArm"})
      EXPECT_EQ(count[name], 1) << name;
  }
}

TEST_F(SwingDocumentTest, AClubTheDatabaseDoesNotKnowBecomesTheWood) {
  // Takes the place of the delivered list before the document reads it. The swing's iron_0_0_0 is
  // not in it.
  m_program.Write("files/materials/ClubDB.txt", "wood_0_0_0\nputter_0_0_0\n");
  SWING_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.Open(WriteSwing("swing.ovx").c_str()), 1);
  EXPECT_EQ(ClubOf(doc), "wood_0_0_0");
  EXPECT_EQ(doc.GetDefinitionsRead().back(), "definition\\drive.def");
}

TEST_F(SwingDocumentTest, TheUsersCustomisationFilesWinOverTheInstalledOnes) {
  // The user's club list knows only the putter: the iron becomes the wood
  // only because the user's copy is read.
  m_program.Write("userdata/Velmar/3D Orvex Basic/materials/ClubDB.txt", "putter_0_0_0\n");
  // The choice is made file by file: the club list exists in the user's folder and is taken from
  // there, while the config list does not and comes from the installed files.
  const CUSTOMIZATION_PATHS read = GetCustomizationReadPaths(m_program.Folder().c_str());
  EXPECT_EQ(read.club, m_program.Path("userdata/Velmar/3D Orvex Basic/materials/ClubDB.txt"));
  EXPECT_EQ(read.config, m_program.Folder() + "../files/materials/ConfigDB.txt");

  CUSTOMIZATION_PATHS written;
  // Copies into the user's folder what it lacks, here the config list, so from this point on the
  // user has a config of their own too.
  ASSERT_TRUE(PrepareCustomizationWritePaths(m_program.Folder().c_str(), &written));
  EXPECT_EQ(ReadFileBytes(written.config), ReadFileBytes(m_program.Path("files/materials/ConfigDB.txt")));
  EXPECT_EQ(ReadFileBytes(written.club), "putter_0_0_0\n");  // an existing copy is kept

  SWING_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.Open(WriteSwing("swing.ovx").c_str()), 1);
  // The fallback is wood_0_0_0 even though the list that was read holds only the putter.
  EXPECT_EQ(ClubOf(doc), "wood_0_0_0");
}

TEST_F(SwingDocumentTest, BadInputFailsOnlyThatOpen) {
  const std::string good = WriteSwing("swing.ovx");
  const std::string bytes = ReadFileBytes(good);
  // Cut to a third: a capture of 3000 bytes would be left with 1000, and the message names both
  // numbers.
  const std::string truncated = m_program.Write("truncated.ovx", bytes.substr(0, bytes.size() / 3));
  const std::string capturedAsTrc = m_program.Write("swing.TRC", bytes);
  int result = -1;
  const std::string soccer = m_program.Path("kick.ovx");
  {
    // The constructor reports through result, where 0 means success. The inner scope destroys the
    // object before a document opens the file it saved.
    CAPTURE_FILE kick(soccer.c_str(), &result, NameOfModelRef(32), 120, 20, 0);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(kick.Save(), 0);
  }

  struct CASE {
    const char* what;
    std::string path;
    // A file that cannot be read as a swing gives a message and no code; a readable capture of the
    // wrong kind gives a code and no message.
    std::vector<std::string> messages;
    std::vector<int> errors;
    bool messageStartsOnly = false;  // the messages begin so (the rest names a line's bytes)
  };
  const CASE cases[] = {
      {"truncated capture", truncated,
       {std::string(kNotValidFileFormat) + "\n" + truncated + " is cut short at byte " +
        std::to_string(bytes.size() / 3) + " of " + std::to_string(bytes.size()) +
        ": the rest of the capture is missing."},
       {}},
      {"no such file", m_program.Path("absent.ovx"),
       {std::string(kNotValidFileFormat) + "\n" + m_program.Path("absent.ovx") +
        " cannot be read: No such file or directory."},
       {}},
      {"not a capture", m_program.Write("words.ovx", "a few words, no capture"),
       {std::string(kNotValidFileFormat) + "\n" + m_program.Path("words.ovx") + " is not a swing capture."},
       {}},
      {"marker-set model of a soccer player", soccer, {}, {kDocNotAGolfer}},
      // The importer's refusal is said, from the file's name on, in plain text.
      {"a capture named .TRC goes to the TRC importer", capturedAsTrc,
       {"The file \"swing.TRC\" cannot be read as a TRC file:\nswing.TRC:6: column 1 (\"?FF\"): expected a number"},
       {},
       true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    errors.clear();
    SWING_DOCUMENT& doc = NewDocument();
    EXPECT_EQ(doc.Open(c.path.c_str()), 0);
    ASSERT_EQ(messages.size(), c.messages.size());
    for (size_t i = 0; i < messages.size(); ++i) {
      EXPECT_EQ(c.messageStartsOnly ? messages[i].substr(0, c.messages[i].size()) : messages[i], c.messages[i]);
      // Line breaks and printable ASCII from 0x20 to 0x7e only. A byte such as 0xFF fails either
      // way: as a signed char it is -1, below 0x20, and as an unsigned one it is 255, above 0x7e.
      for (const char ch : messages[i]) EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << int(ch);
    }
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(doc.GetScene(), nullptr);
    EXPECT_EQ(doc.GetPlayback(), nullptr);
  }

  // The next open works; ".trc" inside a name is no TRC extension.
  messages.clear();
  errors.clear();
  fs::copy_file(good, m_program.Path("swing.trc.ovx"));
  SWING_DOCUMENT& doc = NewDocument();
  EXPECT_EQ(doc.Open(m_program.Path("swing.trc.ovx").c_str()), 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(errors.empty());
}

// The capture is read once: the file the marker set chose the model by is
// not opened again to give the model its motion. The system counts the
// opens (with the closes watched too: like events in a row are told as one).
TEST_F(SwingDocumentTest, ACaptureIsOpenedOnceWhileItLoads) {
  const std::string swing = WriteSwing("swing.ovx");
  // Non-blocking, so that the read returns -1 once the queue is empty and ends the loop below
  // instead of waiting.
  const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watcher, 0) << std::strerror(errno);
  // Set only after the swing is written, so that the writer's own open is not counted.
  ASSERT_GE(inotify_add_watch(watcher, swing.c_str(), IN_OPEN | IN_CLOSE), 0) << std::strerror(errno);
  SWING_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.LoadMotion(swing.c_str()), 1);
  int opens = 0;
  alignas(inotify_event) char events[4096];
  for (ssize_t n; (n = read(watcher, events, sizeof events)) > 0;) {
    // Records vary in length: a header, then len bytes of name. A watch on a file itself gives no
    // name, so len is 0 and the step is the header's 16 bytes.
    for (char* at = events; at < events + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len) {
      if (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) ++opens;
    }
  }
  close(watcher);
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(messages.empty());
  int frames = 0;
  ASSERT_TRUE(doc.GetBodyModel()->GetNumFrames(&frames));
  EXPECT_EQ(frames, 120);
}

TEST_F(SwingDocumentTest, AMissingDatabaseFileStopsTheOpen) {
  const std::string swing = WriteSwing("swing.ovx");
  fs::remove(m_program.Path("files/materials/SkinDB.txt"));
  SWING_DOCUMENT& doc = NewDocument();
  EXPECT_EQ(doc.Open(swing.c_str()), 0);
  EXPECT_EQ(errors, (std::vector<int>{3086}));
  EXPECT_EQ(doc.GetBodyModel(), nullptr);
}

TEST_F(SwingDocumentTest, BuildingWithoutAContextFailsAndARefusedOneIsFatal) {
  const std::string swing = WriteSwing("swing.ovx");
  {
    // No report hook is set here, so the error stays pending and DrainErrors can find it.
    SWING_DOCUMENT_HOOKS hooks;
    int refused = 0;
    hooks.contextRefused = [&refused] { ++refused; };
    hooks.makeCurrent = [] { return kContextRefused; };
    SWING_DOCUMENT doc(m_program.Folder(), hooks);
    // Loading needs no context: it works even while makeCurrent refuses.
    ASSERT_EQ(doc.LoadMotion(swing.c_str()), 1);
    EXPECT_EQ(doc.CreateScenes(), 0);
    EXPECT_EQ(refused, 1);
    std::vector<golf_test::ERROR_ENTRY> pushed = golf_test::DrainErrors();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].code, kDocContextRefused);
  }
  // A scene made, then the view gone: reading a figure file fails, nothing ends.
  bool haveView = true;
  int refused = 0;
  SWING_DOCUMENT_HOOKS hooks;
  // Reads haveView at each call, so clearing the flag later takes the context away from a document
  // that already has its scenes.
  hooks.makeCurrent = [&] { return haveView && m_gl->MakeCurrent() ? kContextReady : kContextNone; };
  hooks.contextRefused = [&refused] { ++refused; };
  SWING_DOCUMENT doc(m_program.Folder(), hooks);
  ASSERT_EQ(doc.LoadMotion(swing.c_str()), 1);
  ASSERT_EQ(doc.CreateScenes(), 1);
  haveView = false;
  EXPECT_EQ(doc.ReadSceneDefinition("definition\\man.def"), 0);
  EXPECT_TRUE(doc.GetFigureNodes().empty());
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(golf_test::DrainErrors().empty());
  // doc is destroyed after this line, at the end of the test, and can then have its context again.
  haveView = true;
}

TEST_F(SwingDocumentTest, SavingWritesCapturesAndRefusesTrcPaths) {
  SWING_DOCUMENT& doc = NewDocument();
  ASSERT_EQ(doc.LoadMotion(WriteSwing("swing.ovx").c_str()), 1);
  // Set by hand to show which saves clear it: the two failed ones must not, the good one must.
  doc.m_bModified = true;

  // An extension in mixed case is refused too, and before a file is created.
  EXPECT_EQ(doc.Save(m_program.Path("copy.Trc").c_str()), 0);
  EXPECT_EQ(messages, (std::vector<std::string>{kCannotSaveTrc}));
  EXPECT_FALSE(fs::exists(m_program.Path("copy.Trc")));
  EXPECT_TRUE(doc.m_bModified);

  EXPECT_EQ(doc.Save(m_program.Path("nowhere/copy.ovx").c_str()), 0);
  EXPECT_TRUE(doc.m_bModified);

  ASSERT_EQ(doc.Save(m_program.Path("copy.ovx").c_str()), 1);
  EXPECT_FALSE(doc.m_bModified);
  int result = -1;
  // Without a model name the constructor loads the file instead of starting a new capture.
  const CAPTURE_FILE copy(m_program.Path("copy.ovx").c_str(), &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(copy.GetMarkerModelIndex(), 11);
}

}  // namespace
