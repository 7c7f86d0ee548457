// Tests of FIGURE_MESH: closed lofts wound outwards with outward normals, and their PRAVO text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/figure/figure_mesh.h"

namespace {

// Every triangle is wound counter-clockwise seen from outside and every
// vertex normal leaves the surface, for shapes whose inside holds `inside`.
void ExpectOutward(const FIGURE_MESH& mesh, const std::string& material, FIG_VEC inside) {
  const std::vector<int>& t = *mesh.Triangles(material);
  const std::vector<FIG_VEC>& v = mesh.Vertices();
  for (size_t i = 0; i < t.size(); i += 3) {
    const FIG_VEC a = v[size_t(t[i])], b = v[size_t(t[i + 1])], c = v[size_t(t[i + 2])];
    const FIG_VEC centroid = (a + b + c) * (1.0 / 3.0);
    EXPECT_GT(Dot(Cross(b - a, c - a), centroid - inside), 0.0) << "triangle " << i / 3;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_GT(Dot(mesh.Normals()[i], v[i] - inside), 0.0) << "normal " << i;
    EXPECT_NEAR(Norm(mesh.Normals()[i]), 1.0, 1e-9);
  }
}

TEST(FigureMesh, LoftsAreClosedAndFaceOutwards) {
  // A left-handed frame hint and a tilted axis must not turn anything inside out.
  const FIG_FRAME tilted = MakeFrame({10, 20, 30}, {1, 2, -1}, {0, 0, 1});
  FIGURE_MESH ellipsoid;
  ellipsoid.AddEllipsoid(tilted, 3.0, 2.0, 5.0, 12, 8, "skin");
  ExpectOutward(ellipsoid, "skin", tilted.o);
  // Closed: 12 around, 7 rings between the poles: 2 x 12 x 7 - 2 x 12 triangles
  // and every edge shared by exactly two of them (V - E + F = 2).
  EXPECT_EQ(ellipsoid.VertexCount(), 2 + 12 * 7);
  EXPECT_EQ(ellipsoid.TriangleCount(), 2 * 12 * 7);
  EXPECT_EQ(ellipsoid.VertexCount() - 3 * ellipsoid.TriangleCount() / 2 + ellipsoid.TriangleCount(), 2);

  FIGURE_MESH limb;
  limb.AddLimb({0, 0, 0}, {0, -40, 5}, 6.0, 4.0, {1, 0, 0}, 10, "top", 0.8);
  ExpectOutward(limb, "top", {0, -20, 2.5});
}

TEST(FigureMesh, PravoTextGroupsTrianglesByMaterial) {
  FIGURE_MESH mesh;
  mesh.AddEllipsoid(MakeFrame({0, 0, 0}, {0, 1, 0}, {1, 0, 0}), 1.0, 1.0, 1.0, 4, 2, "skin");
  mesh.AddEllipsoid(MakeFrame({0, -0.00001, 3}, {0, 1, 0}, {1, 0, 0}), 1.0, 1.0, 1.0, 4, 2, "eye");
  const std::string text = mesh.PravoText("two balls");
  std::istringstream in(text);
  std::string title, line;
  std::getline(in, title);
  EXPECT_EQ(title, "two balls");
  int v, n, s, p, m, t;
  in >> v >> n >> s >> p >> m >> t;
  EXPECT_EQ(v, 12);  // 6 vertices per ball
  EXPECT_EQ(n, 12);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(p, 16);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(t, 0);
  std::string first, second;
  in >> first >> second;
  EXPECT_EQ(first, "skin");
  EXPECT_EQ(second, "eye");
  // A rounded negative zero is written without its sign.
  EXPECT_EQ(text.find("-0.0000"), std::string::npos);
  EXPECT_NE(text.find("\n8 1 0 1 1\n8 1 0 2 2\n"), std::string::npos);  // the two surfaces
  EXPECT_NE(text.find("\n3 7 7 "), std::string::npos);  // the eye's triangles index its own vertices
}

}  // namespace
