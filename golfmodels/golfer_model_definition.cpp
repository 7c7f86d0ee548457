// The built-in golfer model definition: ".gad" text of the golfer with club.
#include "golfmodels/golfer_multibody.h"

namespace {

// Points are named ...P, vectors ...V, bodies ...B, joints ...J, parameters
// ...PAR. Root bodies (free joints): ClubB, HipB, RFootB, LFootB; the forearm
// lower parts hang from the club. The basic points follow the golfer body
// model's model points, index for index.
const char kGolferModelDefinition[] =
    // Total mass.
    R"gad(//
// Total Mass
80.
)gad"
    // Coordinates: name, cut-off in Hz.
    R"gad(//
// Coordinates (DOFs)
81
ClubTx          8.0
ClubTy          8.0
ClubTz          8.0
ClubE0          10.0
ClubE1          10.0
ClubE2          10.0
ClubE3          10.0
HipTx           7.0
HipTy           7.0
HipTz           7.0
HipE0           7.0
HipE1           7.0
HipE2           7.0
HipE3           7.0
HeadR0          7.0
HeadR1          7.0
HeadR2          7.0
HeadR3          7.0
CTorsoLowR0J    7.0
CTorsoLowR1J    7.0
CTorsoLowR2J    7.0
CTorsoLowR3J    7.0
CTorsoDJ        7.0
RThroatAJ       7.0
RVerticalAJ     7.0
LThroatAJ       7.0
LVerticalAJ     7.0
RHorizontalAJ   7.0
RThighExtAJ     7.0
RThighIntAJ     7.0
RCalfExtAJ      7.0
RCalfIntAJ      7.0
RCalfDummyAJ    7.0
LHorizontalAJ   7.0
LThighExtAJ     7.0
LThighIntAJ     7.0
LCalfExtAJ      7.0
LCalfIntAJ      7.0
LCalfDummyAJ    7.0
RTorsoAJ        7.0
RPectAJ         7.0
RCollarDJ       7.0
RShoulderR0J    7.0
RShoulderR1J    7.0
RShoulderR2J    7.0
RShoulderR3J    7.0
RArmDJ          7.0
RArmAJ          7.0
RElbowAJ        7.0
RForeArmR0J     7.0
RForeArmR1J     7.0
RForeArmR2J     7.0
RForeArmR3J     7.0
LTorsoAJ        7.0
LPectAJ         7.0
LCollarDJ       7.0
LShoulderR0J    7.0
LShoulderR1J    7.0
LShoulderR2J    7.0
LShoulderR3J    7.0
LArmDJ          7.0
LArmAJ          7.0
LElbowAJ        7.0
LForeArmR0J     7.0
LForeArmR1J     7.0
LForeArmR2J     7.0
LForeArmR3J     7.0
RFootR0J        7.0
RFootR1J        7.0
RFootR2J        7.0
RFootR3J        7.0
RFootTx         7.0
RFootTy         7.0
RFootTz         7.0
LFootR0J        7.0
LFootR1J        7.0
LFootR2J        7.0
LFootR3J        7.0
LFootTx         7.0
LFootTy         7.0
LFootTz         7.0
)gad"
    // Basic points: name, x, y, z in mm.
    R"gad(//
// Basic points
20
RShoulderP           0.0   -222.0    438.0
LShoulderP           0.0    222.0    438.0
RElbowP              0.0   -222.0      0.0
LElbowP              0.0    222.0      0.0
OrgClubP             0.0      0.0    -25.0
OutClubP            25.0      0.0   -300.0
EndClubP             0.0      0.0   -500.0
TopHead2P           25.0      0.0    754.0
TopHead1P            0.0      0.0    807.6
TopHead3P          -25.0      0.0    754.0
ThroatP              0.0      0.0    438.0
CentreP              0.0      0.0    180.0
RHipP                0.0   -102.0   -360.0
RKneeP               0.0   -102.0   -798.0
RAnkleP              0.0   -102.0  -1299.0
RTopFootP          180.0   -102.0  -1299.0
LHipP                0.0    102.0   -360.0
LKneeP               0.0    102.0   -798.0
LAnkleP              0.0    102.0  -1299.0
LTopFootP          180.0    102.0  -1299.0
)gad"
    // Derived entities: name, kind (1 point, 2 vector), method; operand lines.
    R"gad(//
// Derived points and derived vectors
8 38
CHipP           1  1
     RHipP RHipP LHipP 1.
NeckP           1  3
     TopHead3P TopHead2P TopHead1P
     100 -300 0
RWristP         1  3
     OrgClubP EndClubP OutClubP
     -180 -60 -20
