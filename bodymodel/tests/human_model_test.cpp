// Tests of HUMAN_MODEL: the life cycle, reconstruction and analysis of a capture in known rigid motion, poses and points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bodymodel/tests/human_model_fixture.h"
#include "bodymodel/trc_reader.h"
#include "core/error_exception.h"
#include "core/multibody_model.h"

namespace {

constexpr int kRate = 200;
constexpr int kFrames = 400;

// Error codes left on a model's stack, newest first; drains the stack.
[[maybe_unused]] std::vector<int> DrainErrors(HUMAN_MODEL& model) {
  std::vector<int> codes;
  int level = 0;
  int code = 0;
  while (model.PopError(&level, &code, nullptr)) codes.push_back(code);
  return codes;
}

[[maybe_unused]] std::string TempPath(const char* name) {
  return std::string(ORVEX_SCRATCH_DIR) + "/human_model_test_" + name;
}

// A model of the motion taken through all three steps.
std::unique_ptr<TEST_HUMAN_MODEL> AnalysedModel(const RIGID_MOTION& motion, int resolution = 1) {
  auto capture = MakeRigidCapture(motion, kFrames, kRate);
  if (!capture) return nullptr;
  auto model = std::make_unique<TEST_HUMAN_MODEL>();
  if (!model->InitFromMotion(capture.get(), nullptr, resolution) || !model->Reconstruct() ||
      !model->Analyse())
    return nullptr;
  return model;
}

}  // namespace

TEST(HumanModelRigidMotion, ReconstructsAndAnalyses) {
  RIGID_MOTION motion;
  auto model = AnalysedModel(motion);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetState(), 3);
  EXPECT_EQ(model->GetErrorCount(), 0);
  int frames = 0;
  model->GetNumFrames(&frames);
  EXPECT_EQ(frames, kFrames);
}

