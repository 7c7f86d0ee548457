// The flat 3D overlay API: every GrTraj function over overlay containers and their per-frame drawables.
#pragma once

#include "core/str.h"

class FVECTOR3;
class GR_FRAME_ANGLE;
class GR_FRAME_ENTITY;
class GR_FRAME_MARKED_TRACE;
class GR_FRAME_PLANE;
class GR_FRAME_RIBBON;
class GR_FRAME_SEGMENT;
class GR_FRAME_TRACE;
class GR_FRAME_VALUE_TRACE;
class GR_SCENE_TRAJ;
template <class T>
class PTR_ARRAY;

// Point lists hold one point per capture frame (index 0 is the first
// frame); the drawables copy them. A frame given to GrTrajDrawScene is such
// an index. Containers are registered in one program-wide list from
// GrTrajCreateScene to GrTrajDeleteScene; they own their drawables. No
// function throws.
//
// Every add function makes the drawable and offers it to the container,
// which takes it unless it already holds a drawable of that name (compared
// exactly): then the new drawable is deleted and null returned (the one
// holding the name stays; GrTrajFindEntity finds it). Null, and nothing
// made, for a null container or list, point lists of different lengths or
// with null entries, or out of memory.

// A new container with the default name "GR_SCENE_TRAJ_%d", registered;
// null when memory runs out.
GR_SCENE_TRAJ* GrTrajCreateScene();
// Removes a registered container and deletes it with its drawables;
// nothing for one that is not registered. Answers 1.
int GrTrajDeleteScene(GR_SCENE_TRAJ* container);

GR_FRAME_TRACE* GrTrajAddTrace(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* points, const STRING& name);
GR_FRAME_MARKED_TRACE* GrTrajAddMarkedTrace(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* points,
                                            const STRING& name);
GR_FRAME_RIBBON* GrTrajAddRibbon(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* a, const PTR_ARRAY<FVECTOR3>* b,
                                 const STRING& name);
GR_FRAME_SEGMENT* GrTrajAddSegment(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* a, const PTR_ARRAY<FVECTOR3>* b,
                                   const STRING& name);
// The same segment, drawn as its line alone when noHead is set.
GR_FRAME_SEGMENT* GrTrajAddSegment(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* a, const PTR_ARRAY<FVECTOR3>* b,
                                   bool noHead, const STRING& name);
// vertex: the angle's apex; p and q: the ends of its two arms.
GR_FRAME_ANGLE* GrTrajAddAngle(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* vertex,
                               const PTR_ARRAY<FVECTOR3>* p, const PTR_ARRAY<FVECTOR3>* q, const STRING& name);
// direction: 3 floats, scaled by the drawable's width when drawn.
GR_FRAME_PLANE* GrTrajAddPlane(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* a, const PTR_ARRAY<FVECTOR3>* b,
                               const float* direction, const STRING& name);
// One value per point; the values colour the pieces of the path.
GR_FRAME_VALUE_TRACE* GrTrajAddValueTrace(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* points,
                                          const PTR_ARRAY<float>* values, const STRING& name);
// A value trace of a point's path with its speed at each point (one speed
// per point: null for lists of different lengths), coloured from its
// slowest piece to its fastest.
GR_FRAME_VALUE_TRACE* GrTrajAddSpeedTrace(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* points,
                                          const PTR_ARRAY<float>* speeds, const STRING& name);

// Removes and deletes the drawable when the container holds it. Answers 1.
int GrTrajRemoveEntity(GR_SCENE_TRAJ* container, GR_FRAME_ENTITY* entity);
// Appends the address of the name of every value trace, in container order.
int GrTrajGetValueTraceNames(GR_SCENE_TRAJ* container, PTR_ARRAY<const STRING>* names);

// The setters take effect at the next draw; they do not check that the
// drawable belongs to the container. rgba: 4 floats. Answer 1.
int GrTrajShow(GR_SCENE_TRAJ* container, GR_FRAME_ENTITY* entity);
int GrTrajHide(GR_SCENE_TRAJ* container, GR_FRAME_ENTITY* entity);
int GrTrajSetFirstFrame(GR_SCENE_TRAJ* container, GR_FRAME_ENTITY* entity, int index);
// GrTrajSetFirstFrame on every drawable of the container.
int GrTrajSetFirstFrameAll(GR_SCENE_TRAJ* container, int index);
int GrTrajSetLastFrame(GR_SCENE_TRAJ* container, GR_FRAME_ENTITY* entity, int index);
int GrTrajSetWidth(GR_SCENE_TRAJ* container, GR_FRAME_ENTITY* entity, float width);
int GrTrajSetColor(GR_SCENE_TRAJ* container, GR_FRAME_ENTITY* entity, const float* rgba);
int GrTrajSetExtent(GR_SCENE_TRAJ* container, GR_FRAME_ENTITY* entity, float extent);

// Draws every drawable at the frame index, with the caller's OpenGL
// context current. Answers 1.
int GrTrajDrawScene(GR_SCENE_TRAJ* container, int frame);
// The first drawable with exactly that name, or null.
GR_FRAME_ENTITY* GrTrajFindEntity(GR_SCENE_TRAJ* container, const STRING& name);
// 1 when the container holds a drawable of that name, else 0.
int GrTrajFindEntityIndex(GR_SCENE_TRAJ* container, const STRING& name);
int GrTrajHasEntity(GR_SCENE_TRAJ* container, const STRING& name);
