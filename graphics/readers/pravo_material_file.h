// The PRAVO material file written: every material of a list as a block that GR_READER::ReadPravoMaterial reads back.
#pragma once

#include "core/ptr_array.h"
#include "core/str.h"

class GR_PROPERTY;

// Writes the block of every material (GR_PROPERTY::Write), in list order,
// to a temporary file beside path that replaces path only when all of it
// was written. False, with the old file left as it was, when the file cannot
// be written. A scene's materials: WritePravoMaterialFile (path, scene.GetMaterials ()).
//
// A block reads:
//   name    (
//   \t SHININESS \t1
//   \t DIFFUSE   \t1 \t 1 \t 1 \t 1
//   \t AMBIENT   \t0.2 \t 0.2 \t 0.2 \t 1
//   \t SPECULAR  \t0 \t 0 \t 0 \t 0
// then ")" and a blank, and an empty line; numbers with 6 significant
// digits ("%g").
bool WritePravoMaterialFile(const STRING& path, const PTR_ARRAY<GR_PROPERTY>& materials);
