// HUMAN_MODEL: gait cycles built from the stance and swing events of each foot, and the gait parameters.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "bodymodel/human_model.h"

namespace {

// Pairs each stance event of a foot with the swing after it to form numbered gait cycles, then
// reads, edits and measures them. The cycle list is rebuilt from m_events on each call, so cycle
// numbers can shift after an edit. Times come from GetCycleTimes, and GetGaitCycleFrames turns
// them into frames. GetGaitParameterValue computes the parameters by id, and the averages and the
// overall cadence call it again for the ids they are made of.
constexpr int kRightFootSegment = 28;
constexpr int kLeftFootSegment = 29;
constexpr int kHipSegment = 23;
constexpr int kRightFootPoint = 35;
constexpr int kLeftFootPoint = 36;
constexpr int kGaitParameterCount = 24;
// Marks an event that was not found; the step length takes a time above 1e20 as missing.
constexpr double kNoTime = 1e30;

// A name's position is its id: GetGaitParameterId returns it and the switch in
// GetGaitParameterValue tests it, so the order must change in both places together.
const char* const kGaitParameterNames[kGaitParameterCount] = {
    "RightStrideLength",        "LeftStrideLength",        "MeanStrideLength",
    "RightStepCadence",         "LeftStepCadence",         "RightStrideNum",
    "LeftStrideNum",            "RightSwingPercent",       "LeftSwingPercent",
    "RightStancePercent",       "LeftStancePecent",        "RightDoubleStancePercent",
    "LeftDoubleStancePercent",  "DoubleStancePercent",     "RightStepLength",
    "LeftStepLength",           "MeanStepLength",          "RightMaxFootHigh",
    "LeftMaxFootHigh",          "RightSwingTime",          "LeftSwingTime",
    "RightStanceTime",          "LeftStanceTime",          "MeanStepCadence",
};

// Types 0 and 1 are right and left stance, 2 and 3 right and left swing. The foot argument of the
// public methods runs the other way: nonzero means right.
int StanceType(bool right) { return right ? 0 : 1; }
int SwingType(bool right) { return right ? 2 : 3; }

// The events of one type, ordered by start time.
std::vector<EVENT*> EventsOfType(const EVENT_LIST& list, int type) {
  std::vector<EVENT*> out;
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.Get(i)->GetType() == type) out.push_back(list.Get(i));
  // The stable sort keeps events with equal starts in list order, so cycle numbers do not vary
  // between calls on the same list.
  std::stable_sort(out.begin(), out.end(),
                   [](const EVENT* a, const EVENT* b) { return a->GetStart() < b->GetStart(); });
  return out;
}

// Stance and swing events of a foot by start time, without a leading swing
// or a trailing stance: stance, swing, stance, swing, ...
std::vector<EVENT*> CycleList(const EVENT_LIST& list, bool right) {
  std::vector<EVENT*> out;
  for (int i = 0; i < list.GetCount(); ++i) {
    EVENT* e = list.Get(i);
    if (e->GetType() == StanceType(right) || e->GetType() == SwingType(right)) out.push_back(e);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const EVENT* a, const EVENT* b) { return a->GetStart() < b->GetStart(); });
  // Swing, stance, swing, stance becomes the middle pair, one cycle. At most one event goes at
  // each end, and a lone stance leaves an empty list.
  if (!out.empty() && out.front()->GetType() == SwingType(right)) out.erase(out.begin());
  if (!out.empty() && out.back()->GetType() == StanceType(right)) out.pop_back();
  return out;
}

// Counts pairs by length alone. Alternation is not checked here, so FindCycle can still refuse a
// number below the count.
int CycleCount(const EVENT_LIST& list, bool right) {
  return int(CycleList(list, right).size() / 2);
}

