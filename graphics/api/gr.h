// The flat 3D API: every Gr function through which the applications drive scenes, cameras and builders.
#pragma once

#include "core/str.h"
// Graphic file loading (GrLoadGraphicFile and its loaders) belongs to the
// same API; its declarations live beside the loaders.
#include "graphics/readers/gr_load.h"

class CAMERA;
class FMAT44;
class FVECTOR3;
class GR_BASE;
class GR_GEOMETRY;
class GR_GEOMETRY_GL;
class GR_PROPERTY;
class GR_QUAD_SURFACE_GL;
class LIGHT;
class SCENE;
class TEXTURA;
struct MARKER_POINT;
template <class T>
class PTR_ARRAY;

// Conventions of the whole API:
// - Every item crosses as a plain pointer that the library owns: scenes
//   belong to the scene registry until GrDeleteScene; nodes, cameras,
//   materials and textures belong to their scene and die with it.
// - Results: 1 or a pointer for success, 0 or null for failure. Only the
//   functions marked "throws" let a CGraErrorHandle out (failures meant for
//   the user); every other exception stops at the function, which then
//   answers its failure value.
// - Whatever draws, compiles, picks or destroys needs the caller's OpenGL
//   context current.
// - Application render modes 0..6 map to the representation's draw modes
//   8 (follow the scene), 0 (hidden), 1 (points), 3 (wireframe), 4 (flat),
//   5 (smooth), 6 (textured).

// ---- Scenes --------------------------------------------------------------

// A new SCENE_GL, registered; null (nothing registered) when memory runs out
// or all eight OpenGL lights are taken, so that the scene's default light
// cannot be made.
SCENE* GrCreateScene();
// Removes the scene from the registry and destroys it with everything it
// owns; nothing for a scene that is not registered. Answers 1.
int GrDeleteScene(SCENE* scene);
// A copy of the scene's name ("SCENE_" and a number); empty for null.
STRING GrGetSceneName(SCENE* scene);
// Modes 1..6: the scene's mode becomes 0, 1, 3, 4, 5 or 6 and every geometry
// node is queued; 10..16: accepted, nothing changes; others: 0.
int GrSetSceneMode(SCENE* scene, int mode);
// Gives the scene's representation a new axes gizmo (replacing one it
// has), as long as the largest edge of the scene's last computed box. 0 for
// a null scene.
int GrAddSceneAxes(SCENE* scene);
// Destroys the axes gizmo of the scene's representation, if any.
int GrRemoveSceneAxes(SCENE* scene);
// The scene's default light, the one its cameras apply; null for a null scene.
LIGHT* GrGetSceneLight(SCENE* scene);
// component 0 ambient, 1 diffuse, 2 specular: set and sent to OpenGL for
// the light. 0 (nothing changed) for a null light or another component.
int GrSetLightColor(SCENE* scene, LIGHT* light, int component, float r, float g, float b, float a);
// The camera's projection with the aspect ratio (width / height), then the
// scene: queued rebuilds, lights, environment, root.
int GrDrawScene(SCENE* scene, CAMERA* camera, float aspect);
// Rebuilds the display lists of every material of the scene.
int GrCompileMaterials(SCENE* scene);

// ---- Nodes and their objects ----------------------------------------------