namespace {

// Interior frames, away from the filters' end effects.
constexpr int kFirstInterior = 80;
constexpr int kLastInterior = 320;

double Distance(const double a[3], const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

// Every body point moves with the markers: v = omega x (p - c) + v_c and
// a = alpha x r + omega x (omega x r), omega = (0, theta', 0).
TEST(HumanModelRigidMotion, PointKinematicsMatchTheRigidMotion) {
  RIGID_MOTION motion;
  auto model = AnalysedModel(motion);
  ASSERT_TRUE(model);
  const double* origin = model->GetModelOrigin();
  struct CASE {
    int point;
    const char* name;
  };
  const CASE kPoints[] = {{14, "RShoulderP"}, {7, "RKneeP"}, {20, "TopHead1P"},
                          {18, "RWristP"},    {9, "mid knees"}, {22, "centre of gravity"}};
  for (const CASE& c : kPoints) {
    SCOPED_TRACE(c.name);
    for (int f = kFirstInterior; f <= kLastInterior; f += 20) {
      SCOPED_TRACE(f);
      const double t = double(f - 1) / kRate;
      double p[3];
      double v[3];
      double a[3];
      ASSERT_TRUE(model->GetPointPosition(f, c.point, p));
      ASSERT_TRUE(model->GetPointVelocity(f, c.point, v));
      ASSERT_TRUE(model->GetPointAcceleration(f, c.point, a));
      // The model frame is the capture's, shifted to the model origin.
      double centre[3];
      motion.Centre(t, centre);
      const double r[3] = {p[0] + origin[0] - centre[0], 0.0, p[2] + origin[2] - centre[2]};
      const double w = motion.Omega(t);
      const double al = motion.Alpha(t);
      const double vExpected[3] = {(w * r[2] + motion.vx) * 0.001, 0.0,
                                   (-w * r[0] + motion.vz) * 0.001};
      const double aExpected[3] = {(al * r[2] - w * w * r[0]) * 0.001, 0.0,
                                   (-al * r[0] - w * w * r[2]) * 0.001};
      // Speeds reach 0.25 m/s here; finite differences of filtered curves.
      EXPECT_LT(Distance(v, vExpected), 2e-3);
      EXPECT_LT(Distance(a, aExpected), 2e-2);
    }
  }
}

// Row-major rotation block of a pose, its columns made unit (segments with a
// length scale stretch their second column).
static MAT33 Rotation(const double m[16]) {
  MAT33 r;
  for (int j = 0; j < 3; ++j) {
    const double n = std::sqrt(m[j] * m[j] + m[4 + j] * m[4 + j] + m[8 + j] * m[8 + j]);
    for (int i = 0; i < 3; ++i) r(i, j) = m[4 * i + j] / n;
  }
  return r;
}

TEST(HumanModelRigidMotion, SegmentPosesFollowTheRigidMotion) {
  RIGID_MOTION motion;
  auto model = AnalysedModel(motion);
  ASSERT_TRUE(model);
  const double* origin = model->GetModelOrigin();
  const int kSegments[] = {2, 6, 7, 14, 16, 18, 20, 22, 23, 24, 26, 28};
  const int fb = 200;
  for (int segment : kSegments) {
    SCOPED_TRACE(segment);
    double mb[16];
    ASSERT_TRUE(model->GetSegmentMatrix(fb, segment, mb));
    for (int fa = kFirstInterior; fa <= kLastInterior; fa += 40) {
      SCOPED_TRACE(fa);
      double ma[16];
      ASSERT_TRUE(model->GetSegmentMatrix(fa, segment, ma));
      const double ta = double(fa - 1) / kRate;
      const double tb = double(fb - 1) / kRate;
      // R_a R_b^T = Ry(theta_a - theta_b)
      MAT33 rbT = Rotation(mb);
      rbT.Transpose();
      const MAT33 rel = Rotation(ma) * rbT;
      const double d = motion.Theta(ta) - motion.Theta(tb);
      const double expected[3][3] = {{std::cos(d), 0, std::sin(d)},
                                     {0, 1, 0},
                                     {-std::sin(d), 0, std::cos(d)}};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(rel(i, j), expected[i][j], 2e-3);
      // Origins: p_a = Ry(theta_a - theta_b) (p_b - c_b) + c_a.
      double cb[3];
      double ca[3];
      motion.Centre(tb, cb);
      motion.Centre(ta, ca);
      const double pb[3] = {mb[3] + origin[0] - cb[0], mb[7] + origin[1], mb[11] + origin[2] - cb[2]};
      const double pa[3] = {ma[3] + origin[0], ma[7] + origin[1], ma[11] + origin[2]};
      const double pe[3] = {std::cos(d) * pb[0] + std::sin(d) * pb[2] + ca[0], pb[1],
                            -std::sin(d) * pb[0] + std::cos(d) * pb[2] + ca[2]};
      EXPECT_LT(Distance(pa, pe), 0.5);
    }
  }
}

TEST(HumanModelRigidMotion, ConstantOffsetOnlyShiftsTheFreeTranslations) {
  RIGID_MOTION motion;
  auto plain = AnalysedModel(motion);
  motion.offset[0] = 500.0;
  motion.offset[1] = 30.0;
  motion.offset[2] = -300.0;
  auto moved = AnalysedModel(motion);
  ASSERT_TRUE(plain && moved);
  ASSERT_EQ(plain->GetCoordinateCurveCount(), moved->GetCoordinateCurveCount());
  for (int i = 0; i < plain->GetCoordinateCurveCount(); ++i) {
    const GAP_CURVE& a = plain->GetCoordinateCurve(i);
    const GAP_CURVE& b = moved->GetCoordinateCurve(i);
    const std::string name = a.GetName().GetText();
    SCOPED_TRACE(name);
    const std::string tail = name.size() >= 2 ? name.substr(name.size() - 2) : name;
    const double shift = tail == "Tx" ? 500.0 : tail == "Ty" ? 30.0 : tail == "Tz" ? -300.0 : 0.0;
    ASSERT_EQ(a.GetCount(), b.GetCount());
    for (int s = 0; s < a.GetCount(); s += 7)
      EXPECT_NEAR(b.At(s) - a.At(s), shift, 1e-6 * (1.0 + std::fabs(a.At(s))));
  }
}

TEST(HumanModelLifeCycle, StepsOutOfOrderAnswerFalseAndRecordNothing) {
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, 60, kRate);
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  EXPECT_FALSE(model.Reconstruct());
  EXPECT_FALSE(model.Analyse());
  EXPECT_EQ(model.GetState(), 0);

  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  EXPECT_FALSE(model.InitFromMotion(capture.get(), nullptr, 1));
  EXPECT_FALSE(model.InitFromFile("no-such-file.cap", nullptr, 1));
  EXPECT_FALSE(model.ImportTrc("no-such-file.trc", nullptr, 11, 1));
  EXPECT_FALSE(model.Analyse());
  EXPECT_EQ(model.GetState(), 1);

  ASSERT_TRUE(model.Reconstruct());
  EXPECT_FALSE(model.Reconstruct());
  EXPECT_EQ(model.GetState(), 2);
  // No pose exists before the analysis.
  double pose[16];
  EXPECT_FALSE(model.GetSegmentMatrix(1, 23, pose));
  EXPECT_EQ(DrainErrors(model), std::vector<int>{HUMAN_MODEL::kBadFrame});
  ASSERT_TRUE(model.Analyse());
  EXPECT_FALSE(model.Analyse());
  EXPECT_FALSE(model.Reconstruct());
  EXPECT_EQ(model.GetState(), 3);
  EXPECT_EQ(model.GetErrorCount(), 0);
}

namespace {

// Refuses the analysis sample numbered refused (1-based) and every later one.
class REFUSING_MODEL : public TEST_HUMAN_MODEL {
 public:
  explicit REFUSING_MODEL(int refused) : m_refused(refused) {}

 protected:
  int AnalysisCheck(int frame) override { return frame < m_refused ? 1 : 0; }

 private:
  int m_refused;
};

}  // namespace

// The velocity pass stops at the refused sample: the curves it fills hold
// the samples before it and no more, so later frames are refused by the
// queries; the model stays reconstructed.
TEST(HumanModelLifeCycle, ARefusedSampleEndsTheAnalysisWithTheSamplesBeforeIt) {
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, 60, kRate);
  ASSERT_TRUE(capture);
  constexpr int kRefused = 25;
  REFUSING_MODEL model(kRefused);
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  ASSERT_TRUE(model.Reconstruct());
  EXPECT_FALSE(model.Analyse());
  EXPECT_EQ(model.GetState(), 2);
  EXPECT_EQ(DrainErrors(model), std::vector<int>{HUMAN_MODEL::kAnalyseFailed});

