// Tests of the soccer player's inertial data against a numpy evaluation of the segment table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/body_segment.h"
#include "core/error_exception.h"
#include "core/model_parameter.h"
#include "core/tests/golden_file.h"
#include "soccermodels/soccer_multibody.h"

namespace {

// Checks the body segment masses, centres of gravity and inertias that SetupBodies computes from
// the segment lengths. Each test reads a model, overwrites its length parameters through
// SetParameters and runs SetupBodies, in that order, since the bodies are computed from the
// parameter values of that moment. One test compares the results with rows of a golden file, the
// other feeds lengths that no real skeleton could have and then takes a parameter away.
const char* const kParameterOrder[] = {"HipWidthPAR",        "RSemiHipWidthPAR",
                                       "LSemiHipWidthPAR",   "TorsoHeightPAR",
                                       "MeanThighLengthPAR", "MeanCalfLengthPAR",
                                       "MeanFootLengthPAR",  "ShoulderWidthPAR",
                                       "MeanArmLengthPAR",   "MeanForearmLengthPAR",
                                       "NeckLengthPAR"};

// Element 0, the mass, is skipped and never written to the model, so values needs one element more
// than kParameterOrder: 12 for the 11 names.
void SetParameters(SOCCER_MULTIBODY& model, const std::vector<double>& values) {
  // values: M then the parameters in kParameterOrder.
  for (size_t i = 0; i < std::size(kParameterOrder); ++i)
    model.RequireParameter(kParameterOrder[i]).m_value = values[i + 1];
}

}  // namespace

TEST(SoccerSegments, MassesCentresAndInertiasMatchTheReference) {
  const GoldenValues golden = ReadGoldenFile("soccer_segments.txt", "soccermodels/tests/data");
  for (const char* set : {"player", "foot80"}) {
    SCOPED_TRACE(set);
    SOCCER_MULTIBODY model("Soccer");
    ASSERT_EQ(model.Read(nullptr, 32), 0);
    const auto parameters = golden.find(std::string("set_") + set);
    ASSERT_NE(parameters, golden.end());
    // SetParameters leaves the mass out, so the reference is only comparable when it was computed
    // for the model's own total mass.
    ASSERT_EQ(parameters->second[0][0], model.GetTotalMass());
    SetParameters(model, parameters->second[0]);
    EXPECT_EQ(model.SetupBodies(nullptr, 0), 0);

    const std::string prefix = std::string(set) + "_";
    int bodies = 0;
    double mass = 0.0;
    for (const auto& [key, rows] : golden) {
      // The parameter rows are keyed "set_player" and the body rows "player_HipB", so the prefix
      // "player_" passes over the parameters and the other set.
      if (key.rfind(prefix, 0) != 0) continue;
      const std::string name = key.substr(prefix.size());
      const BODY_SEGMENT* body = model.GetBody(name.c_str());
      ASSERT_NE(body, nullptr) << name;
      const std::vector<double>& v = rows[0];
      ++bodies;
      mass += body->m_mass;
      EXPECT_TRUE(NearScaled(v[0], body->m_mass, 1e-12)) << name;
      const VECTOR3 cog = body->m_cog.m_local;
      EXPECT_TRUE(NearScaled(v[1], cog.x, 1e-12)) << name;
      EXPECT_TRUE(NearScaled(v[2], cog.y, 1e-12)) << name;
      EXPECT_TRUE(NearScaled(v[3], cog.z, 1e-12)) << name;
      EXPECT_TRUE(NearScaled(v[4], body->m_inertia.Get(0, 0), 1e-12)) << name;
      EXPECT_TRUE(NearScaled(v[5], body->m_inertia.Get(1, 1), 1e-12)) << name;
      EXPECT_TRUE(NearScaled(v[6], body->m_inertia.Get(2, 2), 1e-12)) << name;
      // The reference and the model hold this off-diagonal term with opposite signs.
      EXPECT_TRUE(NearScaled(-v[7], body->m_inertia.Get(1, 2), 1e-12)) << name;
      EXPECT_EQ(body->m_inertia.Get(0, 1), 0.0) << name;
    }
    // Without the count, a golden file with no matching rows would pass the loop unnoticed.
    EXPECT_EQ(bodies, 30);
    EXPECT_NEAR(mass, 0.964 * 80.0, 1e-9);
    // Written out by hand, independent of the golden file: 0.281 * 80 = 22.48 and 0.0144 * 80 =
    // 1.152. Both sets expect them, whatever their lengths.
    EXPECT_NEAR(model.GetBody("HipB")->m_mass, 22.48, 1e-12);
    EXPECT_NEAR(model.GetBody("RFootB")->m_mass, 1.152, 1e-12);
    // The bodies not in the table keep the reader's mass.
    for (const char* name : {"RVerticalB", "RHandB", "LHandB"})
      EXPECT_EQ(model.GetBody(name)->m_mass, 0.0) << name;
  }
}

TEST(SoccerSegments, InconsistentLengthsGiveNoNaN) {
  // A semi hip width shorter than half the hip width, a foot shorter than
  // 40 mm and one of no length: the radicands are held at 0.
  for (double foot : {30.0, 0.0}) {
    SOCCER_MULTIBODY model("Soccer");
    ASSERT_EQ(model.Read(nullptr, 32), 0);
    // The semi hip widths are 100 against half a hip width of 220 / 2 = 110.
    SetParameters(model, {80, 220, 100, 100, 450, 430, 420, foot, 380, 290, 260, 120});
    model.SetupBodies(nullptr, 0);
    for (int i = 0; i < model.GetBodyCount(); ++i) {
      const BODY_SEGMENT& body = *model.GetBodyAt(i);
      const VECTOR3 cog = body.m_cog.m_local;
      EXPECT_TRUE(std::isfinite(body.m_mass) && std::isfinite(cog.x) && std::isfinite(cog.y) &&
                  std::isfinite(cog.z))
          << body.m_name.GetText() << " foot " << foot;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          EXPECT_TRUE(std::isfinite(body.m_inertia.Get(r, c))) << body.m_name.GetText();
    }
    // h = 0: the pelvis centre of gravity at the body origin.
    EXPECT_EQ(model.GetBody("HipB")->m_cog.m_local.y, 0.0);
  }

  // A missing parameter raises 2 before any body changes.
  SOCCER_MULTIBODY model("Soccer");
  ASSERT_EQ(model.Read(nullptr, 32), 0);
  // The lookup goes by name, so renaming the parameter makes it missing while the list keeps its
  // length.
  model.GetParameterAt(model.FindParameter("NeckLengthPAR"))->m_name.Set("Other", 0);
  try {
    model.SetupBodies(nullptr, 0);
    // Reached only when nothing was thrown.
    ADD_FAILURE();
  } catch (const ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.code, 2);
  }
  EXPECT_EQ(model.GetBody("HipB")->m_mass, 0.0);
}
