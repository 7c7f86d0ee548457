// Digest of every result a golfer model answers after opening, reconstructing
// and analysing a generated swing: segment poses, point kinematics, analysis
// variables and rates, foot forces, numerical values, the playback buffer and
// the codes left on the error stack. A change meant to keep the results must keep each line of
// the output. With --dump FILE every value is also written as hexadecimal
// doubles, one query per line, so that two runs can be compared with diff.
//
// With --more, further lines cover the series queries, extrema, resampling,
// markers in the model frame, the swing positions and the events.
//
// Usage: model_digest [--dump FILE] [--more] [model:frames ...]
// (default 11:500 11:2000 64:500 64:2000 41:500 41:2000)
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/core/PlaybackBuffer.h"
#include "bodymodel/animated_model.h"
#include "golfmodels/golfer_factory.h"
#include "golfmodels/golfer_slots.h"
#include "tools/swing_capture.h"

namespace {

// FNV-1a over the bytes of every value and answer, and the optional dump.
class DIGEST {
 public:
  explicit DIGEST(FILE* dump) : m_dump(dump) {}
  void Begin(const char* what, int a, int b) {
    if (m_dump) std::fprintf(m_dump, "%s %d %d:", what, a, b);
  }
  void Answer(bool ok) {
    Bytes(&ok, 1);
    if (m_dump) std::fprintf(m_dump, ok ? " ok" : " no");
  }
  void Values(const double* v, int n) {
    Bytes(v, sizeof(double) * size_t(n));
    if (m_dump)
      for (int i = 0; i < n; ++i) std::fprintf(m_dump, " %a", v[i]);
  }
  void Floats(const float* v, int n) {
    Bytes(v, sizeof(float) * size_t(n));
    if (m_dump)
      for (int i = 0; i < n; ++i) std::fprintf(m_dump, " %a", double(v[i]));
  }
  void End() {
    if (m_dump) std::fputc('\n', m_dump);
  }
  uint64_t Take() {
    const uint64_t h = m_hash;
    m_hash = kOffset;
    return h;
  }

 private:
  static constexpr uint64_t kOffset = 14695981039346656037ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) m_hash = (m_hash ^ b[i]) * 1099511628211ull;
  }
  FILE* m_dump;
  uint64_t m_hash = kOffset;
};

// Ends a query's line with the codes the query left on the model's error
// stack, taken off so that the stack stays small and each code is counted
// with the query that left it.
void EndQuery(ANIMATED_MODEL& model, DIGEST& digest) {
  int level = 0;
  int code = 0;
  while (model.PopError(&level, &code, nullptr)) {
    const double c = code;
    digest.Values(&c, 1);
  }
  digest.End();
}

// One query into buffer: its answer, when it answered the first n values of
// buffer, and the codes it left.
template <class Query>
void RecordIn(ANIMATED_MODEL& model, DIGEST& digest, const char* what, int a, int b,
              double* buffer, int n, Query query) {
  digest.Begin(what, a, b);
  const bool ok = query(buffer);
  digest.Answer(ok);
  if (ok) digest.Values(buffer, n);
  EndQuery(model, digest);
}

// A query of at most 16 values, n of them recorded.
template <class Query>
void Record(ANIMATED_MODEL& model, DIGEST& digest, const char* what, int a, int b, int n,
            Query query) {
  double v[16] = {};
  RecordIn(model, digest, what, a, b, v, n, query);
}

// A series of n values, recorded with one slot more that must stay untouched.
template <class Query>
void RecordSeries(ANIMATED_MODEL& model, DIGEST& digest, const char* what, int a, int b, int n,
                  Query query) {
  std::vector<double> v(size_t(n) + 1, 0.0);
  RecordIn(model, digest, what, a, b, v.data(), n + 1, query);
}

