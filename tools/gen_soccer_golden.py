#!/usr/bin/python3
"""Writes the reference values of the soccer model tests to soccermodels/tests/data/.

Run with Debian's python3-scipy (apt-get install python3-scipy python3-numpy):
    /usr/bin/python3 tools/gen_soccer_golden.py
Each file holds lines "key v1 v2 ..." (17 significant digits); the tests read
them without Python. Computed independently of the C++ code:
  - soccer_segments.txt: the bodies' inertial data of the soccer player
    evaluated with numpy from the segment table (masses as fractions of the
    total mass, centres of gravity, moments and the feet's product), for two
    sets of parameters; key "<set>_<body>": mass cx cy cz Ixx Iyy Izz Iyz;
  - ankle_angles.txt: foot orientations relative to the shank built with
    scipy's Rotation as Rx(p) Rz(r) Ry(s); key "ankle": the shank and the
    foot rotation (nine elements each, rows), then the three angles the
    ankle decomposition must give back: p r s, or at r = +-90 degrees (where
    p and s turn about one axis) 0, r and s - p sin(r), checked with scipy to
    build the same rotation.
"""
import os

import numpy as np
from scipy.spatial.transform import Rotation

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "soccermodels", "tests", "data")


def fmt(values):
    return " ".join("%.17g" % v for v in np.atleast_1d(values))


def segments(M, HW, RS, LS, T, Th, C, F, S, A, Fa, N):
    h = (np.sqrt(RS**2 - HW**2 / 4) + np.sqrt(LS**2 - HW**2 / 4)) / 2
    k = 0.35355339059325
    dP = M * 9.8183e-05 / HW**2
    q = 0.0058835 * np.sqrt(M / (np.pi * S / 2))
    Ht = T - 2 * q
    dT = M * 0.000104347 / (Ht * S / 2)
    c = ((80**2 + F**2) - F**2) / (160 * F)
    dF = 80 * c
    hF = 80 * np.sqrt(1 - c**2)
    fa = 0.008 * (0.5 * Fa - 0.07 * Fa) + 0.003 * (Fa + 40)
    fb = 0.008 * (-0.5 * Fa - 0.07 * Fa) + 0.12
    g = (0.008 / 2 * (0.303 * Fa) ** 2 + 0.003 / 2 * 23.76**2) * M
    mid = [(dT**2 + Ht**2) * M * 0.048 / 12, (dT**2 + (S / 4) ** 2) * M * 0.048 / 12,
           (Ht**2 + (S / 4) ** 2) * M * 0.048 / 12]
    sh = [q**2 * M * 0.018 / 2, (S / 2) ** 2 * M * 0.018 / 12, (S / 2) ** 2 * M * 0.018 / 12]
    arm = (0.322 * A) ** 2 * M * 0.014 / 2
    thigh = (0.323 * Th) ** 2 * M * 0.1 / 2
    calf = (0.302 * C) ** 2 * M * 0.0466 / 2
    foot = [(F**2 + hF**2) * M * 0.0144 / 12, F**2 * M * 0.0144 / 6, hF**2 * M * 0.0144 / 2,
            hF * F * M * 0.0144 * 7 / 36]
    zero = [0, [0, 0, 0], 0, 0, 0, 0]
    table = {
        "HipB": [0.281 * M, [0, k * h, -k * h], ((5 / 3 * HW) ** 2 + dP**2) * M * 0.281 / 12,
                 ((1.7 * HW) ** 2 + dP**2) * M * 0.281 / 12,
                 ((5 / 3 * HW) ** 2 + (1.7 * HW) ** 2) * M * 0.281 / 12, 0],
        "CTorsoB": [0.011 * M, [0, -0.5 * N, 0], (0.105 * N) ** 2 * M * 0.011 / 2, 0,
                    (0.105 * N) ** 2 * M * 0.011 / 2, 0],
        "CTorsoLowB": [0.048 * M, [0, 0.5 * T - 0.32 * T, 0], (Ht**2 + (S / 4) ** 2) * M * 0.048 / 12,
                       (dT**2 + Ht**2) * M * 0.048 / 12, (dT**2 + (S / 4) ** 2) * M * 0.048 / 12, 0],
        "CTorsoMediumB": [0.048 * M, [0, -0.32 * T - 0.5 * T, 0]] + mid + [0],
        "RShoulderB": [0.018 * M, [-0.5 * S / 2 - 0.212 * S / 2, 0, 0]] + sh + [0],
        "LVerticalB": [0.048 * M, [0, -0.32 * T - 0.5 * T, 0]] + mid + [0],
        "LShoulderB": [0.018 * M, [-0.5 * S / 2 - 0.212 * S / 2, 0, 0]] + sh + [0],
        "HeadB": [0.07 * M, [0, 0, 65], (260**2 + 156**2) * M * 0.07 * 0.2,
                  (260**2 + 156**2) * M * 0.07 * 0.2, 156**2 * M * 0.07 * 0.4, 0],
        "RArmUpB": [0.014 * M, [0, 0.436 * A, 0], arm, 0, arm, 0],
        "RArmLowB": [0.014 * M, [0, -0.064 * A - 0.5 * A, 0], arm, 0, arm, 0],
        "RForeArmUpB": [0.011 * M, [-90.90909090909092 * fa, 0, 0], 0, g, g, 0],
        "RForeArmLowB": [0.011 * M, [0, -90.90909090909092 * fb, 0], g, 0, g, 0],
        "LArmUpB": [0.014 * M, [0, 0.514 * A, 0], arm, 0, arm, 0],
        "LArmLowB": [0.014 * M, [0, -0.486 * A, 0], arm, 0, arm, 0],
        "LForeArmUpB": [0.011 * M, [90.90909090909092 * fa, 0, 0], 0, g, g, 0],
        "LForeArmLowB": [0.011 * M, [0, -90.90909090909092 * fb, 0], g, 0, g, 0],
        "RHorizontalB": zero,
        "RThighExtB": [0.1 * M, [0, -0.433 * Th, 0], thigh, 0, thigh, 0],
        "RThighIntB": zero, "RCalfExtB": zero, "RCalfIntB": zero,
        "RFootB": [0.0144 * M, [0, hF / 2, F / 2 - dF]] + foot,
        "LHorizontalB": zero,
        "LThighExtB": [0.1 * M, [0, -0.433 * Th, 0], thigh, 0, thigh, 0],
        "LThighIntB": zero, "LCalfExtB": zero, "LCalfIntB": zero,
        "LFootB": [0.0144 * M, [0, -hF / 2, F / 2 - dF]] + foot,
        "RCalfDummyB": [0.0466 * M, [0, 0.067 * C - 0.5 * C, 0], calf, 0, calf, 0],
        "LCalfDummyB": [0.0466 * M, [0, 0.067 * C - 0.5 * C, 0], calf, 0, calf, 0],
    }
    return table