// Stance and swing of cycle n; false when the cycle does not exist or the
// events do not alternate there.
bool FindCycle(const EVENT_LIST& list, bool right, int n, EVENT** stance, EVENT** swing) {
  const std::vector<EVENT*> cycles = CycleList(list, right);
  // Cycle n takes entries 2n and 2n + 1. The sign is tested first because a negative n would turn
  // into a huge size_t.
  if (n < 0 || size_t(n) >= cycles.size() / 2) return false;
  EVENT* a = cycles[size_t(2 * n)];
  EVENT* b = cycles[size_t(2 * n + 1)];
  if (a->GetType() != StanceType(right) || b->GetType() != SwingType(right)) return false;
  *stance = a;
  *swing = b;
  return true;
}

struct CYCLE_TIMES {
  double strike = 0.0;
  double toeOff = 0.0;
  double nextStrike = 0.0;
};

// The next strike is the end of the swing, not the start of a following stance, so the last cycle
// needs no stance after it. On false *out is unchanged.
bool GetCycleTimes(const EVENT_LIST& list, bool right, int n, CYCLE_TIMES* out) {
  EVENT* stance = nullptr;
  EVENT* swing = nullptr;
  if (!FindCycle(list, right, n, &stance, &swing)) return false;
  out->strike = stance->GetStart();
  out->toeOff = stance->GetEnd();
  out->nextStrike = swing->GetEnd();
  return true;
}

// trunc(time / period + 1): the frame at or before the time. A time stored
// as (frame - 1) x period can land a rounding error below its frame's
// boundary, so the quotient is given a relative 1e-9 of slack. False when
// the frame does not fit an int.
bool FrameOfEventTime(double time, double period, int* frame) {
  // With a period of 0.01 the time 0.256 gives q = 26.6 and frame 26. A q of 7.9999999999 is
  // lifted just past 8 and gives frame 8.
  const double q = time / period + 1.0;
  const double f = std::trunc(q + 1e-9 * std::fabs(q));
  // Written as a negated comparison so that a quotient that is not a number is refused too, before
  // the cast to int.
  if (!(std::fabs(f) < 2147483647.0)) return false;
  *frame = int(f);
  return true;
}

// These ids have one value for the whole motion, at index 0. Refusing other indexes is also what
// ends the counting loop in GetGaitParameter for them.
bool IsWholeMotionParameter(int id) {
  return id == 2 || id == 3 || id == 4 || id == 5 || id == 6 || id == 13 || id == 16 || id == 23;
}

}  // namespace

bool HUMAN_MODEL::SegmentTranslation(int frame, int segment, double out[3]) {
  double m[16];
  if (!GetSegmentMatrix(frame, segment, m)) return false;
  // The matrix is stored row by row, with the translation in the fourth column.
  out[0] = m[3];
  out[1] = m[7];
  out[2] = m[11];
  return true;
}

bool HUMAN_MODEL::GetGaitCycleFrames(int foot, int cycle, int* strike, int* toeOff,
                                     int* nextStrike) {
  CYCLE_TIMES c;
  if (!GetCycleTimes(m_events, foot != 0, cycle, &c)) return false;
  double period = 0.0;
  if (!GetFramePeriod(&period) || !(period > 0.0)) return false;
  int frames[3] = {0, 0, 0};
  // All three frames are worked out before any output is written, so a failure leaves the caller's
  // values alone. Each output pointer may be null.
  if (!FrameOfEventTime(c.strike, period, &frames[0]) ||
      !FrameOfEventTime(c.toeOff, period, &frames[1]) ||
      !FrameOfEventTime(c.nextStrike, period, &frames[2]))
    return false;
  if (strike) *strike = frames[0];
  if (toeOff) *toeOff = frames[1];
  if (nextStrike) *nextStrike = frames[2];
  return true;
}

bool HUMAN_MODEL::GetStancePercent(int foot, int cycle, int* first, int* percent, int* last) {
  int strike = 0, toeOff = 0, nextStrike = 0;
  if (!GetGaitCycleFrames(foot, cycle, &strike, &toeOff, &nextStrike)) return false;
  if (first) *first = 0;
  if (last) *last = 0;
  // Integer division drops the fraction: strike 1, toe-off 21 and next strike 31 give 2000 / 30 =
  // 66. A cycle that starts and ends in the same frame gives 0 instead of dividing by zero.
  if (percent)
    *percent = nextStrike == strike ? 0 : (toeOff - strike) * 100 / (nextStrike - strike);
  return true;
}

