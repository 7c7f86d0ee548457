// Tests of the model-definition reader: a valid text, one-line mutations with their codes, files.
#include "core/model_definition_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <string>

#include "core/derived_points.h"
#include "core/derived_vectors.h"
#include "core/error_exception.h"
#include "core/local_frame.h"
#include "core/multibody_model.h"
#include "core/tests/core_test_support.h"
#include "core/tests/multibody_fixture.h"

using multibody_test::ArmModelText;
using multibody_test::TestModel;

namespace {

// text with the single occurrence of from replaced by to.
std::string Mutate(const std::string& text, const std::string& from, const std::string& to) {
  // The text being replaced has to occur exactly once, so that a mutation changes the one line it
  // is meant for. If it is missing, at + 1 wraps round to 0 and the second search finds nothing
  // either, so only the first expectation reports.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "not in the text: " << from;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "twice in the text: " << from;
  // EXPECT is used because ASSERT cannot stand in a function that returns a value, so execution
  // goes on after a miss. Leaving here matters: npos plus the length of from wraps round, and the
  // pieces below would be joined into a wrong text.
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

// Reads the text into a fresh model and gives the reader's code, 0 for success. With a new model
// for each call, no result can depend on an earlier text. An ERROR_EXCEPTION is not caught here
// and reaches the test.
int ReadCode(const std::string& text) {
  TestModel model;
  return model.ReadText(text);
}

// One edit of the arm model text. The tables give from enough context, often the start of the next
// line, to make it unique: "5\nTrunkB" is the body count and "5\nTrunkJ" the joint count.
struct Mutation {
  const char* from;
  const char* to;
  int code;
};

}  // namespace

// Checks the model section by section in the order of the text: mass, coordinates, basic points,
// derived entities, bodies, joints, parameters. The counts use ASSERT because the indexed accesses
// after them would otherwise go past the end of a short list.
TEST(ModelDefinitionReader, ValidTextBuildsEveryEntityInOrder) {
  TestModel model;
  // The period is set before reading, and coordinate 3 is expected to have it afterwards, so the
  // reader's clearing of the model must not lose it.
  model.SetFramePeriod(0.005);
  ASSERT_EQ(model.ReadText(ArmModelText()), 0);

  EXPECT_EQ(model.GetTotalMass(), 80.0);
  ASSERT_EQ(model.GetCoordinateCount(), 16);
  EXPECT_STREQ(model.GetCoordinateAt(0)->m_name.GetText(), "TrunkTx");
  EXPECT_STREQ(model.GetCoordinateAt(15)->m_name.GetText(), "SpareAJ");
  EXPECT_EQ(model.GetCoordinateAt(15)->m_cutoff, 5.5);
  EXPECT_EQ(model.GetCoordinateAt(3)->m_cutoff, 10.0);
  EXPECT_EQ(model.GetCoordinateAt(3)->m_period, 0.005);

  ASSERT_EQ(model.GetBasicPointCount(), 6);
  EXPECT_STREQ(model.GetBasicPointAt(5)->m_name.GetText(), "HandP");
  EXPECT_EQ(model.GetBasicPointAt(5)->m_position.z, 60.0);

  ASSERT_EQ(model.GetDerivedEntityCount(), 8);
  EXPECT_EQ(model.GetDerivedPointCount(), 3);
  EXPECT_EQ(model.GetDerivedVectorCount(), 5);
  // Derived points and vectors share one list in the order of the text, here 3 points and 5
  // vectors mixed. MidTrunkP is second because its entry directly follows that of TrunkV.
  const char* derived[] = {"TrunkV", "MidTrunkP", "ArmV",      "ForearmV",
                           "ElbowV", "KnuckleP",  "TrunkLatV", "FingerP"};
  for (int i = 0; i < 8; ++i)
    EXPECT_STREQ(model.GetDerivedEntityAt(i)->m_name.GetText(), derived[i]);
  // The cast proves which class the method number on the header line selected, and the fields
  // prove the order of the operands. The lines "ElbowP WristP HandP" and "50 10 0" must give m_p1
  // = ElbowP, m_p3 = HandP, m_d1 = 50 and m_d2 = 10.
  auto* knuckle = dynamic_cast<TRIAD_POINT*>(model.FindEntity("KnuckleP"));
  ASSERT_NE(knuckle, nullptr);
  // Operands are compared by address: the derived point has to refer to the model's own entity,
  // since an equal copy would not follow later movements.
  EXPECT_EQ(knuckle->m_p1, model.FindEntity("ElbowP"));
  EXPECT_EQ(knuckle->m_p3, model.FindEntity("HandP"));
  EXPECT_EQ(knuckle->m_d1, 50.0);
  EXPECT_EQ(knuckle->m_d2, 10.0);
  auto* finger = dynamic_cast<OFFSET_POINT*>(model.FindEntity("FingerP"));
  ASSERT_NE(finger, nullptr);
  EXPECT_EQ(finger->m_v, model.FindEntity("ForearmV"));
  EXPECT_EQ(finger->m_d, -20.0);

  ASSERT_EQ(model.GetBodyCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(model.GetBodyAt(i)->m_index, i);
  const BODY_SEGMENT& trunk = *model.GetBody("TrunkB");
  // The class of the frame follows from the kinds of the entities on the body line. TrunkB names
  // PelvisP, TrunkV and ShoulderP, which are point, vector, point, so PVP; ArmB names ShoulderP,
  // ArmV and ElbowV, so PVV.
  EXPECT_NE(dynamic_cast<LOCAL_FRAME_PVP*>(trunk.GetFrame()), nullptr);
  EXPECT_NE(dynamic_cast<LOCAL_FRAME_PVV*>(model.GetBody("ArmB")->GetFrame()), nullptr);
  // The line "3 1" under TrunkB announces three attached points and then one vector, one name to a
  // line. NeckP, MidTrunkP and ShoulderP get the indices 0 to 2, and TrunkLatV is vector 0 in a
  // list of its own.
  ASSERT_EQ(trunk.GetPointCount(), 3);
  EXPECT_EQ(trunk.GetPoint(1).m_entity, model.FindEntity("MidTrunkP"));
  ASSERT_EQ(trunk.GetVectorCount(), 1);
  EXPECT_EQ(trunk.GetVector(0).m_entity, model.FindEntity("TrunkLatV"));
  EXPECT_EQ(trunk.GetFrame()->m_origin.m_entity, model.FindEntity("PelvisP"));

  ASSERT_EQ(model.GetJointCount(), 5);
  // These are the type numbers written after the joint names, as in "TrunkJ 2" and "ShoulderJ 4".
  // The casts below tie 3 to the cylindrical and 5 to the prismatic joint.
  const int types[] = {2, 4, 1, 3, 5};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(model.GetJointAt(i)->GetType(), types[i]);
  // The first joint hangs on the ground, which is no body, so its parent is null. Code that walks
  // up the tree ends at this null.
  EXPECT_EQ(model.GetJointAt(0)->m_parent, nullptr);
  EXPECT_EQ(model.GetJointAt(0)->m_child, model.GetBody("TrunkB"));
  EXPECT_EQ(model.GetJointAt(1)->m_parent, model.GetBody("TrunkB"));
  auto* wrist = dynamic_cast<CYLINDRICAL_JOINT*>(model.GetJointAt(3));
  ASSERT_NE(wrist, nullptr);
  EXPECT_EQ(wrist->m_angle, model.GetCoordinate("WristAJ"));
  EXPECT_EQ(wrist->m_displacement, model.GetCoordinate("WristDJ"));
  auto* hand = dynamic_cast<PRISMATIC_JOINT*>(model.GetJointAt(4));
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->m_fixedAngle, 0.25);
  // Each group holds four indices into the coordinate list. Two joints name such a group of four,
  // TrunkE0 to TrunkE3 and ShoulderR0J to ShoulderR3J, so two groups are expected from five
  // joints.
  ASSERT_EQ(model.GetEulerIndexCount(), 2);
  EXPECT_EQ(model.GetEulerIndices(0), (std::array<int, 4>{3, 4, 5, 6}));
  EXPECT_EQ(model.GetEulerIndices(1), (std::array<int, 4>{7, 8, 9, 10}));

  ASSERT_EQ(model.GetParameterCount(), 6);
  // The first number after a parameter's name is its statistic, the second its method:
  // "LimbHeightPAR 0 5" is statistic 0 and method 5. The values 0 to 3 all occur here; 4 is
  // refused with 6022 in the tests below.
  const int statistics[] = {0, 1, 2, 0, 3, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(model.GetParameterAt(i)->m_statistic, statistics[i]);
  // The operand line "ArmLengthPAR 0.5 ForearmLengthPAR 0.5" alternates names and weights, so m_b
  // and m_w2 come from its third and fourth fields.
  auto* mean = dynamic_cast<WEIGHTED_SUM_PARAMETER*>(model.GetParameter("MeanLimbPAR"));
  ASSERT_NE(mean, nullptr);
  EXPECT_EQ(mean->m_b, model.GetParameter("ForearmLengthPAR"));
  EXPECT_EQ(mean->m_w2, 0.5);
  auto* reach = dynamic_cast<PROJECTED_DISTANCE_PARAMETER*>(model.GetParameter("ReachPAR"));
  ASSERT_NE(reach, nullptr);
  EXPECT_EQ(reach->m_v, model.FindEntity("TrunkV"));
  EXPECT_NE(dynamic_cast<LEG_PARAMETER*>(model.GetParameter("LimbLegPAR")), nullptr);
  EXPECT_NE(dynamic_cast<TRIANGLE_HEIGHT_PARAMETER*>(model.GetParameter("LimbHeightPAR")), nullptr);

  // A second read starts from an empty model.
  ASSERT_EQ(model.ReadText(ArmModelText()), 0);
  // If the first read were not cleared away, its joints and index groups would still be there and
  // the counts would be 10 and 4, or the repeated names would be refused with 2000.
  EXPECT_EQ(model.GetJointCount(), 5);
  EXPECT_EQ(model.GetEulerIndexCount(), 2);
}

// Each mutation spoils one place in a text that otherwise reads, so the code shows which check
// answered. Codes are grouped by section, but some are shared: 2000 is a name already in use in
// several sections, and 140 is a short header line of a joint or a parameter.
TEST(ModelDefinitionReader, EachBrokenLineGivesItsCode) {
  // An empty line is data, not skipped: emptying the mass line gives 10. The counts "99999 2" give
  // 41 although each alone is below the 100001 refused in other sections; their sum is 100001. On
  // a body line a missing field gives 112, while 113, 114 and 115 point at the first, second and
  // third entity; a vector where the origin point belongs gives 113 just as an unknown name does.
  const Mutation mutations[] = {
      {"80.\n", "eighty\n", 10},
      {"80.\n", "\n", 10},
      {"80.\n", "80,5\n", 10},
      {"16\nTrunkTx", "sixteen\nTrunkTx", 20},
      {"16\nTrunkTx", "-1\nTrunkTx", 20},
      {"16\nTrunkTx", "16.0\nTrunkTx", 20},
      {"16\nTrunkTx", "100001\nTrunkTx", 21},
      {"TrunkTy 8.0", "TrunkTy", 23},
      {"TrunkTy 8.0", "TrunkTy 8.0.1", 23},
      {"TrunkTy 8.0", "TrunkTy nan", 23},
      {"TrunkTy 8.0", "TrunkTy 1e999", 23},
      {"TrunkTy 8.0", "TrunkTx 8.0", 2000},
      {"6\nNeckP", "six\nNeckP", 30},
      {"6\nNeckP", "200000\nNeckP", 31},
      {"ElbowP 200.0 150.0 0.0", "ElbowP 200.0 150.0", 32},
      {"ElbowP 200.0 150.0 0.0", "ElbowP 200.0 150,0 0.0", 32},
      {"ElbowP 200.0 150.0 0.0", "ElbowP 0x10 150.0 0.0", 32},
      {"ElbowP 200.0 150.0 0.0", "NeckP 200.0 150.0 0.0", 2000},
      {"3 5\nTrunkV", "8\nTrunkV", 40},
      {"3 5\nTrunkV", "-1 9\nTrunkV", 40},
      {"3 5\nTrunkV", "99999 2\nTrunkV", 41},
      {"TrunkV 2 3", "TrunkV 2", 50},
      {"TrunkV 2 3", "TrunkV 3 3", 9000},
      {"TrunkV 2 3", "TrunkV 2 13", 4900},
      {"FingerP 1 2", "FingerP 1 9", 3900},
      {"MidTrunkP 1 1", "NeckP 1 1", 2000},
      {"ForearmV 2 3", "ArmV 2 3", 2000},
      {"PelvisP NeckP NeckP 0.5", "PelvisP NeckP NeckP half", 3002},
      {"PelvisP NeckP NeckP 0.5", "PelvisP NeckP NoP 0.5", 3005},
      {"ElbowP WristP HandP\n     50 10 0", "ElbowP WristP HandP\n     50 10", 3023},
      {"ShoulderP ElbowP WristP ElbowP", "ShoulderP ElbowP WristP", 4002},
      {"ShoulderP NeckP TrunkV", "ShoulderP NeckP NoV", 4015},
      // A basic point is no vector operand.
      {"ShoulderP NeckP TrunkV", "ShoulderP NeckP NeckP", 4015},
      {"5\nTrunkB", "five\nTrunkB", 110},
      {"5\nTrunkB", "100001\nTrunkB", 111},
      {"TrunkB PelvisP TrunkV ShoulderP", "TrunkB PelvisP TrunkV", 112},
      {"TrunkB PelvisP TrunkV ShoulderP", "TrunkB NoP TrunkV ShoulderP", 113},
      {"TrunkB PelvisP TrunkV ShoulderP", "TrunkB TrunkV TrunkV ShoulderP", 113},
      {"TrunkB PelvisP TrunkV ShoulderP", "TrunkB PelvisP NoV ShoulderP", 114},
      {"TrunkB PelvisP TrunkV ShoulderP", "TrunkB PelvisP TrunkV NoP", 115},
      {"ArmB ShoulderP ArmV ElbowV", "TrunkB ShoulderP ArmV ElbowV", 2000},
      {"3 1\n     NeckP", "3\n     NeckP", 116},
      {"3 1\n     NeckP", "-3 1\n     NeckP", 116},
      {"3 1\n     NeckP", "3 1\n     ", 117},
      {"3 1\n     NeckP", "3 1\n     NoP", 118},
      {"ShoulderP\n     TrunkLatV", "ShoulderP\n     NoV", 119},
      {"ShoulderP\n     TrunkLatV", "ShoulderP\n", 119},
      {"5\nTrunkJ", "x\nTrunkJ", 120},
      {"5\nTrunkJ", "100001\nTrunkJ", 121},
      {"TrunkJ 2", "TrunkJ", 140},
      {"ShoulderJ 4", "ShoulderJ 7", 5900},
      {"Ground TrunkB", "Ground", 5011},
      {"Ground TrunkB", "Ground NoB", 5012},
      {"TrunkE2 TrunkE3\n", "TrunkE2\n", 5014},
      {"TrunkTx TrunkTy TrunkTz TrunkE0", "NoTx TrunkTy TrunkTz TrunkE0", 5015},
      {"TrunkE2 TrunkE3\n", "TrunkE2 NoE3\n", 5021},
      {"TrunkB ArmB", "TrunkB", 5041},
      {"TrunkB ArmB", "NoB ArmB", 5042},
      {"TrunkB ArmB", "TrunkB NoB", 5043},
      {"ShoulderR0J ShoulderR1J ShoulderR2J ShoulderR3J", "ShoulderR0J ShoulderR1J", 5045},
      {"ShoulderR0J ShoulderR1J ShoulderR2J ShoulderR3J",
       "ShoulderR0J ShoulderR1J NoR2J ShoulderR3J", 5048},
      {"ArmB ForearmB", "ArmB", 5001},
      {"ArmB ForearmB", "NoB ForearmB", 5002},
      {"ArmB ForearmB", "ArmB NoB", 5003},
      {"     ElbowAJ\n", "\n", 5005},
      {"     ElbowAJ\n", "     NoAJ\n", 5006},
      {"ForearmB WristB", "ForearmB", 5031},
      {"ForearmB WristB", "NoB WristB", 5032},
      {"ForearmB WristB", "ForearmB NoB", 5033},
      {"WristAJ WristDJ", "WristAJ", 5035},
      {"WristAJ WristDJ", "NoAJ WristDJ", 5036},
      {"WristAJ WristDJ", "WristAJ NoDJ", 5037},
      {"WristB HandB", "WristB", 5061},
      {"WristB HandB", "NoB HandB", 5062},
      {"WristB HandB", "WristB NoB", 5063},
      {"HandDJ 0.25", "HandDJ", 5065},
      {"HandDJ 0.25", "HandDJ quarter", 5065},
      {"HandDJ 0.25", "NoDJ 0.25", 5066},
      {"6\n//\nArmLength", "six\n//\nArmLength", 160},
      {"6\n//\nArmLength", "100001\n//\nArmLength", 162},
      {"ArmLengthPAR 0 1", "ArmLengthPAR 0", 140},
      {"ArmLengthPAR 0 1", "ArmLengthPAR 0 6", 6021},
      {"ShoulderP ElbowP\nForearmLength", "ShoulderP\nForearmLength", 6002},
      {"ShoulderP ElbowP\nForearmLength", "NoP ElbowP\nForearmLength", 6002},
      {"ShoulderP ElbowP\nForearmLength", "ShoulderP NoP\nForearmLength", 6003},
      {"ShoulderP ElbowP\nForearmLength", "ShoulderP TrunkV\nForearmLength", 6003},
      {"ArmLengthPAR 0.5 ForearmLengthPAR 0.5", "ArmLengthPAR 0.5 ForearmLengthPAR", 6005},
      // Only parameters written earlier are operands.
      {"ArmLengthPAR 0.5 ForearmLengthPAR 0.5", "ReachPAR 0.5 ForearmLengthPAR 0.5", 6006},
      {"ArmLengthPAR 0.5 ForearmLengthPAR 0.5", "ArmLengthPAR 0.5 ReachPAR 0.5", 6007},
      {"ArmLengthPAR ForearmLengthPAR\nReach", "ArmLengthPAR\nReach", 6009},
      {"ArmLengthPAR ForearmLengthPAR\nReach", "NoPAR ForearmLengthPAR\nReach", 6010},
      {"ArmLengthPAR ForearmLengthPAR\nReach", "ArmLengthPAR NoPAR\nReach", 6011},
      {"ShoulderP WristP TrunkV", "ShoulderP WristP", 6013},
      {"ShoulderP WristP TrunkV", "NoP WristP TrunkV", 6014},
      {"ShoulderP WristP TrunkV", "ShoulderP NoP TrunkV", 6015},
      {"ShoulderP WristP TrunkV", "ShoulderP WristP NeckP", 6015},
      {"ForearmLengthPAR MeanLimbPAR", "ForearmLengthPAR", 6013},
      {"ArmLengthPAR ForearmLengthPAR MeanLimbPAR", "NoPAR ForearmLengthPAR MeanLimbPAR", 6014},
      {"ArmLengthPAR ForearmLengthPAR MeanLimbPAR", "ArmLengthPAR NoPAR MeanLimbPAR", 6015},
      {"ArmLengthPAR ForearmLengthPAR MeanLimbPAR", "ArmLengthPAR ForearmLengthPAR NoPAR", 6015},
      {"LimbHeightPAR 0 5", "LimbHeightPAR 4 5", 6022},
  };
  const std::string text = ArmModelText();
  for (const Mutation& m : mutations) {
    // The loop goes on after a failed row, so the trace is what tells which of the many mutations
    // gave the wrong code.
    SCOPED_TRACE(std::string(m.from) + " -> " + m.to);
    EXPECT_EQ(ReadCode(Mutate(text, m.from, m.to)), m.code);
  }
}

// When no data line is left, the answer is 1000 whatever the reader was expecting, and not the
// code of the section it was in. An operand line that is absent thus differs from one that is
// present but too short, such as 3002.
TEST(ModelDefinitionReader, TextEndingEarlyGives1000) {
  const std::string text = ArmModelText();
  // Each cut ends the text right after the given lines.
  const std::string cuts[] = {
      "//\n// Model parameters\n",            // after the last joint
      "     NeckP PelvisP\nMidTrunkP 1 1\n",  // between a header and its operand line
      "     ElbowP WristP HandP\n",           // between the two lines of a triad point
      "     3 1\n     NeckP\n",               // among a body's attached points
      "     WristB HandB\n",                  // before a joint's coordinate line
  };
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(cut);
    const size_t at = text.find(cut);
    // Without this stop, a cut that is not in the text would make at + cut.size() wrap round to a
    // short prefix. That prefix could also give 1000, and the row would pass without testing its
    // place.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(ReadCode(text.substr(0, at + cut.size())), 1000);
  }
  // Comment lines do not count as data, so a text of comments alone ends as early as an empty one:
  // 1000, not the 10 of a bad mass line.
  EXPECT_EQ(ReadCode(""), 1000);
  EXPECT_EQ(ReadCode("//\n// Total Mass\n"), 1000);
}

TEST(ModelDefinitionReader, CommentsLineEndsAndNumberForms) {
  const std::string text = ArmModelText();
  std::string crlf;
  // Every line end becomes a carriage return and line feed. The carriage return must not stick to
  // the last field of a line, or names such as "TrunkB" would no longer be found and numbers no
  // longer be read.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ReadCode(crlf), 0);
  // No final line end.
  EXPECT_EQ(ReadCode(text.substr(0, text.size() - 1)), 0);

  // The number forms taken here are the counterpart of those refused above (nan, 1e999, 0x10, a
  // decimal comma): a leading plus sign, an exponent in either case, and a point with no digit
  // before or after it. "AnyWord TrunkB extra" shows that the parent word of the ground joint is
  // not compared with "Ground" and that surplus fields are ignored.
  const Mutation accepted[] = {
      // Comments between any two data lines, also inside an entity.
      {"MidTrunkP 1 1\n", "MidTrunkP 1 1\n//\n// the midpoint\n", 0},
      {"TrunkJ 2\n", "TrunkJ 2\n//x\n", 0},
      {"80.\n", "+8e1\n", 0},
      {"HandDJ 0.25", "HandDJ .25", 0},
      {"0.0 500.0 0.0", "0 5E+2 -0.", 0},
      {"TrunkTy 8.0", "TrunkTy 8.0\t", 0},
      {"Ground TrunkB", "AnyWord TrunkB extra", 0},
  };
  for (const Mutation& m : accepted) {
    SCOPED_TRACE(m.to);
    EXPECT_EQ(ReadCode(Mutate(text, m.from, m.to)), 0);
  }
  // A "//" after blanks is a data line: it fails where the count is expected.
  EXPECT_EQ(ReadCode(Mutate(text, "6\nNeckP", " // six\n6\nNeckP")), 30);
}

// Lines are read whole: a long line never goes on as the next data line.
TEST(ModelDefinitionReader, LongLinesAreReadWhole) {
  const std::string text = ArmModelText();
  // massLines takes the place of the line "80.\n" and may hold several lines; mass is the value
  // the model must have after reading them.
  struct Case {
    std::string massLines;
    double mass;
  };
  // The lengths lie around 255 characters. In the first row "//" and 253 letters make exactly 255,
  // so a reader taking 255 at a time would go on with "81.5" as the mass. In the last row a split
  // line would offer "16 17" as the coordinate count, and the real count line would be taken for a
  // coordinate.
  const Case cases[] = {
      {"//" + std::string(253, 'x') + "81.5\n80.\n", 80.0},         // a long comment is skipped whole
      {"80." + std::string(252, ' ') + "\n", 80.0},                  // exactly 255 characters
      {"80." + std::string(252, ' ') + "\r\n", 80.0},
      {"80." + std::string(252, ' ') + "7\n", 80.0},                 // 256: the "7" is an extra field
      {"81.5" + std::string(5000, ' ') + "16 17\n", 81.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.massLines.size());
    TestModel model;
    ASSERT_EQ(model.ReadText(Mutate(text, "80.\n", c.massLines)), 0);
    EXPECT_EQ(model.GetTotalMass(), c.mass);
    // The mass alone would not show a leftover piece of the long line; the count proves that the
    // next section began on its own line.
    EXPECT_EQ(model.GetCoordinateCount(), 16);
  }
  // A long line that is wrong fails on itself, with its own code and line.
  TestModel model;
  EXPECT_EQ(model.ReadText(Mutate(text, "80.\n", std::string(300, ' ') + "eighty\n")), 10);
  // GetReadLine counts from 1, so the expected line is one more than the line ends before the
  // mass. Counting in the unchanged text is enough, because the mutation leaves everything before
  // that place as it was.
  EXPECT_EQ(model.GetReadLine(), 1 + int(std::count(text.begin(), text.begin() + long(text.find("80.\n")), '\n')));
}

// The joints form a tree: a body hung under itself or under one of its own
// descendants is refused on the joint's body line.
TEST(ModelDefinitionReader, JointCyclesAreRefusedOnTheirLine) {
  const std::string text = ArmModelText();
  // The unchanged joints form the chain TrunkB, ArmB, ForearmB, WristB, HandB. The pair "WristB
  // TrunkB" would close it to a ring, as WristB already hangs under TrunkB by way of ForearmB and
  // ArmB. A ring has no root to start from when positions are passed from parent to child.
  const Mutation mutations[] = {
      {"ArmB ForearmB", "ForearmB ForearmB", 5950},  // its own parent
      {"ForearmB WristB", "ForearmB ArmB", 5950},    // under its own child
      {"WristB HandB", "WristB TrunkB", 5950},       // under a descendant three joints down
      {"WristB HandB", "HandB HandB", 5950},
      {"TrunkB ArmB", "TrunkB TrunkB", 5950},
  };
  for (const Mutation& m : mutations) {
    SCOPED_TRACE(m.to);
    const std::string mutated = Mutate(text, m.from, m.to);
    TestModel model;
    EXPECT_EQ(model.ReadText(mutated), m.code);
    // The line is looked up by the new pair of names, which must not occur earlier in the mutated
    // text. The refusal has to come on this very line, not after all joints have been read.
    const long at = long(mutated.find(m.to));
    EXPECT_EQ(model.GetReadLine(), 1 + int(std::count(mutated.begin(), mutated.begin() + at, '\n')));
  }
  // The tree itself reads, and a second branch from one body is no cycle.
  TestModel model;
  EXPECT_EQ(model.ReadText(text), 0);
  // HandB moves from WristB to ForearmB, which then carries two children. Only a way back to the
  // body itself is refused, not a shared parent.
  EXPECT_EQ(model.ReadText(Mutate(text, "WristB HandB", "ForearmB HandB")), 0);
}

TEST(ModelDefinitionReader, NumbersIgnoreTheUsersLocale) {
  // A number facet with a decimal comma, standing in for a user's regional setting without needing
  // such a locale to be installed on the machine.
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The global locale is changed before the model reads, because a stream takes on the global
  // locale at its construction. The new locale owns the facet and deletes it, so there is no
  // delete here.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  TestModel model;
  // The mass is changed to 80.5 because "80." would not show the error: a parser that expects a
  // comma stops at the point and still gets 80.
  const int code = model.ReadText(Mutate(ArmModelText(), "80.\n", "80.5\n"));
  // The old locale comes back before any expectation, since the global locale belongs to the whole
  // process and would also affect the test output and later tests.
  std::locale::global(previous);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(model.GetTotalMass(), 80.5);
}

TEST(ModelDefinitionReader, NameRulesOfDerivedEntities) {
  TestModel model;
  // The second argument matches the number of entries added. They follow the 8 derived entities of
  // the plain text, so their indices are SpareV vector 8, SpareV point 9, NeckP vector 10, SpareP
  // point 11 and SpareP vector 12.
  ASSERT_EQ(model.ReadText(ArmModelText("SpareV 2 3\n     ElbowP WristP\n"
                                        // a point named like a vector
                                        "SpareV 1 1\n     NeckP NeckP PelvisP 1.\n"
                                        // a vector named like a basic point
                                        "NeckP 2 3\n     ElbowP WristP\n"
                                        // a vector named like a point written before it
                                        "SpareP 1 1\n     NeckP NeckP PelvisP 1.\n"
                                        "SpareP 2 3\n     ElbowP WristP\n",
                                        5)),
            0);
  // The plain text has 3 points and 5 vectors; the additions are 2 points and 3 vectors, hence 5
  // and 8.
  EXPECT_EQ(model.GetDerivedPointCount(), 5);
  EXPECT_EQ(model.GetDerivedVectorCount(), 8);
  EXPECT_EQ(model.FindPointEntity("SpareV"), model.GetDerivedEntityAt(9));
  EXPECT_EQ(model.FindVectorEntity("SpareV"), model.GetDerivedEntityAt(8));
  // A name borne by both a derived vector and a derived point gives null here, whereas the operand
  // lookup below settles for the one written first, index 8.
  EXPECT_EQ(model.FindDerivedEntity("SpareV"), nullptr);
  EXPECT_EQ(model.FindDerivedOperand("SpareV"), model.GetDerivedEntityAt(8));
  // The basic point is found first; the derived vector by the vector lookup.
  EXPECT_EQ(model.FindEntity("NeckP"), model.GetBasicPointAt(0));
  EXPECT_EQ(model.FindPointEntity("NeckP"), model.GetBasicPointAt(0));
  EXPECT_EQ(model.FindPointOperand("NeckP"), model.GetBasicPointAt(0));
  EXPECT_EQ(model.FindVectorEntity("NeckP"), model.GetDerivedEntityAt(10));
  // A vector written after the point of the same name hides it from the
  // point lookup.
  EXPECT_EQ(model.FindPointEntity("SpareP"), nullptr);
  EXPECT_EQ(model.FindVectorEntity("SpareP"), model.GetDerivedEntityAt(12));
  // The operand lookup still gives the point, index 11, because it was written before the vector.
  // The two lookups therefore disagree on this name, and swapping one for the other would change
  // what an entry binds.
  EXPECT_EQ(model.FindDerivedOperand("SpareP"), model.GetDerivedEntityAt(11));
  // A second point of a name in use is refused.
  EXPECT_EQ(ReadCode(ArmModelText("SpareP 1 1\n     NeckP NeckP PelvisP 1.\n"
                                  "SpareP 1 2\n     NeckP TrunkV 1.\n",
                                  2)),
            2000);

  // An oriented vector binds the derived vectors it names, not a basic point
  // of the same name.
  ASSERT_EQ(model.ReadText(ArmModelText("NeckP 2 3\n     ElbowP WristP\n"
                                        "XV 2 11\n     NeckP ArmV\n",
                                        2)),
            0);
  auto* oriented = dynamic_cast<ORIENTED_VECTOR*>(model.FindVectorEntity("XV"));
  ASSERT_NE(oriented, nullptr);
  EXPECT_EQ(oriented->m_v1, model.FindVectorEntity("NeckP"));
}

TEST(ModelDefinitionReader, EveryDerivedMethodBindsItsOperands) {
  // One derived entity in text form and a predicate that checks what was built from it. The
  // predicate also gets the model, since the expected operands are the model's own entities.
  struct Case {
    const char* entry;
    std::function<bool(const MULTIBODY_MODEL&, GEOMETRIC_ENTITY*)> bound;
  };
  // On the header line the first number is the kind, 1 for a point and 2 for a vector, and the
  // second the method. The rows cover point methods 1 to 8 and vector methods 1 to 12, with
  // different operands in each row so that two swapped ones are noticed.
  const Case cases[] = {
      {"XP 1 1\n NeckP PelvisP ShoulderP 0.3\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         // The stated return type turns each result into a pointer to the common base class, which
         // can be compared with both point and vector operands.
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         // A cast to the wrong class gives null, and the leading test of p then makes the
         // predicate false before any field is touched.
         auto* p = dynamic_cast<MIDPOINT_RATIO_POINT*>(x);
         return p && p->m_p1 == e("NeckP") && p->m_p2 == e("PelvisP") &&
                p->m_p3 == e("ShoulderP") && p->m_d == 0.3;
       }},
      {"XP 1 2\n NeckP TrunkV 10\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* p = dynamic_cast<OFFSET_POINT*>(x);
         return p && p->m_p == e("NeckP") && p->m_v == e("TrunkV") && p->m_d == 10;
       }},
      {"XP 1 3\n NeckP PelvisP ShoulderP\n 1 2 3\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* p = dynamic_cast<TRIAD_POINT*>(x);
         return p && p->m_p1 == e("NeckP") && p->m_p2 == e("PelvisP") &&
                p->m_p3 == e("ShoulderP") && p->m_d1 == 1 && p->m_d2 == 2 && p->m_d3 == 3;
       }},
      {"XP 1 4\n NeckP PelvisP TrunkV\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* p = dynamic_cast<PROJECTED_POINT*>(x);
         return p && p->m_p1 == e("NeckP") && p->m_p2 == e("PelvisP") && p->m_v == e("TrunkV");
       }},
      {"XP 1 5\n NeckP TrunkV ArmV\n 1 2 3\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* p = dynamic_cast<DIRECTION_PAIR_POINT*>(x);
         return p && p->m_p == e("NeckP") && p->m_v1 == e("TrunkV") && p->m_v2 == e("ArmV") &&
                p->m_d1 == 1 && p->m_d2 == 2 && p->m_d3 == 3;
       }},
      {"XP 1 6\n NeckP PelvisP TrunkV 40\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* p = dynamic_cast<ISOSCELES_POINT*>(x);
         return p && p->m_p1 == e("NeckP") && p->m_p2 == e("PelvisP") && p->m_v == e("TrunkV") &&
                p->m_d == 40;
       }},
      {"XP 1 7\n NeckP PelvisP 40\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* p = dynamic_cast<SIDE_OFFSET_POINT*>(x);
         return p && p->m_p1 == e("NeckP") && p->m_p2 == e("PelvisP") && p->m_d == 40;
       }},
      {"XP 1 8\n NeckP 100 PelvisP TrunkV 2\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         // This operand line mixes names and numbers: 100 stands between the two points and goes
         // to m_d1, while the 2 at the end goes to m_d2.
         auto* p = dynamic_cast<SPHERE_CIRCLE_POINT*>(x);
         return p && p->m_p1 == e("NeckP") && p->m_d1 == 100 && p->m_p2 == e("PelvisP") &&
                p->m_v == e("TrunkV") && p->m_d2 == 2;
       }},
      {"XV 2 1\n NeckP PelvisP ShoulderP ElbowP\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* v = dynamic_cast<CROSS_PAIR_VECTOR*>(x);
         return v && v->m_p1 == e("NeckP") && v->m_p2 == e("PelvisP") &&
                v->m_p3 == e("ShoulderP") && v->m_p4 == e("ElbowP");
       }},
      {"XV 2 2\n NeckP PelvisP TrunkV\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* v = dynamic_cast<POINT_PAIR_CROSS_VECTOR*>(x);
         return v && v->m_p1 == e("NeckP") && v->m_p2 == e("PelvisP") && v->m_v == e("TrunkV");
       }},
      {"XV 2 3\n NeckP PelvisP\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* v = dynamic_cast<DIRECTION_VECTOR*>(x);
         return v && v->m_p1 == e("NeckP") && v->m_p2 == e("PelvisP");
       }},
      {"XV 2 4\n TrunkV ArmV ElbowV 0.5\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* v = dynamic_cast<ANGLE_FRACTION_VECTOR*>(x);
         return v && v->m_v1 == e("TrunkV") && v->m_v2 == e("ArmV") && v->m_v3 == e("ElbowV") &&
                v->m_d == 0.5;
       }},
      {"XV 2 5\n NeckP PelvisP ShoulderP\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* v = dynamic_cast<PLANE_PERPENDICULAR_VECTOR*>(x);
         return v && v->m_p1 == e("NeckP") && v->m_p2 == e("PelvisP") && v->m_p3 == e("ShoulderP");
       }},
      {"XV 2 6\n TrunkV ArmV\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* v = dynamic_cast<CROSS_VECTOR*>(x);
         return v && v->m_v1 == e("TrunkV") && v->m_v2 == e("ArmV");
       }},
      {"XV 2 7\n TrunkV ArmV 0.7\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         // The exact comparison holds only if the reader rounds the decimal text to the same
         // double as the compiler does for the literal.
         auto* v = dynamic_cast<BLEND_VECTOR*>(x);
         return v && v->m_v1 == e("TrunkV") && v->m_v2 == e("ArmV") && v->GetWeight() == 0.7;
       }},
      {"XV 2 8\n TrunkV\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* v = dynamic_cast<OPPOSITE_VECTOR*>(x);
         return v && v->m_v == e("TrunkV");
       }},
      {"XV 2 9\n TrunkV ArmV ElbowV 0.3\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* v = dynamic_cast<PROJECTED_BLEND_VECTOR*>(x);
         return v && v->m_v1 == e("TrunkV") && v->m_v2 == e("ArmV") && v->m_v3 == e("ElbowV") &&
                v->GetWeight() == 0.3;
       }},
      {"XV 2 10\n NeckP PelvisP ShoulderP ElbowP TrunkV 30 90\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         // The angles are written in degrees but kept as sines: 30 becomes 0.5, with a tolerance
         // for the rounding of the conversion, and 90 becomes exactly 1.
         auto* v = dynamic_cast<HINGE_AXIS_VECTOR*>(x);
         return v && v->m_p1 == e("NeckP") && v->m_p4 == e("ElbowP") && v->m_v == e("TrunkV") &&
                std::fabs(v->m_sinAngle1 - 0.5) < 1e-15 && v->m_sinAngle2 == 1.0;
       }},
      {"XV 2 11\n TrunkV ArmV\n",
       [](const MULTIBODY_MODEL& m, GEOMETRIC_ENTITY* x) {
         auto e = [&m](const char* n) -> const GEOMETRIC_ENTITY* { return m.FindEntity(n); };
         auto* v = dynamic_cast<ORIENTED_VECTOR*>(x);
         return v && v->m_v1 == e("TrunkV") && v->m_v2 == e("ArmV");
       }},
      {"XV 2 12\n 1 2 3\n",
       [](const MULTIBODY_MODEL&, GEOMETRIC_ENTITY* x) {
         auto* v = dynamic_cast<CONSTANT_VECTOR*>(x);
         return v && v->m_constant.x == 1 && v->m_constant.y == 2 && v->m_constant.z == 3;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TestModel model;
    ASSERT_EQ(model.ReadText(ArmModelText(c.entry, 1)), 0);
    // The second letter of the entry, P or V, tells which of the two names was added to the text.
    GEOMETRIC_ENTITY* read = model.FindDerivedEntity(c.entry[1] == 'P' ? "XP" : "XV");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(c.bound(model, read));
  }
}

