// Tests of subject information: save and reopen, stored letters and numbers, field limits, comment and force-platform keys, the blob.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bodymodel/tests/human_model_fixture.h"

namespace {

// 30 frames at 100 Hz span 0 to 0.29 s, so the event times used below, up to 0.2 s, lie inside the
// capture. The count is also the expected length of the foot factor list.
constexpr int kFrames = 30;
constexpr int kRate = 100;

std::string TempPath(const char* name) {
  return std::string(ORVEX_SCRATCH_DIR) + "/subject_info_test_" + name;
}

// A still golfer saved as a capture file at path, with an iron club
// descriptor and a figure set left empty.
bool WriteCapture(const std::string& path) {
  RIGID_MOTION still;
  still.amplitude = 0.0;
  auto capture = MakeRigidCapture(still, kFrames, kRate);
  if (!capture) return false;
  // The last byte is -1 cast to unsigned char, which is 255, the 0xFF that the header check
  // expects after a save.
  capture->SetClub({'I', 7, 0, static_cast<unsigned char>(-1)});
  capture->SetSubjectName("Somebody");
  capture->SetComment("first comment");
  return capture->SaveAs(path.c_str()) == CAPTURE_FILE::kOk;
}

// A file that can't be loaded gives a null pointer, so callers must assert the result before using
// the model.
std::unique_ptr<TEST_HUMAN_MODEL> LoadModel(const std::string& path) {
  auto model = std::make_unique<TEST_HUMAN_MODEL>();
  if (!model->InitFromFile(path.c_str(), nullptr, 1)) return nullptr;
  return model;
}

// Taking the getter as a member pointer lets one helper read every text field. The buffer starts
// zeroed, so a getter that writes nothing yields an empty string, and its 400 bytes leave room for
// the longest subject name of 256 characters.
std::string Text(bool (HUMAN_MODEL::*get)(char*, int), HUMAN_MODEL& model) {
  char buffer[400] = {};
  (model.*get)(buffer, int(sizeof buffer));
  return buffer;
}

}  // namespace

