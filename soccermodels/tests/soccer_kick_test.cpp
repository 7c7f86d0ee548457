// End to end: the generated kicks opened with the soccer body models the factories make,
// reconstructed and analysed, against the values they were scripted with (the .truth.txt
// files beside them); and the refusals of bad captures and definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bodymodel/capture_file.h"
#include "catalogue/markalog.h"
#include "soccermodels/soccer_models.h"
#include "soccermodels/soccer_multibody.h"
#include "soccermodels/tests/soccer_test_support.h"
#include "tools/tests/synthetic_truth.h"

namespace {

struct TRUTH : SYNTHETIC_TRUTH {
  // variable id, frame -> value
  std::map<std::pair<int, int>, double> variables;
  std::vector<std::tuple<std::string, int, int>> gaps;  // marker, first, last (from 1)
};

TRUTH ReadTruth(const std::string& path) {
  TRUTH truth;
  ReadSyntheticTruth(path, truth, [&](const std::string& key, std::istringstream& fields) {
    if (key == "variable") {
      int frame = 0, id = 0;
      double v = 0.0;
      fields >> frame >> id >> v;
      truth.variables[{id, frame}] = v;
    } else if (key == "missing") {
      std::string marker;
      int first = 0, last = 0;
      fields >> marker >> first >> last;
      truth.gaps.emplace_back(marker, first, last);
    } else {
      return false;
    }
    return true;
  });
  return truth;
}

std::string DataPath(const std::string& name) {
  return std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/" + name;
}

std::unique_ptr<ANIMATED_MODEL> ModelFor(int markerSet) {
  return std::unique_ptr<ANIMATED_MODEL>(markerSet == 33 || markerSet == 35
                                             ? CreateSoccerFoot90Model()
                                             : CreateSoccerModel());
}

std::vector<int> Codes(ANIMATED_MODEL& model) { return soccer_test::ErrorCodes(model); }

// Opens, reconstructs, analyses and finds the key frame.
std::unique_ptr<ANIMATED_MODEL> Load(const std::string& name, int resolution = 1,
                                     const char* definition = nullptr) {
  const TRUTH truth = ReadTruth(DataPath(name + ".truth.txt"));
  std::unique_ptr<ANIMATED_MODEL> model = ModelFor(int(truth.Number("model")));
  EXPECT_TRUE(model->InitFromFile(DataPath(name + ".ksx").c_str(), definition, resolution))
      << name;
  EXPECT_TRUE(model->Reconstruct()) << name;
  EXPECT_TRUE(model->Analyse()) << name;
  EXPECT_TRUE(model->DetectKeyFrames()) << name;
  EXPECT_EQ(Codes(*model), std::vector<int>{}) << name;
  return model;
}

const char* const kKicks[] = {"kick_model32_right", "kick_model33_right", "kick_model34_left",
                              "kick_model35_left"};

}  // namespace

