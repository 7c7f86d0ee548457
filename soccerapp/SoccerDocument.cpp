// SOCCER_DOCUMENT: one kick, its soccer body model, playback buffer, 3D scene, overlays and lessons' bytes, without any window.
#include "soccerapp/SoccerDocument.h"

#include <stdlib.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "appkit/core/SceneDefinition.h"
#include "bodymodel/animated_model.h"
#include "bodymodel/capture_file.h"
#include "core/error_exception.h"
#include "core/replace_file.h"
#include "core/str.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"
#include "graphics/gr_frame_segment.h"
#include "graphics/gr_frame_trace.h"
#include "graphics/gr_frame_value_trace.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_geometry_gl.h"
#include "graphics/cdib.h"
#include "graphics/cgra_error_handle.h"
#include "soccerapp/KickFileCheck.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccermodels/db_api.h"
#include "soccermodels/db_error_handle.h"
#include "soccermodels/soccer_dimensions.h"
#include "soccermodels/soccer_models.h"
#include "soccermodels/soccer_slots.h"

namespace {

// This and kGenderSize are the lengths passed to the model's text getters; ReadName allocates one
// character more for the terminator.
constexpr int kNameSize = 256;
constexpr int kGenderSize = 255;
// One factor for all three axes, applied to each figure node once its definition and materials are
// in place.
constexpr float kFigureScale = 27.0f;
// Percent added at each progress call of the definition reader; 21 calls come to 100.17, so the
// bar fills after about that many.
constexpr float kGeometryStep = 4.77f;
constexpr int kMaxDefinitionLine = 511;
// A quarter turn in radians; the grid and the ground are both turned by its negative about the
// first axis.
constexpr float kHalfPi = 1.5707963f;

// The point ids of the figure and the overlays.
constexpr int kCenterOfGravityPoint = 22;
// Read at frame 1 as the middle of the target arrow.
constexpr int kTargetCenterPoint = 24;

// A lesson header of a type-2 blob: script length, name length, 256 bytes of name.
constexpr int kLessonHeaderSize = 4 + 4 + 256;
constexpr const char* kConvertedLessonName = "lesson";

const SCENE_DEFINITION_RULES kSoccerSceneRules = {EvaluateSoccerDimensionToken, kSoccerSlotCount,
                                                  kMaxDefinitionLine};

const float kLineColor[4] = {1.0f, 0.5f, 0.0f, 1.0f};
const float kShoulderColor[4] = {0.0f, 1.0f, 0.0f, 1.0f};
// Shared by the centre of gravity's trace and its projection, since AddTrace gives both the same
// colour.
const float kGravityColor[4] = {1.0f, 0.5f, 0.0f, 0.3f};
const float kBodyLineColor[4] = {1.0f, 1.0f, 0.0f, 1.0f};

struct BODY_POINT_LINE {
  int a, b;
};
// Entry i belongs to kBodyPointLineNames[i], so both tables must keep one order. The first, {18,
// 16}, joins the points listed as R Wrist and R Elbow and is named SH_RightForeArm.
const BODY_POINT_LINE kBodyPointLines[SOCCER_DOCUMENT::kBodyPointLineCount] = {
    {18, 16}, {19, 17}, {16, 14}, {17, 15}, {14, 15}, {10, 11}, {10, 14}, {11, 15},
};

// A name read from the body model into a buffer of size + 1 characters.
template <class READ>
bool ReadName(READ read, int size, std::string* out) {
  // The text goes to a local buffer first, so a failed read leaves *out as it was.
  std::vector<char> buffer(std::size_t(size) + 1, '\0');
  if (!read(buffer.data(), size)) return false;
  // Ends the text even when the getter filled all size characters without a terminator.
  buffer[std::size_t(size)] = '\0';
  *out = buffer.data();
  return true;
}

// Appends the four bytes in the machine's own byte order, as memcpy finds them.
void PutInt32(std::vector<unsigned char>* bytes, std::int32_t value) {
  unsigned char raw[4];
  std::memcpy(raw, &value, 4);
  bytes->insert(bytes->end(), raw, raw + 4);
}

// Names such as soccer\definition\man.def use backslashes, which are ordinary characters in a
// Linux file name; they become slashes here.
std::string SystemPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The database row's field as the 11 material values; 3005 with the field's
// name when the row or the field does not hold 11 floats.
const float* MaterialValues(CDBDatabase* db, const char* table, const std::string& row, const char* field) {
  void* values = nullptr;
  int type = 0, count = 0;
  if (DBGetFieldValues(db, table, row.c_str(), field, &values, &type, &count) != 1 || type != kDBFloat ||
      count != 11 || values == nullptr) {
    // Thrown through ApplyCustomization to RunStep, which shows the text and makes the figure step
    // answer 0.
    throw CDBErrorHandle(3005, field, int(std::strlen(field)));
  }
  return static_cast<const float*>(values);
}

// The first row of the table whose "default" holds the integer 1; empty
// when none does.
std::string DefaultRow(CDBDatabase* db, const char* table) {
  const std::int32_t one = 1;
  STRING row;
  if (DBFindRow(db, table, "default", &one, kDBInt, 1, row) != 1) return std::string();
  return row.GetText() != nullptr ? row.GetText() : "";
}

// Lets a unique_ptr close the database on every way out, including the throw in MaterialValues.
struct DB_DELETER {
  void operator()(CDBDatabase* db) const { DBDelete(db); }
};

}  // namespace

// Position i here, in kTracePointNames and in m_tracePoints means the same point. A new point must
// go into both tables at the same place, and kTracePointCount must follow.
const int SOCCER_DOCUMENT::kTracePointIds[kTracePointCount] = {1,  2,  5,  6,  7,  8,  10, 11,
                                                               12, 14, 15, 16, 17, 18, 19, 20};
const char* const SOCCER_DOCUMENT::kTracePointNames[kTracePointCount] = {
    "R Foot", "L Foot", "R Ankle",    "L Ankle",    "R Knee",  "L Knee",  "R Hip",   "L Hip",
    "B Hip",  "R Shoulder", "L Shoulder", "R Elbow", "L Elbow", "R Wrist", "L Wrist", "Top Head"};
const char* const SOCCER_DOCUMENT::kBodyPointLineNames[kBodyPointLineCount] = {
    "SH_RightForeArm", "SH_LeftForeArm", "SH_RightArm", "SH_LeftArm",
    "SH_Shoulders",    "SH_Hips",        "SH_RightShoulderHips", "SH_LeftShoulderHips"};

SOCCER_DOCUMENT::SOCCER_DOCUMENT(std::string programFolder, SOCCER_DOCUMENT_HOOKS hooks)
    : KIT_DOCUMENT_CORE(std::move(programFolder)), m_hooks(std::move(hooks)) {}

// The scene is deleted in this body because DeleteScene still needs m_hooks and the base's context
// calls, which are destroyed only after the body ends.
SOCCER_DOCUMENT::~SOCCER_DOCUMENT() {
  // The kit's part deletes the overlay scene, the playback buffer and the
  // body model afterwards.
  DeleteScene();
}

// ---- Hooks ------------------------------------------------------------------

