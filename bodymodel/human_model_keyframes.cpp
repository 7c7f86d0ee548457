// HUMAN_MODEL: stance and swing events of both feet from the foot markers, and the heel-marker check.
#include <algorithm>
#include <new>
#include <vector>

#include "bodymodel/capture_file.h"
#include "bodymodel/foot_contact.h"
#include "bodymodel/human_model.h"
#include "core/gap_trajectory3d.h"

namespace {

// Gap between strikes and toe-offs, in frames (twice this between two
// strikes or two toe-offs).
constexpr int kContactGap = 4;

}  // namespace

bool HUMAN_MODEL::HasHeelMarkers() {
  return m_motion && m_motion->GetXRow("right_heel") && m_motion->GetXRow("right_foot_45");
}

bool HUMAN_MODEL::DetectFootEvents() try {
  const char* const kNames[4] = {"RAnkleP", "RTopFootP", "LAnkleP", "LTopFootP"};
  const GAP_TRAJECTORY3D* points[4] = {};
  for (int k = 0; k < 4; ++k) {
    int index = -1;
    if (!FindModelPoint(kNames[k], &index) || index >= int(m_markerTrajectories.size()) ||
        !m_markerTrajectories[size_t(index)])
      return false;
    points[k] = m_markerTrajectories[size_t(index)].get();
  }

  // A foot whose flags fail keeps empty lists, which yield no events.
  std::vector<bool> rightHeel, rightToe, leftHeel, leftToe;
  DetectContacts(*points[0], *points[1], rightHeel, rightToe, true);
  DetectContacts(*points[2], *points[3], leftHeel, leftToe, true);

  double period = 0.0;
  GetFramePeriod(&period);
  struct FOOT {
    const std::vector<bool>& heel;
    const std::vector<bool>& toe;
    const std::vector<bool>& otherHeel;
    const std::vector<bool>& otherToe;
    int stanceType;
    int swingType;
  };
  const FOOT feet[2] = {{rightHeel, rightToe, leftHeel, leftToe, 0, 2},
                        {leftHeel, leftToe, rightHeel, rightToe, 1, 3}};
  for (const FOOT& foot : feet) {
    std::vector<int> s, o;  // strikes and toe-offs, 0-based frames
    FindStrikesAndToeOffs(foot.heel, foot.toe, foot.otherHeel, foot.otherToe, s, o, kContactGap);
    if (s.empty() || o.empty()) continue;
    const auto t = [period](int frame) { return frame * period; };
    const size_t ns = s.size();
    const size_t no = o.size();
    size_t i = 0;
    if (s[0] < o[0]) {
      // stance, swing, stance, ...
      for (; i < std::min(ns - 1, no); ++i) {
        AddEvent(foot.stanceType, t(s[i]), t(o[i]), nullptr);
        AddEvent(foot.swingType, t(o[i]), t(s[i + 1]), nullptr);
      }
      if (i < ns && i < no) AddEvent(foot.stanceType, t(s[i]), t(o[i]), nullptr);
    } else {
      // swing, stance, swing, ...
      for (; i < std::min(ns, no - 1); ++i) {
        AddEvent(foot.swingType, t(o[i]), t(s[i]), nullptr);
        AddEvent(foot.stanceType, t(s[i]), t(o[i + 1]), nullptr);
      }
      if (i < ns && i < no) AddEvent(foot.swingType, t(o[i]), t(s[i]), nullptr);
    }
  }
  return true;
} catch (const std::bad_alloc&) {
  RecordError(kOutOfMemory);
  return false;
}
