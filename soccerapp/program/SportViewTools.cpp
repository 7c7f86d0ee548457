// CSportView's tools: body-part and scenario render modes, global axes, target line, Customization, lesson operations.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <wx/app.h>

#include "appkit/KitMainFrame.h"
#include "bodymodel/animated_model.h"
#include "core/str.h"
#include "graphics/api/dr.h"
#include "graphics/api/gr.h"
#include "graphics/cgra_error_handle.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/CustomizationDlg.h"
#include "soccerapp/program/SportDoc.h"
#include "soccerapp/program/SportView.h"

namespace {

constexpr int kNameBuffer = 256;

// Render modes as the program numbers them.
constexpr int kInvisible = 1;
constexpr int kWireframe = 3;
constexpr int kNormal = 5;
constexpr int kTextured = 6;

// The ground's and the grid's modes for a scenario mode: 5 normal, 3
// wireframe, 1 invisible, any other textured.
struct SCENARIO_MODES {
  int ground;
  int grid;
};

SCENARIO_MODES ScenarioModes(int mode) {
  switch (mode) {
    case kNormal: return {kNormal, kInvisible};
    case kWireframe: return {kInvisible, kWireframe};
    case kInvisible: return {kInvisible, kInvisible};
    default: return {kTextured, kInvisible};
  }
}

void ShowGraphicsError(const CGraErrorHandle& error) {
  MessageSeam::ShowMessageBox(wxString::FromUTF8(error.GetText()), wxString(), wxOK);
}

}  // namespace

// The player's body-part groups: a picked object of a group sets every
// member; a member marked true is set only when the scene holds it. The
// shoulder blades go with the torso: hidden or drawn apart from it, they
// float beside the back.
const std::vector<KIT_BODY_PART_GROUP> CSportView::kBodyPartGroups = {
    {{"lArm", "lArm2"}, {{"lArm", true}, {"lArm2", true}}},
    {{"rArm", "rArm2"}, {{"rArm", true}, {"rArm2", true}}},
    {{"lForeArm", "lForeArm2"}, {{"lForeArm", true}, {"lForeArm2", true}}},
    {{"rForeArm", "rForeArm2"}, {{"rForeArm", true}, {"rForeArm2", true}}},
    {{"face", "hair", "rEye", "lEye", "iris", "neck"},
     {{"face", false}, {"hair", false}, {"rEye", false}, {"lEye", false}, {"iris", false}, {"neck", false}}},
    {{"wriest", "torsosuperior", "torsocentral", "torsoinferior", "lPectoral", "rPectoral", "lEscapula", "rEscapula",
      "lShoulder", "rShoulder"},
     {{"wriest", false}, {"torsosuperior", false}, {"torsocentral", false}, {"torsoinferior", false},
      {"lPectoral", true}, {"rPectoral", true}, {"lEscapula", true}, {"rEscapula", true}, {"lShoulder", false},
      {"rShoulder", false}}},
};

void CSportView::BindToolCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ToggleGlobalAxis(true); }, kGlobalAxis);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    SOCCER_DOCUMENT* core = GetCore();
    e.Check(core != nullptr && core->m_bAxesShown);
  }, kGlobalAxis);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { ToggleTargetLine(true); }, kTargetLine);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    SOCCER_DOCUMENT* core = GetCore();
    e.Check(core != nullptr && core->m_bTargetLineShown);
  }, kTargetLine);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCustomization(); }, kCustomization);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(GetCore() != nullptr && !AreRenderModesGreyed()); },
       kCustomization);
}

// ---- Render modes --------------------------------------------------------------

void CSportView::ResetRenderModes() {
  SOCCER_DOCUMENT* core = GetCore();
  if (core == nullptr) return;
  // Every object follows the scene's mode again; the target line as its flag says.
  core->ResetRenderMode(false);
  if (core->GetTargetLine() != nullptr && core->GetScene() != nullptr) {
    GrSetNodeRenderMode(core->GetScene(), core->GetTargetLine(), core->m_bTargetLineShown ? kNormal : kInvisible);
  }
}