TEST(SoccerKick, EveryGeneratedKickGivesItsScriptedValues) {
  std::map<std::string, std::map<std::pair<int, int>, double>> answers;
  for (const char* name : kKicks) {
    SCOPED_TRACE(name);
    const TRUTH truth = ReadTruth(DataPath(std::string(name) + ".truth.txt"));
    std::unique_ptr<ANIMATED_MODEL> model = Load(name);
    auto& soccer = dynamic_cast<SOCCER_MODEL&>(*model);
    EXPECT_EQ(model->GetLaterality(), int(truth.Number("laterality")));
    EXPECT_EQ(soccer.GetReferenceFrame(), int(truth.Number("reference_frame")));
    int frames = 0;
    model->GetNumFrames(&frames);
    EXPECT_EQ(frames, int(truth.Number("frames")));

    // Ground origin 80 mm under the mean of the top-of-foot markers.
    std::istringstream origin(truth.values.at("ground_origin"));
    double o[3];
    origin >> o[0] >> o[1] >> o[2];
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(soccer.GetModelOrigin()[a], o[a], 0.01) << a;

    // The key frame: the model's speed comes from its filtered body
    // coordinates, the truth's from the filtered scripted foot path; their
    // peaks lie within two frames (10 ms).
    int key = 0;
    EXPECT_EQ(model->GetKeyFrame(&key), 1);
    EXPECT_NEAR(key, int(truth.Number("key_frame")), 2);

    for (const auto& [idFrame, expected] : truth.variables) {
      const auto [id, frame] = idFrame;
      double value = 0.0;
      ASSERT_TRUE(model->GetVariableValue(frame, id, &value)) << id << " at " << frame;
      // The truth measures the lines the model measures (the knees from the
      // foot bodies' ankle points, the feet along their heel to top-of-foot
      // lines) on the joint centres filtered as positions; the model filters
      // its bodies' coordinates, which moves the knee flexions and the
      // kicking foot's direction by up to about 0.8 degrees in this fast
      // kick. Marker set 33 bridges its kicking knee's lost samples over the
      // forward swing, which turns its foot by about 1.1 degrees more there.
      // The heel distance comes from markers stored as floats (about 1e-4 mm
      // at a metre); the standing foot's direction follows its scripted one
      // closely.
      const bool kickingFoot = id == 81 || id == 82 || id == (truth.Number("laterality") == 1 ? 84 : 83);
      const double feet = truth.gaps.empty() ? 1.0 : 2.0;
      const double tolerance = id == 41 ? 1e-3 : id == 11 || id == 12 ? 1.0 : kickingFoot ? feet : 1e-3;
      EXPECT_NEAR(value, expected, tolerance) << id << " at " << frame;
      answers[name][idFrame] = value;
    }
    // 81 and 82 agree and stay within a quarter turn; the foot angles are 0
    // at the reference frame.
    const int reference = soccer.GetReferenceFrame() + 1;
    for (int f = 1; f <= frames; f += 7) {
      double a = 0.0, b = 0.0;
      ASSERT_TRUE(model->GetVariableValue(f, 81, &a));
      ASSERT_TRUE(model->GetVariableValue(f, 82, &b));
      EXPECT_EQ(a, b);
      EXPECT_LE(a, 90.0);
    }
    for (const int id : {77, 78}) {
      double value = 1.0;
      ASSERT_TRUE(model->GetVariableValue(reference, id, &value));
      EXPECT_NEAR(value, 0.0, 1e-9) << id;
    }
    // Variable 41 (mm) is never moved by whole turns in a series: the
    // series holds the scripted heel distances.
    std::vector<double> series(static_cast<size_t>(frames));
    ASSERT_TRUE(model->GetVariableSeries(41, series.data()));
    for (const auto& [idFrame, expected] : truth.variables) {
      if (idFrame.first != 41) continue;
      EXPECT_NEAR(series[size_t(idFrame.second - 1)], expected, 1e-3) << idFrame.second;
    }

    // At contact the feet point their own ways, so that the kicking foot's
    // direction (83 right, 84 left) cannot pass for the standing one's; the
    // kicking foot's top moves at the scripted path's speed filtered as the
    // model filters (m/s against the truth's mm/s).
    const bool left = truth.Number("laterality") == 1;
    const int truthKey = int(truth.Number("key_frame"));
    const double kicking = truth.variables.at({left ? 84 : 83, truthKey}),
                 standing = truth.variables.at({left ? 83 : 84, truthKey});
    EXPECT_GT(std::fabs(kicking - standing), 5.0);
    EXPECT_GT(standing, 5.0);
    double speed = 0.0;
    ASSERT_TRUE(model->GetPointSpeed(key, left ? 2 : 1, &speed));
    // Within 2 % (the model's filtered bodies, and the bridged knee of 33).
    EXPECT_NEAR(speed, truth.Number("key_speed_filtered_mm_s") / 1000.0, 0.02 * speed);
  }
  // The 90-degree foot markers give the answers of the plain ones.
  for (const auto& [idFrame, value] : answers["kick_model32_right"]) {
    const auto it = answers["kick_model33_right"].find(idFrame);
    ASSERT_NE(it, answers["kick_model33_right"].end());
    // (Its knee samples bridged over the forward swing move the kicking
    // foot's direction there by up to about 1.1 degrees.)
    const bool bridged = idFrame.first >= 81 && std::abs(idFrame.second - 181) <= 3;
    EXPECT_NEAR(it->second, value, bridged ? 1.5 : 0.05) << idFrame.first << " at " << idFrame.second;
  }
}

