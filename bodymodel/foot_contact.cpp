// Foot-contact detection: speed and height flags, five-frame smoothing with gap filling, strikes and toe-offs.
#include "bodymodel/foot_contact.h"

#include <algorithm>
#include <cmath>

#include "core/trajectory3d.h"

namespace {

// One coordinate of the point for each frame: axis 0 is x, 1 is y, anything else z. A negative
// frame count is taken as 0 and gives an empty list.
std::vector<double> Axis(const TRAJECTORY3D& point, int axis) {
  std::vector<double> values(size_t(std::max(point.GetFrameCount(), 0)));
  if (values.empty()) return values;
  if (axis == 0) point.GetX(values.data());
  else if (axis == 1) point.GetY(values.data());
  else point.GetZ(values.data());
  return values;
}

}  // namespace

// s[i] = |p[i+1] - p[i-1]| / 2 for i = 1 .. N-2; s[0] = s[1], s[N-1] = s[N-2].
bool ContactFlags(const TRAJECTORY3D& point, std::vector<bool>& flags, double fraction) {
  const int n = point.GetFrameCount();
  // A central difference needs a frame on both sides, so with fewer than 3 frames there is no
  // speed to copy to the ends.
  if (n < 3) return false;
  const std::vector<double> x = Axis(point, 0);
  const std::vector<double> y = Axis(point, 1);
  const std::vector<double> z = Axis(point, 2);
  std::vector<double> s(static_cast<size_t>(n));
  for (size_t i = 1; i + 1 < size_t(n); ++i) {
    // The two positions are two frames apart, so halving gives millimetres per frame.
    const double dx = (x[i + 1] - x[i - 1]) / 2.0;
    const double dy = (y[i + 1] - y[i - 1]) / 2.0;
    const double dz = (z[i + 1] - z[i - 1]) / 2.0;
    s[i] = std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  s[0] = s[1];
  s[size_t(n) - 1] = s[size_t(n) - 2];
  if (*std::max_element(s.begin(), s.end()) < 0.7) return false;
  double sum = 0.0;
  for (double v : s) sum += v;
  // The limit follows the point's own pace: with a mean speed of 10 and a fraction of 0.3 it is 3,
  // so a frame at 2 is in contact and one at 4 is not.
  const double threshold = sum / n * fraction;
  flags.assign(size_t(n), false);
  for (size_t i = 0; i < size_t(n); ++i) flags[i] = s[i] < threshold;
  return true;
}

void HeightFilter(const TRAJECTORY3D& point, std::vector<bool>& flags) {
  const int n = point.GetFrameCount();
  if (n < 1 || int(flags.size()) != n) return;
  const std::vector<double> y = Axis(point, 1);
  // The reference is the lowest height of the whole trajectory, so one low frame sets the limit
  // for all: with a lowest y of 20, a frame at 70 keeps its flag and one at 71 loses it.
  const double lowest = *std::min_element(y.begin(), y.end());
  for (size_t i = 0; i < y.size(); ++i) {
    if (flags[i] && y[i] > lowest + 50.0) flags[i] = false;
  }
}

void SmoothFlags(std::vector<bool>& flags) {
  const size_t n = flags.size();
  // Below 11 frames there is no frame with five others on each side, and n - 6, being unsigned,
  // could wrap. With exactly 11, frame 5 alone is tested and all the others copy it.
  if (n >= 11) {
    std::vector<int> w(n, 0);
    // The sums are completed before any flag changes; writing in place would let a cleared frame
    // count against its neighbours.
    for (size_t i = 5; i <= n - 6; ++i)
      w[i] = flags[i - 2] + flags[i - 1] + flags[i] + flags[i + 1] + flags[i + 2];
    // Demanding all five shortens a contact by two frames at each end: a run of 6 becomes 2, and a
    // run of 4 disappears.
    for (size_t i = 5; i <= n - 6; ++i) flags[i] = w[i] >= 5;
    for (size_t i = 0; i < 5; ++i) flags[i] = flags[5];
    for (size_t i = n - 5; i < n; ++i) flags[i] = flags[n - 6];
  }
  // Interruptions shorter than 10 frames that end in contact are filled.
  size_t i = 0;
  while (i < n) {
    while (i < n && flags[i]) ++i;
    // Start of an interruption. One of 9 frames is filled and one of 10 stays; a short one at the
    // very start of the list is filled too, while one that runs to the end is left, as i has
    // reached n.
    const size_t first = i;
    while (i < n && !flags[i]) ++i;
    if (i < n && i - first < 10) {
      for (size_t k = first; k < i; ++k) flags[k] = true;
    }
  }
}

bool DetectContacts(const TRAJECTORY3D& heel, const TRAJECTORY3D& toe, std::vector<bool>& heelFlags,
                    std::vector<bool>& toeFlags, bool heightCheck) {
  heelFlags.clear();
  toeFlags.clear();
  const bool heelOk = ContactFlags(heel, heelFlags, 0.3);
  const bool toeOk = ContactFlags(toe, toeFlags, 0.3);
  if (!heelOk || !toeOk) return false;
  // Height comes before smoothing, so that short interruptions made by the height test can still
  // be filled.
  if (heightCheck) {
    HeightFilter(heel, heelFlags);
    HeightFilter(toe, toeFlags);
  }
  SmoothFlags(heelFlags);
  SmoothFlags(toeFlags);
  return true;
}

void FindStrikesAndToeOffs(const std::vector<bool>& heel, const std::vector<bool>& toe,
                           const std::vector<bool>& otherHeel, const std::vector<bool>& otherToe,
                           std::vector<int>& strikes, std::vector<int>& toeOffs, int gap) {
  const size_t n = heel.size();
  if (toe.size() != n || otherHeel.size() != n || otherToe.size() != n || n == 0) return;
  // Starting from the first frame's state means a foot already on the ground there gives no
  // strike. The result lists are not cleared, so entries they already hold take part in the
  // spacing and alternation tests below.
  bool wasInContact = heel[0] || toe[0];
  for (size_t f = 0; f < n; ++f) {
    const int i = int(f);
    const bool inContact = heel[f] || toe[f];
    if (!wasInContact && inContact) {
      // Contact first seen at frame 40 gives m = 37 and a stored strike of 38. The spacing tests
      // use m, not the stored frame.
      const int m = i >= 3 ? i - 3 : i;
      // The last two tests enforce alternation: a strike is refused while the latest event is a
      // strike. Either kind may come first, since with both lists empty nothing is refused.
      const bool rejected = (!toeOffs.empty() && m < toeOffs.back() + gap) ||
                            (!strikes.empty() && m < strikes.back() + 2 * gap) ||
                            (!strikes.empty() && toeOffs.empty()) ||
                            (!strikes.empty() && !toeOffs.empty() && strikes.back() > toeOffs.back());
      if (!rejected) strikes.push_back(m + 1);
    } else if (wasInContact && !inContact) {
      // Leaving the ground at frame 60 of a long list gives m = 64 and a stored toe-off of 63.
      // After a strike stored at 38 with a gap of 10, m must be at least 48, so the foot must
      // first be in the air at frame 44 or later.
      const int m = f + 4 < n ? i + 4 : i;
      const bool rejected = (!strikes.empty() && m < strikes.back() + gap) ||
                            (!toeOffs.empty() && m < toeOffs.back() + 2 * gap) ||
                            (!toeOffs.empty() && strikes.empty()) ||
                            (!strikes.empty() && !toeOffs.empty() && toeOffs.back() > strikes.back());
      if (!rejected) toeOffs.push_back(m - 1);
    }
    // Updated even when the event was refused, so the same transition is not tried again on the
    // next frame.
    wasInContact = inContact;
  }
}
