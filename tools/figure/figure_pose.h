// FIGURE_POSE: the golfer body model at address, or the soccer body model on a kick, whose segment
// poses and joint points a figure is built around.
#pragma once

#include <memory>
#include <string>

#include "tools/figure/figure_mesh.h"

class ANIMATED_MODEL;

// A scripted swing of a golfer (tools/swing_capture.h) read, reconstructed
// and analysed by the golfer body model exactly as the program does, kept at
// frame 1 (address). Display frame of the body model: y up, ground y = 0,
// lengths in mm.
class FIGURE_POSE {
 public:
  ~FIGURE_POSE();

  // The capture is written to scratchPath (removed afterwards). Null, with
  // *error set, when any step fails.
  static std::unique_ptr<FIGURE_POSE> Build(bool leftHanded, const std::string& scratchPath,
                                            std::string* error);
  // A soccer kick capture (".ksx") opened, reconstructed and analysed by the
  // soccer body model of its marker set, with its key frame found, as the
  // soccer program does; the figure is built at frame 1. Null, with *error
  // set, when any step fails.
  static std::unique_ptr<FIGURE_POSE> OpenKick(const std::string& capturePath, std::string* error);

  ANIMATED_MODEL* Model() const { return m_model.get(); }
  // Body point position at frame 1 (point ids of the body model).
  FIG_VEC Point(int id) const;
  // Row-major [R t; 0 0 0 1] pose of a segment at a frame (1 by default);
  // false when the model cannot give it.
  bool Segment(int id, double out[16], int frame = 1) const;
  bool LeftHanded() const { return m_leftHanded; }
  // Frames of the model; the kick's key frame (1 for a swing).
  int FrameCount() const;
  int KeyFrame() const;

 private:
  FIGURE_POSE() = default;
  std::unique_ptr<ANIMATED_MODEL> m_model;
  bool m_leftHanded = false;
};