bool HUMAN_MODEL::GetVariableAtEvents(int variable, int cycle, int foot, int op, double* out) {
  try {
    int strike = 0, nextStrike = 0;
    if (!GetGaitCycleFrames(foot, cycle, &strike, nullptr, &nextStrike)) return false;
    // op 0 asks for the maximum, 1 for the minimum and 2 for the range. With another op the call
    // only tells whether the cycle has frames, and out is not written.
    if (op < 0 || op > 2) return true;
    if (!out) return false;
    // The frames strike .. nextStrike - 1 must lie in the motion.
    if (strike < 1 || nextStrike - 1 < strike || nextStrike - 1 > m_frameCount) return false;
    std::vector<double> series(static_cast<size_t>(m_frameCount));
    if (!GetVariableSeries(variable, series.data())) return false;
    // Frame f sits at index f - 1 and the end is exclusive: strike 10 and next strike 15 cover
    // indexes 9 to 13, frames 10 to 14. The next strike belongs to the following cycle.
    const auto begin = series.begin() + (strike - 1);
    const auto end = series.begin() + (nextStrike - 1);
    const double hi = *std::max_element(begin, end);
    const double lo = *std::min_element(begin, end);
    *out = op == 0 ? hi : op == 1 ? lo : hi - lo;
    return true;
  } catch (const std::bad_alloc&) {
    RecordError(kOutOfMemory);
    return false;
  }
}

bool HUMAN_MODEL::SetGaitCycleFrames(int foot, int cycle, int strike, int toeOff,
                                     int nextStrike) {
  const bool right = foot != 0;
  EVENT* stance = nullptr;
  EVENT* swing = nullptr;
  if (!FindCycle(m_events, right, cycle, &stance, &swing)) return false;
  if (strike < 1 || nextStrike > m_frameCount) return false;
  double period = 0.0;
  if (!GetFramePeriod(&period) || !(period > 0.0)) return false;
  // Inverse of FrameOfEventTime: frame 1 lies at time 0.
  const double t1 = (strike - 1) * period;
  const double t2 = (toeOff - 1) * period;
  const double t3 = (nextStrike - 1) * period;
  const double presentStrike = stance->GetStart();
  const double presentNext = swing->GetEnd();
  // The new cycle must stay after the swing before it and before the stance
  // after it.
  double p = -1e66;
  double latestEnd = -1e66;
  // Finds the swing that ends last at or before the present strike. Its start is the lower bound,
  // so the strike may move back into that swing but not past its start. Without such a swing the
  // bound stays at -1e66.
  for (EVENT* e : EventsOfType(m_events, SwingType(right))) {
    if (e->GetEnd() <= presentStrike && (latestEnd == -1e66 || e->GetEnd() > latestEnd)) {
      latestEnd = e->GetEnd();
      p = e->GetStart();
    }
  }
  double q = 1e66;
  // The list is ordered by start, so the first match is the nearest stance. Its end is the upper
  // bound for the next strike.
  for (EVENT* e : EventsOfType(m_events, StanceType(right))) {
    if (e->GetStart() >= presentNext) {
      q = e->GetEnd();
      break;
    }
  }
  // The strict order refuses a stance or swing of zero length. No event has been changed up to
  // here, so a refusal leaves the cycle intact.
  if (!(p < t1 && t1 < t2 && t2 < t3 && t3 < q)) return false;
  stance->SetStart(t1);
  stance->SetEnd(t2);
  swing->SetEnd(t3);
  return true;
}