// The lines --more adds.
void RunMore(ANIMATED_MODEL& model, DIGEST& digest, int n,
             const std::function<void(const char*)>& line) {
  for (int p = 1; p <= 30; ++p) {
    RecordSeries(model, digest, "positions", p, 0, 3 * n,
                 [&](double* v) { return model.GetPointPositionSeries(p, v); });
    RecordSeries(model, digest, "velocities", p, 0, 3 * n,
                 [&](double* v) { return model.GetPointVelocitySeries(p, v); });
    RecordSeries(model, digest, "accels", p, 0, 3 * n,
                 [&](double* v) { return model.GetPointAccelerationSeries(p, v); });
    RecordSeries(model, digest, "speeds", p, 0, n,
                 [&](double* v) { return model.GetPointSpeedSeries(p, v); });
    RecordSeries(model, digest, "accelsizes", p, 0, n,
                 [&](double* v) { return model.GetPointAccelerationMagnitudeSeries(p, v); });
    RecordSeries(model, digest, "meanspeed", p, 0, 1,
                 [&](double* v) { return model.GetPointMeanSpeed(p, v); });
    RecordSeries(model, digest, "resampled", p, 0, 100, [&](double* v) {
      return model.ResamplePointSpeed(p, 0.0, model.GetTimeOfFrame(n), v);
    });
  }
  line("pointseries");
  for (int id = 0; id < 400; ++id) {
    RecordSeries(model, digest, "series", id, 0, n,
                 [&](double* v) { return model.GetVariableSeries(id, v); });
    RecordSeries(model, digest, "rates", id, 0, n,
                 [&](double* v) { return model.GetVariableRateSeries(id, v); });
    RecordSeries(model, digest, "resampled", id, 0, 100, [&](double* v) {
      return model.ResampleVariable(id, 0.0, model.GetTimeOfFrame(n), v);
    });
    for (int source = 0; source < 2; ++source)
      for (int kind = 0; kind < 3; ++kind) {
        std::vector<int> frames(size_t(n) + 2, -7);
        int count = -1;
        const bool ok = model.FindVariableExtrema(id, source, kind, frames.data(), &count);
        std::vector<double> v(frames.begin(), frames.end());
        v.push_back(count);
        digest.Begin("extrema", id, source * 3 + kind);
        digest.Answer(ok);
        digest.Values(v.data(), int(v.size()));
        EndQuery(model, digest);
      }
  }
  line("varseries");
  int points = 0;
  model.GetNumModelPoints(&points);
  RecordSeries(model, digest, "markers", points, 0, 3 * points * n,
               [&](double* v) { return model.GetMarkersInModelFrame(v); });
  line("markers");
  std::vector<double> swing;
  swing.push_back(model.DetectSwingPositions());
  int frame = -9;
  swing.push_back(model.GetTopFrame(&frame));
  swing.push_back(frame);
  swing.push_back(model.GetImpactFrame(&frame));
  swing.push_back(frame);
  swing.push_back(model.GetKeyFrame(&frame));
  swing.push_back(frame);
  swing.push_back(model.GetClubLength());
  double target[3] = {};
  swing.push_back(model.GetTargetDirection(target));
  swing.insert(swing.end(), target, target + 3);
  swing.push_back(model.GetNumEvents());
  std::vector<EVENT*> events;
  if (model.GetEvents(&events))
    for (EVENT* e : events) {
      double t0 = 0.0;
      double t1 = 0.0;
      int type = -1;
      model.GetEventTimes(e, &t0, &t1);
      model.GetEventType(e, &type);
      swing.insert(swing.end(), {t0, t1, double(type)});
    }
  digest.Begin("swing", 0, 0);
  digest.Values(swing.data(), int(swing.size()));
  digest.End();
  line("swing");
}

