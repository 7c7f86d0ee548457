// SWING_DOCUMENT: one golf swing, its body model, playback buffer, 3D scene and figure, without any window.
#include "golfapp/SwingDocument.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bodymodel/animated_model.h"
#include "bodymodel/capture_file.h"
#include "bodymodel/capture_format.h"
#include "bodymodel/trc_reader.h"
#include "core/error_exception.h"
#include "core/replace_file.h"
#include "core/str.h"
#include "golfapp/CustomizationDb.h"
#include "golfapp/CustomizationPaths.h"
#include "golfapp/SceneDefinition.h"
#include "golfmodels/golfer_slots.h"
#include "golfmodels/golfer_factory.h"
#include "graphics/api/gr.h"
#include "graphics/api/grtraj.h"

namespace {

// Turns a capture or TRC file into a body model, a playback buffer, two scenes and a figure, and
// later rebuilds or saves them. Open runs the stages in a fixed order, since reading a scene
// definition needs both the scene and the playback buffer. The names stored by LoadMotion are the
// baseline: the build steps compare the model's present names with them to set m_bModified. Errors
// go through the global stack, and Report decides whether a failed step ends the work. Scene work
// is bracketed by MakeCurrent and Release.
constexpr int kNameSize = 256;       // subject, club, figure-set and skin names
constexpr int kGenderSize = 255;
constexpr int kAnalysisResolution = 1;
// Used both to create the model and to import the file, so the two calls agree on the marker set.
constexpr int kTrcMarkerModel = 11;
constexpr float kFigureScale = 27.0f;
// Added after each object read: from zero, the sum passes 100 with the 34th object (34 x 2.95 =
// 100.3).
constexpr float kGeometryStep = 2.95f;

// Why the capture reader refused a file, naming it: a folder, a file that
// cannot be read (the system's reason), empty, not a capture, cut short (the
// size its header gives is more than the file holds) or damaged.
std::string DescribeUnreadableCapture(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return path + " is a folder, not a swing capture.";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return path + " cannot be read: " + std::strerror(errno) + ".";
  unsigned char head[8] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (got == 0) return path + " is empty: it holds no swing capture.";
  // The bytes are shifted back before they are compared; the cast keeps the difference within one
  // byte, so it wraps modulo 256.
  for (unsigned char& byte : head) byte = static_cast<unsigned char>(byte - kCaptureByteOffset);
  // Two bytes are too few to tell a capture; five bytes with the right first three go on to the
  // "cut short at byte 5" answer.
  if (got < 3 || std::memcmp(head, "OVX", 3) != 0) return path + " is not a swing capture.";
  if (got < sizeof head) {
    return path + " is cut short at byte " + std::to_string(got) + ": it cannot be read as a swing capture.";
  }
  // The size is stored with its lowest byte first: 0x10 0x27 0 0 gives 10000, so a file of 6000
  // bytes is called cut short at byte 6000 of 10000.
  const std::uint32_t whole = std::uint32_t(head[4]) | std::uint32_t(head[5]) << 8 | std::uint32_t(head[6]) << 16 |
                              std::uint32_t(head[7]) << 24;
  // A size that could not be asked for proves nothing, so the answer then falls through to
  // "damaged".
  if (!error && size < whole) {
    return path + " is cut short at byte " + std::to_string(size) + " of " + std::to_string(whole) +
           ": the rest of the capture is missing.";
  }
  return path + " is damaged: it cannot be read as a swing capture.";
}

// The last dot decides and case does not matter: "swing.v2.TRC" is a TRC path.
bool IsTrcPath(const char* path) {
  const char* dot = std::strrchr(path, '.');
  return dot != nullptr && strcasecmp(dot + 1, "trc") == 0;
}

// Why a TRC file gives no golf swing, in the user's words: the reader's
// error, or the golfer's markers the file lacks. Empty when neither explains
// the refusal.
std::string DescribeTrcRefusal(const char* path) {
  const std::string name = std::filesystem::path(path).filename().string();
  TRC_READER reader;
  if (!reader.Read(path)) {
    // "<path>:<line>: <what>", shown from the file's name on; the bytes of a
    // file that is no text are no text to show.
    std::string detail = reader.GetError();
    // rfind with position 0 can match at the very start and nowhere else. What remains begins with
    // the colon before the line number, so the bare file name can be put in front.
    if (detail.rfind(path, 0) == 0) detail.erase(0, std::strlen(path));
    for (char& c : detail) {
      const unsigned char byte = static_cast<unsigned char>(c);
      if (byte >= 0x80 || (byte < 0x20 && c != '\n' && c != '\t')) c = '?';
    }
    return "The file \"" + name + "\" cannot be read as a TRC file:\n" + name + detail;
  }
  const std::vector<std::string> missing = reader.FindMissingGolferMarkers();
  // The empty text tells LoadMotion to show the general format message instead.
  if (missing.empty()) return std::string();
  std::string list;
  for (const std::string& marker : missing) list += (list.empty() ? "" : ", ") + marker;
  return "The file \"" + name + "\" holds no golf swing: it lacks the golfer's markers " + list + ".";
}

// A name read from the body model into a buffer of size + 1 characters.
template <class READ>
bool ReadName(READ read, int size, std::string* out) {
  // The extra character leaves room for the terminator even when the reader fills all size
  // characters. out is not touched when the read fails.
  std::vector<char> buffer(size_t(size) + 1, '\0');
  if (!read(buffer.data(), size)) return false;
  buffer[size_t(size)] = '\0';
  *out = buffer.data();
  return true;
}

// The club's scene definition file by its name and the golfer's laterality.
struct CLUB_FILES {
  const char* club;
  bool putter;
  const char* rightHanded;
  const char* leftHanded;
};
const CLUB_FILES kClubFiles[] = {
    {"wood_0_0_0", false, "definition\\drive.def", "definition\\ldrive.def"},
    {"iron_0_0_0", false, "definition\\iron.def", "definition\\liron.def"},
    {"putter_0_0_0", true, "definition\\putter.def", "definition\\lputter.def"},
};
// Must stay one of the names in kClubFiles: BuildClub looks it up there after falling back to it.
constexpr const char* kDefaultClub = "wood_0_0_0";

}  // namespace