void CSportView::ApplyScenarioModes(int mode) {
  SOCCER_DOCUMENT* core = GetCore();
  if (core == nullptr || core->GetScene() == nullptr) return;
  const SCENARIO_MODES modes = ScenarioModes(mode);
  if (core->GetGroundNode() != nullptr) GrSetNodeRenderMode(core->GetScene(), core->GetGroundNode(), modes.ground);
  if (core->GetGridNode() != nullptr) GrSetNodeRenderMode(core->GetScene(), core->GetGridNode(), modes.grid);
}

bool CSportView::SetUnpickedRenderMode(int mode) {
  if (GetScene() == nullptr) return true;
  if (!MakeViewCurrent()) return false;
  ApplyScenarioModes(mode);
  GlViewCanvas::Release();
  return true;
}

bool CSportView::IsUnpickedNode(GR_GEOMETRY* node) const {
  SOCCER_DOCUMENT* core = GetCore();
  return core != nullptr && node != nullptr && (node == core->GetGridNode() || node == core->GetGroundNode());
}

void CSportView::OnSceneModeSet(int mode) { ApplyScenarioModes(mode); }

void CSportView::SetScenarioRenderMode(int mode, bool update) {
  if (GetScene() == nullptr) return;
  if (!MakeViewCurrent()) return;
  ApplyScenarioModes(mode);
  GlViewCanvas::Release();
  if (update) GetDocument()->UpdateAllViews();
}

void CSportView::SetSceneRenderMode(int mode, bool update) {
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  const int before = GetRenderMode();
  ResetRenderModes();
  if (!MakeViewCurrent()) return;
  try {
    GrSetSceneMode(scene, mode);
    StoreRenderMode(mode);
    // The ground and the grid follow as the View menu's modes set them.
    ApplyScenarioModes(mode);
  } catch (const CGraErrorHandle& error) {
    GlViewCanvas::Release();
    StoreRenderMode(before);
    ShowGraphicsError(error);
    return;
  }
  GlViewCanvas::Release();
  if (update) GetDocument()->UpdateAllViews();
}

bool CSportView::ApplyBodyPartRenderMode(const std::string& objectName, int mode) {
  SCENE* scene = GetScene();
  for (const KIT_BODY_PART_GROUP& group : kBodyPartGroups) {
    const bool selects = std::any_of(group.triggers.begin(), group.triggers.end(),
                                     [&](const char* trigger) { return objectName == trigger; });
    if (!selects) continue;
    if (scene == nullptr) return true;
    const STRING sceneName = GrGetSceneName(scene);
    for (const auto& [member, ifPresent] : group.members) {
      if (ifPresent && GrFindObject(scene, member) == nullptr) continue;
      GrSetRenderModeByName(sceneName, member, mode);
    }
    return true;
  }
  return false;
}

void CSportView::SetPartRenderMode(const std::string& objectName, int mode, bool update) {
  if (GetScene() == nullptr) return;
  if (!MakeViewCurrent()) return;
  if (!ApplyBodyPartRenderMode(objectName, mode)) ApplyScenarioModes(mode);
  GlViewCanvas::Release();
  if (update) GetDocument()->UpdateAllViews();
}

void CSportView::SetNamedRenderMode(const std::string& objectName, int mode, bool update) {
  SCENE* scene = GetScene();
  if (scene == nullptr) return;
  GrSetRenderModeByName(GrGetSceneName(scene), STRING(objectName.c_str()), mode);
  if (update) GetDocument()->UpdateAllViews();
}

// ---- Global axes and target line -------------------------------------------------

void CSportView::ToggleGlobalAxis(bool update) {
  SOCCER_DOCUMENT* core = GetCore();
  if (core == nullptr || core->GetScene() == nullptr) return;
  // The axes object's lists belong to the views' shared context.
  if (!MakeViewCurrent()) return;
  if (!core->m_bAxesShown) {
    GrAddSceneAxes(core->GetScene());
    core->m_bAxesShown = true;
  } else {
    GrRemoveSceneAxes(core->GetScene());
    core->m_bAxesShown = false;
  }
  GlViewCanvas::Release();
  if (update) GetDocument()->UpdateAllViews();
}