  double value = 0.0;
  double v[3];
  EXPECT_TRUE(model.GetFootForce(kRefused - 1, 0, &value));
  EXPECT_TRUE(model.GetFootForce2(kRefused - 1, 1, &value));
  EXPECT_TRUE(model.GetPointVelocity(kRefused - 1, 22, v));
  EXPECT_TRUE(model.GetPointAcceleration(kRefused - 1, 22, v));
  EXPECT_EQ(model.GetErrorCount(), 0);
  EXPECT_FALSE(model.GetFootForce(kRefused, 0, &value));
  EXPECT_FALSE(model.GetFootForce2(kRefused, 1, &value));
  EXPECT_FALSE(model.GetPointVelocity(kRefused, 22, v));
  EXPECT_FALSE(model.GetPointAcceleration(kRefused, 22, v));
  EXPECT_EQ(DrainErrors(model), std::vector<int>(4, HUMAN_MODEL::kQueryFailed));
  // The pose pass ran over every sample.
  EXPECT_TRUE(model.GetPointPosition(60, 22, v));
}

TEST(HumanModelLifeCycle, FailedInitialisationsLeaveTheirCode) {
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, 60, kRate);
  ASSERT_TRUE(capture);
  const std::string good = TempPath("good.cap");
  ASSERT_EQ(capture->SaveAs(good.c_str()), 0);
  const std::string noRate = TempPath("no_rate.cap");
  const std::string badRate = TempPath("bad_rate.cap");
  ASSERT_EQ(capture->SaveAs(noRate.c_str()), 0);
  ASSERT_EQ(capture->SaveAs(badRate.c_str()), 0);
  // Header word 2-3: the sample rate, a double at file offset 24.
  const double zero = 0.0;
  const double notANumber = std::nan("");
  ASSERT_TRUE(PatchCaptureFile(noRate, 24, &zero, 8));
  ASSERT_TRUE(PatchCaptureFile(badRate, 24, &notANumber, 8));

  struct CASE {
    const char* what;
    std::string path;
    int resolution;
    int code;
  };
  const CASE kCases[] = {
      {"missing file", TempPath("absent.cap"), 1, HUMAN_MODEL::kBadMotion},
      {"resolution 0", good, 0, HUMAN_MODEL::kBadSetup},
      {"zero sample rate", noRate, 1, HUMAN_MODEL::kBadMotion},
      {"sample rate not a number", badRate, 1, HUMAN_MODEL::kBadMotion},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.what);
    TEST_HUMAN_MODEL model;
    EXPECT_FALSE(model.InitFromFile(c.path.c_str(), nullptr, c.resolution));
    EXPECT_EQ(model.GetState(), 0);
    EXPECT_EQ(DrainErrors(model), std::vector<int>{c.code});
    double period = -1.0;
    model.GetFramePeriod(&period);
    EXPECT_TRUE(std::isfinite(period));
  }
  TEST_HUMAN_MODEL model;
  EXPECT_FALSE(model.InitFromMotion(nullptr, nullptr, 1));
  EXPECT_EQ(DrainErrors(model), std::vector<int>{HUMAN_MODEL::kBadMotion});
}

TEST(HumanModelQueries, BadArgumentsLeaveTheirCode) {
  RIGID_MOTION motion;
  auto model = AnalysedModel(motion);
  ASSERT_TRUE(model);
  double out[16];
  double value = 0.0;
  struct CASE {
    const char* what;
    bool ok;
    int code;
  };
  const CASE kCases[] = {
      {"segment 30", model->GetSegmentMatrix(10, 30, out), HUMAN_MODEL::kBadSegment},
      {"segment 34", model->GetSegmentMatrix(10, 34, out), HUMAN_MODEL::kBadSegment},
      {"point 99", model->GetPointPosition(10, 99, out), HUMAN_MODEL::kBadPoint},
      {"heel velocity", model->GetPointVelocity(10, 3, out), HUMAN_MODEL::kBadPoint},
      {"frame 0", model->GetPointPosition(0, 14, out), HUMAN_MODEL::kBadFrame},
      {"frame past the end", model->GetPointAcceleration(kFrames + 1, 14, out),
       HUMAN_MODEL::kBadFrame},
      {"foot force frame 0", model->GetFootForce(0, 0, &value), HUMAN_MODEL::kBadFrame},
      {"foot 2", model->GetFootForce(1, 2, &value), HUMAN_MODEL::kBadFoot},
      {"second channel foot 2", model->GetFootForce2Extreme(2, &value), HUMAN_MODEL::kBadFoot},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.ok);
  }
  // Newest first.
  std::vector<int> codes = DrainErrors(*model);
  ASSERT_EQ(codes.size(), std::size(kCases));
  for (size_t i = 0; i < codes.size(); ++i)
    EXPECT_EQ(codes[i], kCases[std::size(kCases) - 1 - i].code) << kCases[std::size(kCases) - 1 - i].what;
}