// The root's item of that name when it is a geometry node (null when it is a
// group), else the environment's the same way.
GR_GEOMETRY* GrFindObject(SCENE* scene, const STRING& name);
// The first geometry node whose pick id is id (the ids GrPick reports at level 2).
GR_GEOMETRY* GrFindNodeById(SCENE* scene, int id);
// Takes the node out of the root and the environment; the group that held it
// gives back its reference. Answers 0.
int GrRemoveNode(SCENE* scene, GR_GEOMETRY* node);
// 0 when scene or node is null.
int GrSetNodeName(SCENE* scene, GR_GEOMETRY* node, const STRING& name);
// A copy of the item's name; empty for null.
STRING GrGetName(GR_BASE* item);
// Stores the mapped mode in the node and queues it; 0 (nothing changed) for
// a mode outside 0..6 or a null node.
int GrSetNodeRenderMode(SCENE* scene, GR_GEOMETRY* node, int mode);
// The node's mode as GrSetNodeRenderMode takes it (0..6) in *mode; 0 (mode
// untouched) for a null node or a mode that has no such number.
int GrGetNodeRenderMode(SCENE* scene, const GR_GEOMETRY* node, int* mode);
// The same for every geometry node of the scene.
int GrSetSceneRenderMode(SCENE* scene, int mode);
// Another name of GrSetSceneRenderMode (mode 0: every node follows the scene again).
int GrSetAllNodesRenderMode(SCENE* scene, int mode);
// GrSetNodeRenderMode on the named node of the registered scene of that
// name; 0 when either is not found.
int GrSetRenderModeByName(const STRING& sceneName, const STRING& objectName, int mode);
// The node draws under *matrix, read at every draw, never copied: the
// caller keeps the matrix alive as long as the node. A node that has a
// transform hands it the pointer (a slot-following transform writes it into
// its slot); otherwise a matrix transform is made. 0 for a null node.
int GrSetNodeMatrix(SCENE* scene, GR_GEOMETRY* node, FMAT44* matrix);
// slotVariable holds the address of a slot (FMAT44*) that the caller
// re-points at every frame; the node keeps that slot address (not the
// variable) and follows whatever the slot points at from then on. The
// node's former transform is destroyed. 0 for a null node or variable.
int GrSetNodeMatrixRef(SCENE* scene, GR_GEOMETRY* node, FMAT44*** slotVariable);
// Changes the vertices of the node's object in place (angles in radians),
// then the node's box follows and the node is queued. Every node showing
// the same object changes with it. 0 for a null node or a node without object.
int GrScaleObject(SCENE* scene, GR_GEOMETRY* node, float sx, float sy, float sz);
int GrTranslateObject(SCENE* scene, GR_GEOMETRY* node, float dx, float dy, float dz);
int GrRotateObject(SCENE* scene, GR_GEOMETRY* node, float ax, float ay, float az);
// flag 1: the object draws from its display list; 0: surface by surface.
int GrSetObjectCompiled(SCENE* scene, GR_GEOMETRY* node, unsigned char flag);

// ---- Materials and textures ------------------------------------------------

// A new material (colours r, g, b, a; a null array keeps the default),
// added to the scene and queued. A null name gives the default name. Null
// when the scene already has a material of that name (case of A to Z
// ignored).
GR_PROPERTY* GrCreateMaterial(SCENE* scene, const float* diffuse, const float* ambient, const float* specular,
                              const char* name);
// Throws what the material file's reader throws (2404 when the file cannot
// be opened, 2416 for a broken file). The scene's material of that name
// when it has one; else the named material read from the PRAVO material
// file and added to the scene; else the scene's default material.
GR_PROPERTY* GrLoadMaterialFile(SCENE* scene, const STRING& materialName, const STRING& path);
// values: ambient r, g, b (0-2), diffuse (3-5), specular (6-8), shininess
// (9), alpha for all three colours (10). Queues the material; 0 when the
// scene has no material of that name.
int GrSetMaterialValues(SCENE* scene, const STRING& name, const float values[11]);
// The scene's texture named by exactly this path, else a new texture read
// from the file (extensions "bmp" and "tif", compared case-sensitively),
// named by the path, added and queued. Null for any other extension or a
// file that cannot be opened. Backslashes in the path are read as '/' when
// the file is opened; the texture keeps the path as given for its name.
TEXTURA* GrLoadTexture(SCENE* scene, const STRING& path);
// Puts the texture GrLoadTexture finds or loads for the path on every
// surface of the node's object (a texture a surface held loses the
// surface's reference, the new one gains one), with object-linear
// coordinates from the node's box: s runs 0..scaleU along axis sAxis, t
// 0..scaleV along tAxis (axes 0, 1, 2 = x, y, z; see
// GR_REPRESENTATION::ComputeTexturePlanes for the choice when they are not
// two different axes, as with -1, -1). Node and texture are queued. 0, with
// nothing changed, for a null scene or node, a node without object, a scale
// that is zero or not finite, or a texture that does not load.
int GrApplyTexture(SCENE* scene, GR_GEOMETRY* node, const STRING& path, float scaleU, float scaleV, int sAxis,
                   int tAxis);

// ---- Path and text utilities ---------------------------------------------