// The overlays exist from construction on, so BuildChain and DeleteScene use them without a null
// test.
SWING_DOCUMENT::SWING_DOCUMENT(std::string programFolder, SWING_DOCUMENT_HOOKS hooks)
    : KIT_DOCUMENT_CORE(std::move(programFolder)),
      m_hooks(std::move(hooks)),
      m_pOverlays(std::make_unique<SWING_OVERLAYS>(*this)) {}

// The scene goes first, while m_pOverlays is still alive, because DeleteScene tells the overlays
// to forget their nodes.
SWING_DOCUMENT::~SWING_DOCUMENT() {
  // The kit's part deletes the overlay scene, the playback buffer and the
  // body model afterwards.
  DeleteScene();
}

// True means that the caller may go on. Without a hook the stack is emptied and one level 2 entry
// is enough for false; an empty stack or lower levels give true. Callers therefore use the answer
// to tell a fatal failure from one to pass over.
bool SWING_DOCUMENT::Report() {
  if (m_hooks.report) return m_hooks.report();
  bool goOn = true;
  int level = 0, code = 0;
  char text[kErrorTextSize] = {};
  while (ErrorStackCount() > 0 && ErrorStackPop(&level, &code, text) != 0) {
    if (level == 2) goOn = false;
  }
  return goOn;
}

// A refused context is reported here, but kContextNone comes back silently and the caller decides
// what it means. After kContextReady the caller owes a Release.
KIT_CONTEXT SWING_DOCUMENT::MakeCurrent() {
  const KIT_CONTEXT context = AskContext();
  if (context == kContextRefused) ContextFailed();
  return context;
}

// The error is pushed before the hook runs, so the hook finds it on the stack. The hook stands in
// for Report, which is not called then.
void SWING_DOCUMENT::ContextFailed() {
  ErrorStackPush(2, kDocContextRefused, "");
  if (m_hooks.contextRefused) {
    m_hooks.contextRefused();
  } else {
    Report();
  }
}

// False means that work did not run. BuildFigure and ApplyFigureMaterials ignore the answer, so a
// figure can be built without its colours or scale having been applied.
bool SWING_DOCUMENT::WithContext(const std::function<void()>& work) {
  if (MakeCurrent() != kContextReady) return false;
  work();
  Release();
  return true;
}