TEST(HumanModelQueries, SpecialPointsAndSegments) {
  RIGID_MOTION motion;
  auto model = AnalysedModel(motion);
  ASSERT_TRUE(model);
  double m[16];
  ASSERT_TRUE(model->GetSegmentMatrix(123, 1, m));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0);
  // Point 24 is the model origin: zero in the model frame, at rest.
  double p[3];
  ASSERT_TRUE(model->GetPointPosition(50, 24, p));
  for (double x : p) EXPECT_NEAR(x, 0.0, 1e-9);
  ASSERT_TRUE(model->GetPointVelocity(50, 24, p));
  for (double x : p) EXPECT_EQ(x, 0.0);
  // Point 9 is the mean of the knees.
  double k7[3];
  double k8[3];
  ASSERT_TRUE(model->GetPointVelocity(50, 7, k7));
  ASSERT_TRUE(model->GetPointVelocity(50, 8, k8));
  ASSERT_TRUE(model->GetPointVelocity(50, 9, p));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], 0.5 * (k7[i] + k8[i]), 1e-12);
  // The foot forces share the weight between the feet, in percent.
  double right = 0.0;
  double left = 0.0;
  ASSERT_TRUE(model->GetFootForce(200, 0, &right));
  ASSERT_TRUE(model->GetFootForce(200, 1, &left));
  EXPECT_NEAR(right + left, 100.0, 1e-6);
  // The golfer's second channels are 0 throughout.
  double extreme = -1.0;
  ASSERT_TRUE(model->GetFootForce2Extreme(1, &extreme));
  EXPECT_EQ(extreme, 0.0);
  std::vector<double> series(kFrames, -1.0);
  ASSERT_TRUE(model->GetFootForceSeries(0, series.data()));
  EXPECT_EQ(series[199], right);
  // A speed of v m/s is 2.236936292054 v miles per hour.
  double speed = 0.0;
  double mph = 0.0;
  ASSERT_TRUE(model->GetPointSpeed(150, 14, &speed));
  ASSERT_TRUE(model->GetPointSpeedMph(150, 14, &mph));
  EXPECT_NEAR(mph, speed * 2.236936292054, 1e-12);
}