bool SOCCER_DOCUMENT::ReportModel() {
  // Answers whether the caller may go on. An installed hook decides; otherwise the model's errors
  // are popped until none is left, and one of level 0 means stop. Levels 2 and 1 give true, levels
  // 2 and 0 give false. Having no model, or no errors, also gives true.
  if (!m_pBodyModel) return true;
  if (m_hooks.report) return m_hooks.report(*m_pBodyModel);
  bool goOn = true;
  int level = 0, code = 0;
  char text[kErrorTextSize] = {};
  // The second test ends the loop when a pop fails, which would otherwise repeat for ever with the
  // count unchanged.
  while (m_pBodyModel->GetErrorCount() > 0 && m_pBodyModel->PopError(&level, &code, text) != 0) {
    if (level == 0) goOn = false;
  }
  return goOn;
}

void SOCCER_DOCUMENT::UpdateViews() {
  if (m_hooks.updateViews) m_hooks.updateViews();
}

void SOCCER_DOCUMENT::StateChanged(unsigned changed) {
  if (m_hooks.stateChanged) m_hooks.stateChanged(changed);
}

// Reports the share reached before this step and then adds the step's part, so with m_nBuildSteps
// at 5 successive calls report 0, 20, 40, 60 and 80.
void SOCCER_DOCUMENT::AdvanceBuild() {
  Progress(3, int(m_fBuildProgress));
  m_fBuildProgress += 100.0f / float(m_nBuildSteps);
}

// Common frame of the build steps. It takes the drawing context if the step needs it, runs the
// step and turns the four exception types below into a message and a result of 0, which callers
// read as a stop. Steps can therefore throw one of these from deep inside a helper instead of
// passing codes up.
int SOCCER_DOCUMENT::RunStep(const std::function<int()>& step, bool needsContext) {
  if (needsContext && AskContext() != kContextReady) {
    // The build needs the first view's context: without one the program
    // cannot go on.
    if (m_hooks.contextRefused) {
      m_hooks.contextRefused();
    } else {
      Message(SportErrorText(kSportContextFatal));
    }
    // Nothing was acquired on this path, so there is no Release to match.
    return 0;
  }
  int result = 0;
  try {
    result = step();
  } catch (const CSportErrorHandle& e) {
    Message(e.GetText());
  } catch (const CGraErrorHandle& e) {
    Message(e.GetText());
  } catch (const CDBErrorHandle& e) {
    Message(e.GetText());
  } catch (const std::bad_alloc&) {
    Message(SportErrorText(kSportOutOfMemory));
  }
  // Reached after a caught exception as well as after a normal return, so the context taken above
  // is given back either way.
  if (needsContext) Release();
  return result;
}

// ---- Opening ----------------------------------------------------------------

int SOCCER_DOCUMENT::BuildDocument(const char* path) {
  // The capture comes first because the later steps need the body model and the playback buffer it
  // creates. The steps then run in the order of their constants, and the first that does not
  // answer 1 ends the build, leaving in place what was made so far.
  if (LoadCapture(path) != 1) return 0;
  for (int step = kStepCreateScene; step <= kStepFinish; ++step) {
    if (RunBuildStep(step) != 1) return 0;
  }
  return 1;
}

int SOCCER_DOCUMENT::LoadCapture(const char* path) {
  return RunStep(
      [this, path]() -> int {
        if (path == nullptr) throw CGraErrorHandle(kSportOutOfMemory, nullptr, 0);
        m_strPath = path;
        // The capture is read once: the marker set that chooses the model
        // is the one of the capture the model is given.
        int result = 0;
        auto capture = std::make_unique<CAPTURE_FILE>(path, &result);
        const int markerSet = capture->GetMarkerModelIndex();
        // Memory that cannot be had is said as such; any other refusal says
        // what is wrong with the file.
        if (result == CAPTURE_FILE::kOutOfMemory) throw CGraErrorHandle(kSportOutOfMemory, nullptr, 0);
        const int resolution = m_nAnalysisResolution;
        const char* dot = std::strrchr(path, '.');
        CAPTURE_HEADER header;
        // The header is asked for only after a good read. With kLeastKickFrames at 5, a capture of
        // 4 frames is refused and one of 5 passes.
        const bool tooShort = result == CAPTURE_FILE::kOk && capture->GetHeader(&header) != nullptr &&
                              header.GetFrameCount() < std::uint32_t(kLeastKickFrames);
        // The ending, marker set and frame count tested here match the conditions
        // DescribeWrongKickFile explains, so a change to one needs the same change in the other.
        if (result != CAPTURE_FILE::kOk || dot == nullptr || strcasecmp(dot + 1, "ksx") != 0 || markerSet < 32 ||
            markerSet > 35 || tooShort) {
          // Looks at the file's head again, on this failing path only. An empty answer means the
          // checker found nothing wrong although the capture was refused, hence the general
          // sentence.
          std::string wrong = DescribeWrongKickFile(path);
          if (wrong.empty()) wrong = std::string(path) + " cannot be read as a soccer capture.";
          Message(wrong.c_str());
          return 0;
        }
        // The hook, when set, replaces the choice altogether. Otherwise sets 32 and 34 get the
        // first model, 33 and 35 the second.
        ANIMATED_MODEL* made = m_hooks.createModel           ? m_hooks.createModel(markerSet)
                               : markerSet == 32 || markerSet == 34 ? CreateSoccerModel()
                                                                    : CreateSoccerFoot90Model();
        if (made == nullptr) throw CGraErrorHandle(kSportOutOfMemory, nullptr, 0);
        // The document owns the model from here on, so a later throw or return does not leak it;
        // the plain pointer below is only a shorthand.
        m_pBodyModel.reset(made);
        ANIMATED_MODEL* model = made;

        const std::string definition = m_strProgramFolder + "../files/soccer/model/soccer.gad";
        // This and the following model calls share one rule: a failure goes to ReportModel, and
        // loading ends only if that answers false. Milder errors are reported and loading
        // continues.
        const bool initialised = model->InitFromMotion(capture.get(), definition.c_str(), resolution);
        capture.reset();  // the model holds its own copy
        if (initialised) {
          Progress(1, 50);
        } else if (!ReportModel()) {
          return 0;
        }

        std::string subject, figureSet, skin, gender;
        // All four texts are read into locals first, so the members change together or not at all.
        // They are the reference that LoadFigureDefinition and ApplyCustomization later compare
        // the model with to set m_bModified.
        if (ReadName([model](char* b, int n) { return model->GetSubjectName(b, n); }, kNameSize, &subject) &&
            ReadName([model](char* b, int n) { return model->GetFigureSetName(b, n); }, kNameSize, &figureSet) &&
            ReadName([model](char* b, int n) { return model->GetSkinName(b, n); }, kNameSize, &skin) &&
            ReadName([model](char* b, int n) { return model->GetGender(b, n); }, kGenderSize, &gender)) {
          m_strFigureSet = figureSet;
          m_strSubject = subject;
          m_strSkin = skin;
          m_strGender = gender;
        } else if (!ReportModel()) {
          return 0;
        }

        // Reconstruct comes before Analyse, and a failure that ReportModel treats as fatal keeps
        // Analyse from running.
        if (!model->Reconstruct() && !ReportModel()) return 0;
        if (model->Analyse()) {
          Progress(1, 100);
        } else if (!ReportModel()) {
          return 0;
        }

        // The lessons: a type-2 blob is kept as it is; a bare script of the
        // older kind becomes a type-2 blob of one lesson named "lesson".
        int size = 0, type = 0;
        // Cleared before the model is asked, so a capture without lessons does not keep those of
        // an earlier load.
        m_lessonBlob.clear();
        if (model->GetBlobSize(&size) && size > 0 && model->GetBlobType(&type)) {
          std::vector<unsigned char> blob(std::size_t(size), 0);
          if (model->GetBlob(blob.data(), size)) {
            if (type == 2) {
              m_lessonBlob = std::move(blob);
            } else if (type == 1) {
              std::vector<unsigned char> converted;
              // Room for the lesson count, one lesson header and the script: a script of 100 bytes
              // becomes 4 + 264 + 100 = 368 bytes.
              converted.reserve(std::size_t(size) + 4 + kLessonHeaderSize);
              // The order of these writes is the blob's layout: the count of lessons (1), the
              // script length, the name length (6 for "lesson"), the name padded with zeros to 256
              // bytes, then the script itself.
              PutInt32(&converted, 1);
              PutInt32(&converted, size);
              PutInt32(&converted, std::int32_t(std::strlen(kConvertedLessonName)));
              unsigned char name[256] = {};
              std::memcpy(name, kConvertedLessonName, std::strlen(kConvertedLessonName));
              converted.insert(converted.end(), name, name + sizeof(name));
              converted.insert(converted.end(), blob.begin(), blob.end());
              // The model gets the converted blob too, so that it and m_lessonBlob hold the same
              // lessons. A refusal is treated as lack of memory and reaches the user through
              // RunStep.
              if (!model->SetBlob(converted.data(), int(converted.size()))) throw std::bad_alloc();
              m_lessonBlob = std::move(converted);
              // The model no longer matches the file it came from.
              m_bModified = true;
            }
          }
        }

        // The logo goes to a folder of this document's own, which is all
        // that is removed when it closes.
        if (CAPTURE_FILE* motion = model->GetMotionObject()) {
          // The error_code forms are used because RunStep does not catch filesystem errors.
          // Without a temporary folder the document simply opens without its logo.
          std::error_code error;
          const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
          if (!error) {
            std::string pattern = (temp / "kestrom-logo-XXXXXX").string();
            // mkdtemp writes the real name over the six X characters, so from here on pattern is
            // the path of the folder just created.
            if (mkdtemp(pattern.data()) != nullptr) {
              const std::string written = motion->ExtractAttachment(pattern.c_str(), "logo.bmp");
              if (written.empty()) {
                // No logo came out of the capture, so the new folder is still empty and is taken
                // away at once.
                std::filesystem::remove(pattern, error);
              } else {
                m_strLogoPrivateFolder = pattern;
                m_strLogoPath = written;
                // Set only when the file was really written; the logo step and RemoveLogoFolder
                // both act on this flag.
                m_bLogoExtracted = true;
              }
            }
          }
        }

        m_pPlayback = std::make_unique<CPlaybackBuffer>(kSoccerSlotSegments);
        const int start = m_hooks.getStartFrame ? m_hooks.getStartFrame() : 0;
        // A buffer that cannot be built is dropped before the throw, so tests of m_pPlayback
        // elsewhere never meet a half-built one.
        if (m_pPlayback->Build(model, start) == nullptr) {
          m_pPlayback.reset();
          throw CGraErrorHandle(kSportOutOfMemory, nullptr, 0);
        }
        return 1;
      },
      false);
}