LWristP         1  3
     OrgClubP EndClubP OutClubP
     -220 -30 20
ClubV           2  3
     OrgClubP EndClubP
ClubHV          2  2
     OrgClubP OutClubP ClubV
HeadVertV       2  5
     TopHead3P TopHead1P TopHead2P
HeadHorV        2  3
     TopHead2P TopHead3P
CHipV           2  5
     RHipP CentreP LHipP
VerticalV       2  3
     NeckP CentreP
ThroatV         2  1
     LHipP RHipP NeckP CentreP
RThroatV        2  2
     RShoulderP ThroatP VerticalV
LThroatV        2  2
     LShoulderP ThroatP VerticalV
CTorsoLatV      2  2
     NeckP CentreP ThroatV
RTorsoP         1  2
     CentreP CTorsoLatV -50.
RPectP          1  2
     NeckP CTorsoLatV -50.
LTorsoP         1  2
     CentreP CTorsoLatV 50.
LPectP          1  2
     NeckP CTorsoLatV 50.
RCollarV        2  3
     RShoulderP ThroatP
RTorsoLatV      2  4
     ThroatV CTorsoLatV RCollarV -0.25
RPectLatV       2  4
     ThroatV CTorsoLatV RCollarV -0.5
RArmV           2  3
     RElbowP RShoulderP
RShoulderV      2  6
     RThroatV RArmV
RElbowV         2  1
     RShoulderP RElbowP RWristP RElbowP
RForeArmV       2  3
     RWristP RElbowP
LCollarV        2  3
     LShoulderP ThroatP
LTorsoLatV      2  4
     ThroatV CTorsoLatV LCollarV 0.25
LPectLatV       2  4
     ThroatV CTorsoLatV LCollarV 0.5
LArmV           2  3
     LElbowP LShoulderP
LShoulderV      2  6
     LArmV LThroatV
LElbowV         2  1
     LShoulderP LElbowP LWristP LElbowP
LForeArmV       2  3
     LWristP LElbowP
RHorizontalV    2  3
     LHipP RHipP
RHipV           2  1
     LHipP RHipP RKneeP RHipP
RThighV         2  3
     RHipP RKneeP
RKneeV          2  1
     RHipP RKneeP RAnkleP RKneeP
RCalfV          2  3
     RKneeP RAnkleP
RAnkleLatV      2  1
     RKneeP RAnkleP RTopFootP RAnkleP
LHorizontalV    2  3
     LHipP RHipP
LHipV           2  1
     RHipP LHipP LKneeP LHipP
LThighV         2  3
     LHipP LKneeP
LKneeV          2  1
     LHipP LKneeP LAnkleP LKneeP
LCalfV          2  3
     LKneeP LAnkleP
LAnkleLatV      2  1
     LKneeP LAnkleP LTopFootP LAnkleP
RKneeDummyV     2  7
     RHorizontalV RAnkleLatV 0.7
LKneeDummyV     2  7
     LHorizontalV LAnkleLatV 0.7
)gad"
    // Bodies: name, origin, axis, plane; attached counts; attached points, then vectors.
    R"gad(//
// Bodies
//
37
HipB            CHipP       CHipV         LHipP
     2 2
     RHipP
     CentreP
     RHorizontalV
     LHorizontalV
CTorsoUpB       NeckP       VerticalV     ThroatV
     3 0
     ThroatP
     RPectP
     LPectP
CTorsoLowB      CentreP     VerticalV     CTorsoLatV
     2 0
     RTorsoP
     LTorsoP
RVerticalB      ThroatP     VerticalV     RThroatV
     0 0
RShoulderIntB   ThroatP     RThroatV      RCollarV
     0 0
LVerticalB      ThroatP     VerticalV     LThroatV
     0 0
LShoulderIntB   ThroatP     LThroatV      LCollarV
     0 0
RTorsoB         RTorsoP     VerticalV     RTorsoLatV
     0 0
RPectB          RPectP      VerticalV     RPectLatV
     0 0
LTorsoB         LTorsoP     VerticalV     LTorsoLatV
     0 0
LPectB          LPectP      VerticalV     LPectLatV
     0 0
HeadB           NeckP       HeadVertV     HeadHorV
     3 0
     TopHead2P
     TopHead1P
     TopHead3P
RShoulderExtB   RShoulderP  RCollarV      RThroatV
     0 0
RArmUpB         RShoulderP  RArmV         RShoulderV
     0 0
RArmLowB        RElbowP     RArmV         RElbowV
     0 0
RForeArmUpB     RElbowP     RElbowV       RForeArmV
     0 0