// True does not promise a full database: when Report lets a failed read pass, db holds the records
// read up to the error.
bool SWING_DOCUMENT::ReadDatabase(CUSTOMIZATION_DB& db) {
  const CUSTOMIZATION_PATHS paths = GetCustomizationReadPaths(m_strProgramFolder.c_str());
  if (db.Read(paths.config.c_str(), paths.club.c_str(), paths.textures.c_str(), paths.skin.c_str()) == 1) {
    return true;
  }
  return Report();
}

// Without changes no user folder or copy is created. Otherwise the paths come from the write side,
// so the installed files are not written to.
bool SWING_DOCUMENT::WriteDatabase(CUSTOMIZATION_DB& db) {
  if (!db.HasChanges()) return true;
  CUSTOMIZATION_PATHS paths;
  if (PrepareCustomizationWritePaths(m_strProgramFolder.c_str(), &paths) &&
      db.Write(paths.config.c_str(), paths.club.c_str(), paths.textures.c_str(), paths.skin.c_str()) == 1) {
    return true;
  }
  return Report();
}

// The chain stops at the first stage that fails, so no stage runs without what the one before it
// made.
int SWING_DOCUMENT::Open(const char* path) {
  return LoadMotion(path) == 1 && CreateScenes() == 1 && BuildChain() == 1 ? 1 : 0;
}

int SWING_DOCUMENT::LoadMotion(const char* path) {
  if (path == nullptr) return 0;
  {
    // Read as an early test and dropped at the end of the block; the build steps each read the
    // database again.
    CUSTOMIZATION_DB db;
    if (!ReadDatabase(db)) return 0;
  }
  Progress(1, 25);

  const bool trc = IsTrcPath(path);
  // The capture is read once: the marker set that chooses the model is the
  // one of the capture the model is given (it keeps its own copy).
  std::unique_ptr<CAPTURE_FILE> capture;
  if (trc) {
    m_pBodyModel.reset(CreateGolferModel(kTrcMarkerModel));
  } else {
    int result = 0;
    capture = std::make_unique<CAPTURE_FILE>(path, &result);
    if (result != CAPTURE_FILE::kOk) {
      Message((std::string(kNotValidFileFormat) + "\n" + DescribeUnreadableCapture(path)).c_str());
      return 0;
    }
    m_pBodyModel.reset(CreateGolferModel(capture->GetMarkerModelIndex()));
    if (!m_pBodyModel) {
      // Only this file is refused; the program and its other documents go on.
      ErrorStackPush(2, kDocNotAGolfer, "");
      Report();
      return 0;
    }
  }
  if (!m_pBodyModel) return 0;
  // A TRC file is read by the model from its path, while a capture is handed over already parsed.
  const bool loaded = trc ? m_pBodyModel->ImportTrc(path, nullptr, kTrcMarkerModel, kAnalysisResolution)
                          : m_pBodyModel->InitFromMotion(capture.get(), nullptr, kAnalysisResolution);
  capture.reset();
  if (!loaded) {
    Report();
    // The body model keeps its reasons to itself: a refused TRC file is
    // explained here.
    if (trc) {
      const std::string why = DescribeTrcRefusal(path);
      Message(why.empty() ? kNotValidFileFormat : why.c_str());
    }
    return 0;
  }
  Progress(1, 50);

  ANIMATED_MODEL* model = m_pBodyModel.get();
  std::string subject, club, figureSet, skin, gender;
  // The chain ends at the first name that cannot be read, and the members are set only after all
  // five succeeded, so they never mix old and new names.
  const bool named =
      ReadName([model](char* b, int n) { return model->GetSubjectName(b, n); }, kNameSize, &subject) &&
      ReadName([model](char* b, int n) { return model->GetClubName(b, n) > 0; }, kNameSize, &club) &&
      ReadName([model](char* b, int n) { return model->GetFigureSetName(b, n); }, kNameSize, &figureSet) &&
      ReadName([model](char* b, int n) { return model->GetSkinName(b, n); }, kNameSize, &skin) &&
      ReadName([model](char* b, int n) { return model->GetGender(b, n); }, kGenderSize, &gender);
  if (named) {
    m_strSubject = subject;
    m_strClub = club;
    m_strFigureSet = figureSet;
    m_strSkin = skin;
    m_strGender = gender;
  } else if (!Report()) {
    return 0;
  }

  if (!model->Reconstruct()) {
    if (!Report()) return 0;
  }
  if (model->Analyse()) {
    Progress(1, 100);
  } else if (!Report()) {
    return 0;
  }

  // Built after the reconstruction and the analysis have run on the model. A buffer that fails to
  // build is dropped again, so that the null test in ReadSceneDefinition holds.
  m_pPlayback = std::make_unique<CPlaybackBuffer>(kGolferSlotSegments);
  if (m_pPlayback->Build(model) == nullptr) {
    m_pPlayback.reset();
    Report();
    return 0;
  }
  m_fWeightTransferScale = 100.0f;
  return 1;
}