// Runs one step by number and answers 1 to go on, 0 to stop; a number that names no step also
// answers 0.
int SOCCER_DOCUMENT::RunBuildStep(int step) {
  switch (step) {
    case kStepCreateScene:
      return CreateScene();
    case kStepCreateOverlays:
      return CreateOverlayScene();
    case kStepFigure:
      return BuildFigure();
    case kStepScenario:
      return BuildScenario();
    case kStepKeyFrame:
      return DetectKeyFrame();
    case kStepAnalysisLines:
      return BuildAnalysisLines();
    case kStepTracePoints:
      return CreateTracePoints();
    case kStepAnalysisDialogs:
      return CreateAnalysisDialogs();
    case kStepCenterOfGravity:
      // The projection is tried only when the trace itself succeeded.
      return BuildCenterOfGravity() == 1 && BuildCenterOfGravityProjection() == 1 ? 1 : 0;
    case kStepBodyPointLines:
      return BuildBodyPointLines();
    case kStepLogo:
      // A logo that cannot be read does not stop the build.
      if (m_bLogoExtracted) LoadLogo(m_strLogoPath.c_str());
      return 1;
    case kStepUnitsAndStart:
      if (m_hooks.applyUnits) m_hooks.applyUnits();
      GoToStartFrame();
      return 1;
    case kStepFinish:
      return 1;
    default:
      return 0;
  }
}

int SOCCER_DOCUMENT::CreateScene() {
  return RunStep(
      [this] {
        // Both progress counters start again here, since this is the first step after the capture
        // is loaded; later steps only add to them.
        m_fGeometryProgress = 0.0f;
        m_fBuildProgress = 0.0f;
        m_pScene = GrCreateScene();
        if (m_pScene == nullptr) throw CSportErrorHandle(kSportNoScene);
        return 1;
      },
      true);
}

// Unlike CreateScene, this runs without the drawing context, as do the steps that only add overlay
// entities.
int SOCCER_DOCUMENT::CreateOverlayScene() {
  return RunStep(
      [this] {
        m_pOverlayScene = GrTrajCreateScene();
        if (m_pOverlayScene == nullptr) throw CSportErrorHandle(kSportNoOverlayScene);
        return 1;
      },
      false);
}

// ---- Figure -----------------------------------------------------------------

int SOCCER_DOCUMENT::BuildFigure() {
  return RunStep(
      [this] {
        if (!m_pScene || !m_pBodyModel || !m_pPlayback) return 0;
        // The definition has to be read first: it fills m_figureNodes, which the scaling below
        // walks through.
        if (LoadFigureDefinition() != 1 || ApplyCustomization() != 1) return 0;
        for (GR_GEOMETRY* node : m_figureNodes) GrScaleObject(m_pScene, node, kFigureScale, kFigureScale, kFigureScale);
        return 1;
      },
      true);
}

void SOCCER_DOCUMENT::RemoveFigure() {
  if (m_pScene != nullptr) {
    try {
      // Nodes go in the reverse of the order they were added.
      for (auto node = m_figureNodes.rbegin(); node != m_figureNodes.rend(); ++node) GrRemoveNode(m_pScene, *node);
    } catch (const CGraErrorHandle& e) {
      Message(e.GetText());
    }
  }
  // The list is emptied even if a removal threw, so no pointer to a removed node stays behind.
  m_figureNodes.clear();
}

int SOCCER_DOCUMENT::LoadFigureDefinition() {
  ANIMATED_MODEL* model = m_pBodyModel.get();
  if (model == nullptr) return 0;
  std::string subject;
  if (!ReadName([model](char* b, int n) { return model->GetSubjectName(b, n); }, kNameSize, &subject)) return 1;
  // Subject names are compared without regard to case, but the gender below exactly, so "Male"
  // against "male" marks the document as modified.
  if (strcasecmp(subject.c_str(), m_strSubject.c_str()) != 0) m_bModified = true;
  std::string gender;
  if (!ReadName([model](char* b, int n) { return model->GetGender(b, n); }, kGenderSize, &gender)) {
    return ReportModel() ? 1 : 0;
  }
  if (gender != m_strGender) m_bModified = true;
  // Only these two texts, in any case, let the build go on; both lead to the same definition file.
  if (strcasecmp(gender.c_str(), "male") != 0 && strcasecmp(gender.c_str(), "female") != 0) return 0;
  ReadSceneDefinition("soccer\\definition\\man.def");
  return 1;
}