RForeArmLowB    RWristP     RForeArmV     RElbowV
     0 0
LShoulderExtB   LShoulderP  LCollarV      LThroatV
     0 0
LArmUpB         LShoulderP  LArmV         LShoulderV
     0 0
LArmLowB        LElbowP     LArmV         LElbowV
     0 0
LForeArmUpB     LElbowP     LElbowV       LForeArmV
     0 0
LForeArmLowB    LWristP     LForeArmV     LElbowV
     0 0
RHorizontalB    RHipP       RHorizontalV  RHipV
     0 0
RThighExtB      RHipP       RHipV         RThighV
     1 0
     RKneeP
RThighIntB      RHipP       RThighV       RKneeV
     0 0
RCalfExtB       RKneeP      RKneeV        RCalfV
     1 0
     RAnkleP
RCalfIntB       RKneeP      RCalfV        RAnkleLatV
     0 0
RFootB          RTopFootP   RAnkleLatV    RAnkleP
     0 0
LHorizontalB    LHipP       LHorizontalV  LHipV
     0 0
LThighExtB      LHipP       LHipV         LThighV
     1 0
     LKneeP
LThighIntB      LHipP       LThighV       LKneeV
     0 0
LCalfExtB       LKneeP      LKneeV        LCalfV
     1 0
     LAnkleP
LCalfIntB       LKneeP      LCalfV        LAnkleLatV
     0 0
LFootB          LTopFootP   LAnkleLatV    LAnkleP
     0 0
ClubB           OrgClubP    ClubV         ClubHV
     4 0
     RWristP
     LWristP
     EndClubP
     OutClubP
RCalfDummyB     RKneeP      RCalfV        RKneeDummyV
     0 0
LCalfDummyB     LKneeP      LCalfV        LKneeDummyV
     0 0
)gad"
    // Joints: name, type; parent, child; coordinates.
    R"gad(//
// Joints
37
ClubJ           2
     Ground          ClubB
     ClubTx ClubTy ClubTz ClubE0 ClubE1 ClubE2 ClubE3
HipJ            2
     Ground          HipB
     HipTx HipTy HipTz HipE0 HipE1 HipE2 HipE3
CTorsoLowJ      4
     HipB            CTorsoLowB
     CTorsoLowR0J CTorsoLowR1J CTorsoLowR2J CTorsoLowR3J
CTorsoRotJ      5
     CTorsoLowB      CTorsoUpB
     CTorsoDJ 0.
RTorsoJ         1
     CTorsoLowB      RTorsoB
     RTorsoAJ
RPectJ          1
     CTorsoUpB       RPectB
     RPectAJ
LTorsoJ         1
     CTorsoLowB      LTorsoB
     LTorsoAJ
LPectJ          1
     CTorsoUpB       LPectB
     LPectAJ
RVerticalJ      1
     CTorsoUpB       RVerticalB
     RVerticalAJ
RThroatJ        1
     RVerticalB      RShoulderIntB
     RThroatAJ
LVerticalJ      1
     CTorsoUpB       LVerticalB
     LVerticalAJ
LThroatJ        1
     LVerticalB      LShoulderIntB
     LThroatAJ
HeadJ           4
     CTorsoUpB       HeadB
     HeadR0 HeadR1 HeadR2 HeadR3
RHorizontalJ    1
     HipB            RHorizontalB
     RHorizontalAJ
RThighExtJ      1
     RHorizontalB    RThighExtB
     RThighExtAJ
RThighIntJ      1
     RThighExtB      RThighIntB
     RThighIntAJ
RCalfExtJ       1
     RThighIntB      RCalfExtB
     RCalfExtAJ
RCalfIntJ       1
     RCalfExtB       RCalfIntB
     RCalfIntAJ
RCalfDummyJ     1
     RCalfExtB       RCalfDummyB
     RCalfDummyAJ
RFootJ          2
     RCalfIntB       RFootB
     RFootTx RFootTy RFootTz RFootR0J RFootR1J RFootR2J RFootR3J
LHorizontalJ    1
     HipB            LHorizontalB
     LHorizontalAJ
LThighExtJ      1
     LHorizontalB    LThighExtB
     LThighExtAJ
LThighIntJ      1
     LThighExtB      LThighIntB
     LThighIntAJ
LCalfExtJ       1
     LThighIntB      LCalfExtB
     LCalfExtAJ
LCalfIntJ       1
     LCalfExtB       LCalfIntB
     LCalfIntAJ
LCalfDummyJ     1
     LCalfExtB       LCalfDummyB
     LCalfDummyAJ
