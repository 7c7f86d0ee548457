// HUMAN_MODEL: which foot stands on the force platform, derived from the motion of the feet.
#include <algorithm>
#include <new>
#include <vector>

#include "bodymodel/human_model.h"
#include "core/num.h"

// Writes one selector per frame to m_footFactors, 1.0 while the right foot carries the load and
// 0.0 while the left does, from the height and squared step length of both foot segments. first
// and last are zero-based samples, negative when no sample is loaded. A filled m_footFactors is
// kept as it is. Every early return leaves it empty, which ComputeInverseDynamics takes as a
// failure once a sample is loaded.
void HUMAN_MODEL::ComputeFootSupport(int first, int last) {
  if (!m_footFactors.empty()) return;
  const int frames = m_frameCount;
  // Displacements need two steps between frames.
  if (frames < 3) return;
  try {
    double pose[16];
    if (!ComputeSegmentMatrix(1, 28, pose) || !ComputeSegmentMatrix(1, 29, pose)) return;
    const size_t n = size_t(frames);
    std::vector<double> height[2] = {std::vector<double>(n), std::vector<double>(n)};
    std::vector<double> displacement[2] = {std::vector<double>(n, 0.0),
                                           std::vector<double>(n, 0.0)};
    // Index 0 the right foot (segment 28), 1 the left (29).
    for (int foot = 0; foot < 2; ++foot) {
      const int segment = foot == 0 ? 28 : 29;
      double previous[3] = {0.0, 0.0, 0.0};
      for (int f = 1; f <= frames; ++f) {
        if (!ComputeSegmentMatrix(f, segment, pose)) return;
        const double origin[3] = {pose[3], pose[7], pose[11]};
        height[foot][size_t(f - 1)] = origin[1];
        if (f >= 2 && f <= frames - 1) {
          const double dx = origin[0] - previous[0];
          const double dy = origin[1] - previous[1];
          const double dz = origin[2] - previous[2];
          displacement[foot][size_t(f - 1)] = dx * dx + dy * dy + dz * dz;
        }
        std::copy(origin, origin + 3, previous);
      }
      // The loop gives the first and last frame no displacement, so both borrow their neighbour's
      // before the filter runs over the ends.
      displacement[foot][0] = displacement[foot][1];
      displacement[foot][n - 1] = displacement[foot][n - 2];
    }
    std::vector<double>* filtered[4] = {&displacement[0], &displacement[1], &height[0], &height[1]};
    for (std::vector<double>* values : filtered)
      if (!NumFilterPadded(values->data(), frames, 0.02, 5.0, 10, 10)) return;
    // Filtering can undershoot zero, which a squared length cannot.
    for (int foot = 0; foot < 2; ++foot)
      for (double& d : displacement[foot]) d = std::max(d, 0.0);

    const double minHeight = std::min(*std::min_element(height[0].begin(), height[0].end()),
                                      *std::min_element(height[1].begin(), height[1].end()));
    const double dMin = std::min(*std::min_element(displacement[0].begin(), displacement[0].end()),
                                 *std::min_element(displacement[1].begin(), displacement[1].end()));
    const double dMax = std::max(*std::max_element(displacement[0].begin(), displacement[0].end()),
                                 *std::max_element(displacement[1].begin(), displacement[1].end()));
    // The values are squares: with dMin 0 and a longest step of 20, dMax is 400 and the threshold
    // 4, a step of 2.
    const double threshold = dMin + 0.01 * (dMax - dMin);
    auto supports = [&](int foot, size_t i) {
      return height[foot][i] <= minHeight + 50.0 && displacement[foot][i] <= threshold;
    };

    std::vector<double> selector(n, 0.0);
    for (size_t i = 1; i < n; ++i) {
      // Only the sample where a foot begins to support switches the selector. The left foot is
      // tested first and wins a tie; otherwise the previous value holds.
      if (supports(1, i) && !supports(1, i - 1)) selector[i] = 0.0;
      else if (supports(0, i) && !supports(0, i - 1)) selector[i] = 1.0;
      else selector[i] = selector[i - 1];
    }
    // A change right after the first loaded sample is taken back to it.
    if (first >= 0 && first < frames) {
      const double v = selector[size_t(first)];
      const int end = std::min(first + 20, frames);
      bool changes = false;
      for (int i = first + 1; i < end; ++i) changes = changes || selector[size_t(i)] != v;
      // With first = 100 and a change at 105, samples 100 to 119 all take the new value.
      if (changes)
        for (int i = first; i < end; ++i) selector[size_t(i)] = 1.0 - v;
    }
    // Likewise a change right before the last loaded sample.
    if (last >= 0 && last < frames) {
      const double v = selector[size_t(last)];
      bool changes = false;
      for (int i = std::max(last - 20, -1) + 1; i < last; ++i)
        changes = changes || selector[size_t(i)] != v;
      // With last = 300 the samples 281 to 300 are rewritten, after the step above has had its
      // effect.
      if (changes)
        for (int i = last; i >= std::max(last - 19, 0); --i) selector[size_t(i)] = 1.0 - v;
    }
    m_footFactors = std::move(selector);
  } catch (const std::bad_alloc&) {
    RecordError(kOutOfMemory);
  }
}