void SOCCER_DOCUMENT::ReadSceneDefinition(const char* name) {
  CPlaybackBuffer* playback = m_pPlayback.get();
  // The :: is needed because the member function of the same name would otherwise hide the free
  // one. The slot lookup passed in ties figure parts to pose slots of the playback buffer, so the
  // buffer must be built before the figure is read.
  const int read = ::ReadSceneDefinition(
      m_pScene, m_strProgramFolder.c_str(), name, m_pBodyModel.get(), kSoccerSceneRules,
      [playback](int slot) { return playback != nullptr ? playback->GetPoseSlot(slot) : nullptr; }, &m_figureNodes,
      [this] {
        // Reports first and adds afterwards, so the calls give 0, 4, 9, 14 and so on.
        Progress(2, int(m_fGeometryProgress));
        m_fGeometryProgress += kGeometryStep;
      });
  // The reader leaves its errors on the global stack: the newest one of its
  // codes becomes the soccer program's error object.
  int code = 0;
  int level = 0, popped = 0;
  char text[kErrorTextSize] = {};
  // Empties the whole stack and keeps only the first matching code, so errors of this read cannot
  // be taken for those of a later one.
  while (ErrorStackCount() > 0 && ErrorStackPop(&level, &popped, text) != 0) {
    if (code == 0 && (popped == kSceneFileMissing || popped == kSceneFileSyntax || popped == kSceneObjectFailed)) {
      code = popped;
    }
  }
  // Tested after the stack is emptied, so even a successful read leaves no entries behind.
  if (read == 1) return;
  if (code == kSceneObjectFailed) {
    const std::string path = SystemPath(m_strProgramFolder + "../files/" + (name != nullptr ? name : ""));
    throw CSportErrorHandle(kSportObjectFile, path.c_str(), int(path.size()));
  }
  // Everything but a missing file ends as a format error here, including a failed read that left
  // none of the three codes.
  throw CSportErrorHandle(code == kSceneFileMissing ? kSportDefinitionNotFound : kSportDefinitionFormat);
}

int SOCCER_DOCUMENT::ApplyCustomization() {
  ANIMATED_MODEL* model = m_pBodyModel.get();
  if (model == nullptr || m_pScene == nullptr) return 0;
  // Closed by DB_DELETER at the end of the function, so the value pointers taken from it below are
  // used only while it is open.
  std::unique_ptr<CDBDatabase, DB_DELETER> db(DBCreate("Tennis"));
  const std::string dbPath = SystemPath(m_strProgramFolder + "../files/materials/tennisDB.dtb");
  DBLoad(db.get(), dbPath.c_str());

  std::string figureSet;
  if (ReadName([model](char* b, int n) { return model->GetFigureSetName(b, n); }, kNameSize, &figureSet)) {
    if (strcasecmp(figureSet.c_str(), m_strFigureSet.c_str()) != 0) m_bModified = true;
    // A set the database does not know is replaced by the default row. The name is written to the
    // model and read back, so the lookups below use what the model really holds, and the document
    // counts as modified.
    if (!DBRowExists(db.get(), "configuracion", figureSet.c_str())) {
      const std::string row = DefaultRow(db.get(), "configuracion");
      model->SetFigureSetName(row.c_str());
      ReadName([model](char* b, int n) { return model->GetFigureSetName(b, n); }, kNameSize, &figureSet);
      m_bModified = true;
    }
    // Each word is both the name of a scene material and the field of the row that holds its
    // values.
    for (const char* part : {"hair", "shoe", "top", "trouser"}) {
      GrSetMaterialValues(m_pScene, part, MaterialValues(db.get(), "configuracion", figureSet, part));
    }
  }

  std::string skin;
  if (ReadName([model](char* b, int n) { return model->GetSkinName(b, n); }, kNameSize - 1, &skin)) {
    if (skin != m_strSkin) m_bModified = true;
    // The same fallback as for the figure set: default row, read back, marked as modified.
    if (!DBRowExists(db.get(), "skin", skin.c_str())) {
      const std::string row = DefaultRow(db.get(), "skin");
      model->SetSkinName(row.c_str());
      ReadName([model](char* b, int n) { return model->GetSkinName(b, n); }, kNameSize - 1, &skin);
      m_bModified = true;
    }
    GrSetMaterialValues(m_pScene, "skin", MaterialValues(db.get(), "skin", skin, "skin"));
  }
  return 1;
}

// ---- Scenario and key frame ---------------------------------------------------

int SOCCER_DOCUMENT::BuildScenario() {
  return RunStep(
      [this] {
        if (m_pScene == nullptr) return 0;
        const std::string folder = m_strProgramFolder + "../files/soccer/escenarios/";
        m_pGridNode = GrLoadBinaryObject(m_pScene, (folder + "grid.vof").c_str(), "escenaGrid", 0);
        // A scenario object that does not load throws and stops the build, unlike an unreadable
        // overlay series, which only leaves its line out.
        if (m_pGridNode == nullptr) throw CSportErrorHandle(kSportOutOfMemory);
        GrScaleObject(m_pScene, m_pGridNode, 1.5f, 1.5f, 1.5f);
        GrRotateObject(m_pScene, m_pGridNode, -kHalfPi, 0.0f, 0.0f);
        GrTranslateObject(m_pScene, m_pGridNode, 0.0f, 0.0f, 0.0f);
        GrScaleObject(m_pScene, m_pGridNode, 1.2f, 1.2f, 1.2f);
        GrSetNodeRenderMode(m_pScene, m_pGridNode, 3);
        // The grid, the ground and the target line are all given the same m_sceneTransform.
        GrSetNodeMatrix(m_pScene, m_pGridNode, &m_sceneTransform);

        m_pGroundNode = GrLoadBinaryObject(m_pScene, (folder + "suelo.vof").c_str(), "campoTenis", 0);
        if (m_pGroundNode == nullptr) throw CSportErrorHandle(kSportOutOfMemory);
        GrApplyTexture(m_pScene, m_pGroundNode, (folder + "hierba.bmp").c_str(), 6.0f, 6.0f, -1, -1);
        GrScaleObject(m_pScene, m_pGroundNode, 9000.0f, 9000.0f, 9000.0f);
        GrRotateObject(m_pScene, m_pGroundNode, -kHalfPi, 0.0f, 0.0f);
        // The shift is half of the 9000 scale above, so the two numbers belong together.
        GrTranslateObject(m_pScene, m_pGroundNode, -4500.0f, 0.0f, 4500.0f);
        // The ground stays in the scene but is not drawn.
        GrSetNodeRenderMode(m_pScene, m_pGroundNode, 1);
        GrSetNodeMatrix(m_pScene, m_pGroundNode, &m_sceneTransform);
        AdvanceBuild();
        return 1;
      },
      true);
}

int SOCCER_DOCUMENT::DetectKeyFrame() {
  return RunStep(
      [this] {
        ANIMATED_MODEL* model = m_pBodyModel.get();
        if (model == nullptr) return 0;
        int frame = 0;
        // A failed detection does not have to end the build: if the reported errors allow it, the
        // user is asked, and only a refusal stops here.
        if (!model->DetectKeyFrames()) {
          if (!ReportModel()) return 0;
          if (!Confirm(kKeyFrameQuestion)) return 0;
        }
        frame = model->GetEventFrameIndex();
        // Here -1 means that no event frame is held. The model's own key frame is then asked for,
        // with 0 kept if none is given, and m_nKeyFrameStored records which source was used. Model
        // frames count from 1 and the document's from 0, so 37 becomes 36.
        if (frame == -1) {
          m_nKeyFrameStored = 0;
          frame = 0;
          model->GetKeyFrame(&frame);
        } else {
          m_nKeyFrameStored = 1;
        }
        // A key frame that was never found is the first frame.
        m_nKeyFrame = std::max(frame - 1, 0);
        AdvanceBuild();
        return 1;
      },
      false);
}

