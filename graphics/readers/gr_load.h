// Graphic file loading: any graphic file of the library turned into a geometry node of a scene by its extension.
#pragma once

#include "core/str.h"

class GR_GEOMETRY;
class SCENE;

// Every loader returns the new geometry node, already in the scene's root
// group and queued, or null (a null scene included). An empty node name gives the default node name;
// a texture image name is a file in the graphic file's folder (empty: none).
// The readers throw CGraErrorHandle for broken files (GR_READER).

// Loads by the text after the path's last '.', compared case-sensitively over
// the length of each entry in this order: "prvT", "obj", "prv", "nurb",
// "sec", "vof" (so "prvT" wins over "prv", and "nurbs" is a NURBS file). When
// a geometry node of the scene shows an object named path already, the file
// is not read again: a new node shows that object (added, not queued).
// Throws CGraErrorHandle 2421 with the extension for any other extension.
GR_GEOMETRY* GrLoadGraphicFile(SCENE* scene, const STRING& path, const STRING& materialFile, const STRING& nodeName,
                               const STRING& textureImage);
// A PRAVO object with its materials from materialFile (empty: the default
// material file of GR_READER).
GR_GEOMETRY* GrLoadPravoObject(SCENE* scene, const STRING& path, const STRING& materialFile, const STRING& nodeName,
                               const STRING& textureImage);
GR_GEOMETRY* GrLoadPravoTexturedObject(SCENE* scene, const STRING& path, const STRING& nodeName,
                                       const STRING& textureImage);
GR_GEOMETRY* GrLoadWavefrontObject(SCENE* scene, const STRING& path, const STRING& nodeName);
// environment != 0 puts the node into the environment group.
GR_GEOMETRY* GrLoadBinaryObject(SCENE* scene, const STRING& path, const STRING& nodeName, int environment);
// A NURBS patch file (nurbs_patch.h) as one GR_NURBS_SURFACE_GL with the
// material of the default material file; a texture image goes on in decal
// mode with generated coordinates. Null when the scene has no material at
// all or the node cannot be added. A file that cannot be opened or ends in
// its title line ends the program with status 1; a malformed one throws
// CGraErrorHandle 2401 with the path.
GR_GEOMETRY* GrLoadNurbsFile(SCENE* scene, const STRING& path, const STRING& nodeName, const STRING& textureImage);