int SWING_DOCUMENT::CreateScenes() {
  const KIT_CONTEXT context = MakeCurrent();
  if (context != kContextReady) {
    // Opening needs the first view's context: without one it is as fatal as
    // a refused one (which MakeCurrent has reported).
    if (context == kContextNone) ContextFailed();
    return 0;
  }
  m_pScene = GrCreateScene();
  // Given back before the null test, so that success and failure both release the context.
  Release();
  if (m_pScene == nullptr) {
    ErrorStackPush(2, kDocSceneFailed, "");
    Report();
    return 0;
  }
  // Made after the context was released. If this fails, m_pScene stays and is deleted with the
  // document.
  m_pOverlayScene = GrTrajCreateScene();
  if (m_pOverlayScene == nullptr) {
    ErrorStackPush(2, kDocOverlaysFailed, "");
    Report();
    return 0;
  }
  return 1;
}

// The figure comes first, then the overlays in this order; the first result other than 1 skips the
// rest.
int SWING_DOCUMENT::BuildChain() {
  m_fBuildProgress = 0.0f;
  SWING_OVERLAYS& overlays = *m_pOverlays;
  return BuildFigure() == 1 && overlays.CreateCourse() == 1 && overlays.CacheTrajectories() == 1 &&
                 overlays.CheckSwingPositions() == 1 && overlays.CreateSwingPlanes() == 1 &&
                 overlays.CreateBodyLines() == 1 && overlays.CreateNumericalValues() == 1 &&
                 overlays.CreateCenterOfGravity() == 1 && overlays.CreatePostureAngles() == 1 &&
                 overlays.CreateWeightArrows() == 1
             ? 1
             : 0;
}

// Shows the value before adding the step, so the first call shows 0. With 8 steps the calls show
// 0, 12, 25, 37, as 12.5 and 37.5 lose their fraction.
void SWING_DOCUMENT::AdvanceBuildProgress() {
  Progress(3, int(m_fBuildProgress));
  m_fBuildProgress += 100.0f / float(m_nBuildSteps);
}

// Body, hands and club all add to m_figureNodes, so compiling and scaling wait until the three
// parts are done. A rebuild needs RemoveFigure first, or the list would still hold the old
// figure's nodes.
int SWING_DOCUMENT::BuildFigure() {
  if (BuildBody() != 1 || ApplyFigureMaterials() != 1 || BuildClub() != 1) return 0;
  WithContext([this] {
    GrCompileMaterials(m_pScene);
    for (GR_GEOMETRY* node : m_figureNodes) GrScaleObject(m_pScene, node, kFigureScale, kFigureScale, kFigureScale);
  });
  return 1;
}

int SWING_DOCUMENT::BuildBody() {
  if (!m_pBodyModel) return 0;
  CUSTOMIZATION_DB db;
  if (!ReadDatabase(db)) return 0;
  ANIMATED_MODEL* model = m_pBodyModel.get();
  std::string subject;
  if (ReadName([model](char* b, int n) { return model->GetSubjectName(b, n); }, kNameSize, &subject)) {
    // Case is ignored for the subject, so "SMITH" for "Smith" is no change; the gender below is
    // compared with case.
    if (strcasecmp(subject.c_str(), m_strSubject.c_str()) != 0) m_bModified = true;
    std::string gender;
    if (!ReadName([model](char* b, int n) { return model->GetGender(b, n); }, kGenderSize, &gender)) {
      if (!Report()) return 0;
    } else {
      if (gender != m_strGender) m_bModified = true;
      // Any other gender gives null: neither body nor hands are read, and the step still counts as
      // done.
      const char* body = strcasecmp(gender.c_str(), "male") == 0     ? "definition\\man.def"
                         : strcasecmp(gender.c_str(), "female") == 0 ? "definition\\woman.def"
                                                                     : nullptr;
      if (body != nullptr && (ReadSceneDefinition(body) != 1 || BuildHands() != 1)) return 0;
    }
  }
  return WriteDatabase(db) ? 1 : 0;
}

