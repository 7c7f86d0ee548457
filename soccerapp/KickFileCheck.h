// DescribeWrongKickFile: why a file the soccer analyser was asked to open is not a kick capture it can read.
#pragma once

#include <cstdint>
#include <string>

// What is wrong with the file at path, in one or two sentences that name it,
// when the file is not a soccer capture (".ksx", marker set 32 to 35) that
// can be read whole:
//   a folder; an empty file; a TRC file (by its ending or its first line),
//   which the soccer analyser does not read; a golf swing capture (marker set
//   11, 64 or 41, or a capture of the first version), to open with the golf
//   analyser, whatever its ending; a capture of another marker set of the
//   catalogue (a byte there that names no set is damage); a file
//   that is no capture at all; a capture cut short (its size word asks for
//   more bytes than there are) or damaged at a byte offset (a field that
//   points past the end, or counts whose data could not fit the file);
//   the marker set is named only once the size word and the layout hold
//   together (a file whose head merely looks like a capture's is damaged);
//   a capture too short to analyse (fewer than kLeastKickFrames frames);
//   a soccer capture whose name does not end in .ksx.
// Empty when nothing is wrong with it (a failure elsewhere, such as memory,
// is then the caller's to tell).
// The file is judged from its first bytes (the capture's header and model
// block, at most kKickFileHeadSize) and its size: whatever its size, no more
// is read. When bytesRead is given it receives how many bytes were read.
std::string DescribeWrongKickFile(const char* path, std::uint64_t* bytesRead = nullptr);

// The most bytes DescribeWrongKickFile reads of a file.
constexpr std::uint64_t kKickFileHeadSize = 356;

// The fewest frames of a kick that can be analysed: speeds and accelerations
// are measured over five frames (two on either side), and the smoothing
// filter needs four; a shorter capture would show speeds of 0 and a key
// frame that is no kick.
constexpr int kLeastKickFrames = 5;
