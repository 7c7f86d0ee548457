// The golfer body model that fits a capture's marker-set model.
#pragma once

class ANIMATED_MODEL;

// The golfer body model of a capture's marker model: GOLFER_MODEL for 11
// and 64, GOLFER_FOREARM_MODEL for 41; null for any other marker model or
// when memory runs out. The caller owns it.
ANIMATED_MODEL* CreateGolferModel(int markerModel);
