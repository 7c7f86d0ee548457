// The golfer body model that fits a capture's marker-set model.
#include "golfmodels/golfer_factory.h"

#include "golfmodels/golfer_forearm_model.h"
#include "golfmodels/golfer_model.h"

ANIMATED_MODEL* CreateGolferModel(int markerModel) {
  switch (markerModel) {
    case 11:
    case 64:
      return CreateGolferModel();
    case 41:
      return CreateGolferForearmModel();
    default:
      return nullptr;
  }
}