// ---- Overlays -----------------------------------------------------------------

bool SOCCER_DOCUMENT::ReadPointSeries(int point, std::vector<FVECTOR3>* points) {
  // Cleared at once, so a false answer always comes with an empty list.
  points->clear();
  ANIMATED_MODEL* model = m_pBodyModel.get();
  int frames = 0;
  if (model == nullptr || !model->GetNumFrames(&frames) || frames <= 0) {
    ReportModel();
    return false;
  }
  // Three doubles per frame, one after another: frame f starts at 3 * f, so frame 2 takes entries
  // 6, 7 and 8.
  std::vector<double> values(std::size_t(frames) * 3, 0.0);
  if (!model->GetPointPositionSeries(point, values.data())) {
    ReportModel();
    return false;
  }
  points->resize(std::size_t(frames));
  for (int f = 0; f < frames; ++f) {
    (*points)[std::size_t(f)] = FVECTOR3(float(values[3 * std::size_t(f)]), float(values[3 * std::size_t(f) + 1]),
                                         float(values[3 * std::size_t(f) + 2]));
  }
  return true;
}

namespace {

// The list holds addresses of the vector's elements. The vector must outlive every use of the list
// and must not be resized meanwhile.
PTR_ARRAY<FVECTOR3> PointList(std::vector<FVECTOR3>& points) {
  PTR_ARRAY<FVECTOR3> list(0, 10);
  list.Grow(int(points.size()));
  for (FVECTOR3& p : points) list.Add(&p);
  return list;
}

}  // namespace

GR_FRAME_ENTITY* SOCCER_DOCUMENT::AddSegment(int a, int b, bool noHead, const char* name, const float color[4],
                                             float width) {
  std::vector<FVECTOR3> first, second;
  // An unreadable series gives no line and no exception, so the callers continue without it;
  // failing to create the entity is what throws.
  if (!ReadPointSeries(a, &first) || !ReadPointSeries(b, &second)) return nullptr;
  // A left-footed kick swaps the series, which leaves the same line.
  if (m_pBodyModel->GetLaterality() != 0) std::swap(first, second);
  PTR_ARRAY<FVECTOR3> listA = PointList(first);
  PTR_ARRAY<FVECTOR3> listB = PointList(second);
  GR_FRAME_ENTITY* entity = GrTrajAddSegment(m_pOverlayScene, &listA, &listB, noHead, name);
  if (entity == nullptr) throw CSportErrorHandle(kSportOutOfMemory);
  GrTrajSetColor(m_pOverlayScene, entity, color);
  // Lines start hidden, to be shown by the Toggle functions through ShowEntity.
  GrTrajHide(m_pOverlayScene, entity);
  GrTrajSetWidth(m_pOverlayScene, entity, width);
  return entity;
}

GR_FRAME_ENTITY* SOCCER_DOCUMENT::AddTrace(int point, bool projected, const char* name) {
  std::vector<FVECTOR3> points;
  if (!ReadPointSeries(point, &points)) return nullptr;
  if (projected) {
    // Setting the height y to 0 drops each position straight down onto the ground plane.
    for (FVECTOR3& p : points) p.y = 0.0f;
  }
  PTR_ARRAY<FVECTOR3> list = PointList(points);
  GR_FRAME_ENTITY* entity = GrTrajAddTrace(m_pOverlayScene, &list, name);
  if (entity == nullptr) throw CSportErrorHandle(kSportOutOfMemory);
  GrTrajSetColor(m_pOverlayScene, entity, kGravityColor);
  GrTrajHide(m_pOverlayScene, entity);
  GrTrajSetWidth(m_pOverlayScene, entity, 2.0f);
  return entity;
}

int SOCCER_DOCUMENT::BuildAnalysisLines() {
  return RunStep(
      [this] {
        ANIMATED_MODEL* model = m_pBodyModel.get();
        if (model == nullptr || m_pScene == nullptr || m_pOverlayScene == nullptr) return 0;
        // Either pointer may be null after this, if its points could not be read; ShowEntity
        // accepts that.
        m_pHipLine = AddSegment(10, 11, false, kHipLineName, kLineColor, 2.0f);
        m_pShoulderLine = AddSegment(14, 15, false, kShoulderLineName, kShoulderColor, 2.0f);

        const float racquet[4] = {0.8f, 0.8f, 0.0f, 0.8f};
        const float racquetSpecular[4] = {0.0f, 0.0f, 0.0f, 0.8f};
        GrCreateMaterial(m_pScene, racquet, racquet, racquetSpecular, "RacquetLineMaterial");
        const float target[4] = {0.8f, 0.8f, 0.1f, 1.0f};
        const float targetSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        // Must exist before the arrow below is created, which asks for it by name.
        GrCreateMaterial(m_pScene, target, target, targetSpecular, "cilinderTarget");

        double right[3] = {}, left[3] = {}, center[3] = {}, dir[3] = {};
        // All positions are taken at the first frame, so the arrow stands still during the kick.
        // If one of them is not available the errors are reported and the build goes on without an
        // arrow.
        if (model->GetPointPosition(1, 1, right) && model->GetPointPosition(1, 2, left) &&
            model->GetPointPosition(1, kTargetCenterPoint, center) && model->GetTargetDirection(dir)) {
          // The distance between the two feet sets the size of the arrow. With d = 0.4 and a
          // direction of length 1, the shaft reaches 0.48 to each side of the centre, the tip lies
          // at 0.56, and the two thickness arguments are 0.0125 and 0.025.
          const double d = std::sqrt((right[0] - left[0]) * (right[0] - left[0]) +
                                     (right[1] - left[1]) * (right[1] - left[1]) +
                                     (right[2] - left[2]) * (right[2] - left[2]));
          double s[3], e[3], t[3];
          for (int k = 0; k < 3; ++k) {
            s[k] = center[k] - 1.2 * d * dir[k];
            e[k] = center[k] + 1.2 * d * dir[k];
            t[k] = center[k] + 1.4 * d * dir[k];
          }
          const FVECTOR3 start{float(s[0]), float(s[1]), float(s[2])};
          const FVECTOR3 end{float(e[0]), float(e[1]), float(e[2])};
          const FVECTOR3 tip{float(t[0]), float(t[1]), float(t[2])};
          m_pTargetLine = GrCreateArrow(m_pScene, "targetLine", "cilinderTarget", &start, &end, &tip,
                                        float(d * 0.03125), float(d * 0.0625), 10);
          if (m_pTargetLine == nullptr) throw CSportErrorHandle(kSportOutOfMemory);
          GrSetNodeMatrix(m_pScene, m_pTargetLine, &m_sceneTransform);
          // Remembered so that ResetDisplay can give the arrow back its drawn or hidden mode.
          m_bTargetLineShown = true;
        } else {
          ReportModel();
        }
        AdvanceBuild();
        return 1;
      },
      true);
}

int SOCCER_DOCUMENT::CreateTracePoints() {
  return RunStep(
      [this] {
        // The vector gets its final size before its addresses go into m_pTraceMarkers. Resizing it
        // later would leave that list pointing at freed memory.
        m_tracePoints.assign(kTracePointCount, MARKER_POINT{});
        m_pTraceMarkers = std::make_unique<PTR_ARRAY<MARKER_POINT>>(0, 10);
        for (MARKER_POINT& point : m_tracePoints) m_pTraceMarkers->Add(&point);
        return 1;
      },
      false);
}