// The part after the last '\' or '/'; the whole path without either.
STRING GrFileName(const STRING& path);
// The part up to and including the last '\' or '/'; empty without either.
STRING GrDirectory(const STRING& path);
// The part after the last '.' (separators included when that '.' lies in a
// folder name); empty without '.' or when the only '.' is the first character.
STRING GrFileExtension(const STRING& path);
// Splits line in place at any of the delimiters; tokens[] points into line.
// tokens has room for n / 2 entries and never receives more. Answers 1 when
// the tokens ran out first, 0 as soon as n / 2 tokens are stored (whether or
// not more follow).
int GrSplitLine(int n, char* line, char** tokens, const char* delimiters, int* count);

// ---- Cameras ---------------------------------------------------------------

// Throws. A new camera in the scene at standard view 0..6 (6 keeps the
// current placement), bound to the scene's default light, whose colours are
// sent to OpenGL. Not fitted yet: call GrSetStandardView next. An empty
// name gives the default name. Throws CGraErrorHandle 2433 (with the name)
// when the scene has a camera of that name, 9999 when memory runs out.
CAMERA* GrCreateCamera(SCENE* scene, int view, const STRING& name);
// Throws 9999 when memory runs out. A camera of no scene, without light, at
// standard view 0..6 (null for another view): near 0.1, far 100, field of
// view 45 within 10..135; an empty name gives the default name. Its count
// is 0: GrAddCamera lists it in a scene, which then holds it; a camera
// never listed is the caller's to dispose of (AddRef, then Release).
CAMERA* GrNewCamera(int view, const STRING& name);
// Throws. Lists the camera in the scene, which takes a reference: 1. 0 when
// the scene lists it already (or for null); throws CGraErrorHandle 2433
// (with the name) when another camera of the scene has its name.
int GrAddCamera(SCENE* scene, CAMERA* camera);
// The camera applies the scene's default light from now on (it takes a
// reference and gives back the one it held on its former light). 0 when
// the scene has no light or for a null camera.
int GrAttachCameraLight(SCENE* scene, CAMERA* camera);
// The clipping distances from the eye. 0, the camera unchanged, for a near
// distance that is not above 0, or a far distance that is not beyond the
// current near one. Near is not checked against far, so that a (near, far)
// pair can be set in that order from any former pair.
int GrSetCameraNear(SCENE* scene, CAMERA* camera, float nearDistance);
int GrSetCameraFar(SCENE* scene, CAMERA* camera, float farDistance);
// Eye at position, looking along direction (the target one direction
// ahead), up vector up; 3 floats each. 0, the camera unchanged, for a
// direction or up of no length or an up along the direction.
int GrSetCameraFrame(SCENE* scene, CAMERA* camera, const float* position, const float* direction, const float* up);
// One holder lets go of a listed camera: it loses one reference and leaves
// the scene's list when that was its last (it stays listed, and alive,
// while someone else still holds it). 0 when the scene does not list it.
int GrDeleteCamera(SCENE* scene, CAMERA* camera);
int GrSetCameraProjection(CAMERA* camera, float aspect);
// Mouse moves: dx, dy in mouse units; yaw, pitch and angle in degrees; delta
// changes the field of view, kept within the camera's range.
int GrPanCamera(SCENE* scene, CAMERA* camera, float dx, float dy);
int GrOrbitCamera(SCENE* scene, CAMERA* camera, float yaw, float pitch);
int GrRollCamera(SCENE* scene, CAMERA* camera, float angle);
int GrZoomCamera(SCENE* scene, CAMERA* camera, float delta);
int GrGetCameraFovRange(SCENE* scene, CAMERA* camera, float* fov, float* minimum, float* maximum);
int GrGetCameraFov(SCENE* scene, CAMERA* camera, float* fov);
// Stored as given (no clamping); the next zoom clamps it.
int GrSetCameraFov(SCENE* scene, CAMERA* camera, float fov);
// Standard view (0-5 the axis directions, 6 keeps the current one), then
// fitted to the scene's box: aimed at its centre, field of view 45.
int GrSetStandardView(SCENE* scene, CAMERA* camera, int view);
// a: centre of the cylinder's base, b: end of its axis, c: a rim point (3
// floats each). 0 (camera unchanged) for degenerate points.
int GrSetCameraConstraint(SCENE* scene, CAMERA* camera, const float* a, const float* b, const float* c, float distance);

// ---- Picking and point markers ---------------------------------------------