// Laterality 0 is right-handed and 1 left-handed. Any other value leaves m_bRightHanded as it was,
// and Report decides whether the build goes on.
int SWING_DOCUMENT::BuildHands() {
  if (!m_pBodyModel) return 0;
  switch (m_pBodyModel->GetLaterality()) {
    case 0:
      m_bRightHanded = true;
      return ReadSceneDefinition("definition\\rhands.def");
    case 1:
      m_bRightHanded = false;
      return ReadSceneDefinition("definition\\lhands.def");
    default:
      return Report() ? 1 : 0;
  }
}

// Collects the colours first and sets them in one go at the end, so an early return leaves the
// scene's materials as they were. The database is written last because a new skin may have been
// added.
int SWING_DOCUMENT::ApplyFigureMaterials() {
  if (!m_pBodyModel) return 0;
  CUSTOMIZATION_DB db;
  if (!ReadDatabase(db)) return 0;
  ANIMATED_MODEL* model = m_pBodyModel.get();
  struct COLOUR {
    const char* material;
    float values[11];
  };
  std::vector<COLOUR> colours;

  std::string figureSet;
  auto readFigureSet = [model, &figureSet] {
    return ReadName([model](char* b, int n) { return model->GetFigureSetName(b, n); }, kNameSize, &figureSet);
  };
  if (readFigureSet()) {
    if (figureSet != m_strFigureSet) m_bModified = true;
    // A figure set the database does not know is replaced in the model by the default
    // configuration. The name is then read back, so that the colour lookups below use what the
    // model really holds.
    if (db.HasConfiguration(figureSet.c_str()) != 1) {
      STRING name;
      if (db.GetDefaultConfigurationName(name) != 1 && !Report()) return 0;
      model->SetFigureSetName(name.GetText());
      readFigureSet();
      m_bModified = true;
    }
    using GETTER = int (CUSTOMIZATION_DB::*)(const char*, float[11]);
    const struct {
      const char* material;
      GETTER get;
    } parts[] = {{"hair", &CUSTOMIZATION_DB::GetHairColor},
                 {"glove", &CUSTOMIZATION_DB::GetGloveColor},
                 {"shoe", &CUSTOMIZATION_DB::GetShoeColor},
                 {"top", &CUSTOMIZATION_DB::GetTopColor},
                 {"trouser", &CUSTOMIZATION_DB::GetTrouserColor}};
    for (const auto& part : parts) {
      COLOUR colour{part.material, {}};
      // A colour that cannot be found, when Report lets it pass, is left out of the list and its
      // material keeps its values.
      if ((db.*part.get)(figureSet.c_str(), colour.values) == 1) {
        colours.push_back(colour);
      } else if (!Report()) {
        return 0;
      }
    }
  }

  std::string skin;
  if (ReadName([model](char* b, int n) { return model->GetSkinName(b, n); }, kGenderSize, &skin)) {
    if (skin != m_strSkin) m_bModified = true;
    // An unknown skin is added under its own name with the default skin's colour, so the lookup
    // below finds it. A database without a default skin pushes an error of level 0, which Report
    // without a hook lets pass.
    if (db.HasSkin(skin.c_str()) != 1 && db.AddSkin(skin.c_str()) != 1 && !Report()) return 0;
    COLOUR colour{"skin", {}};
    if (db.GetSkinColor(skin.c_str(), colour.values) == 1) {
      colours.push_back(colour);
    } else if (!Report()) {
      return 0;
    }
  }

  WithContext([this, &colours] {
    for (const COLOUR& colour : colours) GrSetMaterialValues(m_pScene, colour.material, colour.values);
  });
  return WriteDatabase(db) ? 1 : 0;
}