int SOCCER_DOCUMENT::CreateAnalysisDialogs() {
  return RunStep(
      [this] {
        if (m_hooks.createAnalysisDialogs) m_hooks.createAnalysisDialogs();
        AdvanceBuild();
        return 1;
      },
      false);
}

int SOCCER_DOCUMENT::BuildCenterOfGravity() {
  return RunStep(
      [this] {
        if (m_pOverlayScene == nullptr) return 0;
        // The pointer stays null when the series cannot be read, and the step still answers 1.
        m_pCenterOfGravity = AddTrace(kCenterOfGravityPoint, false, kCenterOfGravityName);
        AdvanceBuild();
        return 1;
      },
      false);
}

int SOCCER_DOCUMENT::BuildCenterOfGravityProjection() {
  return RunStep(
      [this] {
        if (m_pOverlayScene == nullptr) return 0;
        // A second trace of the same body point, flattened to the ground. It belongs to the same
        // build step as the first, so it does not advance the progress.
        m_pProjection = AddTrace(kCenterOfGravityPoint, true, kProjectionName);
        return 1;
      },
      false);
}

GR_FRAME_ENTITY* SOCCER_DOCUMENT::AddBodyPointLine(int a, int b, const char* name, const float color[4], bool noHead,
                                                   float width) {
  // AddSegment uses the overlay scene and the model without testing them, so both are tested here.
  if (m_pOverlayScene == nullptr || !m_pBodyModel) return nullptr;
  return AddSegment(a, b, noHead, name, color, width);
}

int SOCCER_DOCUMENT::BuildBodyPointLines() {
  return RunStep(
      [this] {
        if (m_pOverlayScene == nullptr) return 0;
        for (int i = 0; i < kBodyPointLineCount; ++i) {
          GR_FRAME_ENTITY* line = AddBodyPointLine(kBodyPointLines[i].a, kBodyPointLines[i].b,
                                                   kBodyPointLineNames[i], kBodyLineColor, true, 3.0f);
          // Lines that could not be made are left out, so the list may be shorter than the table
          // and its positions need not match kBodyPointLines.
          if (line != nullptr) m_bodyPointLines.push_back(line);
        }
        return 1;
      },
      false);
}

int SOCCER_DOCUMENT::LoadLogo(const char* path) {
  if (path == nullptr) return 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  auto logo = std::make_unique<CDIB>();
  // The image is loaded into a separate object and handed over only at the end, so a bad file
  // leaves an earlier logo and its folder text in place.
  if (!logo->Load(in)) return 0;
  const std::string text = path;
  const std::size_t slash = text.find_last_of('/');
  // The folder is kept without its last slash: /tmp/a/logo.bmp gives /tmp/a, and a bare file name
  // gives an empty text.
  m_strLogoFolder = slash == std::string::npos ? std::string() : text.substr(0, slash);
  m_pLogo = std::move(logo);
  m_bLogoLoaded = true;
  return 1;
}

// ---- Operations -----------------------------------------------------------------

void SOCCER_DOCUMENT::ShowEntity(GR_FRAME_ENTITY* entity, bool show) {
  // A line whose series could not be read has a null pointer, so the toggles need no test of their
  // own.
  if (entity == nullptr || m_pOverlayScene == nullptr) return;
  if (show) {
    GrTrajShow(m_pOverlayScene, entity);
  } else {
    GrTrajHide(m_pOverlayScene, entity);
  }
}

void SOCCER_DOCUMENT::ToggleHipLine(bool redraw) {
  // The flag changes even when the line was never made. Callers that change several things pass
  // redraw as false and refresh the views once at the end.
  m_bHipLineShown = !m_bHipLineShown;
  ShowEntity(m_pHipLine, m_bHipLineShown);
  if (redraw) UpdateViews();
}

void SOCCER_DOCUMENT::ToggleShoulderLine(bool redraw) {
  m_bShoulderLineShown = !m_bShoulderLineShown;
  ShowEntity(m_pShoulderLine, m_bShoulderLineShown);
  if (redraw) UpdateViews();
}

void SOCCER_DOCUMENT::ToggleCenterOfGravity(bool redraw) {
  m_bCenterOfGravityShown = !m_bCenterOfGravityShown;
  ShowEntity(m_pCenterOfGravity, m_bCenterOfGravityShown);
  if (redraw) UpdateViews();
}

void SOCCER_DOCUMENT::ToggleCenterOfGravityProjection(bool redraw) {
  m_bProjectionShown = !m_bProjectionShown;
  ShowEntity(m_pProjection, m_bProjectionShown);
  if (redraw) UpdateViews();
}

void SOCCER_DOCUMENT::ToggleLines(bool redraw) {
  // If either line is visible both are hidden; only when neither is are both shown. Hip on and
  // shoulders off therefore becomes both off.
  const bool show = !m_bHipLineShown && !m_bShoulderLineShown;
  m_bHipLineShown = show;
  m_bShoulderLineShown = show;
  ShowEntity(m_pHipLine, show);
  ShowEntity(m_pShoulderLine, show);
  if (redraw) UpdateViews();
}

namespace {

// The names of the container's speed traces.
std::vector<std::string> SpeedTraceNames(GR_SCENE_TRAJ* container) {
  std::vector<std::string> names;
  if (container == nullptr) return names;
  PTR_ARRAY<const STRING> list(0, 10);
  GrTrajGetValueTraceNames(container, &list);
  for (int i = 0; i < list.GetSize(); ++i) {
    const char* text = list[i] != nullptr ? list[i]->GetText() : nullptr;
    // The texts are copied, so the result stays valid after the traces themselves are removed.
    names.emplace_back(text != nullptr ? text : "");
  }
  return names;
}

void RemoveSpeedTraces(GR_SCENE_TRAJ* container) {
  // The names are collected before the first removal, so the loop never walks a list that it is
  // changing.
  for (const std::string& name : SpeedTraceNames(container)) {
    if (GR_FRAME_ENTITY* entity = GrTrajFindEntity(container, name.c_str())) GrTrajRemoveEntity(container, entity);
  }
}

}  // namespace

// Switches between the whole figure and a view of the node "raquet" with the body lines. Entering
// hides the hip and shoulder lines and removes the speed traces; leaving restores the figure and
// hides the body lines, but does not bring those lines or traces back.
void SOCCER_DOCUMENT::ToggleToolView(bool redraw) {
  if (!m_bToolViewOn) {
    m_bToolViewOn = true;
    SetInteractionMode(3);
    for (GR_GEOMETRY* node : m_figureNodes) {
      const STRING name = GrGetName(node);
      // A node without a name is hidden along with the others.
      if (name.GetText() == nullptr || std::strcmp(name.GetText(), "raquet") != 0) {
        GrSetNodeRenderMode(m_pScene, node, 1);
      }
    }
    // The toggles flip, so each is called only when its line is visible; otherwise it would show
    // the line.
    if (m_bHipLineShown) ToggleHipLine(false);
    if (m_bShoulderLineShown) ToggleShoulderLine(false);
    RemoveSpeedTraces(m_pOverlayScene);
    for (GR_FRAME_ENTITY* line : m_bodyPointLines) ShowEntity(line, true);
  } else {
    m_bToolViewOn = false;
    for (GR_GEOMETRY* node : m_figureNodes) GrSetNodeRenderMode(m_pScene, node, 0);
    for (GR_FRAME_ENTITY* line : m_bodyPointLines) ShowEntity(line, false);
  }
  if (redraw) UpdateViews();
}