void CSportView::ToggleTargetLine(bool update) {
  SOCCER_DOCUMENT* core = GetCore();
  if (core == nullptr || core->GetScene() == nullptr) return;
  if (!MakeViewCurrent()) return;
  core->m_bTargetLineShown = !core->m_bTargetLineShown;
  if (core->GetTargetLine() != nullptr) {
    GrSetNodeRenderMode(core->GetScene(), core->GetTargetLine(), core->m_bTargetLineShown ? kNormal : kInvisible);
  }
  GlViewCanvas::Release();
  if (update) GetDocument()->UpdateAllViews();
}

// ---- Sketches from lessons ---------------------------------------------------------

void CSportView::SetSketchColorQuiet(float red, float green, float blue) {
  if (GetSketchScene() != nullptr) DrSetSceneColor(GetSketchScene(), red, green, blue);
}

void CSportView::SetSketchWidth(float width) {
  if (GetSketchScene() != nullptr) DrSetSceneWidth(GetSketchScene(), width);
}

void CSportView::AddSketchEntity(const std::string& typeName, const std::vector<float>& points,
                                 const float windowSize[2], const float color[3], float width) {
  CKitSceneView::AddSketchEntity(typeName.c_str(), int(points.size() / 2), points.data(), windowSize, color, width);
}

// ---- Customization -------------------------------------------------------------

void CSportView::OnCustomization() {
  CSportDoc* doc = GetSportDocument();
  SOCCER_DOCUMENT* core = GetCore();
  if (doc == nullptr || core == nullptr || core->GetBodyModel() == nullptr || AreRenderModesGreyed()) return;
  ANIMATED_MODEL* model = core->GetBodyModel();
  char subject[kNameBuffer] = {}, figureSet[kNameBuffer] = {}, gender[kNameBuffer] = {}, skin[kNameBuffer] = {};
  if (!model->GetSubjectName(subject, kNameBuffer) || !model->GetFigureSetName(figureSet, kNameBuffer) ||
      !model->GetGender(gender, kNameBuffer) || !model->GetSkinName(skin, kNameBuffer)) {
    doc->UpdateAllViews();
    return;
  }
  // The dialog shows 5033 itself for a gender or skin it does not know; its
  // DoModal reads and checks the database before it shows (a failure shows
  // its text and answers Cancel): nothing has changed then.
  CCustomizationDlg dialog(GetMainFrame());
  dialog.SetProgramFolder(doc->GetProgramFolder());
  if (!dialog.SetCustomization(subject, figureSet, skin, gender)) return;
  if (dialog.DoModal() != wxID_OK) return;

  model->SetSubjectName(dialog.GetPlayerName().c_str());
  model->SetFigureSetName(dialog.GetClothName().c_str());
  if (const char* name = dialog.GetGenderName()) model->SetGender(name);
  if (const char* name = dialog.GetSkinName()) model->SetSkinName(name);

  // The old figure leaves the scene and the document's list together (the
  // rebuild appends to the list and scales what it holds).
  if (!MakeViewCurrent()) return;
  core->RemoveFigure();
  GlViewCanvas::Release();
  const int built = core->BuildFigure();
  if (core->m_bModified) doc->Modify(true);
  if (built == 1) {
    doc->UpdateAllViews();
    return;
  }
  // A document without its figure closes as the user would close it
  // (asking to save); not from inside this view's own handler.
  wxDocManager* manager = doc->GetDocumentManager();
  wxTheApp->CallAfter([manager, doc] {
    const wxDocVector docs = manager != nullptr ? manager->GetDocumentsVector() : wxDocVector();
    if (std::find(docs.begin(), docs.end(), doc) != docs.end()) manager->CloseDocument(doc, false);
  });
}