// Every entry has a valid header, so each code comes from the operand lines. In most methods the
// first code means a short or unreadable line, and the following ones point at the operands in the
// order written: for point method 1, 3002 is the line and 3003 to 3005 its three points.
TEST(ModelDefinitionReader, EveryDerivedMethodGivesItsOperandCodes) {
  struct Case {
    const char* entry;
    int code;
  };
  // A code does not identify the method by itself. Point methods 3 and 4 share 3022, methods 6 to
  // 8 share 3048, and vector methods 1, 10, 11 and 12 share 4002. Point method 8 gives 4003 for
  // its first point as well as for its vector. The blank operand line of vector method 8 is read
  // as data and fails with 4064.
  const Case cases[] = {
      {"XP 1 1\n NeckP PelvisP ShoulderP\n", 3002},
      {"XP 1 1\n NoP PelvisP ShoulderP 0.3\n", 3003},
      {"XP 1 1\n NeckP NoP ShoulderP 0.3\n", 3004},
      {"XP 1 1\n NeckP PelvisP NoP 0.3\n", 3005},
      {"XP 1 2\n NeckP TrunkV\n", 3012},
      {"XP 1 2\n NoP TrunkV 10\n", 3013},
      {"XP 1 2\n NeckP NoV 10\n", 3014},
      {"XP 1 3\n NeckP PelvisP\n 1 2 3\n", 3022},
      {"XP 1 3\n NeckP PelvisP ShoulderP\n 1 2 x\n", 3023},
      {"XP 1 3\n NoP PelvisP ShoulderP\n 1 2 3\n", 3024},
      {"XP 1 3\n NeckP NoP ShoulderP\n 1 2 3\n", 3025},
      {"XP 1 3\n NeckP PelvisP NoP\n 1 2 3\n", 3026},
      {"XP 1 4\n NeckP PelvisP\n", 3022},
      {"XP 1 4\n NoP PelvisP TrunkV\n", 3032},
      {"XP 1 4\n NeckP NoP TrunkV\n", 3033},
      {"XP 1 4\n NeckP PelvisP NoV\n", 3034},
      {"XP 1 5\n NeckP TrunkV\n 1 2 3\n", 3042},
      {"XP 1 5\n NeckP TrunkV ArmV\n 1 2\n", 3043},
      {"XP 1 5\n NoP TrunkV ArmV\n 1 2 3\n", 3044},
      {"XP 1 5\n NeckP NoV ArmV\n 1 2 3\n", 3045},
      {"XP 1 5\n NeckP TrunkV NoV\n 1 2 3\n", 3046},
      {"XP 1 6\n NeckP PelvisP TrunkV\n", 3048},
      {"XP 1 6\n NoP PelvisP TrunkV 40\n", 3049},
      {"XP 1 6\n NeckP NoP TrunkV 40\n", 3050},
      {"XP 1 6\n NeckP PelvisP NoV 40\n", 3051},
      {"XP 1 7\n NeckP PelvisP\n", 3048},
      {"XP 1 7\n NoP PelvisP 40\n", 3049},
      {"XP 1 7\n NeckP NoP 40\n", 3050},
      {"XP 1 8\n NeckP 100 PelvisP TrunkV\n", 3048},
      {"XP 1 8\n NoP 100 PelvisP TrunkV 2\n", 4003},
      {"XP 1 8\n NeckP 100 NoP TrunkV 2\n", 4004},
      {"XP 1 8\n NeckP 100 PelvisP NoV 2\n", 4003},
      {"XV 2 1\n NeckP PelvisP ShoulderP\n", 4002},
      {"XV 2 1\n NoP PelvisP ShoulderP ElbowP\n", 4003},
      {"XV 2 1\n NeckP NoP ShoulderP ElbowP\n", 4004},
      {"XV 2 1\n NeckP PelvisP NoP ElbowP\n", 4005},
      {"XV 2 1\n NeckP PelvisP ShoulderP NoP\n", 4006},
      {"XV 2 2\n NeckP PelvisP\n", 4012},
      {"XV 2 2\n NoP PelvisP TrunkV\n", 4013},
      {"XV 2 2\n NeckP NoP TrunkV\n", 4014},
      {"XV 2 2\n NeckP PelvisP NoV\n", 4015},
      {"XV 2 3\n NeckP\n", 4022},
      {"XV 2 3\n NoP PelvisP\n", 4023},
      {"XV 2 3\n NeckP NoP\n", 4024},
      {"XV 2 4\n TrunkV ArmV ElbowV\n", 4032},
      {"XV 2 4\n NoV ArmV ElbowV 0.5\n", 4033},
      {"XV 2 4\n TrunkV NoV ElbowV 0.5\n", 4034},
      {"XV 2 4\n TrunkV ArmV NoV 0.5\n", 4035},
      {"XV 2 5\n NeckP PelvisP\n", 4042},
      {"XV 2 5\n NoP PelvisP ShoulderP\n", 4043},
      {"XV 2 5\n NeckP NoP ShoulderP\n", 4044},
      {"XV 2 5\n NeckP PelvisP NoP\n", 4045},
      {"XV 2 6\n TrunkV\n", 4052},
      {"XV 2 6\n NoV ArmV\n", 4053},
      {"XV 2 6\n TrunkV NoV\n", 4054},
      // Methods 7 to 9: an operand that nothing bears fails the line.
      {"XV 2 7\n TrunkV ArmV\n", 4062},
      {"XV 2 7\n NoV ArmV 0.7\n", 4062},
      {"XV 2 7\n TrunkV NoV 0.7\n", 4062},
      {"XV 2 8\n \n", 4064},
      {"XV 2 8\n NoV\n", 4064},
      {"XV 2 9\n TrunkV ArmV ElbowV\n", 4066},
      {"XV 2 9\n TrunkV ArmV NoV 0.3\n", 4066},
      {"XV 2 10\n NeckP PelvisP ShoulderP ElbowP TrunkV 30\n", 4002},
      {"XV 2 10\n NoP PelvisP ShoulderP ElbowP TrunkV 30 90\n", 4003},
      {"XV 2 10\n NeckP NoP ShoulderP ElbowP TrunkV 30 90\n", 4004},
      {"XV 2 10\n NeckP PelvisP NoP ElbowP TrunkV 30 90\n", 4005},
      {"XV 2 10\n NeckP PelvisP ShoulderP NoP TrunkV 30 90\n", 4006},
      {"XV 2 10\n NeckP PelvisP ShoulderP ElbowP NoV 30 90\n", 4007},
      {"XV 2 11\n TrunkV\n", 4002},
      {"XV 2 11\n NoV ArmV\n", 4003},
      {"XV 2 11\n TrunkV NoV\n", 4004},
      {"XV 2 12\n 1 2\n", 4002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(ReadCode(ArmModelText(c.entry, 1)), c.code);
  }
}

// A failed read does not empty the model; what was read up to the bad line stays. One model serves
// both halves, as each read starts by clearing it.
TEST(ModelDefinitionReader, FailuresLeaveAConsistentModel) {
  TestModel model;
  // Statistic 4: the parameter stays in the model.
  EXPECT_EQ(model.ReadText(Mutate(ArmModelText(), "LimbHeightPAR 0 5", "LimbHeightPAR 4 5")), 6022);
  EXPECT_EQ(model.GetParameterCount(), 6);
  EXPECT_NE(model.GetParameter("LimbHeightPAR"), nullptr);
  // A joint is in the list before its coordinate line is read; without its
  // coordinate it refuses to move rather than follow a null.
  EXPECT_EQ(model.ReadText(Mutate(ArmModelText(), "     ElbowAJ\n", "     NoAJ\n")), 5006);
  // Reading stopped in the third joint, so the trunk, shoulder and elbow joints are in the list
  // and the wrist and hand joints were never reached.
  ASSERT_EQ(model.GetJointCount(), 3);
  EXPECT_EQ(static_cast<REVOLUTE_JOINT*>(model.GetJointAt(2))->m_angle, nullptr);
  // The code starts at 0, so if nothing is raised the comparison with -2 fails instead of passing
  // unnoticed.
  int code = 0;
  try {
    model.UpdateJointPositions();
  } catch (const ERROR_EXCEPTION& e) {
    code = e.code;
  }
  EXPECT_EQ(code, -2);
}

// A name that exists but is of the wrong kind is raised as an exception with code -2, not
// returned. An unknown name in the same places returns 118 or 119, so a caller of ReadText has to
// be ready for both ways of failing.
TEST(ModelDefinitionReader, AttachedEntityOfTheWrongKindRaises) {
  struct Case {
    const char* from;
    const char* to;
  };
  // The first row puts a vector among the three attached points of TrunkB, the second a point in
  // the place of its one attached vector.
  const Case cases[] = {{"     NeckP\n     MidTrunkP", "     TrunkV\n     MidTrunkP"},
                        {"ShoulderP\n     TrunkLatV", "ShoulderP\n     NeckP"}};
  for (const Case& c : cases) {
    TestModel model;
    int code = 0;
    try {
      model.ReadText(Mutate(ArmModelText(), c.from, c.to));
    } catch (const ERROR_EXCEPTION& e) {
      code = e.code;
    }
    EXPECT_EQ(code, -2) << c.to;
  }
}

TEST(ModelDefinitionReader, LoadOpensAFileOrTheTablesFileInAFolder) {
  TestFolder folder;
  const std::string text = ArmModelText();
  const std::filesystem::path file = folder.Write("arm.gad", text);
  // The mass of 72 tells the two files apart: it shows that the folder's file was chosen by the
  // model identifier and not the first file at hand.
  folder.Write("SwingWithWrists.gad", Mutate(text, "80.\n", "72.\n"));

  struct Case {
    std::string path;
    int modelId;
    int code;
    double mass;
  };
  const std::string dir = folder.Path().string();
  // A path to a file is opened as it is, so identifier 12 does no harm there although the table
  // lacks it. For a folder the identifier supplies the file name, with or without a closing slash
  // on the path. Whatever cannot be opened gives 9 and leaves the mass of the new model at 0.
  const Case cases[] = {
      {file.string(), 12, 0, 80.0},
      {dir, 46, 0, 72.0},
      {dir + "/", 46, 0, 72.0},
      {dir, 12, 9, 0.0},  // identifier not in the table
      {dir, 11, 9, 0.0},  // "golfer.gad" is not in the folder
      {(folder.Path() / "none.gad").string(), 46, 9, 0.0},
      {"", 46, 9, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.modelId));
    TestModel model;
    EXPECT_EQ(model.Read(c.path.c_str(), c.modelId), c.code);
    EXPECT_EQ(model.GetTotalMass(), c.mass);
  }
  // Without a path the base class has no text.
  struct BaseLoad : TestModel {
    std::unique_ptr<std::istream> Load(const char* path, int id) override {
      // The qualified name calls the base class version directly and passes over the override in
      // TestModel, which would otherwise answer.
      return MULTIBODY_MODEL::Load(path, id);
    }
  } base;
  EXPECT_EQ(base.Read(nullptr, 46), 9);
}