namespace {

double Norm(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The velocity and acceleration of a body point of the rigid motion, in m/s
// and m/s^2, from its position p in the model frame at time t.
void RigidKinematics(const RIGID_MOTION& motion, const double* origin, double t, const double p[3],
                     double v[3], double a[3]) {
  double centre[3];
  motion.Centre(t, centre);
  const double r[3] = {p[0] + origin[0] - centre[0], 0.0, p[2] + origin[2] - centre[2]};
  const double w = motion.Omega(t);
  const double al = motion.Alpha(t);
  v[0] = (w * r[2] + motion.vx) * 0.001;
  v[1] = 0.0;
  v[2] = (-w * r[0] + motion.vz) * 0.001;
  a[0] = (al * r[2] - w * w * r[0]) * 0.001;
  a[1] = 0.0;
  a[2] = (-al * r[0] - w * w * r[2]) * 0.001;
}

// Throws the core's exception from the per-frame point operations at one
// frame, so that each whole-motion operation built on them catches it itself.
class THROWING_MODEL : public TEST_HUMAN_MODEL {
 public:
  explicit THROWING_MODEL(int frame) : m_frame(frame) {}
  bool GetPointPosition(int frame, int point, double out[3]) override {
    Throw(frame);
    return HUMAN_MODEL::GetPointPosition(frame, point, out);
  }
  bool GetPointVelocity(int frame, int point, double out[3]) override {
    Throw(frame);
    return HUMAN_MODEL::GetPointVelocity(frame, point, out);
  }
  bool GetPointAcceleration(int frame, int point, double out[3]) override {
    Throw(frame);
    return HUMAN_MODEL::GetPointAcceleration(frame, point, out);
  }
  bool GetPointSpeed(int frame, int point, double* out) override {
    Throw(frame);
    return HUMAN_MODEL::GetPointSpeed(frame, point, out);
  }
  bool GetPointAccelerationMagnitude(int frame, int point, double* out) override {
    Throw(frame);
    return HUMAN_MODEL::GetPointAccelerationMagnitude(frame, point, out);
  }

 private:
  void Throw(int frame) const {
    if (frame == m_frame) throw ERROR_EXCEPTION(9002, "Null vector", nullptr, nullptr);
  }
  int m_frame;
};

}  // namespace

// The whole-motion point operations over a body in rigid motion: the
// velocity series (low-passed at 3 Hz), the acceleration magnitudes, the mean
// speed and the numerical value 143 (the centre of the hips' mean speed); and
// which code each of them leaves when a frame throws.
TEST(HumanModelQueries, PointSeriesOfARigidMotion) {
  RIGID_MOTION motion;
  auto model = AnalysedModel(motion);
  ASSERT_TRUE(model);
  const double* origin = model->GetModelOrigin();
  for (int point : {13, 14}) {
    SCOPED_TRACE(point);
    std::vector<double> velocities(3 * kFrames), magnitudes(kFrames), speeds(kFrames);
    ASSERT_TRUE(model->GetPointVelocitySeries(point, velocities.data()));
    ASSERT_TRUE(model->GetPointAccelerationMagnitudeSeries(point, magnitudes.data()));
    ASSERT_TRUE(model->GetPointSpeedSeries(point, speeds.data()));
    double expectedMean = 0.0;
    for (int f = 1; f <= kFrames; ++f) {
      const double t = double(f - 1) / kRate;
      double p[3], v[3], a[3];
      ASSERT_TRUE(model->GetPointPosition(f, point, p));
      RigidKinematics(motion, origin, t, p, v, a);
      expectedMean += Norm(v) / kFrames;
      if (f < kFirstInterior || f > kLastInterior) continue;
      SCOPED_TRACE(f);
      // 0.5 Hz passes the 3 Hz low-pass unchanged.
      EXPECT_LT(Distance(&velocities[3 * size_t(f - 1)], v), 2e-3);
      EXPECT_NEAR(magnitudes[size_t(f - 1)], Norm(a), 2e-2);
    }
    double mean = -1.0;
    ASSERT_TRUE(model->GetPointMeanSpeed(point, &mean));
    EXPECT_NEAR(mean, expectedMean, 2e-3);
    double sum = 0.0;
    for (double speed : speeds) sum += speed;
    EXPECT_NEAR(mean, sum / kFrames, 1e-12);  // frames 1 .. N, over N
    if (point == 13) {
      double value = -1.0;
      ASSERT_TRUE(model->GetNumericalValue(143, &value));
      EXPECT_EQ(value, mean);
    }
  }
  EXPECT_EQ(model->GetErrorCount(), 0);

  // A turn of 4 Hz: the velocity series keeps what a third-order zero-phase
  // 3 Hz low-pass keeps of it, 1 / (1 + (4/3)^6) = 0.151, of the per-frame
  // velocities' swing about the steady drift.
  RIGID_MOTION fast;
  fast.amplitude = 0.02;
  fast.frequencyHz = 4.0;
  auto shaken = AnalysedModel(fast);
  ASSERT_TRUE(shaken);
  std::vector<double> series(3 * kFrames);
  ASSERT_TRUE(shaken->GetPointVelocitySeries(14, series.data()));
  double swingSeries = 0.0, swingFrames = 0.0;
  for (int f = kFirstInterior; f <= kLastInterior; ++f) {
    double v[3];
    ASSERT_TRUE(shaken->GetPointVelocity(f, 14, v));
    const double drift[3] = {fast.vx * 0.001, 0.0, fast.vz * 0.001};
    swingFrames += std::pow(Distance(v, drift), 2);
    swingSeries += std::pow(Distance(&series[3 * size_t(f - 1)], drift), 2);
  }
  EXPECT_NEAR(std::sqrt(swingSeries / swingFrames), 1.0 / (1.0 + std::pow(4.0 / 3.0, 6)), 0.03);

  // Codes: 1204 from the velocity series and the mean speed (and so from
  // value 143), 1201 from the other series and the speeds; each pushes one
  // code and answers false.
  auto capture = MakeRigidCapture(motion, 60, kRate);
  ASSERT_TRUE(capture);
  THROWING_MODEL throwing(30);
  ASSERT_TRUE(throwing.InitFromMotion(capture.get(), nullptr, 1));
  ASSERT_TRUE(throwing.Reconstruct());
  ASSERT_TRUE(throwing.Analyse());
  std::vector<double> out(3 * 60);
  double value = 0.0;
  // Each call is made before its check, which drains what it pushed.
  auto run = [&](const char* what, bool ok, int code) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(ok);
    EXPECT_EQ(DrainErrors(throwing), std::vector<int>{code});
  };
  run("velocity series", throwing.GetPointVelocitySeries(14, out.data()), HUMAN_MODEL::kQueryFailed);
  run("mean speed", throwing.GetPointMeanSpeed(13, &value), HUMAN_MODEL::kQueryFailed);
  run("value 143", throwing.GetNumericalValue(143, &value), HUMAN_MODEL::kQueryFailed);
  run("position series", throwing.GetPointPositionSeries(14, out.data()), HUMAN_MODEL::kInitFailed);
  run("acceleration series", throwing.GetPointAccelerationSeries(14, out.data()),
      HUMAN_MODEL::kInitFailed);
  run("speed series", throwing.GetPointSpeedSeries(14, out.data()), HUMAN_MODEL::kInitFailed);
  run("acceleration magnitude series", throwing.GetPointAccelerationMagnitudeSeries(14, out.data()),
      HUMAN_MODEL::kInitFailed);
  run("speed", throwing.HUMAN_MODEL::GetPointSpeed(30, 14, &value), HUMAN_MODEL::kInitFailed);
  run("acceleration magnitude", throwing.HUMAN_MODEL::GetPointAccelerationMagnitude(30, 14, &value),
      HUMAN_MODEL::kInitFailed);
  run("speed in mph", throwing.GetPointSpeedMph(30, 14, &value), HUMAN_MODEL::kInitFailed);
}