void SOCCER_DOCUMENT::ToggleTracePoints(bool redraw) {
  // Mode 2 is the state with trace points on. Pressing again returns to mode 3; entering it pauses
  // playback first, because the positions below are read for one frame only.
  if (GetState().interactionMode == 2) {
    SetInteractionMode(3);
    if (redraw) UpdateViews();
    return;
  }
  SetInteractionMode(2);
  SetPlayMode(0);
  StateChanged(kSoccerPaused);
  if (m_pBodyModel && int(m_tracePoints.size()) == kTracePointCount) {
    for (int i = 0; i < kTracePointCount; ++i) {
      double p[3] = {};
      // The document counts frames from 0 and the model from 1, hence the + 1.
      if (m_pBodyModel->GetPointPosition(GetState().currentFrame + 1, kTracePointIds[i], p)) {
        m_tracePoints[std::size_t(i)].x = float(p[0]);
        m_tracePoints[std::size_t(i)].y = float(p[1]);
        m_tracePoints[std::size_t(i)].z = float(p[2]);
      }
    }
    // A point the model did not answer keeps its place; its errors are not the user's.
    int level = 0, code = 0;
    char text[kErrorTextSize] = {};
    while (m_pBodyModel->GetErrorCount() > 0 && m_pBodyModel->PopError(&level, &code, text) != 0) {
    }
  }
  if (redraw) UpdateViews();
}

namespace {

// The match is exact, including case; -1 tells the caller to ignore the name.
int TracePointIndex(const std::string& name) {
  for (int i = 0; i < SOCCER_DOCUMENT::kTracePointCount; ++i) {
    if (name == SOCCER_DOCUMENT::kTracePointNames[i]) return i;
  }
  return -1;
}

}  // namespace

bool SOCCER_DOCUMENT::AddSpeedTrace(int index) {
  ANIMATED_MODEL* model = m_pBodyModel.get();
  if (model == nullptr || m_pOverlayScene == nullptr) return false;
  // The index is not tested here: AddTracePath checks its range, and ChoosePaths passes only what
  // TracePointIndex found.
  const char* name = kTracePointNames[index];
  std::vector<FVECTOR3> points;
  if (!ReadPointSeries(kTracePointIds[index], &points)) return false;
  // An existing trace of this name counts as success, so a name given twice does not add a second
  // one.
  if (GrTrajHasEntity(m_pOverlayScene, name)) return true;
  // One speed for each position, sized from the series just read, so the two lists stay equal in
  // length.
  std::vector<double> speeds(points.size(), 0.0);
  if (!model->GetPointSpeedSeries(kTracePointIds[index], speeds.data())) {
    ReportModel();
    return false;
  }
  // The trace takes floats by address, so this copy has to live until the call at the end.
  std::vector<float> values(speeds.begin(), speeds.end());
  PTR_ARRAY<FVECTOR3> pointList = PointList(points);
  PTR_ARRAY<float> speedList(0, 10);
  speedList.Grow(int(values.size()));
  for (float& v : values) speedList.Add(&v);
  return GrTrajAddSpeedTrace(m_pOverlayScene, &pointList, &speedList, name) != nullptr;
}

std::vector<std::string> SOCCER_DOCUMENT::GetPathNames() const { return SpeedTraceNames(m_pOverlayScene); }

std::vector<std::string> SOCCER_DOCUMENT::GetSelectablePathNames() {
  return std::vector<std::string>(std::begin(kTracePointNames), std::end(kTracePointNames));
}

// Applies only the difference between the present traces and the choice. With R Foot and L Foot
// shown and L Foot and R Hip chosen, R Foot is removed, L Foot stays untouched and R Hip is added.
void SOCCER_DOCUMENT::ChoosePaths(const std::vector<std::string>& choice) {
  std::vector<std::string> chosen = choice;
  for (const std::string& name : GetPathNames()) {
    auto kept = std::find(chosen.begin(), chosen.end(), name);
    if (kept != chosen.end()) {
      // Taken off the list so that what remains after the loop is exactly what still has to be
      // made.
      chosen.erase(kept);
      continue;
    }
    if (GR_FRAME_ENTITY* entity = GrTrajFindEntity(m_pOverlayScene, name.c_str())) {
      GrTrajRemoveEntity(m_pOverlayScene, entity);
    }
    for (int i = 0; i < kTracePointCount && i < int(m_tracePoints.size()); ++i) {
      if (strcasecmp(name.c_str(), kTracePointNames[i]) == 0) m_tracePoints[std::size_t(i)].selected = 0;
    }
  }
  for (const std::string& name : chosen) {
    const int index = TracePointIndex(name);
    // Names that are no trace point are passed over without an error.
    if (index < 0) continue;
    // A point whose series cannot be read gets no trace and stays unmarked.
    const bool made = AddSpeedTrace(index);
    if (index < int(m_tracePoints.size())) m_tracePoints[std::size_t(index)].selected = made ? 1 : 0;
  }
  UpdateViews();
}

void SOCCER_DOCUMENT::AddTracePath(int index) {
  if (index < 0 || index >= kTracePointCount || m_pOverlayScene == nullptr) return;
  // An existing trace ends the call here, before any series is read or view redrawn.
  if (GrTrajHasEntity(m_pOverlayScene, kTracePointNames[index])) return;
  if (AddSpeedTrace(index)) UpdateViews();
}

void SOCCER_DOCUMENT::DeleteAllTraces(bool redraw) {
  RemoveSpeedTraces(m_pOverlayScene);
  for (MARKER_POINT& point : m_tracePoints) point.selected = 0;
  if (redraw) UpdateViews();
}

void SOCCER_DOCUMENT::GoToPosition(int frame, bool redraw) {
  if (!m_pPlayback) return;
  m_pPlayback->GoToFrame(frame);
  SetPlayMode(0);
  // The frame is read back from the buffer, so the document stores where playback really stands,
  // not the number asked for.
  const int shown = m_pPlayback->GetCurrentFrame();
  StateChanged(kSoccerPaused | kSoccerFrameShown);
  SetCurrentFrame(shown);
  // Also leaves the trace-point mode, whose markers were placed for the earlier frame.
  SetInteractionMode(3);
  if (redraw) UpdateViews();
}

void SOCCER_DOCUMENT::GoToStart(bool redraw) {
  if (m_pPlayback) GoToPosition(m_pPlayback->GetStartFrame(), redraw);
}

void SOCCER_DOCUMENT::GoToEnd(bool redraw) {
  if (m_pPlayback) GoToPosition(m_pPlayback->GetEndFrame(), redraw);
}

void SOCCER_DOCUMENT::GoToKeyFrame(bool redraw) {
  // m_nKeyFrame already counts from 0, as the playback buffer does, so it is passed on unchanged.
  GoToPosition(m_nKeyFrame, redraw);
}

void SOCCER_DOCUMENT::SetContinuous(bool on) {
  if (m_pPlayback) m_pPlayback->SetContinuous(on);
  StateChanged(kSoccerContinuous);
}