// The model reads the first file, is edited and saves to the second. That second file is then
// checked twice, once as a bare capture for the stored form and once through a new model, so an
// error in writing can't be hidden by a matching error in reading.
TEST(SubjectInfo, SaveThenReopenKeepsEverything) {
  const std::string first = TempPath("first.cap");
  const std::string second = TempPath("second.cap");
  ASSERT_TRUE(WriteCapture(first));
  auto model = LoadModel(first);
  ASSERT_TRUE(model);
  // The capture was written without a figure set, and the model answers "default" in that case.
  EXPECT_EQ(Text(&HUMAN_MODEL::GetFigureSetName, *model), "default");
  EXPECT_EQ(Text(&HUMAN_MODEL::GetSubjectName, *model), "Somebody");

  model->SetSubjectName("Ann Example");
  model->SetPlaceName("North course");
  model->SetFigureSetName("slim");
  model->SetGender("female");
  model->SetSkinName("skin7");
  // The order is year, month, day, hour, minute, which the header words below confirm one by one.
  const int date[5] = {2025, 6, 21, 14, 5};
  model->SetDate(date);
  model->SetComment("windy day");
  model->AddEvent(0, 0.05, 0.12, "stance");
  model->AddEvent(2, 0.12, 0.2, nullptr);
  ASSERT_TRUE(model->Save(second.c_str()));

  // The capture as stored.
  int result = -1;
  CAPTURE_FILE stored(second.c_str(), &result);
  ASSERT_EQ(result, 0);
  CAPTURE_BLOCK block;
  stored.GetBlock(&block);
  // The words are stored in short form, "female" as the letter F and "skin7" as the number 7, and
  // a model turns them back into words on loading.
  EXPECT_EQ(block.GetGender(), 'F');
  EXPECT_EQ(block.GetSkin(), 7);
  CAPTURE_HEADER header;
  stored.GetHeader(&header);
  EXPECT_EQ(header.GetWord(CAPTURE_HEADER::kMonth), 6u);
  EXPECT_EQ(header.GetWord(CAPTURE_HEADER::kDay), 21u);
  EXPECT_EQ(header.GetWord(CAPTURE_HEADER::kYear), 2025u);
  EXPECT_EQ(header.GetWord(CAPTURE_HEADER::kHour), 14u);
  EXPECT_EQ(header.GetWord(CAPTURE_HEADER::kMinute), 5u);
  // No setter of the model touched the club, so finding the bytes of the first file here shows
  // that saving carries them over.
  const std::array<unsigned char, 4> club = {'I', 7, 0, 0xFF};
  EXPECT_EQ(header.GetClub(), club);

  // The capture as a model reads it again.
  auto reopened = LoadModel(second);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(Text(&HUMAN_MODEL::GetSubjectName, *reopened), "Ann Example");
  EXPECT_EQ(Text(&HUMAN_MODEL::GetPlaceName, *reopened), "North course");
  EXPECT_EQ(Text(&HUMAN_MODEL::GetFigureSetName, *reopened), "slim");
  EXPECT_EQ(Text(&HUMAN_MODEL::GetGender, *reopened), "female");
  EXPECT_EQ(Text(&HUMAN_MODEL::GetSkinName, *reopened), "skin7");
  EXPECT_EQ(Text(&HUMAN_MODEL::GetComment, *reopened), "windy day");
  int back[5] = {};
  reopened->GetDate(back);
  EXPECT_EQ(std::vector<int>(back, back + 5), std::vector<int>(date, date + 5));
  std::vector<EVENT*> events;
  reopened->GetEvents(&events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_STREQ(reopened->GetEventName(events[0]), "stance");
  // The null name given to AddEvent comes back as an empty string, not as a null pointer.
  EXPECT_STREQ(reopened->GetEventName(events[1]), "");
  // The boundary link is rebuilt on reading.
  reopened->SetEventTimes(events[1], 0.13, 0.2);
  double start = 0.0, end = 0.0;
  reopened->GetEventTimes(events[0], &start, &end);
  EXPECT_DOUBLE_EQ(end, 0.13);
  std::remove(first.c_str());
  std::remove(second.c_str());
}

TEST(SubjectInfo, StoredGenderLetterAndSkinNumber) {
  struct CASE {
    const char* gender;
    const char* skin;
    char letter;
    int skinNumber;
  };
  // A gender starting with f in either case is stored as F and anything else, even an empty text,
  // as M. The skin number is what follows "skin", sign included, so "skin-4" gives -4. With no
  // number, or with one as large as 300, it falls back to 2.
  const CASE kCases[] = {
      {"female", "skin7", 'F', 7},  {"male", "skin3", 'M', 3},  {"Female", "skin-4", 'F', -4},
      {"xyz", "tan", 'M', 2},       {"", "skin", 'M', 2},       {"f", "skin300", 'F', 2},
  };
  RIGID_MOTION still;
  auto capture = MakeRigidCapture(still, kFrames, kRate);
  ASSERT_TRUE(capture);
  const std::string path = TempPath("letters.cap");
  for (const CASE& c : kCases) {
    SCOPED_TRACE(std::string(c.gender) + " / " + c.skin);
    TEST_HUMAN_MODEL model;
    ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
    model.SetGender(c.gender);
    model.SetSkinName(c.skin);
    ASSERT_TRUE(model.Save(path.c_str()));
    CAPTURE_BLOCK block;
    // The block is read after Save, because saving is what moves the model's texts into its motion
    // object.
    model.GetMotionObject()->GetBlock(&block);
    EXPECT_EQ(block.GetGender(), c.letter);
    EXPECT_EQ(block.GetSkin(), c.skinNumber);
  }
  std::remove(path.c_str());
}

// Texts that are too long are cut, not refused: the subject name at 256 characters, the gender at
// 6 and the skin name at 7. The setters work here on a model that has loaded no capture.
TEST(SubjectInfo, FieldsKeepTheirLimits) {
  TEST_HUMAN_MODEL model;
  const std::string longName(300, 'n');
  model.SetSubjectName(longName.c_str());
  EXPECT_EQ(Text(&HUMAN_MODEL::GetSubjectName, model), longName.substr(0, 256));
  model.SetGender("femalefemale");
  EXPECT_EQ(Text(&HUMAN_MODEL::GetGender, model), "female");
  model.SetSkinName("skin12345");
  EXPECT_EQ(Text(&HUMAN_MODEL::GetSkinName, model), "skin123");
  char small[4] = {'x', 'x', 'x', 'x'};
  // A size of 4 leaves room for three characters and the terminating zero.
  model.GetSubjectName(small, 4);
  EXPECT_STREQ(small, "nnn");
}

TEST(SubjectInfo, FailedSaveChangesNothing) {
  const std::string path = TempPath("kept.cap");
  ASSERT_TRUE(WriteCapture(path));
  auto model = LoadModel(path);
  ASSERT_TRUE(model);
  model->SetSubjectName("Changed");
  model->AddEvent(4, 0.0, 0.1, "new");
  // The folder doesn't exist, so the file can't be created and Save has to fail.
  const std::string bad = TempPath("no_such_folder/x.cap");
  EXPECT_FALSE(model->Save(bad.c_str()));
  const CAPTURE_FILE* capture = model->GetMotionObject();
  EXPECT_STREQ(capture->GetSubjectName(), "Somebody");
  // The event added above must leave no record behind in the capture, and the path must still name
  // the file that was loaded, not the failed target.
  EXPECT_EQ(capture->GetRecordLength("DEVT"), 0u);
  EXPECT_EQ(capture->GetPath(), path);
  // The model itself still holds the new values for a later save.
  EXPECT_EQ(Text(&HUMAN_MODEL::GetSubjectName, *model), "Changed");
  EXPECT_TRUE(model->Save(path.c_str()));
  EXPECT_STREQ(model->GetMotionObject()->GetSubjectName(), "Changed");
  std::remove(path.c_str());
}

TEST(SubjectInfo, BlobGoesThroughTheCapture) {
  RIGID_MOTION still;
  auto capture = MakeRigidCapture(still, kFrames, kRate);
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  int size = -1;
  model.GetBlobSize(&size);
  // Without a blob the size is written as 0, which the starting value of -1 makes visible.
  EXPECT_EQ(size, 0);
  const unsigned char bytes[5] = {1, 2, 3, 4, 5};
  ASSERT_TRUE(model.SetBlob(bytes, 5));
  int type = 0;
  model.GetBlobType(&type);
  EXPECT_EQ(type, 2);
  model.GetBlobSize(&size);
  EXPECT_EQ(size, 5);
  unsigned char out[8] = {};
  EXPECT_TRUE(model.GetBlob(out, 5));
  EXPECT_EQ(std::memcmp(out, bytes, 5), 0);
  // Asking for exactly the 5 stored bytes succeeds, while 6 or a negative count is refused.
  EXPECT_FALSE(model.GetBlob(out, 6));  // more than the blob holds
  EXPECT_FALSE(model.GetBlob(out, -1));
}

TEST(CommentKeys, KeysAndPlainComments) {
  struct CASE {
    const char* text;
    bool result;
    const char* comment;  // after the call
    double delay;
    int factorCount;      // -1: no foot factors
    double factor;
  };
  // The delay is stored with its sign reversed: 0.25 becomes -0.25, and "-1.5e-1xyz" becomes 0.15
  // because text after the number is ignored. Keys are case-sensitive and may stand anywhere in
  // the text. PlatDelay wins when both keys are present. A letter directly after PlatFoot gives
  // factor 1, as R and d show, while a space or nothing gives 0.
  const CASE kCases[] = {
      {"PlatDelay 0.25", true, "before", -0.25, -1, 0.0},
      {"PlatDelay", true, "before", 0.0, -1, 0.0},
      {"PlatDelay  -1.5e-1xyz", true, "before", 0.15, -1, 0.0},
      {"PlatFootR", true, "before", 0.0, kFrames, 1.0},
      {"PlatFootd", true, "before", 0.0, kFrames, 1.0},
      {"PlatFoot R", true, "before", 0.0, kFrames, 0.0},
      {"PlatFoot", true, "before", 0.0, kFrames, 0.0},
      {"note PlatDelay 1 PlatFootR", true, "before", -1.0, -1, 0.0},
      {"platdelay 2", true, "platdelay 2", 0.0, -1, 0.0},
      {"short", true, "short", 0.0, -1, 0.0},
  };
  RIGID_MOTION still;
  auto capture = MakeRigidCapture(still, kFrames, kRate);
  ASSERT_TRUE(capture);
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.text);
    TEST_HUMAN_MODEL model;
    ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
    // Setting a plain comment first shows whether a key text is kept out of the comment: it must
    // still read "before" afterwards.
    model.SetComment("before");
    EXPECT_EQ(model.SetComment(c.text), c.result);
    EXPECT_EQ(Text(&HUMAN_MODEL::GetComment, model), c.comment);
    int length = -1;
    model.GetCommentLength(&length);
    EXPECT_EQ(length, int(std::strlen(c.comment)));
    EXPECT_DOUBLE_EQ(model.GetForceDelay(), c.delay);
    if (c.factorCount < 0) {
      EXPECT_TRUE(model.GetFootFactors().empty());
    } else {
      // The list holds one factor per frame, and its first and last entries are compared with the
      // expected value.
      ASSERT_EQ(int(model.GetFootFactors().size()), c.factorCount);
      EXPECT_EQ(model.GetFootFactors().front(), c.factor);
      EXPECT_EQ(model.GetFootFactors().back(), c.factor);
    }
  }
}

