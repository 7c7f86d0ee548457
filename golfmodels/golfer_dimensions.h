// Golfer dimensions named by keywords: the golfer's size over the reference figure's.
#pragma once

class ANIMATED_MODEL;

// A token beginning with a dimension keyword (TORSOHEIGHT, HIPWIDTH, ...,
// compared without case on 5 or 9 leading characters) is the golfer's
// dimension over the reference figure's, in millimetres; any other token is
// read whole as a finite decimal number. A dimension the model cannot give
// (no model, failed lookup, zero divisor) counts as 1, the reference size.
// False when the token is neither keyword nor number.
bool EvaluateDimensionToken(ANIMATED_MODEL* model, const char* token, double* value);

// Value of one SCALE/ROTATE/TRANSLATE value token of a scene definition file
// for the golfer of `model`, as EvaluateDimensionToken, 0 when the token is
// neither keyword nor number. Always 1.
int EvaluateDimension(ANIMATED_MODEL* model, const char* token, float* value);