int Run(int markerModel, int frames, FILE* dump, bool more) {
  const std::string path =
      "model_digest_" + std::to_string(markerModel) + "_" + std::to_string(frames) + ".ovx";
  SWING_OPTIONS options;
  options.modelId = markerModel;
  options.frames = frames;
  options.rate = frames / 2;
  if (WriteSwingCapture(BuildSwingCapture(options), path.c_str()) != 0) {
    std::fprintf(stderr, "capture %s not written\n", path.c_str());
    return 1;
  }
  std::unique_ptr<ANIMATED_MODEL> model(CreateGolferModel(markerModel));
  const bool opened = model && model->InitFromFile(path.c_str(), nullptr, 1) &&
                      model->Reconstruct() && model->Analyse();
  std::remove(path.c_str());
  if (!opened) {
    std::fprintf(stderr, "model %d with %d frames failed\n", markerModel, frames);
    return 1;
  }
  int n = 0;
  model->GetNumFrames(&n);
  DIGEST digest(dump);
  const auto line = [&](const char* what) {
    std::printf("%2d %5d %-12s %016" PRIx64 "\n", markerModel, frames, what, digest.Take());
  };
  // What opening left on the error stack.
  Record(*model, digest, "open", 0, 0, 0, [](double*) { return true; });
  line("open");

  for (int f = 1; f <= n; ++f)
    for (int s = 1; s <= 60; ++s)
      Record(*model, digest, "segment", f, s, 16, [&](double* v) { return model->GetSegmentMatrix(f, s, v); });
  line("segments");
  for (int f = 1; f <= n; ++f)
    for (int p = 1; p <= 30; ++p) {
      Record(*model, digest, "position", f, p, 3, [&](double* v) { return model->GetPointPosition(f, p, v); });
      Record(*model, digest, "velocity", f, p, 3, [&](double* v) { return model->GetPointVelocity(f, p, v); });
      Record(*model, digest, "accel", f, p, 3, [&](double* v) { return model->GetPointAcceleration(f, p, v); });
    }
  line("points");
  for (int f = 1; f <= n; ++f)
    for (int id = 0; id < 400; ++id) {
      Record(*model, digest, "variable", f, id, 1, [&](double* v) { return model->GetVariableValue(f, id, v); });
      Record(*model, digest, "rate", f, id, 1, [&](double* v) { return model->GetVariableRate(f, id, v); });
    }
  line("variables");
  for (int f = 1; f <= n; ++f)
    for (int foot = 0; foot < 2; ++foot) {
      Record(*model, digest, "force", f, foot, 1, [&](double* v) { return model->GetFootForce(f, foot, v); });
      Record(*model, digest, "force2", f, foot, 1, [&](double* v) { return model->GetFootForce2(f, foot, v); });
    }
  line("forces");
  for (int id = 0; id < 400; ++id)
    Record(*model, digest, "value", id, 0, 1, [&](double* v) { return model->GetNumericalValue(id, v); });
  {
    const double event = model->GetEventFrameIndex();
    digest.Begin("event", 0, 0);
    digest.Values(&event, 1);
    digest.End();
  }
  line("values");
  CPlaybackBuffer buffer(kGolferSlotSegments);
  const bool built = buffer.Build(model.get());
  digest.Begin("playback", 0, 0);
  digest.Answer(built);
  digest.End();
  if (built)
    for (int f = 0; f < buffer.GetNumFrames(); ++f)
      for (int s = 0; s < buffer.GetNumSegments(); ++s) {
        FMAT44 m = *buffer.GetMatrix(f, s);
        digest.Begin("slot", f, s);
        digest.Floats(m.GetData(), 16);
        digest.End();
      }
  line("playback");
  if (more) RunMore(*model, digest, n, line);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  FILE* dump = nullptr;
  bool more = false;
  std::vector<std::pair<int, int>> cases;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) {
      dump = std::fopen(argv[++i], "w");
      if (!dump) {
        std::fprintf(stderr, "cannot write %s\n", argv[i]);
        return 2;
      }
      continue;
    }
    if (std::strcmp(argv[i], "--more") == 0) {
      more = true;
      continue;
    }
    int model = 0;
    int frames = 0;
    if (std::sscanf(argv[i], "%d:%d", &model, &frames) != 2 || frames < 2) {
      std::fprintf(stderr, "usage: %s [--dump FILE] [--more] [model:frames ...]\n", argv[0]);
      return 2;
    }
    cases.emplace_back(model, frames);
  }
  if (cases.empty()) cases = {{11, 500}, {11, 2000}, {64, 500}, {64, 2000}, {41, 500}, {41, 2000}};
  int failed = 0;
  try {
    for (const auto& [model, frames] : cases) failed |= Run(model, frames, dump, more);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    failed = 1;
  }
  if (dump) std::fclose(dump);
  return failed;
}