bool HUMAN_MODEL::DeleteGaitCycle(int foot, int cycle) {
  const bool right = foot != 0;
  const int count = CycleCount(m_events, right);
  if (count < 1) return false;
  // Only the first or the last cycle can be deleted. When there is just one, it is handled here as
  // the first.
  if (cycle == 0) {
    std::vector<EVENT*> swings = EventsOfType(m_events, SwingType(right));
    std::vector<EVENT*> stances = EventsOfType(m_events, StanceType(right));
    if (swings.empty() || stances.empty()) return false;
    if (swings.front()->GetStart() < stances.front()->GetStart()) {
      // A swing before the first stance goes too, together with the cycle's own.
      m_events.Remove(swings[0]);
      if (swings.size() > 1) m_events.Remove(swings[1]);
    } else {
      m_events.Remove(swings.front());
    }
    m_events.Remove(stances.front());
    return true;
  }
  if (cycle != count - 1) return false;
  std::vector<EVENT*> swings = EventsOfType(m_events, SwingType(right));
  std::vector<EVENT*> stances = EventsOfType(m_events, StanceType(right));
  // Removal starts with whichever type comes last and then alternates until the count drops. From
  // stance, swing, stance, swing, stance it takes the final stance, which leaves two cycles, then
  // the last swing, which leaves one.
  bool takeSwing = swings.back()->GetStart() > stances.back()->GetStart();
  while (CycleCount(m_events, right) >= count) {
    // The lists are gathered anew each round, because they would otherwise still hold the event
    // just removed.
    swings = EventsOfType(m_events, SwingType(right));
    stances = EventsOfType(m_events, StanceType(right));
    std::vector<EVENT*>& from = takeSwing ? swings : stances;
    if (from.empty()) return false;
    if (!m_events.Remove(from.back())) return false;
    takeSwing = !takeSwing;
  }
  return true;
}

// A null or unknown name gives the parameter count, an id that GetGaitParameterValue refuses.
int HUMAN_MODEL::GetGaitParameterId(const char* name) {
  if (!name) return kGaitParameterCount;
  for (int id = 0; id < kGaitParameterCount; ++id)
    if (std::strcmp(kGaitParameterNames[id], name) == 0) return id;
  return kGaitParameterCount;
}

// Returns how many values the parameter has, by asking for index 0, 1, 2 and so on. The first
// index without a value ends the count, even if a later one would have one.
int HUMAN_MODEL::GetGaitParameter(int id) {
  int n = 0;
  double value = 0.0;
  while (GetGaitParameterValue(id, n, &value)) ++n;
  return n;
}

// Sums the time both feet are in stance between t0 and t1 as a percentage of that window. In a
// window from 0 to 1, right stance 0 to 0.6 and left stance 0.5 to 1.1 overlap by 0.1, giving 10.
// The id is only checked and does not change the result.
bool HUMAN_MODEL::GetDoubleStancePercent(int id, double t0, double t1, double* out) {
  if (id != 11 && id != 12 && id != 13) return false;
  // An empty window has no share.
  if (!out || !(t1 > t0)) return false;
  auto stanceIntervals = [this](bool right) {
    std::vector<std::pair<double, double>> intervals;
    const std::vector<EVENT*> stances = EventsOfType(m_events, StanceType(right));
    const std::vector<EVENT*> swings = EventsOfType(m_events, SwingType(right));
    for (EVENT* e : stances) intervals.emplace_back(e->GetStart(), e->GetEnd());
    // With no stance at all, kNoTime lets the first swing count as the foot's start.
    const double firstStance = stances.empty() ? kNoTime : stances.front()->GetStart();
    // A foot that starts in a swing stood on the ground before it.
    if (!swings.empty() && swings.front()->GetStart() < firstStance)
      intervals.emplace_back(0.0, swings.front()->GetStart());
    return intervals;
  };
  const auto rightIntervals = stanceIntervals(true);
  const auto leftIntervals = stanceIntervals(false);
  double sum = 0.0;
  for (const auto& r : rightIntervals) {
    // The right interval is cut to the window here and the left one is cut to the result below, so
    // no overlap reaches outside the window.
    const double rs = std::max(r.first, t0);
    const double re = std::min(r.second, t1);
    if (!(re > rs)) continue;
    for (const auto& l : leftIntervals) {
      const double overlap = std::min(l.second, re) - std::max(l.first, rs);
      if (overlap > 0.0) sum += overlap;
    }
  }
  *out = sum / (t1 - t0) * 100.0;
  return true;
}