def write_segments():
    sets = {
        # name: M, HW, RS, LS, T, Th, C, F, S, A, Fa, N
        "player": (80.0, 220.0, 150.0, 145.0, 450.0, 430.0, 420.0, 150.0, 380.0, 290.0, 260.0, 120.0),
        "foot80": (80.0, 220.0, 110.0, 110.0, 450.0, 430.0, 420.0, 80.0, 380.0, 290.0, 260.0, 120.0),
    }
    lines = ["# soccer body segment parameters: name M HW RS LS T Th C F S A Fa N, then",
             "# <set>_<body> mass cx cy cz Ixx Iyy Izz Iyz"]
    for name, p in sets.items():
        lines.append("set_%s %s" % (name, fmt(p)))
        for body, (m, cog, ixx, iyy, izz, iyz) in segments(*p).items():
            lines.append("%s_%s %s" % (name, body, fmt([m] + list(cog) + [ixx, iyy, izz, iyz])))
    with open(os.path.join(OUT, "soccer_segments.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def write_ankle_angles():
    rng = np.random.default_rng(27)
    lines = ["# ankle: shank rotation (9, rows), foot rotation (9, rows), the three angles (rad)",
             "# of the foot relative to the shank as Rx(p) Rz(r) Ry(s)"]
    cases = [(0.0, 0.0, 0.0), (0.3, 0.0, 0.0), (0.0, 0.4, 0.0), (0.0, 0.0, -0.5),
             (0.2, -0.3, 0.25), (-0.6, 0.5, 1.1), (1.2, -1.0, -0.7), (0.1, 1.4, 0.3)]
    rows = []
    for p, r, s in cases:
        shank = Rotation.from_rotvec(rng.normal(size=3) * 0.8)
        rows.append((shank, p, r, s, [p, r, s]))
    # The singular position, with the shank along the axes so that the
    # second angle is exactly a quarter turn.
    for p, r, s in [(0.0, np.pi / 2, 0.3), (0.2, np.pi / 2, 0.3), (-0.4, -np.pi / 2, 0.5)]:
        expected = [0.0, r, s - p * np.sin(r)]
        same = Rotation.from_euler("XZY", expected).as_matrix()
        assert np.allclose(same, Rotation.from_euler("XZY", [p, r, s]).as_matrix(), atol=1e-12)
        rows.append((Rotation.identity(), p, r, s, expected))
    for shank, p, r, s, expected in rows:
        relative = Rotation.from_euler("XZY", [p, r, s])  # intrinsic: Rx(p) Rz(r) Ry(s)
        # The foot relative to the shank, S^T F, is Rx(p) Rz(r) Ry(s).
        foot = shank * relative
        lines.append("ankle %s" % fmt(list(shank.as_matrix().ravel()) +
                                      list(foot.as_matrix().ravel()) + expected))
    with open(os.path.join(OUT, "ankle_angles.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write_segments()
    write_ankle_angles()
