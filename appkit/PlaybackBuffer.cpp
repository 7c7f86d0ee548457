// CPlaybackBuffer: every body segment's pose at every frame, and the play cursor.
#include "appkit/PlaybackBuffer.h"

#include <algorithm>

// Head, Neck, RightTorso, LeftTorso, TorsoUp, RightPect, LeftPect,
// RightShoulderExt, LeftShoulderExt, RightTopArm, LeftTopArm, RightUpArm,
// LeftUpArm, RightLowArm, LeftLowArm, RightUpForearm, LeftUpForearm,
// RightLowForearm, LeftLowForearm, Club, Waist, Hip, RightThigh, LeftThigh,
// RightCalf, LeftCalf, RightFoot, LeftFoot, TorsoLow.
const int CPlaybackBuffer::kSegmentSlots[kSegments] = {
    2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 37, 22, 23, 24, 25, 26, 27, 28, 29, 6};

CPlaybackBuffer::CPlaybackBuffer() = default;

CPlaybackBuffer::~CPlaybackBuffer() { Clear(); }

// Fills the buffer with all poses, frame after frame, so that a matrix lies at frame * segments +
// slot. The old contents go first and the new ones are collected in a local vector: when a pose
// cannot be read, the answer is null and the buffer stays empty, never half filled.
CPlaybackBuffer* CPlaybackBuffer::BuildFrom(int frames, const PoseReader& readPose,
                                            int startFrame) {
  Clear();
  m_bContinuous = 1;
  m_nSegments = kSegments;
  m_nQuickStep = 3;
  // At least one frame is needed before the slots can point anywhere.
  if (frames < 1) return nullptr;
  std::vector<FMAT44> matrices;
  // The cast comes before the multiplication, so the product is not formed in int.
  matrices.reserve(static_cast<std::size_t>(frames) * kSegments);
  double scratch[kSegments][16];
  for (int f = 0; f < frames; ++f) {
    for (int s = 0; s < kSegments; ++s) {
      // The reader counts frames from 1, the buffer from 0.
      if (!readPose(f + 1, kSegmentSlots[s], scratch[s])) return nullptr;
    }
    for (int s = 0; s < kSegments; ++s) matrices.push_back(FMAT44::FromRowMajorPose(scratch[s]));
  }
  m_matrices = std::move(matrices);
  m_nFrames = frames;
  m_currentPose.assign(kSegments, nullptr);
  m_nStart = (startFrame >= 0 && startFrame <= frames - 1) ? startFrame : 0;
  m_nEnd = frames - 1;
  // This needs the matrices, the frame count and the pose slots set above; without them LoadFrame
  // returns at once.
  LoadFrame(0);
  return this;
}

// Pointers into the matrices or the pose slots are invalid after this. The end of -1 lies below
// the start of 0, so the range checks of GoToFrame and the range setters refuse every frame.
void CPlaybackBuffer::Clear() {
  m_matrices.clear();
  m_matrices.shrink_to_fit();
  m_currentPose.clear();
  m_currentPose.shrink_to_fit();
  m_nFrames = 0;
  m_nCurrent = -1;
  m_nStart = 0;
  m_nEnd = -1;
}

// Moves the cursor by pointing the slots into the frame's matrices; no matrix is copied. With 29
// segments, frame 2 starts at matrix 58. A number outside the buffer is cut to the first or last
// frame.
void CPlaybackBuffer::LoadFrame(int n) {
  if (m_nFrames < 1 || m_currentPose.empty()) return;
  n = std::clamp(n, 0, m_nFrames - 1);
  m_nCurrent = n;
  FMAT44* frame = &m_matrices[static_cast<std::size_t>(n) * m_nSegments];
  for (int s = 0; s < m_nSegments; ++s) m_currentPose[s] = frame + s;
}

void CPlaybackBuffer::SetStartFrame(int n) {
  if (n < 0 || n > m_nEnd) return;
  if (n > m_nCurrent) LoadFrame(n);
  m_nStart = n;
}

