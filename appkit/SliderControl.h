// CSliderControl: what the frame slider and the zoom slider share: values, mouse dragging, redraw.
#pragma once

#include "appkit/KitControl.h"
#include "appkit/core/SliderModel.h"

// A press on the thumb starts a drag at the position; a press elsewhere
// jumps the drag position there. While the left button is held the drag
// position follows the mouse; the release makes it the position. Each
// TrackTo tells the owner (NotifyDrag). Painting is buffered; the background
// is never erased.
class CSliderControl : public CKitControl {
 public:
  bool Create(const wxRect& rect, wxWindow* parent, int id);

  void SetRange(int minimum, int maximum);
  void SetSelection(int start, int end);
  void SetPos(int pos);
  const CSliderModel& GetModel() const { return m_model; }
  int GetPos() const { return m_model.GetPos(); }

  virtual bool HitThumb(const wxPoint& point) const = 0;
  // Moves the drag position to the value under point and tells the owner.
  void TrackTo(const wxPoint& point);
  void Redraw();
  virtual void Draw(wxDC& dc) = 0;

 protected:
  virtual int CalcDragValue(const wxPoint& point) const = 0;
  virtual void NotifyDrag(int value) = 0;

  // Both sliders' parts: a filled rectangle, a sunken or raised edge, a
  // dotted frame.
  static void FillRect(wxDC& dc, const KIT_RECT& r, const wxColour& colour);
  static void DrawEdge(wxDC& dc, const KIT_RECT& r, bool raised);
  static void DrawDotted(wxDC& dc, const KIT_RECT& r, const wxColour& colour);
  // The thumb: the face colour in a raised edge, ringed by the dark shadow
  // so that it stands out from a face-coloured background on any theme.
  static void DrawThumb(wxDC& dc, const KIT_RECT& r);

  CSliderModel m_model;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
};