TEST(SoccerKick, ResolutionTwoKeepsTheKeyTime) {
  std::unique_ptr<ANIMATED_MODEL> once = Load("kick_model32_right", 1);
  std::unique_ptr<ANIMATED_MODEL> twice = Load("kick_model32_right", 2);
  int frames1 = 0, frames2 = 0, key1 = 0, key2 = 0;
  once->GetNumFrames(&frames1);
  twice->GetNumFrames(&frames2);
  EXPECT_EQ(frames2, 2 * (frames1 - 1) + 1);
  once->GetKeyFrame(&key1);
  twice->GetKeyFrame(&key2);
  double period1 = 0.0, period2 = 0.0;
  once->GetFramePeriod(&period1);
  twice->GetFramePeriod(&period2);
  EXPECT_NEAR(period2, period1 / 2, 1e-12);
  EXPECT_NEAR((key2 - 1) * period2, (key1 - 1) * period1, period1);
  // The reference angles are taken at the same instant: 0 there.
  const int reference = dynamic_cast<SOCCER_MODEL&>(*twice).GetReferenceFrame() + 1;
  double value = 1.0;
  ASSERT_TRUE(twice->GetVariableValue(reference, 77, &value));
  EXPECT_NEAR(value, 0.0, 1e-9);
}

// A resolution above 1 resamples the markers before the fit: the fit, the
// reference frame it measures at and the marker queries are on the finer
// samples. The heels of this kick are lowest at its last frame.
TEST(SoccerKick, ResolutionTwoFitsTheResampledMarkers) {
  std::unique_ptr<ANIMATED_MODEL> once = Load("kick_model34_left", 1);
  std::unique_ptr<ANIMATED_MODEL> twice = Load("kick_model34_left", 2);
  auto& soccer1 = dynamic_cast<SOCCER_MODEL&>(*once);
  auto& soccer2 = dynamic_cast<SOCCER_MODEL&>(*twice);
  int frames1 = 0, frames2 = 0;
  once->GetNumFrames(&frames1);
  twice->GetNumFrames(&frames2);
  ASSERT_EQ(frames2, 2 * frames1 - 1);
  EXPECT_EQ(soccer1.GetReferenceFrame(), frames1 - 1);
  EXPECT_EQ(soccer2.GetReferenceFrame(), frames2 - 1);
  for (int a = 0; a < 3; ++a)
    EXPECT_NEAR(soccer2.GetModelOrigin()[a], soccer1.GetModelOrigin()[a], 1e-9) << a;
  for (const int id : {77, 78}) {
    double value = 1.0;
    ASSERT_TRUE(twice->GetVariableValue(frames2, id, &value));
    EXPECT_NEAR(value, 0.0, 1e-9) << id;
  }
  // The marker trajectories have the finer samples: the last is the last
  // captured frame.
  double first[3], last[3];
  ASSERT_TRUE(soccer1.GetMarkerPoint("LHeelP", frames1 - 1, first));
  ASSERT_TRUE(soccer2.GetMarkerPoint("LHeelP", frames2 - 1, last));
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(last[a], first[a], 1e-9) << a;
}

