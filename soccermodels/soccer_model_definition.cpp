// The built-in soccer model definition: ".gad" text of the soccer player.
#include "soccermodels/soccer_multibody.h"

namespace {

// Points are named ...P, vectors ...V, bodies ...B, joints ...J, parameters
// ...PAR. One root body (HipB, free joint); the basic points follow the soccer
// body models' marker tables, index for index. data/files/soccer/model/soccer.gad
// holds the same text byte for byte.
const char kSoccerModelDefinition[] = R"gad(// Soccer player model: 21 basic points (the body models' markers, index for index),
// 33 bodies hanging from the pelvis, 34 parameters. Lengths in mm, mass in kg.
//
// Total Mass
80.
//
// Coordinates (DOFs)
75
HipTx             7.0
HipTy             7.0
HipTz             7.0
HipE0             7.0
HipE1             7.0
HipE2             7.0
HipE3             7.0
HeadR0            7.0
HeadR1            7.0
HeadR2            7.0
HeadR3            7.0
CTorsoLowR0J      7.0
CTorsoLowR1J      7.0
CTorsoLowR2J      7.0
CTorsoLowR3J      7.0
CTorsoMediumR0J   7.0
CTorsoMediumR1J   7.0
CTorsoMediumR2J   7.0
CTorsoMediumR3J   7.0
CTorsoR0J         7.0
CTorsoR1J         7.0
CTorsoR2J         7.0
CTorsoR3J         7.0
RThroatAJ         7.0
RVerticalAJ       7.0
LThroatAJ         7.0
LVerticalAJ       7.0
RHorizontalAJ     7.0
RThighExtAJ       7.0
RThighIntAJ       7.0
RCalfExtAJ        7.0
RCalfIntAJ        7.0
RCalfDummyAJ      7.0
LHorizontalAJ     7.0
LThighExtAJ       7.0
LThighIntAJ       7.0
LCalfExtAJ        7.0
LCalfIntAJ        7.0
LCalfDummyAJ      7.0
RShoulderR0J      7.0
RShoulderR1J      7.0
RShoulderR2J      7.0
RShoulderR3J      7.0
RArmAJ            7.0
RElbowAJ          7.0
RForeArmAJ        7.0
RWristR0J         7.0
RWristR1J         7.0
RWristR2J         7.0
RWristR3J         7.0
LShoulderR0J      7.0
LShoulderR1J      7.0
LShoulderR2J      7.0
LShoulderR3J      7.0
LArmAJ            7.0
LElbowAJ          7.0
LForeArmAJ        7.0
LWristR0J         7.0
LWristR1J         7.0
LWristR2J         7.0
LWristR3J         7.0
RFootTx           7.0
RFootTy           7.0
RFootTz           7.0
RFootR0J          7.0
RFootR1J          7.0
RFootR2J          7.0
RFootR3J          7.0
LFootTx           7.0
LFootTy           7.0
LFootTz           7.0
LFootR0J          7.0
LFootR1J          7.0
LFootR2J          7.0
LFootR3J          7.0
//
// Basic points
21
RShoulderP         0.0   -222.0    438.0
LShoulderP         0.0    222.0    438.0
RElbowP            0.0   -222.0      0.0
LElbowP            0.0    222.0      0.0
RWristP            0.0   -222.0    -25.0
LWristP            0.0    222.0    -25.0
CentreP            0.0      0.0    180.0
RHipP              0.0   -102.0   -360.0
LHipP              0.0    102.0   -360.0
RKneeP             0.0   -102.0   -798.0
LKneeP             0.0    102.0   -798.0
RAnkleP            0.0   -102.0  -1299.0
LAnkleP            0.0    102.0  -1299.0
RHeelP           -50.0   -102.0  -1299.0
LHeelP            50.0    102.0  -1299.0
RTopFootP        180.0   -102.0  -1299.0
LTopFootP        180.0    102.0  -1299.0
TopHead2P         25.0      0.0    754.0
TopHead1P          0.0      0.0    807.6
TopHead3P        -25.0      0.0    754.0
ThroatP            0.0      0.0    438.0
//
// Derived points and derived vectors
4 39
CHipP         1  1
     RHipP RHipP LHipP 1.
NeckP         1  3
     TopHead3P TopHead2P TopHead1P
     100 -300 0
HeadVertV     2  5
     TopHead3P TopHead1P TopHead2P
HeadHorV      2  3
     TopHead2P TopHead3P
CHipV         2  5
     RHipP CentreP LHipP
ThroatV       2  1
     LShoulderP RShoulderP NeckP CentreP
Spine1P       1  6
     CentreP NeckP ThroatV 0
Spine2P       1  6
     NeckP CentreP ThroatV 0
SpineLat1V    2  1
     LShoulderP RShoulderP Spine1P CentreP
SpineLat2V    2  1
     LShoulderP RShoulderP Spine2P Spine1P
SpineLat3V    2  1
     LShoulderP RShoulderP NeckP Spine2P
VerticalV     2  3
     NeckP Spine2P
RThroatV      2  2
     RShoulderP ThroatP VerticalV
LThroatV      2  2
     LShoulderP ThroatP VerticalV
CTorsoLatV    2  2
     NeckP CentreP ThroatV
RCollarV      2  3
     RShoulderP ThroatP
RArmV         2  3
     RElbowP RShoulderP
RShoulderV    2  6
     RThroatV RArmV
RElbowV       2  1
     RShoulderP RElbowP RWristP RElbowP
RForeArmV     2  3
     RWristP RElbowP
LCollarV      2  3
     LShoulderP ThroatP
LArmV         2  3
     LElbowP LShoulderP
LShoulderV    2  6
     LArmV LThroatV
LElbowV       2  1
     LShoulderP LElbowP LWristP LElbowP
LForeArmV     2  3
     LWristP LElbowP
RHorizontalV  2  3
     LHipP RHipP
RHipV         2  1
     LHipP RHipP RKneeP RHipP
RThighV       2  3
     RHipP RKneeP
RKneeV        2  1
     RHipP RKneeP RAnkleP RKneeP
RCalfV        2  3
     RKneeP RAnkleP
RAnkleLatV    2  1
     RKneeP RAnkleP RTopFootP RAnkleP
LHorizontalV  2  3
     LHipP RHipP
LHipV         2  1
     RHipP LHipP LKneeP LHipP
LThighV       2  3
     LHipP LKneeP
LKneeV        2  1
     LHipP LKneeP LAnkleP LKneeP
LCalfV        2  3
     LKneeP LAnkleP
LAnkleLatV    2  1
     LKneeP LAnkleP LTopFootP LAnkleP
RKneeDummyV   2  7
     RHorizontalV RAnkleLatV 0.7
LKneeDummyV   2  7
     LHorizontalV LAnkleLatV 0.7
RFootV        2  1
     RAnkleP RHeelP RTopFootP RHeelP
LFootV        2  1
     LAnkleP LHeelP LTopFootP LHeelP
RFootFrontV   2  3
     RTopFootP RHeelP
LFootFrontV   2  3
     LTopFootP LHeelP
//
// Bodies
33
HipB           CHipP       CHipV         LHipP
     2 2
     RHipP
     CentreP
     RHorizontalV
     LHorizontalV
CTorsoLowB     CentreP     Spine1P       SpineLat1V
     0 0
CTorsoMediumB  Spine1P     Spine2P       SpineLat2V
     0 0
CTorsoB        Spine2P     NeckP         SpineLat3V
     1 2
     ThroatP
     CTorsoLatV
     VerticalV
RVerticalB     ThroatP     VerticalV     RThroatV
     1 0
     RShoulderP
LVerticalB     ThroatP     VerticalV     LThroatV
     1 0
     LShoulderP
HeadB          NeckP       HeadVertV     HeadHorV
     3 0
     TopHead2P
     TopHead1P
     TopHead3P
RShoulderB     RShoulderP  RThroatV      RCollarV
     0 0
RArmUpB        RShoulderP  RArmV         RShoulderV
     1 0
     RElbowP
RArmLowB       RElbowP     RArmV         RElbowV
     0 0
RForeArmUpB    RElbowP     RElbowV       RForeArmV
     1 0
     RWristP
RForeArmLowB   RWristP     RForeArmV     RElbowV
     0 0
LShoulderB     LShoulderP  LThroatV      LCollarV
     0 0
LArmUpB        LShoulderP  LArmV         LShoulderV
     1 0
     LElbowP
LArmLowB       LElbowP     LArmV         LElbowV
     0 0
LForeArmUpB    LElbowP     LElbowV       LForeArmV
     1 0
     LWristP
LForeArmLowB   LWristP     LForeArmV     LElbowV
     0 0
RHorizontalB   RHipP       RHorizontalV  RHipV
     0 0
RThighExtB     RHipP       RHipV         RThighV
     1 0
     RKneeP
RThighIntB     RHipP       RThighV       RKneeV
     0 0
RCalfExtB      RKneeP      RKneeV        RCalfV
     0 0
RCalfIntB      RKneeP      RCalfV        RAnkleLatV
     0 0
RFootB         RHeelP      RFootV        RFootFrontV
     2 0
     RTopFootP
     RAnkleP
LHorizontalB   LHipP       LHorizontalV  LHipV
     0 0
LThighExtB     LHipP       LHipV         LThighV
     1 0
     LKneeP
LThighIntB     LHipP       LThighV       LKneeV
     0 0
LCalfExtB      LKneeP      LKneeV        LCalfV
     0 0
LCalfIntB      LKneeP      LCalfV        LAnkleLatV
     0 0
LFootB         LHeelP      LFootV        LFootFrontV
     2 0
     LTopFootP
     LAnkleP
RCalfDummyB    RKneeP      RCalfV        RKneeDummyV
     0 0
LCalfDummyB    LKneeP      LCalfV        LKneeDummyV
     0 0
RHandB         RWristP     RElbowV       RForeArmV
     0 0
LHandB         LWristP     LElbowV       LForeArmV
     0 0
//
// Joints
33
HipJ           2
     Ground          HipB
     HipTx HipTy HipTz HipE0 HipE1 HipE2 HipE3
CTorsoLowJ     4
     HipB            CTorsoLowB
     CTorsoLowR0J CTorsoLowR1J CTorsoLowR2J CTorsoLowR3J
CTorsoMediumJ  4
     CTorsoLowB      CTorsoMediumB
     CTorsoMediumR0J CTorsoMediumR1J CTorsoMediumR2J CTorsoMediumR3J
CTorsoJ        4
     CTorsoMediumB   CTorsoB
     CTorsoR0J CTorsoR1J CTorsoR2J CTorsoR3J
RVerticalJ     1
     CTorsoB         RVerticalB
     RVerticalAJ
RThroatJ       1
     RVerticalB      RShoulderB
     RThroatAJ
LVerticalJ     1
     CTorsoB         LVerticalB
     LVerticalAJ
LThroatJ       1
     LVerticalB      LShoulderB
     LThroatAJ
HeadJ          4
     CTorsoB         HeadB
     HeadR0 HeadR1 HeadR2 HeadR3
RHorizontalJ   1
     HipB            RHorizontalB
     RHorizontalAJ
RThighExtJ     1
     RHorizontalB    RThighExtB
     RThighExtAJ
RThighIntJ     1
     RThighExtB      RThighIntB
     RThighIntAJ
RCalfExtJ      1
     RThighIntB      RCalfExtB
     RCalfExtAJ
RCalfIntJ      1
     RCalfExtB       RCalfIntB
     RCalfIntAJ
RCalfDummyJ    1
     RCalfExtB       RCalfDummyB
     RCalfDummyAJ
RFootJ         2
     RCalfIntB       RFootB
     RFootTx RFootTy RFootTz RFootR0J RFootR1J RFootR2J RFootR3J
LHorizontalJ   1
     HipB            LHorizontalB
     LHorizontalAJ
LThighExtJ     1
     LHorizontalB    LThighExtB
     LThighExtAJ
LThighIntJ     1
     LThighExtB      LThighIntB
     LThighIntAJ
LCalfExtJ      1
     LThighIntB      LCalfExtB
     LCalfExtAJ
LCalfIntJ      1
     LCalfExtB       LCalfIntB
     LCalfIntAJ
LCalfDummyJ    1
     LCalfExtB       LCalfDummyB
     LCalfDummyAJ
LFootJ         2
     LCalfIntB       LFootB
     LFootTx LFootTy LFootTz LFootR0J LFootR1J LFootR2J LFootR3J
RShoulderJ     4
     RShoulderB      RArmUpB
     RShoulderR0J RShoulderR1J RShoulderR2J RShoulderR3J
RArmJ          1
     RArmUpB         RArmLowB
     RArmAJ
RElbowJ        1
     RArmLowB        RForeArmUpB
     RElbowAJ
RForeArmJ      1
     RForeArmUpB     RForeArmLowB
     RForeArmAJ
RWristJ        4
     RForeArmLowB    RHandB
     RWristR0J RWristR1J RWristR2J RWristR3J
LShoulderJ     4
     LShoulderB      LArmUpB
     LShoulderR0J LShoulderR1J LShoulderR2J LShoulderR3J
LArmJ          1
     LArmUpB         LArmLowB
     LArmAJ
LElbowJ        1
     LArmLowB        LForeArmUpB
     LElbowAJ
LForeArmJ      1
     LForeArmUpB     LForeArmLowB
     LForeArmAJ
LWristJ        4
     LForeArmLowB    LHandB
     LWristR0J LWristR1J LWristR2J LWristR3J
//
// Model parameters
34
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
MeanArmLengthPAR                3  2
     RArmLengthPAR 0.5 LArmLengthPAR 0.5
RForearmLengthPAR               0  1
     RWristP RElbowP
LForearmLengthPAR               0  1
     LWristP LElbowP
MeanForearmLengthPAR            3  2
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
NeckLengthPAR                   0  1
     ThroatP NeckP
RHeelAnkleLengthPAR             0  1
     RHeelP RAnkleP
LHeelAnkleLengthPAR             0  1
     LHeelP LAnkleP
MeanHeelAnkleLengthPAR          0  2
     RHeelAnkleLengthPAR 0.5 LHeelAnkleLengthPAR 0.5
RHeelTopLengthPAR               0  1
     RHeelP RTopFootP
LHeelTopLengthPAR               0  1
     LHeelP LTopFootP
MeanHeelTopLengthPAR            0  2
     RHeelTopLengthPAR 0.5 LHeelTopLengthPAR 0.5
)gad";

}  // namespace

// The pointer refers to static text that lasts for the whole run, so callers must not free it.
// When editing that text, keep the count at the head of each list equal to its entries (75
// coordinates, 21 basic points, 4 derived points and 39 vectors, 33 bodies, 33 joints, 34
// parameters), and list derived entries after those they are built from, as ThroatV follows NeckP.
// Names are looked up exactly: HUMAN_MULTIBODY needs points such as Spine1P, and the bone table
// needs bodies such as LThighExtB.
const char* GetSoccerModelDefinition() { return kSoccerModelDefinition; }
