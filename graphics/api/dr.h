// The flat 2D sketch API: every Dr function through which a view sketches over its 3D picture.
#pragma once

class DR_ENTITY2D;
class DR_SCENE2D;
class STRING;

// Points and window sizes are 2 floats: x, y in window pixels (origin top
// left, y downwards) and width, height in pixels. A sketch scene is
// registered from DrCreateScene2D to DrDeleteScene2D; the functions that
// say so answer 0 for a scene that is not (a deleted pointer is only
// compared, never followed). No function throws. Drawing needs the view's
// OpenGL context current.

// A new registered sketch scene; null (nothing registered) when memory runs out.
DR_SCENE2D* DrCreateScene2D();
// Unregisters and destroys the scene with its entities. Answers 1.
int DrDeleteScene2D(DR_SCENE2D* scene);

// A new entity in the scene's current colour and width with the two points
// and the window size of the stroke, appended to the scene; null (scene
// unchanged) when memory runs out or an argument is null. A rectangle has
// the points as opposite corners; an ellipse is inscribed in their box; a
// freehand stroke starts with both points.
DR_ENTITY2D* DrAddLine(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize);
DR_ENTITY2D* DrAddRectangle(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize);
DR_ENTITY2D* DrAddEllipse(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize);
DR_ENTITY2D* DrAddFreehand(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize);
// A new entity of the kind named by typeName ("DRA_ELLIPSE", "DRA_LINE",
// "DRA_RECTANGLE" or "DRA_FREEHAND", compared exactly) from n points (x, y
// each, back to back), in the given colour (r, g, b; null: the scene's
// current colour) and width, appended to the scene; a recorded sketch is
// rebuilt so. A two-point kind takes points 0 and 1, a freehand stroke all
// n. Null, nothing created, for another name, fewer points than the kind
// takes (two, or one for freehand), null points or window size, a scene
// that is not registered, or when memory runs out. The caller keeps the
// points.
DR_ENTITY2D* DrAddEntity(DR_SCENE2D* scene, const STRING& typeName, int n, const float* points,
                         const float* windowSize, const float* color, float width);
// Removes and destroys the entity when the scene lists it. The scene must
// be live (not checked against the registry). Answers 1.
int DrRemoveEntity(DR_SCENE2D* scene, DR_ENTITY2D* entity);
// Moves the end of a line, rectangle or ellipse, or appends a point to a
// freehand stroke. 0 unless the scene is registered and lists the entity.
int DrSetEndPoint(DR_SCENE2D* scene, DR_ENTITY2D* entity, const float* point);
// Destroys every entity of a live scene (not checked). Answers 1.
int DrClearScene2D(DR_SCENE2D* scene);
// Draws every entity; 0 for an unregistered scene.
int DrDrawScene2D(DR_SCENE2D* scene);
// Colour and width for the entities created from now on; 0 for an
// unregistered scene.
int DrSetSceneColor(DR_SCENE2D* scene, float r, float g, float b);
int DrSetSceneWidth(DR_SCENE2D* scene, float width);