void CPlaybackBuffer::SetEndFrame(int n) {
  if (n < m_nStart || n > m_nFrames - 1) return;
  // A cursor beyond the new end goes back to the start of the range, not to the new end.
  if (n < m_nCurrent) LoadFrame(m_nStart);
  m_nEnd = n;
}

void CPlaybackBuffer::SetPlayRange(int start, int end) {
  // Each setter checks against the other limit, so the order matters. With range 0 to 99 and
  // cursor 80, setting 10 to 50 takes the start first, so the cursor lands on 10, not 0. With
  // range 0 to 20 and cursor 5, setting 30 to 40 takes the end first, since a start of 30 would be
  // refused while the end is 20.
  if (m_nCurrent > end) {
    SetStartFrame(start);
    SetEndFrame(end);
  } else {
    SetEndFrame(end);
    SetStartFrame(start);
  }
}

int CPlaybackBuffer::NextFrame() {
  if (m_nFrames < 1) return m_nCurrent;
  int n = m_nCurrent + 1;
  if (n > m_nEnd) n = m_bContinuous ? m_nStart : m_nEnd;
  LoadFrame(n);
  return m_nCurrent;
}

int CPlaybackBuffer::PrevFrame() {
  if (m_nFrames < 1) return m_nCurrent;
  int n = m_nCurrent - 1;
  if (n < m_nStart) n = m_bContinuous ? m_nEnd : m_nStart;
  LoadFrame(n);
  return m_nCurrent;
}

int CPlaybackBuffer::QuickForward() {
  if (m_nFrames < 1) return m_nCurrent;
  int n = m_nCurrent + m_nQuickStep;
  // A jump past the end does not carry the remainder over: in the range 10 to 50 a step of 3 from
  // 48 lands on 10 when continuous. Otherwise the cursor stays on 48 and does not move up to 50.
  if (n > m_nEnd) n = m_bContinuous ? m_nStart : m_nCurrent;
  LoadFrame(n);
  return m_nCurrent;
}

int CPlaybackBuffer::QuickBackward() {
  if (m_nFrames < 1) return m_nCurrent;
  int n = m_nCurrent - m_nQuickStep;
  // The mirror case: from 12 a step of 3 lands on 50 when continuous, else the cursor stays on 12.
  if (n < m_nStart) n = m_bContinuous ? m_nEnd : m_nCurrent;
  LoadFrame(n);
  return m_nCurrent;
}

// A frame outside the play range is refused with 0 and the cursor stays. Going to frame 0 answers
// 0 too.
int CPlaybackBuffer::GoToFrame(int n) {
  if (n < m_nStart || n > m_nEnd) return 0;
  LoadFrame(n);
  return n;
}

// Hands out the address of the slot, not of a matrix, so a caller that keeps it sees the new pose
// after each LoadFrame, until Clear or BuildFrom.
FMAT44** CPlaybackBuffer::GetPoseSlot(int slot) {
  if (slot < 0 || slot >= static_cast<int>(m_currentPose.size())) return nullptr;
  return &m_currentPose[slot];
}

// Turns a segment id into its place in kSegmentSlots: id 37 gives 19, an unknown id -1.
int CPlaybackBuffer::FindSlot(int segmentId) {
  const int* end = kSegmentSlots + kSegments;
  const int* found = std::find(kSegmentSlots, end, segmentId);
  return found == end ? -1 : static_cast<int>(found - kSegmentSlots);
}

// Reads any stored frame, counted from 0, whatever the play range, and leaves the cursor alone.
const FMAT44* CPlaybackBuffer::GetMatrix(int frame, int slot) const {
  if (frame < 0 || frame >= m_nFrames || slot < 0 || slot >= m_nSegments) return nullptr;
  return &m_matrices[static_cast<std::size_t>(frame) * m_nSegments + slot];
}