// *hit = the first selection name of the nearest hit under window point
// (x, y), y from the top, or -1. Level 2 picks geometry nodes (the name is
// the node's pick id, see GrFindNodeById); level 3 surfaces; any other
// level hits nothing. Answers 1.
int GrPick(SCENE* scene, CAMERA* camera, float x, float y, float aspect, int* hit, int level);
// Draws every marker as a 3-pixel point, unlit, untextured, never hidden by
// depth, in the current projection (call right after GrDrawScene). The
// colours are r, g, b. Scene and camera are not used. Leaves the OpenGL
// state as it found it.
int GrDrawPoints(SCENE* scene, CAMERA* camera, const PTR_ARRAY<MARKER_POINT>* markers, const float* selectedColor,
                 const float* otherColor);
// *hit = the list index of the nearest marker under window point (x, y), y
// from the top, or -1. The scene is not used. Answers 1.
int GrPickPoint(SCENE* scene, CAMERA* camera, const PTR_ARRAY<MARKER_POINT>* markers, float aspect, int x, int y,
                int* hit);

// ---- Primitive builders -----------------------------------------------------
// The cone builders take the scene's material of that name, else load it from
// the default material file (GR_READER::GetDefaultMaterialFile, "materials.d"
// in the current directory until the program names its own). Node names: empty gives the
// default; a name a geometry node of the scene bears throws 2431.

// Throws. A truncated cone from 'from' (radius r1) to 'to' (radius r2) with
// n faces and the requested caps (a cap at a radius of 1e-30 or less is left
// off), one surface, added to the root and queued. 2472 for n < 3 or both
// radii at most 1e-30, 2473 when the ends coincide, 9999 out of memory.
GR_GEOMETRY_GL* GrCreateCylinder(SCENE* scene, const STRING& nodeName, const STRING& materialName, const FVECTOR3* from,
                                 const FVECTOR3* to, float r1, float r2, int capFrom, int capTo, int faces);
// Throws. A shaft of radius rs from 'from' to 'shaftEnd' and a cone of base
// radius rh from there to the tip, which lies on the shaft's axis at the
// distance of 'tip' from 'from'. 2470 for n < 3, both radii at most 1e-30 or
// a zero shaft or tip distance.
GR_GEOMETRY_GL* GrCreateCylindricalArrow(SCENE* scene, const STRING& nodeName, const STRING& materialName,
                                         const FVECTOR3* from, const FVECTOR3* shaftEnd, const FVECTOR3* tip, float rs,
                                         float rh, int faces);
// Throws. The cylindrical arrow above by another name: shaft from 'from'
// to 'shaftEnd' of radius rs, head of base radius
// rh up to the tip's distance, n faces; the same refusals (2470), and 2470
// for a point or radius that is not finite.
GR_GEOMETRY_GL* GrCreateArrow(SCENE* scene, const STRING& nodeName, const STRING& materialName, const FVECTOR3* from,
                              const FVECTOR3* shaftEnd, const FVECTOR3* tip, float rs, float rh, int faces);
// Throws 9999 out of memory. A quad surface over the parallelogram origin +
// [0, 1] edgeA + [0, 1] edgeB, cut into counts[0] x counts[1] quads, texture
// coordinates 0..repeats[0] and 0..repeats[1]. Normals (edgeA x edgeB) x
// normalSign, or unit vectors towards normalTarget when it is given. A
// negative winding reverses the quads' corner order. Material: the scene's
// of that name, else its first (default) material. A non-empty texture
// image path gives the surface that texture. Null for counts below 1. The
// surface is not added anywhere and has no reference yet.
GR_QUAD_SURFACE_GL* GrCreateTexturedPlane(SCENE* scene, const FVECTOR3* origin, const FVECTOR3* edgeA,
                                          const FVECTOR3* edgeB, const int counts[2], const int repeats[2],
                                          const STRING& textureImage, float normalSign, int winding,
                                          const FVECTOR3* normalTarget, const STRING& materialName);
// Throws 2475 for any count below 1 or any failure while the faces are made.
// A box with corner origin and edges a, b, c seen from the inside: six
// planes "baseXY", "baseXZ", "baseYZ", "topXY", "topXZ", "topYZ" in that
// order, counts and repeats paired in that order; textures and materials
// ordered base XY, top XY, base XZ, top XZ, base YZ, top YZ. The node has
// the default name and stands in the environment group.
GR_GEOMETRY_GL* GrCreateTexturedCube(SCENE* scene, const FVECTOR3* origin, const FVECTOR3* a, const FVECTOR3* b,
                                     const FVECTOR3* c, const int counts[12], const int repeats[12],
                                     const STRING textureImages[6], const STRING materialNames[6]);