// The interface's own answers where a model has no club, no swing positions
// and no target line of its own: -1 (-1.0 for the length) from the club
// queries, the x axis as the target direction (whatever the capture's header
// holds); none of them writes an output or pushes a code.
TEST(HumanModelQueries, InterfaceDefaults) {
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, 60, kRate);
  ASSERT_TRUE(capture);
  capture->SetTargetDirection(0.6, 0.0, -0.8);
  TEST_HUMAN_MODEL empty;
  TEST_HUMAN_MODEL loaded;
  ASSERT_TRUE(loaded.InitFromMotion(capture.get(), nullptr, 1));
  for (TEST_HUMAN_MODEL* m : {&empty, &loaded}) {
    SCOPED_TRACE(m == &empty ? "empty" : "loaded");
    ANIMATED_MODEL& model = *m;
    char name[8] = "unset";
    int frame = 77;
    EXPECT_EQ(model.GetClubName(name, int(sizeof name)), -1);
    EXPECT_STREQ(name, "unset");
    EXPECT_EQ(model.SetClubName("Driver"), -1);
    EXPECT_EQ(model.GetClubLength(), -1.0);
    EXPECT_EQ(model.DetectSwingPositions(), -1);
    EXPECT_EQ(model.GetTopFrame(&frame), -1);
    EXPECT_EQ(model.GetImpactFrame(&frame), -1);
    EXPECT_EQ(frame, 77);
    double direction[3] = {-5.0, -5.0, -5.0};
    EXPECT_TRUE(model.GetTargetDirection(direction));
    EXPECT_EQ(direction[0], 1.0);
    EXPECT_EQ(direction[1], 0.0);
    EXPECT_EQ(direction[2], 0.0);
    EXPECT_EQ(model.GetErrorCount(), 0);
  }
}

namespace {

// Turns the model frame and moves the model in it.
void MoveModel(HUMAN_MODEL& model) {
  const double angles[3] = {0.1, 0.2, 0.3};
  const double shift[3] = {10.0, 20.0, 30.0};
  model.RotateModel(angles);
  model.TranslateModel(shift);
}

}  // namespace

TEST(HumanModelQueries, ResetModelTransformGivesTheIdentity) {
  RIGID_MOTION motion;
  auto model = AnalysedModel(motion);
  ASSERT_TRUE(model);
  MoveModel(*model);
  model->ResetModelTransform();
  double m[16];
  ASSERT_TRUE(model->GetSegmentMatrix(100, 23, m));
  double raw[16];
  ASSERT_TRUE(model->CallComputeSegmentMatrix(100, 23, raw));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], raw[i], 1e-9) << i;
}

// A whole frame's poses, asked at once, are the segments' poses asked one
// by one, bit for bit and in the moved model frame; a segment that fails
// ends both the same way, with the same codes, the poses before it written.
TEST(HumanModelQueries, FramePosesAreTheSegmentPoses) {
  RIGID_MOTION motion;
  auto model = AnalysedModel(motion);
  ASSERT_TRUE(model);
  MoveModel(*model);
  struct CASE {
    const char* what;
    std::vector<int> segments;
    bool ok;
  };
  const CASE kCases[] = {
      {"every kind", {2, 6, 7, 14, 16, 18, 20, 22, 23, 24, 26, 28}, true},
      {"with the identity segment", {23, 1, 6}, true},
      {"a segment without a rule", {23, 6, 30, 7}, false},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.what);
    for (int f : {1, 150, kFrames}) {
      SCOPED_TRACE(f);
      const size_t n = c.segments.size();
      std::vector<double> together(16 * n, -1.0);
      EXPECT_EQ(model->GetSegmentMatrices(f, c.segments.data(), int(n), together.data()), c.ok);
      const std::vector<int> togetherCodes = DrainErrors(*model);
      std::vector<double> single(16 * n, -1.0);
      bool ok = true;
      for (size_t i = 0; i < n && ok; ++i)
        ok = model->GetSegmentMatrix(f, c.segments[i], &single[16 * i]);
      EXPECT_EQ(ok, c.ok);
      EXPECT_EQ(togetherCodes, DrainErrors(*model));
      for (size_t i = 0; i < 16 * n; ++i)
        EXPECT_EQ(std::memcmp(&together[i], &single[i], sizeof(double)), 0) << i;
    }
  }
}