TEST(SoccerKick, MissingKneeSamplesOfAFoot90KickStayNearTheFigure) {
  std::unique_ptr<ANIMATED_MODEL> model = Load("kick_model33_right");
  int frames = 0;
  model->GetNumFrames(&frames);
  for (int point = 1; point <= 21; ++point) {
    if (point == 9) continue;
    std::vector<double> positions(3 * size_t(frames));
    ASSERT_TRUE(model->GetPointPositionSeries(point, positions.data())) << point;
    for (double v : positions) ASSERT_LT(std::fabs(v), 3000.0) << point;
  }
}

TEST(SoccerKick, WrongMarkerSetsAndMissingMarkersAreRefused) {
  struct Case {
    const char* what;
    const char* file;  // under tools/tests/data
    bool foot90;
    int code;
  };
  const Case cases[] = {
      {"version 2 foot-90 kick in the plain soccer model", "kick_model33_version2.ksx", false, 1040},
      {"plain kick in the foot-90 model: no foot-90 markers", "kick_model32_right.ksx", true, 1040},
      {"golf swing: no soccer markers", "swing_model11_right.ovx", false, 1040},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ANIMATED_MODEL> model(c.foot90 ? CreateSoccerFoot90Model() : CreateSoccerModel());
    EXPECT_FALSE(model->InitFromFile(DataPath(c.file).c_str(), nullptr, 1)) << c.what;
    EXPECT_EQ(Codes(*model), std::vector<int>{c.code}) << c.what;
    EXPECT_FALSE(model->Reconstruct()) << c.what;
  }
  // The version 2 capture loads in the foot-90 model it belongs to.
  std::unique_ptr<ANIMATED_MODEL> model(CreateSoccerFoot90Model());
  EXPECT_TRUE(model->InitFromFile(DataPath("kick_model33_version2.ksx").c_str(), nullptr, 1));
  EXPECT_TRUE(model->Reconstruct());
}

TEST(SoccerKick, DefinitionsLackingANameAreRefusedBeforeReconstructing) {
  const std::string text = GetSoccerModelDefinition();
  const auto edited = [&](const std::string& from, const std::string& to, bool all) {
    std::string t = text;
    for (size_t at = t.find(from); at != std::string::npos; at = all ? t.find(from, at + to.size()) : std::string::npos)
      t.replace(at, from.size(), to);
    return t;
  };
  struct Case {
    const char* what;
    std::string definition;
  };
  const Case cases[] = {
      {"NeckP renamed", edited("NeckP", "NeckJointP", true)},
      {"a body of the segment table renamed", edited("LThighIntB", "LThighInnerB", true)},
      {"hip-centre distance parameter renamed",
       edited("\nRHipCentrePDist_PerpHipLinePAR ", "\nRHipCentreDistPAR ", false)},
      {"two basic points swapped",
       edited("\nRShoulderP  ", "\nTmpP  ", false)},
  };
  for (const Case& c : cases) {
    std::string definition = c.definition;
    if (std::string(c.what) == "two basic points swapped") {
      // RShoulderP and LShoulderP exchange their lines.
      const size_t l = definition.find("\nLShoulderP  ");
      definition.replace(l, 12, "\nRShoulderP  ");
      const size_t t = definition.find("\nTmpP  ");
      definition.replace(t, 7, "\nLShoulderP  ");
    }
    const std::string path = ::testing::TempDir() + "soccer_edited.gad";
    {
      std::ofstream out(path, std::ios::binary);
      out << definition;
    }
    std::unique_ptr<ANIMATED_MODEL> model(CreateSoccerModel());
    EXPECT_FALSE(model->InitFromFile(DataPath("kick_model32_right.ksx").c_str(), path.c_str(), 1))
        << c.what;
    EXPECT_EQ(Codes(*model), std::vector<int>{1000}) << c.what;
    EXPECT_FALSE(model->Reconstruct()) << c.what;
  }
}

