// SWING_DOCUMENT::Customize: the golfer's new names stored and the figure built again.
#include <string>

#include "bodymodel/animated_model.h"
#include "golfapp/CustomizationDb.h"
#include "golfapp/CustomizationPaths.h"
#include "golfapp/SwingDocument.h"

int SWING_DOCUMENT::Customize(const SWING_CUSTOMIZATION& choice) {
  ANIMATED_MODEL* model = m_pBodyModel.get();
  if (model == nullptr) return 0;
  // The database first: a figure is only taken down when it can be built again.
  CUSTOMIZATION_DB db;
  const CUSTOMIZATION_PATHS paths = GetCustomizationReadPaths(m_strProgramFolder.c_str());
  if (db.Read(paths.config.c_str(), paths.club.c_str(), paths.textures.c_str(), paths.skin.c_str()) != 1) {
    Report();
    return 0;
  }
  model->SetSubjectName(choice.subject.c_str());
  model->SetClubName(choice.club.c_str());
  model->SetFigureSetName(choice.figureSet.c_str());
  model->SetGender(choice.gender.c_str());
  model->SetSkinName(choice.skin.c_str());
  RemoveFigure();
  return BuildFigure() == 1 ? 1 : -1;
}