void SOCCER_DOCUMENT::ResetRenderMode(bool redraw) {
  SetRenderMode(6);
  if (m_pScene != nullptr) {
    try {
      // Mode 0 goes to every node, including those given another mode when they were built.
      // ResetDisplay therefore sets the target line, grid and ground again after calling this.
      GrSetAllNodesRenderMode(m_pScene, 0);
    } catch (const CGraErrorHandle& e) {
      Message(e.GetText());
    }
  }
  if (redraw) UpdateViews();
}

void SOCCER_DOCUMENT::ResetDisplay(bool redraw) {
  if (m_pPlayback && !m_pPlayback->IsContinuous()) SetContinuous(true);
  if (redraw) GoToStart(true);
  if (m_pPlayback) m_pPlayback->SetQuickStep(3);
  StateChanged(kSoccerQuickStep);
  // Also sets the played range again, from the start frame of the hook to the last frame.
  GoToStartFrame();
  // These calls flip their state, so each is made only when its item is on; without the test a
  // reset would show hidden items.
  if (m_bToolViewOn) ToggleToolView(false);
  if (m_bHipLineShown) ToggleHipLine(false);
  if (m_bShoulderLineShown) ToggleShoulderLine(false);
  if (m_bCenterOfGravityShown) ToggleCenterOfGravity(false);
  if (m_bProjectionShown) ToggleCenterOfGravityProjection(false);
  DeleteAllTraces(false);
  ResetRenderMode(false);
  if (m_pScene != nullptr) {
    // This runs outside RunStep, so graphics errors have to be caught here; the rest of the reset
    // then still takes place.
    try {
      GrSetSceneMode(m_pScene, 6);
      // Must follow ResetRenderMode, which has just put every node in mode 0; without it the
      // hidden ground would be drawn.
      if (m_pTargetLine != nullptr) GrSetNodeRenderMode(m_pScene, m_pTargetLine, m_bTargetLineShown ? 5 : 1);
      if (m_pGridNode != nullptr) GrSetNodeRenderMode(m_pScene, m_pGridNode, 3);
      if (m_pGroundNode != nullptr) GrSetNodeRenderMode(m_pScene, m_pGroundNode, 1);
    } catch (const CGraErrorHandle& e) {
      Message(e.GetText());
    }
  }
  StateChanged(kSoccerDisplayReset);
  try {
    if (m_pScene != nullptr) GrRemoveSceneAxes(m_pScene);
    // Reached only when removing the axes did not throw, so the flag keeps to what the scene
    // shows.
    m_bAxesShown = false;
  } catch (const CSportErrorHandle& e) {
    Message(e.GetText());
  } catch (const CGraErrorHandle& e) {
    Message(e.GetText());
  }
  if (m_hooks.resetViews) m_hooks.resetViews();
  if (redraw) UpdateViews();
}

int SOCCER_DOCUMENT::RenderModeFromName(const char* name) {
  struct MODE_NAME {
    const char* name;
    int mode;
  };
  // Names are matched exactly, including case. Null and unknown names give 0, the same as "DEF".
  static const MODE_NAME kModes[] = {{"WFR", 3}, {"INV", 1}, {"GD", 5}, {"TX", 6}, {"DEF", 0}};
  if (name == nullptr) return 0;
  for (const MODE_NAME& m : kModes) {
    if (std::strcmp(name, m.name) == 0) return m.mode;
  }
  return 0;
}

void SOCCER_DOCUMENT::GoToStartFrame() {
  if (!m_pPlayback || m_pPlayback->GetNumFrames() <= 0) return;
  const int last = m_pPlayback->GetNumFrames() - 1;
  int start = m_hooks.getStartFrame ? m_hooks.getStartFrame() : 0;
  // A start outside the capture falls back to the first frame: with 200 frames, -1 and 250 both
  // become 0, while 199 is kept.
  if (start < 0 || start > last) start = 0;
  m_pPlayback->SetPlayRange(start, last);
  StateChanged(kSoccerPlayedRange);
  // The range is set first, because the start frame asked for here is the one of that range.
  m_pPlayback->GoToFrame(m_pPlayback->GetStartFrame());
  SetCurrentFrame(m_pPlayback->GetCurrentFrame());
}

void SOCCER_DOCUMENT::SetCurrentFrame(int frame) {
  // The base stores the frame and the notice follows, so a listener that asks for the current
  // frame gets the new one.
  KIT_DOCUMENT_CORE::SetCurrentFrame(frame);
  StateChanged(kSoccerFrameChanged);
}

// ---- Saving and closing -------------------------------------------------------

int SOCCER_DOCUMENT::Save(const char* path) {
  m_strSaveFailure.clear();
  if (!m_pBodyModel || path == nullptr) return 0;
  // Throws away a failure left by an earlier write, so the one read after this save can only be
  // its own.
  TakeReplaceFailure();
  if (m_pBodyModel->Save(path)) return 1;
  // A failed save fails, whatever levels its errors had; why the system
  // refused the file is kept before anything else runs.
  m_strSaveFailure = DescribeReplaceFailure(TakeReplaceFailure());
  ReportModel();
  return 0;
}

void SOCCER_DOCUMENT::TakeInfoTexts() {
  ANIMATED_MODEL* model = m_pBodyModel.get();
  if (model == nullptr) return;
  std::string subject, figureSet, skin, gender;
  // Makes the model's present texts the new reference for the later comparisons that set
  // m_bModified. If one cannot be read, none is changed.
  if (ReadName([model](char* b, int n) { return model->GetSubjectName(b, n); }, kNameSize, &subject) &&
      ReadName([model](char* b, int n) { return model->GetFigureSetName(b, n); }, kNameSize, &figureSet) &&
      ReadName([model](char* b, int n) { return model->GetSkinName(b, n); }, kNameSize, &skin) &&
      ReadName([model](char* b, int n) { return model->GetGender(b, n); }, kGenderSize, &gender)) {
    m_strSubject = subject;
    m_strFigureSet = figureSet;
    m_strSkin = skin;
    m_strGender = gender;
  }
}

void SOCCER_DOCUMENT::RemoveLogoFolder() {
  // The flag is cleared at the end, so a second call does nothing.
  if (!m_bLogoExtracted) return;
  std::error_code error;
  // The file goes before its folder, because remove deletes a folder only when it is empty. Errors
  // are ignored, and a folder holding anything else stays.
  std::filesystem::remove(m_strLogoPath, error);
  if (!m_strLogoPrivateFolder.empty()) std::filesystem::remove(m_strLogoPrivateFolder, error);
  m_bLogoExtracted = false;
  m_strLogoPrivateFolder.clear();
}

void SOCCER_DOCUMENT::DeleteScene() {
  // Done before the test for a scene, so the temporary logo is removed even when the build never
  // got that far.
  RemoveLogoFolder();
  if (m_pScene == nullptr) return;
  const KIT_CONTEXT context = AskContext();
  // A refused context is reported, but the scene is still deleted and its pointers cleared.
  if (context == kContextRefused) {
    if (m_hooks.contextRefused) {
      m_hooks.contextRefused();
    } else {
      Message(SportErrorText(kSportContextFatal));
    }
  }
  try {
    GrDeleteScene(m_pScene);
  } catch (const CGraErrorHandle& e) {
    Message(e.GetText());
  }
  m_pScene = nullptr;
  // These nodes belonged to the scene just deleted, so every pointer to them is dropped. With
  // m_pScene null, a repeated call returns early.
  m_figureNodes.clear();
  m_pGridNode = nullptr;
  m_pGroundNode = nullptr;
  m_pTargetLine = nullptr;
  // Given back only if it was really obtained above.
  if (context == kContextReady) Release();
}
