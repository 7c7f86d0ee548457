// The golf swing's key frames on the club head's path.
#include "golfmodels/swing_key_frames.h"

#include <cmath>

int SearchSwingKeyFrames(const double (*positions)[3], const double* speeds, int n, double period,
                         int out[3]) {
  out[0] = out[1] = out[2] = 0;
  if (!positions || !speeds || n < 1) return -1;
  const double* s = speeds;

  // Fastest frame, the first of equal maxima.
  double vmax = s[0];
  int imax = 0;
  for (int i = 1; i < n; ++i) {
    if (s[i] > vmax) {
      vmax = s[i];
      imax = i;
    }
  }
  if (vmax == s[0]) return -1;

  // Start of the swing: the first speed above 15 % of the maximum.
  int istart = 0;
  double v = s[0];
  for (int i = 0; i < n; ++i) {
    if (s[i] > 0.15 * vmax) {
      istart = i;
      v = s[i];
      break;
    }
  }
  if (v == s[0]) return -1;
  if (istart >= n - 2) return -1;

  // Top of the backswing: the slowest frame before the fastest.
  double vmin = v;
  bool top = false;
  for (int i = istart; i < imax && i < n - 2; ++i) {
    if (s[i] < vmin) {
      vmin = s[i];
      out[0] = i;
      top = true;
    }
  }
  if (!top) {
    out[0] = 0;
    return -1;
  }

  // Lowest point of the club head after the top.
  int ylow = out[0];
  double ymin = positions[out[0]][1];
  for (int k = out[0] + 1; k < n - 1; ++k) {
    if (positions[k][1] < ymin) {
      ymin = positions[k][1];
      ylow = k;
    }
  }
  if (ylow == out[0]) return -1;

  // Impact: from 0.1 s before the lowest point (never before frame 0), the
  // first frame where the head is nearest its address position along x.
  if (!(period > 0.0) || !std::isfinite(period)) return -1;
  const double start = double(ylow) + std::trunc(-0.1 / period);
  const int j0 = start < 0.0 ? 0 : int(start);
  if (j0 >= n - 2) {
    out[1] = 0;
    return -1;
  }
  const double x0 = positions[0][0];
  double best = std::fabs(positions[j0][0] - x0);
  bool impact = false;
  for (int j = j0; j < n - 2; ++j) {
    const double dx = std::fabs(positions[j][0] - x0);
    if (dx < best) {
      best = dx;
      if (std::fabs(positions[j + 1][0] - x0) > best &&
          std::fabs(positions[j + 2][0] - x0) > best) {
        out[1] = j;
        impact = true;
        break;
      }
    }
  }
  if (!impact) {
    out[1] = 0;
    return -1;
  }

  // Finish: the first speed minimum after impact followed by rising speeds.
  out[2] = n - 1;
  for (int j = out[1] + 1; j < n - 2; ++j) {
    if (s[j] < s[j - 1] && s[j] < s[j + 1] && s[j + 1] < s[j + 2]) {
      out[2] = j;
      break;
    }
  }
  return 0;
}