TEST(SoccerKick, FramesOutsideTheCaptureAreRefused) {
  std::unique_ptr<ANIMATED_MODEL> model = Load("kick_model32_right");
  int frames = 0;
  model->GetNumFrames(&frames);
  double p[3] = {7, 7, 7}, m[16], v = 0.0;
  for (const int frame : {0, frames + 1}) {
    EXPECT_FALSE(model->GetPointPosition(frame, 27, p));
    EXPECT_FALSE(model->GetPointPosition(frame, 1, p));
    EXPECT_FALSE(model->GetSegmentMatrix(frame, 28, m));
    EXPECT_FALSE(model->GetSegmentMatrix(frame, 16, m));
    EXPECT_FALSE(model->GetVariableValue(frame, 77, &v));
    EXPECT_FALSE(model->GetVariableValue(frame, 19, &v));
    const std::vector<int> codes = Codes(*model);
    ASSERT_FALSE(codes.empty());
    for (int code : codes) EXPECT_EQ(code, 1061) << frame;
  }
  EXPECT_EQ(p[0], 7.0);
  // Heel points of the heel models: the stored multibody heel.
  ASSERT_TRUE(model->GetPointPosition(1, 27, p));
  ASSERT_TRUE(model->GetPointPosition(1, 3, m));
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(p[a], m[a], 1e-9);
}

// The foot-90 estimation of a capture whose markers are lost: frames without
// a foot marker, and those before the knee is first seen, stay missing and
// are bridged like any gap; a side never seen whole is refused.
TEST(SoccerKick, Foot90FramesWithoutMarkersAreBridged) {
  const std::string source = DataPath("kick_model33_right.ksx");
  const std::string path = ::testing::TempDir() + "kick_foot90_gaps.ksx";
  struct Lost {
    const char* marker;
    int first, last;
  };
  const auto writeWithout = [&](std::initializer_list<Lost> lost) {
    int result = 0;
    CAPTURE_FILE capture(source.c_str(), &result);
    ASSERT_EQ(result, 0);
    for (const Lost& l : lost) {
      const int index = GetIndexOfPoint(33, l.marker);
      ASSERT_GE(index, 0) << l.marker;
      const std::vector<double> missing(size_t(l.last - l.first + 1), 1e10);
      ASSERT_TRUE(capture.SetXRow(index, missing.data(), l.first, l.last));
      ASSERT_TRUE(capture.SetYRow(index, missing.data(), l.first, l.last));
      ASSERT_TRUE(capture.SetZRow(index, missing.data(), l.first, l.last));
    }
    ASSERT_EQ(capture.SaveAs(path.c_str()), 0);
  };

  std::unique_ptr<ANIMATED_MODEL> whole(CreateSoccerFoot90Model());
  ASSERT_TRUE(whole->InitFromFile(source.c_str(), nullptr, 1));
  writeWithout({{"right_knee", 0, 9}, {"right_foot_90", 30, 34}});
  std::unique_ptr<ANIMATED_MODEL> gaps(CreateSoccerFoot90Model());
  ASSERT_TRUE(gaps->InitFromFile(path.c_str(), nullptr, 1));
  auto& a = dynamic_cast<HUMAN_MODEL&>(*whole);
  auto& b = dynamic_cast<HUMAN_MODEL&>(*gaps);
  // The foot stands still before the kick: the bridged frames lie on it.
  for (int f : {0, 5, 9, 10, 30, 32, 34}) {
    double p[3], q[3];
    ASSERT_TRUE(a.GetMarkerPoint("RTopFootP", f, p));
    ASSERT_TRUE(b.GetMarkerPoint("RTopFootP", f, q));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(q[k], p[k], 1e-3) << f << " " << k;
  }

  writeWithout({{"left_calf", 0, 299}});
  std::unique_ptr<ANIMATED_MODEL> refused(CreateSoccerFoot90Model());
  EXPECT_FALSE(refused->InitFromFile(path.c_str(), nullptr, 1));
  EXPECT_EQ(Codes(*refused), std::vector<int>{1040});
}
