// The ".gad" model-definition text read by MULTIBODY_MODEL::Read, and its table of file names.
#pragma once

// Layout of the text: single-byte, line by line (LF or CR LF); a line whose
// first two characters are "//" is a comment wherever a line is read; every
// other line, blank ones included, is a data line of whitespace-separated
// fields (names: any run of non-blank characters, case-sensitive; integers;
// reals in C notation whatever the user's locale). Fields after the expected
// ones are ignored. Seven sections, in order:
//   mass
//   N, then N lines: name cutoffHz                     coordinates
//   N, then N lines: name x y z                        basic points
//   P V, then P + V entries: name kind method,         derived points (kind 1)
//        followed by the operand line(s)               and vectors (kind 2)
//   N, then N groups: name origin axis plane; p v;     bodies
//        p lines pointName; v lines vectorName
//   N, then N groups: name type; parent child;         joints
//        the coordinate line of the type
//   N, then N groups: name statistic method;           model parameters
//        the operand line of the method
//
// MULTIBODY_MODEL::Read returns 0 or the code of the first failure:
//   9 no text; 10 mass line; 20/21/23 coordinate count line, array, line;
//   30/31/32 basic points; 40/41/50 derived counts line, list, header line;
//   110-119 bodies (count line, array, line, origin, axis, plane, attached
//   counts line, attached point line, attached point, attached vector);
//   120/121 joint count line, list; 140 joint or parameter header line;
//   160/162 parameter count line, list; 1000 the text ended where a line was
//   expected; 2000 a coordinate, basic point, derived point, derived vector or
//   body name used before; 3001-3900 derived points, 4001-4900 derived
//   vectors, 5001-5900 joints, 6001-6022 parameters (per method and operand);
//   9000 a derived kind neither 1 nor 2; 5950 a joint whose child is its
//   parent or an ancestor of its parent (the joints must form a tree).
// Lines are read whole whatever their length; MULTIBODY_MODEL::GetReadLine
// names the line a failure is about.
// A negative count is refused with its count-line code, a count above
// kMaxModelDefinitionCount with the code of the array it would size.
// Exceptions of the entities (ERROR_EXCEPTION -2 for a vector given as an
// attached point or a point as an attached vector) are not caught.

// Largest count of any section, and of a body's attached points or vectors.
inline constexpr int kMaxModelDefinitionCount = 100000;

// The model-definition file name for a marker-set model identifier, from the
// built-in table of 68 identifiers; null for an identifier not in it.
const char* FindModelDefinitionFile(int modelId);