TEST(ModelDefinitionReader, TableOfModelDefinitionFiles) {
  struct Case {
    int modelId;
    const char* fileName;
  };
  // Several identifiers may share a file, as 11, 64 and 36 do. The names are compared with their
  // case, so "tavix1.gad" and "Tavix1.gad" are different entries and matter on file systems that
  // tell them apart. Unknown, zero and negative identifiers give null.
  const Case cases[] = {{3, "stdnohndnotl.gad"},
                        {11, "golfer.gad"},
                        {64, "golfer.gad"},
                        {36, "golfer.gad"},
                        {28, "tavix1.gad"},
                        {40, "Tavix1.gad"},
                        {46, "SwingWithWrists.gad"},
                        {112, "Lumbar7P.gad"},
                        {166, "FrontRearCarDoor.gad"},
                        {12, nullptr},
                        {0, nullptr},
                        {-1, nullptr}};
  for (const Case& c : cases) {
    if (c.fileName)
      EXPECT_STREQ(FindModelDefinitionFile(c.modelId), c.fileName) << c.modelId;
    else
      EXPECT_EQ(FindModelDefinitionFile(c.modelId), nullptr) << c.modelId;
  }
  // Counts the identifiers from -10 to 999 that have a file, each adding 1. An entry added or
  // dropped in this range fails here even if the rows above do not name it, so the total has to
  // change together with the table.
  int known = 0;
  for (int id = -10; id < 1000; ++id) known += FindModelDefinitionFile(id) != nullptr;
  EXPECT_EQ(known, 68);
}