// Ids with one value per cycle take index as the cycle number; the others accept index 0 only. On
// false *out keeps its old value.
bool HUMAN_MODEL::GetGaitParameterValue(int id, int index, double* out) {
  try {
    if (!out || id < 0 || id >= kGaitParameterCount) return false;
    if (IsWholeMotionParameter(id) && index != 0) return false;
    // Ids in right/left pairs: even ids of the pairs below are the right foot.
    switch (id) {
      case 0:
      case 1: {
        const bool right = id == 0;
        CYCLE_TIMES c;
        if (!GetCycleTimes(m_events, right, index, &c)) return false;
        const int segment = right ? kRightFootSegment : kLeftFootSegment;
        // Stride length is the straight distance between the same foot's positions at two strikes,
        // height included.
        double a[3], b[3];
        if (!SegmentTranslation(GetFrameOfTime(c.strike), segment, a) ||
            !SegmentTranslation(GetFrameOfTime(c.nextStrike), segment, b))
          return false;
        *out = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                         (b[2] - a[2]) * (b[2] - a[2]));
        return true;
      }
      case 2:
      case 16: {
        // Averages the single values of both feet, not the two feet's means: right strides 1.0 and
        // 1.2 with a left stride 1.7 give 3.9 / 3 = 1.3.
        const int first = id == 2 ? 0 : 14;
        double sum = 0.0;
        int n = 0;
        for (int which = first; which <= first + 1; ++which) {
          double v = 0.0;
          for (int k = 0; GetGaitParameterValue(which, k, &v); ++k) {
            sum += v;
            ++n;
          }
        }
        // No value to average.
        if (n == 0) return false;
        *out = sum / n;
        return true;
      }
      case 3:
      case 4: {
        const bool right = id == 3;
        const int count = CycleCount(m_events, right);
        // Strides per unit of time: two cycles lasting 1.0 and 1.5 give 2 / 2.5 = 0.8. A foot
        // without cycles yields 0.0 and still succeeds, so the overall cadence works with one foot
        // alone.
        double total = 0.0;
        for (int k = 0; k < count; ++k) {
          CYCLE_TIMES c;
          if (GetCycleTimes(m_events, right, k, &c)) total += c.nextStrike - c.strike;
        }
        *out = total > 0.0 ? count / total : 0.0;
        return true;
      }
      case 23: {
        double r = 0.0, l = 0.0;
        // Each stride of a foot adds one step, so 0.8 strides per second on both feet make 1.6 x
        // 60 = 96 steps per minute.
        if (!GetGaitParameterValue(3, 0, &r) || !GetGaitParameterValue(4, 0, &l)) return false;
        *out = (r + l) * 60.0;
        return true;
      }
      case 5:
      case 6:
        *out = CycleCount(m_events, id == 5);
        return true;
      case 7:
      case 8:
      case 9:
      case 10: {
        const bool right = id == 7 || id == 9;
        CYCLE_TIMES c;
        if (!GetCycleTimes(m_events, right, index, &c)) return false;
        const double duration = c.nextStrike - c.strike;
        // A cycle without duration has no shares.
        if (!(duration > 0.0)) return false;
        // Strike 1.0, toe-off 1.6 and next strike 2.0 give a swing share of 40 and a stance share
        // of 60.
        const double swing = (c.nextStrike - c.toeOff) / duration * 100.0;
        *out = id <= 8 ? swing : 100.0 - swing;
        return true;
      }
      case 11:
      case 12: {
        CYCLE_TIMES c;
        if (!GetCycleTimes(m_events, id == 11, index, &c)) return false;
        return GetDoubleStancePercent(id, c.strike, c.nextStrike, out);
      }
      case 13: {
        double period = 0.0;
        if (!GetFramePeriod(&period) || !(period > 0.0)) return false;
        int firstFrame = 0, lastFrame = 0;
        bool any = false;
        // The window runs from the earliest first strike to the latest last strike of either foot.
        // A foot without cycles is passed over.
        for (int foot = 1; foot >= 0; --foot) {
          const int count = CycleCount(m_events, foot != 0);
          int strike = 0, nextStrike = 0;
          if (count < 1) continue;
          if (!GetGaitCycleFrames(foot, 0, &strike, nullptr, nullptr) ||
              !GetGaitCycleFrames(foot, count - 1, nullptr, nullptr, &nextStrike))
            continue;
          firstFrame = any ? std::min(firstFrame, strike) : strike;
          lastFrame = any ? std::max(lastFrame, nextStrike) : nextStrike;
          any = true;
        }
        if (!any) return false;
        // Frames back to seconds at the motion's own rate.
        return GetDoubleStancePercent(13, (firstFrame - 1) * period, (lastFrame - 1) * period,
                                      out);
      }
      case 14:
      case 15: {
        const bool right = id == 14;
        CYCLE_TIMES c;
        if (!GetCycleTimes(m_events, right, index, &c)) return false;
        const double t = c.strike;
        double m = kNoTime;
        // Looks for the other foot's first strike after t. Both the start of a stance and the end
        // of a swing mark a strike, so one is found even if only one of the two events exists.
        for (int i = 0; i < m_events.GetCount(); ++i) {
          const EVENT* e = m_events.Get(i);
          if (e->GetType() == StanceType(!right) && e->GetStart() > t)
            m = std::min(m, e->GetStart());
          if (e->GetType() == SwingType(!right) && e->GetEnd() > t) m = std::min(m, e->GetEnd());
        }
        // m is still kNoTime when the other foot does not strike again, so a final strike has no
        // step length.
        if (t > 1e20 || m > 1e20) return false;
        double a[3], b[3], h0[3], h1[3];
        const int ownSegment = right ? kRightFootSegment : kLeftFootSegment;
        const int otherSegment = right ? kLeftFootSegment : kRightFootSegment;
        if (!SegmentTranslation(GetFrameOfTime(t), ownSegment, a) ||
            !SegmentTranslation(GetFrameOfTime(m), otherSegment, b) ||
            !SegmentTranslation(1, kHipSegment, h0) ||
            !SegmentTranslation(m_frameCount, kHipSegment, h1))
          return false;
        // The step is projected on the horizontal line the hips travel from the first to the last
        // frame: step (0.1, 0.7) in x and z with travel (0, 2) gives 1.4 / 2 = 0.7. Sideways
        // offset and height drop out.
        const double step[3] = {b[0] - a[0], 0.0, b[2] - a[2]};
        const double d[3] = {h1[0] - h0[0], 0.0, h1[2] - h0[2]};
        const double length = std::sqrt(d[0] * d[0] + d[2] * d[2]);
        // Without travel of the hips there is no walking direction.
        if (!(length > 0.0)) return false;
        *out = std::fabs(step[0] * d[0] + step[2] * d[2]) / length;
        return true;
      }
      case 17:
      case 18: {
        const bool right = id == 17;
        int strike = 0, nextStrike = 0;
        if (!GetGaitCycleFrames(right ? 1 : 0, index, &strike, nullptr, &nextStrike)) return false;
        const int point = right ? kRightFootPoint : kLeftFootPoint;
        bool any = false;
        double highest = 0.0;
        for (int f = std::max(strike, 1); f < nextStrike && f <= m_frameCount; ++f) {
          double p[3];
          if (!GetPointPosition(f, point, p)) return false;
          // The first frame sets the maximum whatever its sign, so heights below zero are handled.
          if (!any || p[1] > highest) highest = p[1];
          any = true;
        }
        // A cycle that lies wholly outside the motion has no height to report.
        if (!any) return false;
        *out = highest;
        return true;
      }
      case 19:
      case 20:
      case 21:
      case 22: {
        // Ids 19 and 20 are swing times, 21 and 22 stance times, in the unit of the event times.
        const bool right = id == 19 || id == 21;
        CYCLE_TIMES c;
        if (!GetCycleTimes(m_events, right, index, &c)) return false;
        *out = id <= 20 ? c.nextStrike - c.toeOff : c.toeOff - c.strike;
        return true;
      }
      default:
        return false;
    }
  } catch (const std::bad_alloc&) {
    // Event lists are built as vectors on each call, so even a simple lookup can run out of
    // memory; it is recorded and reported as no value.
    RecordError(kOutOfMemory);
    return false;
  }
}
