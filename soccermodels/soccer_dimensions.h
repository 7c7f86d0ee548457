// Soccer player dimensions named by keywords: the player's size over the reference figure's.
#pragma once

class ANIMATED_MODEL;

// A token beginning with a dimension keyword (TORSOHEIGHT, HIPWIDTH, ...,
// HALF_RARMLENGTH, ..., TOTALHEIGHT, compared without case on their first 4
// to 9 characters, tried in table order, the first match winning) is the
// player's dimension over the reference figure's (lengths in millimetres);
// the HALF_ keywords give the mean of that ratio and 1. Any other token is
// read whole as a finite decimal number.
//
// A ratio the model cannot give (no model, failed lookup, zero divisor)
// counts as 1, the reference size. The soccer models have no club, no
// sliding, no open angle and no wrist values: CLUBLENGTH and WRIST_SCALE
// give 1, SLIDING (an offset), OPEN and WRIST_ROTATION (angles) give 0,
// without asking the model.
// False when the token is neither keyword nor number.
bool EvaluateSoccerDimensionToken(ANIMATED_MODEL* model, const char* token, double* value);