// A capture of 60 frames at 200 Hz whose impact lies 30 % of the way from
// captured frame 11 to frame 12 (te = 10.3 T), analysed at each resolution.
TEST(HumanModelTime, FramesAndTimesAroundTheInsertedImpactFrame) {
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, 60, kRate);
  ASSERT_TRUE(capture);
  const std::string path = TempPath("impact.cap");
  ASSERT_EQ(capture->SaveAs(path.c_str()), 0);
  const float impact = 10.3f / kRate;
  // Model block byte 12 (file offset 96 + 12): the impact time as a float.
  ASSERT_TRUE(PatchCaptureFile(path, 108, &impact, 4));
  const std::string plain = TempPath("plain.cap");
  ASSERT_EQ(capture->SaveAs(plain.c_str()), 0);

  struct CASE {
    int resolution;
    bool withImpact;
    int impactFrame;
    HUMAN_MODEL_SETTINGS::RESAMPLING resampling = HUMAN_MODEL_SETTINGS::kResampleAfterFit;
  };
  constexpr auto kBeforeFit = HUMAN_MODEL_SETTINGS::kResampleBeforeFit;
  const CASE kCases[] = {{1, false, -1}, {3, false, -1}, {1, true, 12}, {3, true, 32},
                         {3, false, -1, kBeforeFit}, {3, true, 32, kBeforeFit}};
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.resolution);
    SCOPED_TRACE(c.withImpact);
    SCOPED_TRACE(c.resampling);
    TEST_HUMAN_MODEL model;
    model.Sport().resampling = c.resampling;
    ASSERT_TRUE(model.InitFromFile(c.withImpact ? path.c_str() : plain.c_str(), nullptr,
                                   c.resolution));
    ASSERT_TRUE(model.Reconstruct());
    ASSERT_TRUE(model.Analyse());
    int frames = 0;
    model.GetNumFrames(&frames);
    EXPECT_EQ(frames, 59 * c.resolution + 1);
    double period = 0.0;
    model.GetFramePeriod(&period);
    EXPECT_NEAR(period, 1.0 / (kRate * c.resolution), 1e-15);
    const int k = model.GetEventFrameIndex();
    EXPECT_EQ(k, c.impactFrame);

    EXPECT_EQ(model.GetTimeOfFrame(1), 0.0);
    EXPECT_NEAR(model.GetTimeOfFrame(3), 2 * period, 1e-15);
    EXPECT_EQ(model.GetFrameOfTime(0.0), 1);
    EXPECT_EQ(model.GetFrameOfTime(0.49 * period), 1);
    EXPECT_EQ(model.GetFrameOfTime(0.5 * period), 2);
    // Each frame's time leads back to the frame.
    for (int f = 1; f <= frames; ++f) EXPECT_EQ(model.GetFrameOfTime(model.GetTimeOfFrame(f)), f) << f;
    if (!c.withImpact) continue;

    EXPECT_EQ(model.GetTimeOfFrame(k), double(impact));
    EXPECT_NEAR(model.GetTimeOfFrame(k - 1), (k - 2) * period, 1e-15);
    EXPECT_NEAR(model.GetTimeOfFrame(k + 1), (k - 1) * period, 1e-15);
    // The inserted frame blends the samples shown by its neighbours.
    const double x = double(impact) * kRate * c.resolution;
    const double w = x - std::trunc(x);
    double before[3];
    double at[3];
    double after[3];
    ASSERT_TRUE(model.GetPointPosition(k - 1, 20, before));
    ASSERT_TRUE(model.GetPointPosition(k, 20, at));
    ASSERT_TRUE(model.GetPointPosition(k + 1, 20, after));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], before[i] + w * (after[i] - before[i]), 1e-9);
    double mb[16];
    double ma[16];
    double mk[16];
    ASSERT_TRUE(model.GetSegmentMatrix(k - 1, 23, mb));
    ASSERT_TRUE(model.GetSegmentMatrix(k, 23, mk));
    ASSERT_TRUE(model.GetSegmentMatrix(k + 1, 23, ma));
    for (int i : {3, 7, 11}) EXPECT_NEAR(mk[i], mb[i] + w * (ma[i] - mb[i]), 1e-9);
    // The poses of the frames around it asked at once are those asked one by one.
    const int kSegments[] = {6, 22, 23, 28};
    for (int f : {k - 1, k, k + 1}) {
      double together[4 * 16];
      ASSERT_TRUE(model.GetSegmentMatrices(f, kSegments, 4, together));
      for (int i = 0; i < 4; ++i) {
        double single[16];
        ASSERT_TRUE(model.GetSegmentMatrix(f, kSegments[i], single));
        EXPECT_EQ(std::memcmp(single, together + 16 * i, sizeof single), 0)
            << f << " " << kSegments[i];
      }
    }
    // The impact time itself lies between the samples at k - 1 and k + 1.
    double tip[3];
    double mid[3];
    ASSERT_TRUE(model.GetPointPosition(k, 20, tip));
    ASSERT_TRUE(model.GetPointPosition(model.GetFrameOfTime(double(impact)), 20, mid));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tip[i], mid[i]);
  }
}

TEST(HumanModelLifeCycle, TrcImportThatCannotSupplyTheMarkersRecordsNothing) {
  const std::string path = TempPath("walk.trc");
  {
    std::ofstream out(path);
    out << "PathFileType\t4\t(X/Y/Z)\twalk.trc\n"
           "DataRate\tNumFrames\tNumMarkers\tUnits\n"
           "60\t2\t1\tmm\n"
           "Frame#\tTime\tR.Elbow\t\t\n"
           "\t\tX1\tY1\tZ1\n\n"
           "1\t0\t1\t2\t3\n"
           "2\t0.0166\t4\t5\t6\n";
  }
  for (const std::string& p : {path, TempPath("absent.trc")}) {
    SCOPED_TRACE(p);
    TEST_HUMAN_MODEL model;
    EXPECT_FALSE(model.ImportTrc(p.c_str(), nullptr, 11, 1));
    EXPECT_EQ(model.GetState(), 0);
    EXPECT_EQ(model.GetErrorCount(), 0);
  }
}

TEST(HumanModelQueries, ResamplingAndMarkersInTheModelFrame) {
  RIGID_MOTION motion;
  auto model = AnalysedModel(motion);
  ASSERT_TRUE(model);
  double period = 0.0;
  model->GetFramePeriod(&period);
  double samples[100];
  ASSERT_TRUE(model->ResamplePointX(14, 0.0, (kFrames - 1) * period, samples));
  double last[3];
  ASSERT_TRUE(model->GetPointPosition(kFrames, 14, last));
  EXPECT_NEAR(samples[99], last[0], 1e-6);
  EXPECT_FALSE(model->ResamplePointSpeed(14, 0.0, 1.0, nullptr));

  // Catalogue order, in the model frame: the markers less the model origin.
  const int points = NumberOfPointsOfModel(11);
  std::vector<double> all(size_t(points) * kFrames * 3, 0.0);
  ASSERT_TRUE(model->GetMarkersInModelFrame(all.data()));
  const double* origin = model->GetModelOrigin();
  double marker[3];
  ASSERT_TRUE(model->GetMarkerPoint("LTopFootP", 150, marker));
  const int c = GetIndexOfPoint(11, "left_foot");
  for (int a = 0; a < 3; ++a)
    EXPECT_NEAR(all[(size_t(c) * kFrames + 150) * 3 + size_t(a)], marker[a] - origin[a], 1e-9);
}