int SWING_DOCUMENT::BuildClub() {
  if (!m_pBodyModel) return 0;
  CUSTOMIZATION_DB db;
  if (!ReadDatabase(db)) return 0;
  ANIMATED_MODEL* model = m_pBodyModel.get();
  std::string club;
  if (ReadName([model](char* b, int n) { return model->GetClubName(b, n) > 0; }, kNameSize, &club)) {
    // Compared before the fallback below, so the name judged is the model's own and not the
    // default.
    if (club != m_strClub) m_bModified = true;
    if (db.HasClub(club.c_str()) != 1) {
      // Stored in the model too, so that the model and the club shown agree.
      club = kDefaultClub;
      model->SetClubName(club.c_str());
    }
    const int laterality = model->GetLaterality();
    const CLUB_FILES* chosen = nullptr;
    for (const CLUB_FILES& entry : kClubFiles) {
      if (strcasecmp(entry.club, club.c_str()) == 0) chosen = &entry;
    }
    // A club can be in the database and still have no entry in kClubFiles; then no definition is
    // read and Report decides.
    if (chosen == nullptr || (laterality != 0 && laterality != 1)) {
      if (!Report()) return 0;
    } else {
      m_bPutter = chosen->putter;
      // For example "iron_0_0_0" with laterality 1 reads definition\liron.def, and m_bPutter is
      // false.
      if (ReadSceneDefinition(laterality == 0 ? chosen->rightHanded : chosen->leftHanded) != 1) return 0;
    }
  }
  return WriteDatabase(db) ? 1 : 0;
}

int SWING_DOCUMENT::ReadSceneDefinition(const char* name) {
  if (m_pScene == nullptr || !m_pPlayback) return 0;
  if (MakeCurrent() != kContextReady) return 0;
  // Noted before the read, so a definition that then fails is on the list as well.
  m_definitionsRead.push_back(name);
  CPlaybackBuffer* buffer = m_pPlayback.get();
  // The leading :: picks the free function; without it the name would mean this method. Slots are
  // resolved through the playback buffer, and the nodes read are gathered in m_figureNodes for
  // scaling and removal.
  const int read = ::ReadSceneDefinition(
      m_pScene, m_strProgramFolder.c_str(), name, m_pBodyModel.get(),
      [buffer](int slot) { return buffer->GetPoseSlot(slot); }, &m_figureNodes, [this] {
        Progress(2, int(m_fGeometryProgress));
        m_fGeometryProgress += kGeometryStep;
      });
  Release();
  if (read != 1) {
    Report();
    return 0;
  }
  return 1;
}

// Leaves m_figureNodes empty on both paths, ready for the next BuildFigure. Without a scene there
// is nothing to remove the nodes from, so they are just forgotten.
void SWING_DOCUMENT::RemoveFigure() {
  if (m_pScene == nullptr) {
    m_figureNodes.clear();
    return;
  }
  // The nodes are removed even when no context could be had; the flag keeps Release paired with a
  // successful MakeCurrent.
  const bool current = MakeCurrent() == kContextReady;
  for (GR_GEOMETRY* node : m_figureNodes) GrRemoveNode(m_pScene, node);
  m_figureNodes.clear();
  if (current) Release();
}

int SWING_DOCUMENT::Save(const char* path) {
  m_strSaveFailure.clear();
  // No path counts as success with nothing written, and m_bModified keeps its value.
  if (path == nullptr || *path == '\0') return 1;
  if (IsTrcPath(path)) {
    Message(kCannotSaveTrc);
    return 0;
  }
  if (!m_pBodyModel) return 0;
  // Drops a failure left by an earlier replacement, so that the one taken after Save belongs to
  // this attempt.
  TakeReplaceFailure();
  if (!m_pBodyModel->Save(path)) {
    // The body model keeps its own errors: whatever the reporter finds, the
    // file was not written. Why the system refused the file is kept.
    m_strSaveFailure = DescribeReplaceFailure(TakeReplaceFailure());
    Report();
    return 0;
  }
  // Cleared after a successful write and nowhere earlier, so a failed save still leaves the
  // document marked as changed.
  m_bModified = false;
  return 1;
}

// A second call does nothing, as the pointer is null by then. The node lists of the figure and the
// overlays are cleared with the scene, since their nodes must not be used after it is gone.
void SWING_DOCUMENT::DeleteScene() {
  if (m_pScene == nullptr) return;
  // AskContext is used instead of MakeCurrent so that a refused context is not reported while
  // closing; the scene is deleted either way.
  const bool current = AskContext() == kContextReady;
  GrDeleteScene(m_pScene);
  m_pScene = nullptr;
  m_figureNodes.clear();
  m_pOverlays->ForgetSceneNodes();
  if (current) Release();
}
