// CPlaybackBuffer: every body segment's pose at every frame, and the play cursor.
#include "appkit/core/PlaybackBuffer.h"

#include <algorithm>

// Keeps the matrices of all frames in one flat array and shows a frame by re-pointing a small
// array of slot pointers into it. A build fills the matrices and resets range and cursor; the
// navigation methods then choose a frame number and leave the re-pointing to LoadFrame. Whoever
// holds an address from GetPoseSlot sees the new pose without being told, but that address is good
// only until Clear or another build replaces the pointer array.
CPlaybackBuffer::CPlaybackBuffer(std::span<const int> slotSegments)
    : m_slotSegments(slotSegments.begin(), slotSegments.end()),
      m_nSegments(static_cast<int>(slotSegments.size())) {}

CPlaybackBuffer::~CPlaybackBuffer() { Clear(); }

CPlaybackBuffer* CPlaybackBuffer::BuildFrom(int frames, const PoseReader& readPose,
                                            int startFrame) {
  return BuildFromFrames(
      frames,
      [&readPose](int frame, std::span<const int> segments, double* out) {
        for (size_t s = 0; s < segments.size(); ++s)
          if (!readPose(frame, segments[s], out + 16 * s)) return false;
        return true;
      },
      startFrame);
}

CPlaybackBuffer* CPlaybackBuffer::BuildFromFrames(int frames, const FrameReader& readFrame,
                                                  int startFrame) {
  // Emptying first means that every failure return below leaves an empty buffer; the new matrices
  // stay in a local vector until all frames are read.
  Clear();
  m_bContinuous = 1;
  m_nSegments = static_cast<int>(m_slotSegments.size());
  m_nQuickStep = 3;
  // At least one frame and one slot are needed before the slots can point
  // anywhere.
  if (frames < 1 || m_nSegments < 1) return nullptr;
  // Each matrix is made where it is stored, so the memory is written once;
  // a frame's poses pass through one small reused array.
  std::vector<FMAT44> matrices;
  matrices.reserve(static_cast<std::size_t>(frames) * m_slotSegments.size());
  std::vector<double> poses(16 * m_slotSegments.size());
  // The reader counts frames from 1 while storage counts from 0, so its frame 1 becomes the
  // matrices at index 0.
  for (int f = 1; f <= frames; ++f) {
    if (!readFrame(f, m_slotSegments, poses.data())) return nullptr;
    for (int s = 0; s < m_nSegments; ++s)
      matrices.emplace_back(&poses[16 * size_t(s)]);
  }
  m_matrices = std::move(matrices);
  m_nFrames = frames;
  m_currentPose.assign(m_slotSegments.size(), nullptr);
  m_nStart = (startFrame >= 0 && startFrame <= frames - 1) ? startFrame : 0;
  m_nEnd = frames - 1;
  LoadFrame(0);
  return this;
}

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

void CPlaybackBuffer::LoadFrame(int n) {
  if (m_nFrames < 1 || m_currentPose.empty()) return;
  n = std::clamp(n, 0, m_nFrames - 1);
  m_nCurrent = n;
  // Frames lie one after another, so with 20 slots frame 3 starts at matrix 60.
  FMAT44* frame = &m_matrices[static_cast<std::size_t>(n) * m_nSegments];
  for (int s = 0; s < m_nSegments; ++s) m_currentPose[s] = frame + s;
}

void CPlaybackBuffer::SetStartFrame(int n) {
  if (n < 0 || n > m_nEnd) return;
  if (n > m_nCurrent) LoadFrame(n);
  m_nStart = n;
  if (m_onStartFrame) m_onStartFrame(n);
}

void CPlaybackBuffer::SetEndFrame(int n) {
  if (n < m_nStart || n > m_nFrames - 1) return;
  if (n < m_nCurrent) LoadFrame(m_nStart);
  m_nEnd = n;
}

void CPlaybackBuffer::SetPlayRange(int start, int end) {
  // Each setter checks against the other bound, so the order decides whether both are accepted.
  // Going from 60..99 at frame 80 to 10..30, the end 30 would be ignored while the start is still
  // 60. Going from 0..10 at frame 5 to 20..30, the start 20 would be ignored while the end is
  // still 10.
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
  // Outside continuous mode an overrunning step is dropped, not shortened: at 98 with end 99 and
  // step 3 the cursor stays at 98.
  if (n > m_nEnd) n = m_bContinuous ? m_nStart : m_nCurrent;
  LoadFrame(n);
  return m_nCurrent;
}

int CPlaybackBuffer::QuickBackward() {
  if (m_nFrames < 1) return m_nCurrent;
  int n = m_nCurrent - m_nQuickStep;
  if (n < m_nStart) n = m_bContinuous ? m_nEnd : m_nCurrent;
  LoadFrame(n);
  return m_nCurrent;
}

int CPlaybackBuffer::GoToFrame(int n) {
  // A refusal answers 0, which is also the answer for a successful move to frame 0.
  if (n < m_nStart || n > m_nEnd) return 0;
  LoadFrame(n);
  return n;
}

FMAT44** CPlaybackBuffer::GetPoseSlot(int slot) {
  if (slot < 0 || slot >= static_cast<int>(m_currentPose.size())) return nullptr;
  return &m_currentPose[slot];
}

int CPlaybackBuffer::FindSlot(int segmentId) const {
  const auto found = std::find(m_slotSegments.begin(), m_slotSegments.end(), segmentId);
  return found == m_slotSegments.end() ? -1 : static_cast<int>(found - m_slotSegments.begin());
}

const FMAT44* CPlaybackBuffer::GetMatrix(int frame, int slot) const {
  if (frame < 0 || frame >= m_nFrames || slot < 0 || slot >= m_nSegments) return nullptr;
  return &m_matrices[static_cast<std::size_t>(frame) * m_nSegments + slot];
}
