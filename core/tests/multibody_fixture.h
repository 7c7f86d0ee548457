// Fixtures shared by the multibody model tests: a concrete model class and a small arm definition.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "core/body_segment.h"
#include "core/multibody_model.h"
#include "core/vector3.h"

namespace multibody_test {

// A model whose Load gives its own text when no path is given, as the golfer
// classes give their built-in definition.
class TestModel : public MULTIBODY_MODEL {
 public:
  explicit TestModel(std::string text = "") : m_text(std::move(text)) {}

  std::unique_ptr<std::istream> Load(const char* path, int modelId) override {
    if (!path) return std::make_unique<std::istringstream>(m_text);
    return MULTIBODY_MODEL::Load(path, modelId);
  }
  void CalibrateModel() override {}
  void SetBasicPointsFromMarkers(int, int, const VECTOR3*, const MODEL_PARAMETER*,
                                 unsigned char) override {}
  void PrepareTrajectories(int, int, const TRAJECTORY3D* const*, unsigned char,
                           unsigned char) override {}

  int ReadText(const std::string& text) {
    m_text = text;
    return Read(nullptr, 0);
  }

 private:
  std::string m_text;
};

// A trunk with an arm: every section, every joint type, four frame kinds
// and all five parameter methods. extraDerived entries (each a header line
// and its operand lines) are appended to the derived section, whose counts
// grow by extraCount points.
inline std::string ArmModelText(const std::string& extraDerived = "", int extraCount = 0) {
  return "//\n"
         "// Total Mass\n"
         "80.\n"
         "//\n"
         "// Coordinates (DOFs)\n"
         "16\n"
         "TrunkTx 8.0\n"
         "TrunkTy 8.0\n"
         "TrunkTz 8.0\n"
         "TrunkE0 10.0\n"
         "TrunkE1 10.0\n"
         "TrunkE2 10.0\n"
         "TrunkE3 10.0\n"
         "ShoulderR0J 7.0\n"
         "ShoulderR1J 7.0\n"
         "ShoulderR2J 7.0\n"
         "ShoulderR3J 7.0\n"
         "ElbowAJ 7.0\n"
         "WristAJ 7.0\n"
         "WristDJ 7.0\n"
         "HandDJ 7.0\n"
         "SpareAJ 5.5 unused words\n"
         "//\n"
         "// Basic points\n"
         "6\n"
         "NeckP 0.0 500.0 0.0\n"
         "PelvisP 0.0 0.0 0.0\n"
         "ShoulderP 200.0 450.0 0.0\n"
         "ElbowP 200.0 150.0 0.0\n"
         "WristP 300.0 -50.0 0.0\n"
         "HandP 350.0 -100.0 60.0\n"
         "//\n"
         "// Derived points and derived vectors\n" +
         std::to_string(3 + extraCount) +
         " 5\n"
         "TrunkV 2 3\n"
         "     NeckP PelvisP\n"
         "MidTrunkP 1 1\n"
         "     PelvisP NeckP NeckP 0.5\n"
         "ArmV 2 3\n"
         "     ShoulderP ElbowP\n"
         "ForearmV 2 3\n"
         "     ElbowP WristP\n"
         "ElbowV 2 1\n"
         "     ShoulderP ElbowP WristP ElbowP\n"
         "KnuckleP 1 3\n"
         "     ElbowP WristP HandP\n"
         "     50 10 0\n"
         "TrunkLatV 2 2\n"
         "     ShoulderP NeckP TrunkV\n"
         "FingerP 1 2\n"
         "     HandP ForearmV -20.\n" +
         extraDerived +
         "//\n"
         "// Bodies\n"
         "//\n"
         "5\n"
         "TrunkB PelvisP TrunkV ShoulderP\n"
         "     3 1\n"
         "     NeckP\n"
         "     MidTrunkP\n"
         "     ShoulderP\n"
         "     TrunkLatV\n"
         "ArmB ShoulderP ArmV ElbowV\n"
         "     1 0\n"
         "     ElbowP\n"
         "ForearmB ElbowP ElbowV ForearmV\n"
         "     0 0\n"
         "WristB WristP ForearmV KnuckleP\n"
         "     1 0\n"
         "     HandP\n"
         "HandB HandP ForearmV FingerP\n"
         "     0 0\n"
         "//\n"
         "// Joints\n"
         "5\n"
         "TrunkJ 2\n"
         "     Ground TrunkB\n"
         "     TrunkTx TrunkTy TrunkTz TrunkE0 TrunkE1 TrunkE2 TrunkE3\n"
         "ShoulderJ 4\n"
         "     TrunkB ArmB\n"
         "     ShoulderR0J ShoulderR1J ShoulderR2J ShoulderR3J\n"
         "ElbowJ 1\n"
         "     ArmB ForearmB\n"
         "     ElbowAJ\n"
         "WristJ 3\n"
         "     ForearmB WristB\n"
         "     WristAJ WristDJ\n"
         "HandJ 5\n"
         "     WristB HandB\n"
         "     HandDJ 0.25\n"
         "//\n"
         "// Model parameters\n"
         "6\n"
         "//\n"
         "ArmLengthPAR 0 1\n"
         "     ShoulderP ElbowP\n"
         "ForearmLengthPAR 1 1\n"
         "     ElbowP WristP\n"
         "MeanLimbPAR 2 2\n"
         "     ArmLengthPAR 0.5 ForearmLengthPAR 0.5\n"
         "LimbLegPAR 0 3\n"
         "     ArmLengthPAR ForearmLengthPAR\n"
         "ReachPAR 3 4\n"
         "     ShoulderP WristP TrunkV\n"
         "LimbHeightPAR 0 5\n"
         "     ArmLengthPAR ForearmLengthPAR MeanLimbPAR\n";
}

// A free trunk with two arms on spherical shoulders: the trunk is the parent
// of both joints, the arms are the leaves. Mirror-symmetric about x = 0.
inline std::string TwoArmText() {
  return "10.\n"
         "15\n"
         "TrunkTx 7\nTrunkTy 7\nTrunkTz 7\nTrunkE0 7\nTrunkE1 7\nTrunkE2 7\nTrunkE3 7\n"
         "LArmR0J 7\nLArmR1J 7\nLArmR2J 7\nLArmR3J 7\n"
         "RArmR0J 7\nRArmR1J 7\nRArmR2J 7\nRArmR3J 7\n"
         "6\n"
         "PelvisP 0 1000 0\n"
         "NeckP 0 1500 0\n"
         "LShoulderP 200 1450 0\n"
         "LHandP 250 900 100\n"
         "RShoulderP -200 1450 0\n"
         "RHandP -250 900 100\n"
         "0 0\n"
         "3\n"
         "TrunkB PelvisP NeckP LShoulderP\n"
         "  0 0\n"
         "LArmB LShoulderP LHandP NeckP\n"
         "  0 0\n"
         "RArmB RShoulderP RHandP NeckP\n"
         "  0 0\n"
         "3\n"
         "TrunkJ 2\n  Ground TrunkB\n  TrunkTx TrunkTy TrunkTz TrunkE0 TrunkE1 TrunkE2 TrunkE3\n"
         "LArmJ 4\n  TrunkB LArmB\n  LArmR0J LArmR1J LArmR2J LArmR3J\n"
         "RArmJ 4\n  TrunkB RArmB\n  RArmR0J RArmR1J RArmR2J RArmR3J\n"
         "0\n";
}

// Masses 6, 2, 2 kg for the trunk and the arms of TwoArmText; the centres of
// gravity are mirror-symmetric about x = 0 unless the right arm's x (mm) is
// given another value.
inline void PlaceTwoArms(MULTIBODY_MODEL& model, double rightArmCogX = -225) {
  const double masses[] = {6.0, 2.0, 2.0};
  const VECTOR3 cogs[] = {{0, 1250, -20}, {225, 1175, 50}, {rightArmCogX, 1175, 50}};
  for (int b = 0; b < 3; ++b) {
    model.GetBodyAt(b)->m_mass = masses[b];
    model.GetBodyAt(b)->m_cogEntity.SetPosition(cogs[b]);
  }
}

}  // namespace multibody_test
