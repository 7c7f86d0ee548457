// CPlaybackBuffer: every body segment's pose at every frame, and the play cursor.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "core/fmat44.h"

// The poses of the figure's body segments at every frame, computed once when
// a motion is opened and kept as FMAT44 matrices, frame after frame, each
// frame's segments in slot order. The program gives the slot table: slot s
// shows the body-model segment slotSegments[s] (the golf program passes
// kGolferSlotSegments of golfmodels/golfer_slots.h). The scene node of each
// body part holds the address of one slot of the current pose (GetPoseSlot),
// so showing another frame only re-points the slots: the next draw shows the
// new pose. The scene must therefore be deleted before the buffer.
//
// The buffer also holds the play cursor. Frames count from 0 here (the body
// model counts from 1). After a build, 0 <= start <= current <= end <=
// frames - 1, which the navigation keeps; nothing is in range before a build.
class CPlaybackBuffer {
 public:
  // Called with the new start each time SetStartFrame (directly or through
  // SetPlayRange) accepts one; never by Build.
  using StartFrameHook = std::function<void(int start)>;

  // Empty: current -1, quick step 3, continuous. Keeps a copy of the slot
  // table (segment ids in slot order, any count).
  explicit CPlaybackBuffer(std::span<const int> slotSegments);
  ~CPlaybackBuffer();
  CPlaybackBuffer(const CPlaybackBuffer&) = delete;
  CPlaybackBuffer& operator=(const CPlaybackBuffer&) = delete;

  // Reads every segment's pose from the body model (any type with
  // bool GetNumFrames(int*) and bool GetSegmentMatrix(int frame, int segment,
  // double out[16]), frames from 1, row-major matrices; a model that also has
  // bool GetSegmentMatrices(int frame, const int* segments, int count,
  // double* out) is asked for a whole frame's slots at once). Answers this
  // buffer, or null when the model has no frame, the slot table is empty or a
  // pose cannot be had (the buffer is then empty). The played range is
  // startFrame..last (startFrame taken when it lies in 0..last, else 0: the
  // program's start-frame setting, or 0), the current frame 0, continuous on.
  template <class MODEL>
  CPlaybackBuffer* Build(MODEL* model, int startFrame = 0) {
    int frames = 0;
    if (!model || !model->GetNumFrames(&frames)) return nullptr;
    if constexpr (requires(const int* segments, double* out) {
                    model->GetSegmentMatrices(1, segments, 1, out);
                  }) {
      return BuildFromFrames(frames,
                             [model](int frame, std::span<const int> segments, double* out) {
                               return model->GetSegmentMatrices(
                                   frame, segments.data(), static_cast<int>(segments.size()), out);
                             },
                             startFrame);
    } else {
      return BuildFrom(frames,
                       [model](int frame, int segment, double out[16]) {
                         return model->GetSegmentMatrix(frame, segment, out);
                       },
                       startFrame);
    }
  }
  using PoseReader = std::function<bool(int frame, int segment, double out[16])>;
  CPlaybackBuffer* BuildFrom(int frames, const PoseReader& readPose, int startFrame = 0);
  // The same with one call a frame: readFrame(frame, segments, out) writes
  // the 16 doubles of each slot's segment one after the other.
  using FrameReader =
      std::function<bool(int frame, std::span<const int> segments, double* out)>;
  CPlaybackBuffer* BuildFromFrames(int frames, const FrameReader& readFrame, int startFrame = 0);

  // Deletes every matrix and the current-pose slots.
  void Clear();

  // Makes n current (clamped into 0..frames - 1) and points the slots at it.
  void LoadFrame(int n);
  // Ignored unless 0 <= n <= end; when n lies after the current frame, the
  // current frame moves up to n. The start-frame hook then gets n.
  void SetStartFrame(int n);
  // The hook SetStartFrame calls (empty: none); the soccer program keeps its
  // start-frame setting with it.
  void SetStartFrameHook(StartFrameHook hook) { m_onStartFrame = std::move(hook); }
  // Ignored unless start <= n <= frames - 1; when n lies before the current
  // frame, the current frame moves to the start of the range.
  void SetEndFrame(int n);
  void SetPlayRange(int start, int end);
  // One frame on; past the end: the start when continuous, else the end.
  int NextFrame();
  // One frame back; before the start: the end when continuous, else the start.
  int PrevFrame();
  // Quick-step frames on; past the end: the start when continuous, else
  // where it was.
  int QuickForward();
  int QuickBackward();
  // Makes n current when start <= n <= end and answers it; otherwise changes
  // nothing and answers 0.
  int GoToFrame(int n);

  int GetNumFrames() const { return m_nFrames; }
  int GetNumSegments() const { return m_nSegments; }
  int GetCurrentFrame() const { return m_nCurrent; }
  int GetStartFrame() const { return m_nStart; }
  int GetEndFrame() const { return m_nEnd; }
  int GetQuickStep() const { return m_nQuickStep; }
  void SetQuickStep(int step) { m_nQuickStep = step; }
  bool IsContinuous() const { return m_bContinuous != 0; }
  void SetContinuous(bool continuous) { m_bContinuous = continuous ? 1 : 0; }

  // The address of slot s of the current pose (what a scene node keeps), or
  // null outside 0..segments - 1 or before a build.
  FMAT44** GetPoseSlot(int slot);
  // The slot that shows a body-model segment id, or -1.
  int FindSlot(int segmentId) const;
  // The slot table: segment ids in slot order.
  std::span<const int> GetSlotSegments() const { return m_slotSegments; }
  // The matrix of a slot at a frame, or null outside.
  const FMAT44* GetMatrix(int frame, int slot) const;

 private:
  std::vector<int> m_slotSegments;
  StartFrameHook m_onStartFrame;
  int m_nFrames = 0;
  int m_nSegments = 0;
  std::vector<FMAT44> m_matrices;
  std::vector<FMAT44*> m_currentPose;
  int m_nQuickStep = 3;
  int m_nCurrent = -1;
  int m_nStart = 0;
  int m_nEnd = -1;
  int m_bContinuous = 1;
};
