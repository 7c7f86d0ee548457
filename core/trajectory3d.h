// TRAJECTORY3D: the path of one named point over the frames, as x, y, z curves.
#pragma once

#include <memory>

#include "core/curve_templ.h"
#include "core/label.h"
#include "core/vector3.h"

// Three curves of equal length, one sample per frame (frames 0-based; the
// frame count is the x curve's count), coordinates in millimetres. A frame
// whose coordinate is 1e10 or more, or not finite, marks the point as not
// seen (GAP_TRAJECTORY3D flags and fills such frames). Owns its curves.
//
// Errors are ERROR_EXCEPTION 8000 + n with the message as label and
// "Error code n in class TRAJECTORY3D" as class text: 8001 out of memory,
// 8002 frame outside the trajectory, 8004 different lengths in MeanDistWith,
// 8005 dump file not written, 8006 end before start in MeanDistWith. Curve
// errors (4000 + n) pass through, e.g. 4002 for a frame outside the samples.
class TRAJECTORY3D {
 public:
  virtual ~TRAJECTORY3D();
  TRAJECTORY3D(const TRAJECTORY3D&) = delete;
  TRAJECTORY3D& operator=(const TRAJECTORY3D&) = delete;

  // Deletes the curves; the trajectory is then only fit for destruction.
  virtual void Reset();
  virtual void Free();

  const LABEL& GetName() const { return m_name; }
  void SetName(const LABEL& name) { m_name = name; }
  int GetFrameCount() const { return m_x ? m_x->GetCount() : 0; }
  CURVE_TEMPL* GetXCurve() const { return m_x.get(); }
  CURVE_TEMPL* GetYCurve() const { return m_y.get(); }
  CURVE_TEMPL* GetZCurve() const { return m_z.get(); }

  // Replace an axis by count values from `values`, or copy it out.
  void SetX(const double* values);
  void SetY(const double* values);
  void SetZ(const double* values);
  void GetX(double* out) const;
  void GetY(double* out) const;
  void GetZ(double* out) const;

  // A frame outside any axis's samples raises that axis's 4002.
  VECTOR3 GetPoint(int frame) const { return VECTOR3{m_x->At(frame), m_y->At(frame), m_z->At(frame)}; }
  double* GetXYZ(double out[3], int frame) const;
  // Grows the curves to frame + 1 samples when needed; negative frame: 4004.
  virtual void SetPoint(const VECTOR3& p, int frame);
  virtual void SetPoint(double x, double y, double z, int frame);
  virtual void SetPoint(const double xyz[3], int frame);

  // Mean Euclidean distance to other over frames start..end-1 (end first).
  virtual double MeanDistWith(const TRAJECTORY3D& other, int end, int start) const;
  // Three lines (x, y, z), each value as "%6.8lf " (millimetres).
  virtual void SaveText(const char* path) const;
  virtual void InterpolateGap(int from, int to);
  virtual void InterpolateGapFlatEnd(int from, int to);
  // FilterPadded on x, y and z: period in seconds, cut-off in Hz.
  void Filter(double period, double cutoff, int padStart, int padEnd);

  // Throws ERROR_EXCEPTION 8000 + n; a null description gives the default text.
  [[noreturn]] static void Error(int n, const char* description);

 protected:
  TRAJECTORY3D();
  explicit TRAJECTORY3D(const LABEL& name);

  LABEL m_name;
  std::unique_ptr<CURVE_TEMPL> m_x;
  std::unique_ptr<CURVE_TEMPL> m_y;
  std::unique_ptr<CURVE_TEMPL> m_z;
};
