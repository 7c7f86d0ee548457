// CKitFrameDocument, CKitFrameView: what the kit's main frame asks of the active document and its view.
#pragma once

class CPlaybackBuffer;

// A document whose capture the main frame's bars show. The main frame finds
// it through the active view (a CKitFrameView), so a document of another kind
// (a text window) is never the active one.
class CKitFrameDocument {
 public:
  virtual ~CKitFrameDocument() = default;

  // The document's playback buffer; null until its capture is built.
  virtual CPlaybackBuffer* GetPlayback() = 0;
  // The document's play mode (PLAY_MODE).
  virtual int GetPlayMode() const = 0;
  // A frame was picked on the play bar and the buffer stands on it: the
  // document makes it current and leaves trace-point mode (interaction
  // mode 3). The frame redraws the views afterwards when asked to.
  virtual void OnFramePicked(int frame) = 0;
};

// A view the zoom bar follows: its camera's field of view and the limits of
// it, in degrees.
class CKitFrameView {
 public:
  virtual ~CKitFrameView() = default;

  // False while the view has no camera.
  virtual bool GetFieldOfView(float* fov, float* minimum, float* maximum) const = 0;
  // Whether the view draws a scene that is usable only in a pane of the
  // document area's least size (CKitClientWindow), where a smaller share
  // would cut it to a sliver; false: any share will do.
  virtual bool NeedsUsablePane() const { return false; }
  // Whether the view's window keeps beside another window of its document,
  // as a tab of that one's pane (a lesson beside its kick), rather than
  // take a pane of its own.
  virtual bool KeepsBesideItsDocument() const { return false; }
};