LFootJ          2
     LCalfIntB       LFootB
     LFootTx LFootTy LFootTz LFootR0J LFootR1J LFootR2J LFootR3J
RCollarJ        5
     RShoulderIntB   RShoulderExtB
     RCollarDJ 0.
RShoulderJ      4
     RShoulderExtB   RArmUpB
     RShoulderR0J RShoulderR1J RShoulderR2J RShoulderR3J
RArmJ           3
     RArmUpB         RArmLowB
     RArmAJ RArmDJ
RElbowJ         1
     RArmLowB        RForeArmUpB
     RElbowAJ
RForeArmJ       4
     ClubB           RForeArmLowB
     RForeArmR0J RForeArmR1J RForeArmR2J RForeArmR3J
LCollarJ        5
     LShoulderIntB   LShoulderExtB
     LCollarDJ 0.
LShoulderJ      4
     LShoulderExtB   LArmUpB
     LShoulderR0J LShoulderR1J LShoulderR2J LShoulderR3J
LArmJ           3
     LArmUpB         LArmLowB
     LArmAJ LArmDJ
LElbowJ         1
     LArmLowB        LForeArmUpB
     LElbowAJ
LForeArmJ       4
     ClubB           LForeArmLowB
     LForeArmR0J LForeArmR1J LForeArmR2J LForeArmR3J
)gad"
    // Model parameters: name, statistic, method; operands.
    R"gad(//
// Model parameters
33
//
HipWidthPAR                     0  1
     RHipP LHipP
RSemiHipWidthPAR                0  1
     RHipP CentreP
LSemiHipWidthPAR                0  1
     LHipP CentreP
RSemiHipWidth_ProjectedPAR      0  4
     RHipP CentreP RHorizontalV
RHipCentrePDist_PerpHipLinePAR  0  3
     RSemiHipWidthPAR RSemiHipWidth_ProjectedPAR
RThighLengthPAR                 0  1
     RHipP RKneeP
LThighLengthPAR                 0  1
     LHipP LKneeP
MeanThighLengthPAR              0  2
     RThighLengthPAR 0.5 LThighLengthPAR 0.5
RCalfLengthPAR                  0  1
     RKneeP RAnkleP
LCalfLengthPAR                  0  1
     LKneeP LAnkleP
MeanCalfLengthPAR               0  2
     RCalfLengthPAR 0.5 LCalfLengthPAR 0.5
RFootLengthPAR                  0  1
     RTopFootP RAnkleP
LFootLengthPAR                  0  1
     LTopFootP LAnkleP
MeanFootLengthPAR               0  2
     RFootLengthPAR 0.5 LFootLengthPAR 0.5
TorsoHeightPAR                  0  1
     ThroatP CentreP
RArmLengthPAR                   0  1
     RShoulderP RElbowP
LArmLengthPAR                   0  1
     LShoulderP LElbowP
MeanArmLengthPAR                1  2
     RArmLengthPAR 0.5 LArmLengthPAR 0.5
RForearmLengthPAR               0  1
     RWristP RElbowP
LForearmLengthPAR               0  1
     LWristP LElbowP
MeanForearmLengthPAR            1  2
     RForearmLengthPAR 0.5 LForearmLengthPAR 0.5
Head1PAR                        0  1
     TopHead3P TopHead2P
Head2PAR                        0  1
     TopHead3P TopHead1P
Head3PAR                        0  1
     TopHead1P TopHead2P
Head5PAR                        0  5
     Head1PAR Head2PAR Head3PAR
Head4PAR                        0  4
     TopHead3P TopHead1P HeadHorV
ShoulderWidthPAR                1  1
     RShoulderP LShoulderP
NeckLengthPAR                   1  1
     ThroatP NeckP
Club1PAR                        0  1
     OrgClubP EndClubP
Club2PAR                        0  1
     OrgClubP OutClubP
Club3PAR                        0  1
     OutClubP EndClubP
Club4PAR                        0  4
     OrgClubP OutClubP ClubV
Club5PAR                        0  5
     Club1PAR Club2PAR Club3PAR
)gad"
    ;

}  // namespace

// The adjacent raw literals join at compile time into one null-terminated text with static
// storage, so the pointer stays valid for the whole run and must not be freed or written through.
// Each section states its own entry count, such as 81 coordinates, 20 basic points, then 8 derived
// points and 38 derived vectors, so adding or removing an entry means changing that count too. The
// order of the basic points also matters outside this text: GOLFER_MODEL reads its point stores by
// fixed rows counted from 0, for example OrgClubP at 4, EndClubP at 6 and LAnkleP at 18.
const char* GetGolferModelDefinition() { return kGolferModelDefinition; }
