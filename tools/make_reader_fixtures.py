#!/usr/bin/env python3
"""Writes the graphic-file fixtures of graphics/tests/data: one small object in every format the library reads.

The object: six vertices, two surfaces (a quad with material fixture_red, two
triangles with material fixture_blue), one normal per surface, one texture
coordinate pair per vertex, the image rgb24_7x5.bmp on both surfaces. It is
written as
  two_faces.prv   PRAVO object, with two_faces.txp / two_faces.txd for its textures
                  and two_faces_materials.d for its materials
  two_faces.prvT  PRAVO textured object (CRLF line ends, as Windows writes them)
  two_faces.obj   Wavefront OBJ with two_faces.mtl (CRLF line ends)
  two_faces.vof   QMBXF binary object
so the tests can check that all four load to the same mesh. Run by hand when
the fixtures must change; the output is committed.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "graphics", "tests", "data")
IMAGE = "rgb24_7x5.bmp"

# Binary fractions only, so text and binary give the same floats.
VERTICES = [(0, 0, 0), (1.5, 0, 0), (1.5, 1.25, 0), (0, 1.25, 0), (1.5, 0, -0.75), (1.5, 1.25, -0.75)]
UVS = [(0, 0), (1, 0), (1, 1), (0, 1), (2, 0), (2, 1)]
# The face normal of each surface with the corners as listed and the
# orientation flag clear (the cross product negated).
NORMALS = [(0, 0, -1), (-1, 0, 0)]
MATERIALS = [
    ("fixture_red", (0.75, 0.125, 0.125, 1), (0.25, 0.0625, 0.0625, 1), (0.5, 0.5, 0.5, 1), 32),
    ("fixture_blue", (0.125, 0.25, 0.875, 1), (0.0625, 0.125, 0.25, 1), (0.25, 0.25, 0.25, 1), 8),
]
# Per surface: its material (0-based), its normal (0-based), its polygons (1-based vertices).
SURFACES = [
    (0, 0, [[1, 2, 3, 4]]),
    (1, 1, [[2, 5, 6], [2, 6, 3]]),
]


def num(x):
    return "%g" % x


def write(name, text, crlf=False):
    if crlf:
        text = text.replace("\n", "\r\n")
    with open(os.path.join(OUT, name), "w", newline="") as f:
        f.write(text)


def pravo(textured):
    polygons = sum(len(p) for _, _, p in SURFACES)
    lines = ["### two_faces.obj ###"]
    lines.append("%d %d %d %d %d %d" % (len(VERTICES), len(NORMALS), len(SURFACES), polygons, len(MATERIALS),
                                        0 if textured else 1))
    for m in MATERIALS:
        lines.append(m[0] + (" 0 0 0 0 0" if textured else ""))
    for v, uv in zip(VERTICES, UVS):
        fields = [num(c) for c in v] + ([num(c) for c in uv] if textured else [])
        lines.append("    ".join(fields))
    for n in NORMALS:
        lines.append("    ".join(num(c) for c in n))
    for material, _, polys in SURFACES:
        lines.append("%d  1    0 %d %d" % (len(polys), material + 1, material + 1))
    for _, normal, polys in SURFACES:
        for poly in polys:
            lines.append(str(len(poly)))
            # Entries one per line in the textured file, all on one line in the other.
            entries = ["%d   %d" % (v, normal + 1) for v in poly]
            if textured:
                lines.extend(entries)
            else:
                lines.append("  ".join(entries))
    return "\n".join(lines) + "\n"


def texture_files():
    txp = ["%d" % len(SURFACES)]
    for i in range(len(SURFACES)):
        txp += ["%d" % (i + 1), "TEXDEF 1 1 1 0", "TEVDEF 0 1 1 1",
                "TEXAUTOGEN 0 0 0 1 0 0 0 0 1 0 0", "RMAP 0"]
    txd = ["%d" % len(SURFACES)]
    number = 1
    for s, (_, _, polys) in enumerate(SURFACES):
        txd.append("%s %d %d" % (IMAGE, len(polys), s))
        for poly in polys:
            pairs = " ".join("%s %s" % (num(UVS[v - 1][0]), num(UVS[v - 1][1])) for v in poly)
            txd.append("%d %d %s" % (number, len(poly), pairs))
            number += 1
        txd.append("")
    return "\n".join(txp) + "\n", "\n".join(txd) + "\n"


def material_file():
    blocks = ["# materials of the reader fixtures", ""]
    for name, diffuse, ambient, specular, shininess in MATERIALS:
        blocks.append(name + "    (")
        blocks.append("\t SHININESS \t" + num(shininess))
        for label, rgba in (("DIFFUSE   ", diffuse), ("AMBIENT   ", ambient), ("SPECULAR  ", specular)):
            blocks.append("\t " + label + "\t" + " \t ".join(num(c) for c in rgba))
        blocks.append(") ")
        blocks.append("")
    return "\n".join(blocks) + "\n"


def wavefront():
    obj = ["# two_faces: two surfaces, two materials", "mtllib two_faces.mtl", "g two_faces"]
    obj += ["v %s %s %s" % tuple(num(c) for c in v) for v in VERTICES]
    obj += ["vt %s %s" % tuple(num(c) for c in uv) for uv in UVS]
    obj += ["vn %s %s %s" % tuple(num(c) for c in n) for n in NORMALS]
    for material, normal, polys in SURFACES:
        obj.append("usemtl " + MATERIALS[material][0])
        for poly in polys:
            obj.append("f " + " ".join("%d/%d/%d" % (v, v, normal + 1) for v in poly))
    mtl = ["# materials of two_faces.obj"]
    for name, diffuse, ambient, specular, shininess in MATERIALS:
        mtl += ["", "newmtl " + name,
                "Ka %s %s %s" % tuple(num(c) for c in ambient[:3]),
                "Kd %s %s %s" % tuple(num(c) for c in diffuse[:3]),
                "Ks %s %s %s" % tuple(num(c) for c in specular[:3]),
                "Ns " + num(shininess), "d 1", "illum 2", "map_Kd " + IMAGE]
    return "\n".join(obj) + "\n", "\n".join(mtl) + "\n"


def binary():
    max_polygons = max(len(p) for _, _, p in SURFACES)
    out = bytearray()
    out += struct.pack("<i12s7i", 0, b"QMBXF", len(VERTICES), len(NORMALS), len(UVS), len(SURFACES),
                       max_polygons, len(MATERIALS), 1)
    for name, diffuse, ambient, specular, shininess in MATERIALS:
        out += struct.pack("<60s13f", name.encode(), *diffuse, *ambient, *specular, shininess)
    out += struct.pack("<60s255s", b"", IMAGE.encode())
    for v in VERTICES:
        out += struct.pack("<3d", *v)
    for n in NORMALS:
        out += struct.pack("<3d", *n)
    for uv in UVS:
        out += struct.pack("<2d", *uv)
    for material, _, polys in SURFACES:
        # polygons, normal mode 1, orientation 0, front, back (none), texture 1, no second list
        out += struct.pack("<7i", len(polys), 1, 0, material + 1, 0, 1, 0)
    for _, normal, polys in SURFACES:
        for poly in polys:
            out += struct.pack("<i", len(poly))
            out += struct.pack("<%di" % len(poly), *poly)
            out += struct.pack("<%di" % len(poly), *([normal + 1] * len(poly)))
            out += struct.pack("<%di" % len(poly), *poly)
    return bytes(out)


def main():
    write("two_faces.prv", pravo(False))
    write("two_faces.prvT", pravo(True), crlf=True)
    txp, txd = texture_files()
    write("two_faces.txp", txp)
    write("two_faces.txd", txd)
    write("two_faces_materials.d", material_file())
    obj, mtl = wavefront()
    write("two_faces.obj", obj, crlf=True)
    write("two_faces.mtl", mtl, crlf=True)
    with open(os.path.join(OUT, "two_faces.vof"), "wb") as f:
        f.write(binary())
    for name in sorted(os.listdir(OUT)):
        if name.startswith("two_faces"):
            print(name, os.path.getsize(os.path.join(OUT, name)), "bytes")


if __name__ == "__main__":
    main()