// A TRC text at 60 Hz of every marker the golfer import reads, moving slowly,
// under header value lines as real files write them: the import gives the
// same golfer markers (in mm) and takes the 30 frames the file holds.
TEST(HumanModelLifeCycle, TrcImportTurnsTheFileIntoGolferMarkers) {
  struct TRC_MARKER {
    const char* name;
    double x, y, z;
  };
  const TRC_MARKER kMarkers[] = {
      {"R.Elbow", -170, 1120, 180}, {"L.Elbow", 170, 1130, 170},  {"Rear.Neck", 0, 1430, -40},
      {"V.Sacral", 0, 1000, -120},  {"R.Knee", -150, 510, 90},    {"R.Ankle", -160, 90, -10},
      {"R.Toe", -165, 40, 130},     {"L.Knee", 155, 505, 85},     {"L.Ankle", 165, 92, -5},
      {"L.Toe", 170, 42, 135},      {"Top.Head", 5, 1700, 40},    {"L.Head", 70, 1620, 30},
      {"R.Head", -70, 1620, 30},    {"ClubHandle", 10, 900, 330}, {"ClubMid", 20, 650, 430},
      {"ClubEnd", 40, 90, 620},     {"L.ASIS", 130, 950, 90},     {"R.ASIS", -130, 950, 90},
      {"MidSpine", 0, 1200, -110},  {"Sternum", 0, 1300, 110},    {"R.Shoulder", -190, 1400, 40},
      {"L.Shoulder", 190, 1400, 40},
  };
  const int frames = 30;
  std::string names = "Frame#\tTime";
  std::string labels = "\t";
  int column = 1;
  for (const TRC_MARKER& m : kMarkers) {
    names += std::string("\t") + m.name + "\t\t";
    const std::string n = std::to_string(column++);
    labels += "\tX" + n + "\tY" + n + "\tZ" + n;
  }
  const std::string markers = std::to_string(std::size(kMarkers));
  auto trcText = [&](const std::string& headerValues, double perMm) {
    std::string text = "PathFileType\t4\t(X/Y/Z)\tgolf.trc\nDataRate\tNumFrames\tNumMarkers\tUnits\n" +
                       headerValues + "\n" + names + "\n" + labels + "\n\n";
    for (int f = 0; f < frames; ++f) {
      text += std::to_string(f + 1) + "\t" + std::to_string(f / 60.0);
      for (const TRC_MARKER& m : kMarkers) {
        char cell[96];
        std::snprintf(cell, sizeof cell, "\t%.9f\t%.9f\t%.9f", (m.x + 2.0 * f) * perMm, m.y * perMm,
                      (m.z - 1.0 * f) * perMm);
        text += cell;
      }
      text += "\n";
    }
    return text;
  };
  const std::string path = TempPath("golf.trc");
  auto writeFile = [&](const std::string& text) {
    std::ofstream out(path);
    out << text;
  };
  writeFile(trcText("60\t30\t" + markers + "\tmm", 1.0));
  TRC_READER reader;
  ASSERT_TRUE(reader.Read(path)) << reader.GetError();
  const MAT33 r = reader.GetGolferFrame(11);

  struct Case {
    std::string headerValues;
    double perMm;
  };
  const Case cases[] = {
      {"60\t30\t" + markers + "\tmm", 1.0},
      {"60.0\t\t30\t\t" + markers + "\t\tm", 0.001},  // runs of tabs, metres
      {"60\t30.0\t" + markers + "\tmm", 1.0},           // the frame count written as a real
      {"60\t300\t" + markers + "\tmm", 1.0},            // more frames announced than present
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headerValues);
    writeFile(trcText(c.headerValues, c.perMm));
    TEST_HUMAN_MODEL model;
    ASSERT_TRUE(model.ImportTrc(path.c_str(), nullptr, 11, 1));
    EXPECT_EQ(model.GetState(), 1);
    int n = 0;
    model.GetNumFrames(&n);
    EXPECT_EQ(n, frames);
    double period = 0.0;
    model.GetFramePeriod(&period);
    EXPECT_DOUBLE_EQ(period, 1.0 / 60);
    // Each model point's marker is the reader's golfer point turned into the
    // golfer frame.
    for (const GOLFER_POINT_MARKER& p : kGolferPointMarkers) {
      SCOPED_TRACE(p.point);
      for (int f : {0, 17, frames - 1}) {
        double raw[3];
        ASSERT_TRUE(reader.GetMarkerAtFrame(p.marker, f, raw, 3));
        VECTOR3 expected{raw[0], raw[1], raw[2]};
        r.Transform(expected);
        double got[3];
        ASSERT_TRUE(model.GetMarkerPoint(p.point, f, got));
        EXPECT_NEAR(got[0], expected.x, 1e-5);
        EXPECT_NEAR(got[1], expected.y, 1e-5);
        EXPECT_NEAR(got[2], expected.z, 1e-5);
      }
    }
    EXPECT_EQ(model.GetErrorCount(), 0);
  }
}