TEST(CommentKeys, CommentBeforeLoadingAndNull) {
  TEST_HUMAN_MODEL model;
  char buffer[16] = "untouched";
  // Before any comment is set, reading it fails and leaves the buffer alone, yet asking for its
  // length succeeds with 0.
  EXPECT_FALSE(model.GetComment(buffer, 16));
  EXPECT_STREQ(buffer, "untouched");
  int length = -1;
  EXPECT_TRUE(model.GetCommentLength(&length));
  EXPECT_EQ(length, 0);
  model.SetComment("nine char");
  model.SetComment("four");
  model.GetCommentLength(&length);
  EXPECT_EQ(length, 4);
  // Null stores an empty comment, which differs from having none: GetComment now succeeds and
  // writes an empty string.
  EXPECT_TRUE(model.SetComment(nullptr));
  EXPECT_TRUE(model.GetComment(buffer, 16));
  EXPECT_STREQ(buffer, "");
}

// A force file may only be a plain name beside the capture, and only while
// force platforms are in use; every other "PlatForces" is ignored.
TEST(CommentKeys, ForceFileNames) {
  const std::string path = TempPath("forces.cap");
  ASSERT_TRUE(WriteCapture(path));
  // The expected paths are built from the folder the capture was loaded from, which is why this
  // test loads a file and doesn't build its capture in memory.
  const std::string folder = std::string(ORVEX_SCRATCH_DIR) + "/";
  struct CASE {
    const char* text;
    bool switchOn;
    std::string expected;  // empty: ignored
  };
  // The file name is everything after the key, wherever the key stands. Names with a slash or
  // backslash, "..", an empty name and one ending in a line break are all ignored.
  const CASE kCases[] = {
      {"PlatForcesplate.txt", true, folder + "plate.txt"},
      {"see PlatForcesplate.txt", true, folder + "plate.txt"},
      {"PlatForcesplate.txt", false, ""},
      {"PlatForces../plate.txt", true, ""},
      {"PlatForces/etc/passwd", true, ""},
      {"PlatForcessub\\plate.txt", true, ""},
      {"PlatForces..", true, ""},
      {"PlatForces", true, ""},
      {"PlatForcesplate.txt\n", true, ""},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.text);
    auto model = LoadModel(path);
    ASSERT_TRUE(model);
    // The switch is set before the comment because the name is accepted only while it is on, as
    // the third row shows.
    model->SetForcePlatformSwitch(c.switchOn);
    // An ignored name still returns true, and in every case the comment stays the one written into
    // the capture.
    EXPECT_TRUE(model->SetComment(c.text));
    EXPECT_EQ(model->GetForceFilePath(), c.expected);
    EXPECT_EQ(Text(&HUMAN_MODEL::GetComment, *model), "first comment");
  }
  std::remove(path.c_str());
}
