// Tests of make_figure: committed files regenerate, definitions load, the figure draws whole.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bodymodel/animated_model.h"
#include "core/fmat44.h"
#include "golfapp/SceneDefinition.h"
#include "golfmodels/golfer_slots.h"
#include "graphics/api/gr.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_object.h"
#include "soccermodels/soccer_dimensions.h"
#include "soccermodels/soccer_slots.h"
#include "platform/testing/offscreen_gl.h"
#include "tools/figure/figure_builder.h"
#include "tools/figure/figure_mesh.h"
#include "tools/figure/figure_pose.h"
#include "core/tests/core_test_support.h"

namespace fs = std::filesystem;

namespace {

// Material table written when the source tree has no materials.d. It gives a colour to each of the
// eleven materials the golfer's objects may name, and to transRed.
const char kFallbackMaterials[] =
    "hair ( \n COLOR 60 40 20\n)\nskin ( \n COLOR 230 180 150\n)\neye ( \n COLOR 30 30 60\n)\n"
    "top ( \n COLOR 40 80 200\n)\ntrouser ( \n COLOR 90 90 90\n)\nglove ( \n COLOR 250 250 250\n)\n"
    "shoe ( \n COLOR 240 240 240\n)\nsole ( \n COLOR 30 30 30\n)\ngrip ( \n COLOR 20 20 20\n)\n"
    "chrome ( \n COLOR 200 200 210\n)\nwoodhead ( \n COLOR 110 60 30\n)\ntransRed ( \n COLOR 255 0 "
    "0\n)\n";

// Both scripted golfers, the generated files and a program folder beside
// them (bin/, human/, files/), made once for the suite.
struct SUITE_DATA {
  // The right-handed golfer is built first and the left-handed one only if that succeeded, so a
  // null left can also mean that right failed.
  std::unique_ptr<FIGURE_POSE> right;
  std::unique_ptr<FIGURE_POSE> left;
  // Empty when a pose or the generator failed; Figure::SetUp takes that as the sign that there is
  // nothing to test.
  std::vector<FIGURE_FILE> files;
  // Message of whichever step failed, with the result of writing the files appended. It must still
  // be empty when a test starts.
  std::string error;
  fs::path root;
};

// Shares one expensive set of poses and files among its tests. The suite setup asserts nothing
// itself: it leaves its outcome in s_data, and SetUp turns that into a failure of each test.
class Figure : public testing::Test {
 protected:
  // Runs as a chain in which each step needs the result of the one before: both poses, then the
  // file texts, then the folder on disk. A failed step leaves files empty and stops the chain.
  static void SetUpTestSuite() {
    s_data = std::make_unique<SUITE_DATA>();
    SUITE_DATA& d = *s_data;
    d.root = fs::path(ORVEX_SCRATCH_DIR) / "figure_test";
    const std::string stem = d.root.string();
    d.right = FIGURE_POSE::Build(false, stem + "_right.ovx", &d.error);
    if (d.right) d.left = FIGURE_POSE::Build(true, stem + "_left.ovx", &d.error);
    if (d.left) d.files = BuildFigureFiles(*d.right, *d.left, &d.error);
    // Stops before any folder is made. Cleaning up still works, because the removal at the end of
    // the suite tolerates a missing root.
    if (d.files.empty()) return;
    // Nothing is put into bin/, but the render tests pass it as the program folder, with human/
    // and files/ as its siblings. A path that climbs out through bin/.. resolves on POSIX only if
    // bin exists.
    fs::create_directories(d.root / "bin");
    // The returned text is appended, not assigned, so a write problem reaches the empty-error
    // check in SetUp even though files is filled.
    d.error += WriteFigureFiles(d.files, d.root.string());
    const fs::path materials = d.root / "files/materials/materials.d";
    fs::create_directories(materials.parent_path());
    const fs::path shipped = fs::path(ORVEX_SOURCE_DIR) / "data/files/materials/materials.d";
    // Prefers the real material table, so the pictures get the shipped colours. Overwriting lets
    // the copy succeed over a folder left by an interrupted run.
    if (fs::exists(shipped))
      fs::copy_file(shipped, materials, fs::copy_options::overwrite_existing);
    else
      std::ofstream(materials) << kFallbackMaterials;
  }
  static void TearDownTestSuite() {
    // With an error code remove_all does not throw, so a failed clean-up cannot fail the suite.
    std::error_code ec;
    fs::remove_all(s_data->root, ec);
    s_data.reset();
  }
  void SetUp() override {
    // Two separate checks: no files means that building failed, while files together with a
    // message means that writing them did. A fatal failure here makes gtest skip the test body.
    ASSERT_FALSE(s_data->files.empty()) << s_data->error;
    ASSERT_EQ(s_data->error, "");
  }

  static std::unique_ptr<SUITE_DATA> s_data;
};
std::unique_ptr<SUITE_DATA> Figure::s_data;

// Compares three copies of each file: the text in memory, the bytes written to the scratch folder
// and the bytes committed under data/. It then walks data/ the other way, to find committed files
// that the generator no longer produces.
TEST_F(Figure, CommittedFilesAreWhatTheGeneratorWrites) {
  const fs::path data = fs::path(ORVEX_SOURCE_DIR) / "data";
  std::set<std::string> generated;
  for (const FIGURE_FILE& f : s_data->files) {
    SCOPED_TRACE(f.path);
    generated.insert(f.path);
    EXPECT_EQ(ReadFileBytes(s_data->root / f.path), f.text);
    ASSERT_TRUE(fs::exists(data / f.path)) << "regenerate with make_figure (tools/README.md)";
    // Comparing inside EXPECT_TRUE keeps a mismatch to one short message; EXPECT_EQ would print
    // the contents of both files.
    EXPECT_TRUE(ReadFileBytes(data / f.path) == f.text) << "differs; regenerate with make_figure";
  }
  // Nothing stale beside them (the soccer player's folder is checked by its
  // own suite).
  for (const char* folder : {"human", "files/definition"}) {
    for (const auto& entry : fs::recursive_directory_iterator(data / folder)) {
      if (!entry.is_regular_file()) continue;
      // Made relative to data/ with forward slashes, the same form as FIGURE_FILE::path, so the
      // two can be compared as plain strings.
      const std::string relative = fs::relative(entry.path(), data).generic_string();
      if (relative.starts_with("human/soccer/")) continue;
      EXPECT_TRUE(generated.count(relative)) << relative << " is not written by make_figure";
    }
  }
  // Guards the opposite case to a stale file: a listed definition the generator did not write. A
  // name X is looked up as files/definition/X.def.
  for (const char* name : kFigureDefinitions)
    EXPECT_TRUE(generated.count(std::string("files/definition/") + name + ".def")) << name;
}

// The OBJECT lines of a generated scene definition file: node name -> slot.
struct DEFINITION_NODE {
  std::string file;
  std::string node;
  // Stays -1 when the line ends before a slot number, which the range checks in the tests then
  // catch.
  int slot = -1;
};
// Keeps the nodes in the order of their lines. SoccerFigureRender::Centroid depends on that order
// to pair them with the geometry nodes read from the same file.
std::vector<DEFINITION_NODE> DefinitionNodes(const std::string& text) {
  std::vector<DEFINITION_NODE> nodes;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // A fresh stream for each line, so a short or empty line that fails to parse does not spoil
    // the lines after it.
    std::istringstream words(line);
    std::string keyword;
    DEFINITION_NODE n;
    // Reads the four words before the keyword is known; for other kinds of line the values are
    // meaningless and n is dropped.
    words >> keyword >> n.file >> n.node >> n.slot;
    if (keyword == "OBJECT") nodes.push_back(n);
  }
  return nodes;
}

// Node names by scene definition name ("man").
std::map<std::string, std::vector<DEFINITION_NODE>> NodesByDefinition(
    const std::vector<FIGURE_FILE>& files) {
  std::map<std::string, std::vector<DEFINITION_NODE>> byName;
  for (const FIGURE_FILE& f : files) {
    if (!f.path.ends_with(".def")) continue;
    // The key is the file name without folder or extension: files/definition/man.def becomes
    // "man". A second definition with the same stem would replace the first.
    const std::string name = fs::path(f.path).stem().string();
    byName[name] = DefinitionNodes(f.text);
  }
  return byName;
}

// Reads just the head of each object text: a title line, six counts, then as many material names
// as the fifth count says. Definition files take the other branch, which checks the object files
// they name.
TEST_F(Figure, ObjectsUseTheFigureMaterialsAndNoFileTwice) {
  const std::set<std::string> allowed = {"hair", "glove", "shoe",   "top",      "trouser", "skin",
                                         "sole", "eye",   "chrome", "woodhead", "grip"};
  // Collected over all definitions together, so an object file shared by two of them fails just
  // like one named twice in a single definition.
  std::set<std::string> objects;
  // Triangle totals of the man at index 0 and the woman at index 1. Files outside their two
  // folders count towards neither.
  int bodyTriangles[2] = {0, 0};
  for (const FIGURE_FILE& f : s_data->files) {
    SCOPED_TRACE(f.path);
    std::istringstream in(f.text);
    std::string line;
    if (f.path.ends_with(".def")) {
      for (const DEFINITION_NODE& n : DefinitionNodes(f.text))
        EXPECT_TRUE(objects.insert(n.file).second) << n.file << " named twice";
      continue;
    }
    // In order: vertices, normals, surfaces, triangles, materials and a last count that is read
    // but not used here.
    int v = 0, n = 0, s = 0, p = 0, m = 0, t = 0;
    std::getline(in, line);
    in >> v >> n >> s >> p >> m >> t;
    EXPECT_EQ(v, n);  // one explicit normal per vertex
    for (int i = 0; i < m; ++i) {
      std::string material;
      in >> material;
      EXPECT_TRUE(allowed.count(material)) << material;
    }
    if (f.path.starts_with("human/man/")) bodyTriangles[0] += p;
    if (f.path.starts_with("human/woman/")) bodyTriangles[1] += p;
  }
  // Round enough to look smooth, light enough to draw many frames a second.
  for (int triangles : bodyTriangles) {
    EXPECT_GT(triangles, 2000);
    EXPECT_LT(triangles, 10000);
  }
}

TEST_F(Figure, EveryFigureTheProgramBuildsNamesEachNodeOnce) {
  // A scene holds one body, one pair of hands and one club; the views find
  // pieces by name, so no name may stand for two of its nodes.
  const auto byName = NodesByDefinition(s_data->files);
  // Tries all 2 x 2 x 6 = 24 combinations, including mixed ones such as right hands with a
  // left-handed club.
  for (const char* body : {"man", "woman"}) {
    for (const char* hands : {"rhands", "lhands"}) {
      for (const char* club : {"drive", "ldrive", "iron", "liron", "putter", "lputter"}) {
        SCOPED_TRACE(std::string(body) + " " + hands + " " + club);
        // Starts empty for each combination: "putter" and "lputter" may both hold a node of the
        // same name, because they are never in one scene together.
        std::set<std::string> names;
        for (const char* definition : {body, hands, club}) {
          // Needed before at(), which would throw for a missing definition instead of giving a
          // readable failure.
          ASSERT_TRUE(byName.count(definition));
          for (const DEFINITION_NODE& n : byName.at(definition))
            EXPECT_TRUE(names.insert(n.node).second) << n.node << " named twice";
        }
      }
    }
  }
}

TEST_F(Figure, PiecesTheViewsLookUpByNameCarryThoseNames) {
  // The putter view keeps only the node named "putter"; the Render menu
  // changes the head, trunk and arm pieces as groups by these names. Each
  // must hang on its own segment, whichever hand or body.
  struct CASE {
    const char* node;
    // Expected body segment, not a slot. The slot in the definition is translated through
    // kGolferSlotSegments first, so slots may be renumbered as long as the table follows.
    int segment;
    std::vector<const char*> definitions;
  };
  const CASE cases[] = {
      {"putter", 37, {"putter", "lputter"}},  {"face", 2, {"man", "woman"}},
      {"hair", 2, {"man", "woman"}},          {"frontTorsoup", 7, {"man", "woman"}},
      {"frontTorso", 6, {"man", "woman"}},    {"rShoulder", 10, {"man", "woman"}},
      {"lShoulder", 11, {"man", "woman"}},    {"rArm", 14, {"man", "woman"}},
      {"lArm", 15, {"man", "woman"}},         {"rForeArm", 20, {"man", "woman"}},
      {"lForeArm", 21, {"man", "woman"}},
  };
  const auto byName = NodesByDefinition(s_data->files);
  for (const CASE& c : cases) {
    for (const char* definition : c.definitions) {
      SCOPED_TRACE(std::string(definition) + " " + c.node);
      ASSERT_TRUE(byName.count(definition));
      const auto& nodes = byName.at(definition);
      // Takes the first node of that name; the uniqueness test above is what makes the first one
      // the right one.
      const auto found = std::find_if(nodes.begin(), nodes.end(),
                                      [&](const DEFINITION_NODE& n) { return n.node == c.node; });
      ASSERT_NE(found, nodes.end());
      // Both bounds must hold before the table is indexed: a slot of -1 cast to size_t would
      // become a huge index.
      ASSERT_GE(found->slot, 0);
      ASSERT_LT(found->slot, kGolferSlotCount);
      EXPECT_EQ(kGolferSlotSegments[size_t(found->slot)], c.segment);
    }
  }
}

// ---- Offscreen rendering -----------------------------------------------------

struct PICTURE {
  int width = 0, height = 0;
  // Four bytes per pixel, bottom row first as OpenGL delivers them, so y grows upwards like
  // gluProject's window coordinates.
  std::vector<std::uint8_t> rgba;
  // Drawn: covered by a surface (alpha written) or not black; the buffer is
  // cleared to transparent black, so dark shaded surfaces still count.
  bool Lit(int x, int y) const {
    // Pixel (10, 2) of a picture 480 wide starts at byte (2 x 480 + 10) x 4 = 3880. Coordinates
    // are not checked, so callers must stay inside the picture.
    const std::uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    // With alpha 0 a colour of (8, 8, 8) still counts as background, while a 9 in any one channel
    // makes the pixel lit.
    return p[3] > 0 || p[0] > 8 || p[1] > 8 || p[2] > 8;
  }
};

// RGBA rows, bottom row first, as a PNG into an open file.
bool WritePngRows(FILE* file, const std::vector<std::uint8_t>& bottomUp, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero, so a
  // failure in any later call also ends in this clean-up. The order of the tests matters: setjmp
  // may only run once png exists. The file stays open for the caller to close.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // PNG stores the top row first, so the bottom-up rows are written from the last to the first.
  for (int row = height - 1; row >= 0; --row)
    png_write_row(png, bottomUp.data() + size_t(row) * size_t(width) * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Writes the picture (bottom row first) with its unlit background light grey
// and every pixel opaque, cropped to the window x0, y0, width x height.
bool WritePng(const char* path, const PICTURE& picture, int x0, int y0, int width, int height) {
  // Holds just the cropped window, still bottom row first as WritePngRows expects. The window must
  // lie wholly inside the picture, because neither Lit nor the pixel pointer checks its bounds.
  std::vector<std::uint8_t> bottomUp;
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      const std::uint8_t* p =
          picture.rgba.data() + (size_t(y) * size_t(picture.width) + size_t(x)) * 4;
      const bool lit = picture.Lit(x, y);
      bottomUp.insert(bottomUp.end(),
                      {lit ? p[0] : std::uint8_t(210), lit ? p[1] : std::uint8_t(215),
                       lit ? p[2] : std::uint8_t(220), 255});
    }
  }
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  // The result is kept so that the file is closed on failure too. A failing fclose also counts as
  // failure, since buffered bytes may reach the disk only then.
  const bool written = WritePngRows(file, bottomUp, width, height);
  return std::fclose(file) == 0 && written;
}

// Sizes of the 4-connected groups of lit pixels, largest first.
std::vector<int> LitGroups(const PICTURE& pic, int* minX, int* maxX, int* minY, int* maxY) {
  // Zero means not visited; pixels of the first group get 1, of the second 2 and so on. If nothing
  // is lit, the result is empty and the box stays inverted (minX = width, maxX = -1), so callers
  // check for an empty result before using the box.
  std::vector<int> label(size_t(pic.width) * size_t(pic.height), 0);
  std::vector<int> sizes;
  *minX = pic.width, *maxX = -1, *minY = pic.height, *maxY = -1;
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      if (!pic.Lit(x, y) || label[size_t(y) * size_t(pic.width) + size_t(x)]) continue;
      int size = 0;
      // Flood fill with its own stack instead of recursion, which could go hundreds of thousands
      // of calls deep on a large silhouette.
      std::vector<std::pair<int, int>> stack = {{x, y}};
      // A pixel is labelled when it is pushed, not when it is popped. Otherwise several neighbours
      // could push the same pixel and it would be counted more than once.
      label[size_t(y) * size_t(pic.width) + size_t(x)] = int(sizes.size()) + 1;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        ++size;
        *minX = std::min(*minX, cx), *maxX = std::max(*maxX, cx);
        *minY = std::min(*minY, cy), *maxY = std::max(*maxY, cy);
        // Four neighbours without the diagonals: two pieces that touch only at a corner count as
        // separate groups.
        const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
        for (const auto& n : next) {
          // Must come before the label and Lit lookups, which index without checks.
          if (n[0] < 0 || n[1] < 0 || n[0] >= pic.width || n[1] >= pic.height) continue;
          int& l = label[size_t(n[1]) * size_t(pic.width) + size_t(n[0])];
          if (l || !pic.Lit(n[0], n[1])) continue;
          l = int(sizes.size()) + 1;
          stack.push_back({n[0], n[1]});
        }
      }
      sizes.push_back(size);
    }
  }
  // Sorting through reverse iterators leaves the largest group first, so groups[1] is the biggest
  // stray piece.
  std::sort(sizes.rbegin(), sizes.rend());
  return sizes;
}

// The golfer's figure as the program builds it: each scene definition file
// read into one scene, nodes hung on the segment poses of frame 1 and scaled
// by 27; drawn from the front (or turned by yaw degrees) into a PNG.
class FigureRender : public Figure {
 protected:
  // Tests also call this themselves after TearDown to start a new scene. The context takes its
  // size from kWidth and kHeight here, so a change to them has no effect on it until the next
  // SetUp.
  void SetUp() override {
    Figure::SetUp();
    m_gl = OffscreenGlContext::Create(kWidth, kHeight);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    m_scene = GrCreateScene();
    ASSERT_NE(m_scene, nullptr);
  }
  void TearDown() override {
    if (m_gl) m_gl->MakeCurrent();
    if (m_scene) GrDeleteScene(m_scene);
  }

  // Fills the pose of each slot for one frame. Call it before Read, whose callback hands out
  // entries of m_slots that would otherwise still be null.
  void Hang(const FIGURE_POSE& pose, int frame = 1) {
    for (int s = 0; s < kGolferSlotCount; ++s) {
      double m[16];
      ASSERT_TRUE(pose.Segment(kGolferSlotSegments[size_t(s)], m, frame)) << "slot " << s;
      m_poses[size_t(s)] = FMAT44::FromRowMajorPose(m);
      // Points into m_poses, so the pointers stay good as long as the fixture does, and a later
      // Hang changes the matrices in place.
      m_slots[size_t(s)] = &m_poses[size_t(s)];
    }
  }

  // Adds one definition to the current scene. It may be called several times, for body, hands and
  // club, and they all hang on the same slot poses.
  void Read(const FIGURE_POSE& pose, const char* definition) {
    const std::string folder = (s_data->root / "bin").string() + "/";
    // The name is given with a backslash, relative to the definitions folder: "man" becomes
    // definition\man.def.
    const std::string name = std::string("definition\\") + definition + ".def";
    std::vector<GR_GEOMETRY*> nodes;
    ASSERT_EQ(ReadSceneDefinition(
                  m_scene, folder.c_str(), name.c_str(), pose.Model(),
                  [this](int slot) { return &m_slots[size_t(slot)]; }, &nodes),
              1)
        << definition;
    ASSERT_FALSE(nodes.empty());
    // Scales just the nodes read by this call. Going through m_nodes instead would scale the
    // pieces of earlier calls a second time.
    for (GR_GEOMETRY* node : nodes) GrScaleObject(m_scene, node, 27.0f, 27.0f, 27.0f);
    m_nodes.insert(m_nodes.end(), nodes.begin(), nodes.end());
  }

  // Draws what has been read so far, saves it for a person to look at and returns the pixels. It
  // leaves its matrices and viewport set in the GL context, and Project relies on them. The PNG
  // goes beside the suite's root, not into it, so it outlives the clean-up.
  PICTURE Draw(const char* png, int view = 2, float yaw = 0.0f, float pitch = 0.0f) {
    GrCompileMaterials(m_scene);
    CAMERA* camera = GrCreateCamera(m_scene, view, "");
    GrSetStandardView(m_scene, camera, view);
    if (yaw != 0.0f || pitch != 0.0f) GrOrbitCamera(m_scene, camera, yaw, pitch);
    glViewport(0, 0, kWidth, kHeight);
    // Alpha 0 in the background is what lets PICTURE::Lit tell a black surface from no surface at
    // all.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    GrDrawScene(m_scene, camera, float(kWidth) / float(kHeight));
    PICTURE pic{kWidth, kHeight, m_gl->ReadPixels()};
    EXPECT_TRUE(
        WritePng((std::string(ORVEX_SCRATCH_DIR) + "/" + png).c_str(), pic, 0, 0, kWidth, kHeight))
        << png;
    return pic;
  }

  // Window position of a display-frame point under the last draw's matrices.
  static std::array<double, 2> Project(double x, double y, double z) {
    // Reads the matrices back from GL, so it is meaningful only after Draw and while the same
    // context is current. The result counts from the bottom left, like PICTURE rows, and compares
    // directly with the box from LitGroups.
    double modelview[16], projection[16], wx, wy, wz;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
    return {wx, wy};
  }

  // Not constant in spite of the name: ClubsAndHandsForBothSides enlarges the picture between
  // TearDown and SetUp.
  int kWidth = 480;
  int kHeight = 640;
  std::unique_ptr<OffscreenGlContext> m_gl;
  SCENE* m_scene = nullptr;
  std::array<FMAT44, kGolferSlotCount> m_poses;
  // The scene reader is given the address of an entry here, a pointer to a pointer, not the matrix
  // itself.
  std::array<FMAT44*, kGolferSlotCount> m_slots{};
  std::vector<GR_GEOMETRY*> m_nodes;
};

// The window box of display-frame points under the last draw's matrices.
struct WINDOW_BOX {
  // Starts inverted, so the first point added sets all four limits.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  void Add(const std::array<double, 2>& p) {
    minX = std::min(minX, p[0]), maxX = std::max(maxX, p[0]);
    minY = std::min(minY, p[1]), maxY = std::max(maxY, p[1]);
  }
};

// Draws four golfers and checks two things: that body, hands and club join into one group of
// pixels, and that the group's box matches one computed from the pose's own points.
TEST_F(FigureRender, GolfersAtAddressAreOneSilhouetteOfTheirSize) {
  struct CASE {
    const char* body;
    const char* hands;
    const char* club;
    bool left;
  };
  const CASE cases[] = {{"man", "rhands", "iron", false},
                        {"woman", "rhands", "drive", false},
                        {"man", "lhands", "lputter", true},
                        {"woman", "lhands", "liron", true}};
  for (const CASE& c : cases) {
    const std::string picture = std::string("figure_") + c.body + (c.left ? "_left" : "") + ".png";
    SCOPED_TRACE(picture);
    // gtest has already called SetUp once, so each case throws the existing scene away and starts
    // empty. Otherwise the pieces of the previous golfer would be drawn too.
    TearDown();
    SetUp();
    const FIGURE_POSE& pose = c.left ? *s_data->left : *s_data->right;
    Hang(pose);
    Read(pose, c.body);
    Read(pose, c.hands);
    Read(pose, c.club);
    // The golfer faces +z, a left-handed one -z: look at the front.
    const PICTURE pic = Draw(picture.c_str(), c.left ? 5 : 2);
    int minX, maxX, minY, maxY;
    const std::vector<int> groups = LitGroups(pic, &minX, &maxX, &minY, &maxY);
    ASSERT_FALSE(groups.empty());
    // One group means that no piece floats free of the rest. The message looks at groups[1] only
    // when there is one.
    EXPECT_EQ(groups.size(), 1u) << "a second piece of " << (groups.size() > 1 ? groups[1] : 0)
                                 << " pixels";
    // From the soles and the club head on the ground to the top of the head,
    // across the outsides of the shoulders, as the golfer's joints say.
    WINDOW_BOX expected;
    const auto add = [&](FIG_VEC p) { expected.Add(Project(p.x, p.y, p.z)); };
    // These points are dropped to height 0, because the soles reach the ground below the joints.
    for (int id : {1, 2, 5, 6}) add(FIG_VEC{pose.Point(id).x, 0.0, pose.Point(id).z});
    add(pose.Point(31));
    // Raised by 15 to reach from the point in the head to its top.
    add(pose.Point(20) + FIG_VEC{0.0, 15.0, 0.0});
    // Widened to both sides, so it does not matter which shoulder is on the left of the picture:
    // the box keeps the outermost of the four points.
    for (int id : {14, 15}) {
      add(pose.Point(id) + FIG_VEC{60.0, 0.0, 0.0});
      add(pose.Point(id) - FIG_VEC{60.0, 0.0, 0.0});
    }
    const double height = expected.maxY - expected.minY;
    const double width = expected.maxX - expected.minX;
    // For an expected height of 400 pixels the picture may differ by 20. The width gets more room:
    // 12 percent of 200 pixels is 24.
    EXPECT_NEAR(maxY - minY, height, 0.05 * height);
    EXPECT_NEAR(maxX - minX, width, 0.12 * width);
  }
}

// Checks connection alone, not size: a piece hung on the wrong segment may still touch at address
// but comes apart once the limbs move.
TEST_F(FigureRender, PiecesStayOnTheirJointsThroughTheSwing) {
  // Address seen from the side, the top of the backswing and the
  // follow-through of the scripted swing.
  for (int frame : {1, 34, 52}) {
    SCOPED_TRACE(frame);
    TearDown();
    SetUp();
    Hang(*s_data->right, frame);
    Read(*s_data->right, "man");
    Read(*s_data->right, "rhands");
    Read(*s_data->right, "drive");
    // Turned by 75 degrees at address and by 40 at the other frames. The frame number in the name
    // keeps the three pictures apart.
    const PICTURE pic = Draw(("figure_man_frame" + std::to_string(frame) + ".png").c_str(), 2,
                             frame == 1 ? 75.0f : 40.0f, 0.0f);
    int minX, maxX, minY, maxY;
    const std::vector<int> groups = LitGroups(pic, &minX, &maxX, &minY, &maxY);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.size(), 1u) << "a second piece of " << (groups.size() > 1 ? groups[1] : 0)
                                 << " pixels";
  }
}

TEST_F(FigureRender, ClubsAndHandsForBothSides) {
  const char* clubs[] = {"drive", "iron", "putter", "ldrive", "liron", "lputter"};
  for (const char* club : clubs) {
    SCOPED_TRACE(club);
    TearDown();
    // Must be set between TearDown and SetUp, because the context is created at this size.
    kWidth = 900;
    kHeight = 1200;
    SetUp();
    // The first letter is enough here: the three left-handed names start with l and no
    // right-handed one does.
    const bool left = club[0] == 'l';
    const FIGURE_POSE& pose = left ? *s_data->left : *s_data->right;
    Hang(pose);
    Read(pose, club);
    Read(pose, left ? "lhands" : "rhands");
    const PICTURE pic =
        Draw((std::string("figure_") + club + ".png").c_str(), left ? 5 : 2, 35.0f, 0.0f);
    int minX, maxX, minY, maxY;
    const std::vector<int> groups = LitGroups(pic, &minX, &maxX, &minY, &maxY);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.size(), 1u);
    // A close look at the head, for a person to judge.
    const std::array<double, 2> head =
        Project(pose.Point(31).x, pose.Point(31).y, pose.Point(31).z);
    const int size = 240;
    // Centres a 240 pixel window on the club head but keeps it inside the picture, as WritePng
    // requires. In a picture 900 wide, a head at x = 50 would give -70 and is moved to 0; one at x
    // = 870 would give 750 and is moved to 660.
    const int x0 = std::clamp(int(head[0]) - size / 2, 0, kWidth - size);
    const int y0 = std::clamp(int(head[1]) - size / 2, 0, kHeight - size);
    EXPECT_TRUE(WritePng((std::string(ORVEX_SCRATCH_DIR) + "/figure_" + club + "_head.png").c_str(),
                         pic, x0, y0, size, size));
    // And at the hands on the grip.
    const std::array<double, 2> hands = Project(pose.Point(19).x, pose.Point(19).y, pose.Point(19).z);
    // Same centring and limits as for the club head, this time around point 19.
    const int hx = std::clamp(int(hands[0]) - size / 2, 0, kWidth - size);
    const int hy = std::clamp(int(hands[1]) - size / 2, 0, kHeight - size);
    EXPECT_TRUE(WritePng((std::string(ORVEX_SCRATCH_DIR) + "/figure_" + club + "_hands.png").c_str(),
                         pic, hx, hy, size, size));
  }
}

// ---- The soccer player --------------------------------------------------------

// The sample kick opened by the soccer body model, the soccer figure's files
// and a program folder beside them, made once for the suite.
struct SOCCER_DATA {
  // Opened from a recorded sample, unlike the golfers, whose poses are built by script.
  std::unique_ptr<FIGURE_POSE> kicker;
  std::vector<FIGURE_FILE> files;
  std::string error;
  fs::path root;
};

// Spelt exactly as the generator spells the path, because Definition() finds the file by comparing
// the two strings.
constexpr char kSoccerDefinition[] = "files/soccer/definition/man.def";

// Follows the same scheme as Figure, with data and a scratch root of its own, so the two suites
// neither share nor delete each other's files.
class SoccerFigure : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_data = std::make_unique<SOCCER_DATA>();
    SOCCER_DATA& d = *s_data;
    d.root = fs::path(ORVEX_SCRATCH_DIR) / "soccer_figure_test";
    d.kicker = FIGURE_POSE::OpenKick(std::string(ORVEX_SOURCE_DIR) + "/data/samples/sample1.ksx", &d.error);
    // Needs the opened kick; without it files stays empty, and SetUp reports the error in each
    // test.
    if (d.kicker) d.files = BuildSoccerFigureFiles(*d.kicker, &d.error);
    if (d.files.empty()) return;
    fs::create_directories(d.root / "bin");
    d.error += WriteFigureFiles(d.files, d.root.string());
    const fs::path materials = d.root / "files/materials/materials.d";
    fs::create_directories(materials.parent_path());
    fs::copy_file(fs::path(ORVEX_SOURCE_DIR) / "data/files/materials/materials.d", materials,
                  fs::copy_options::overwrite_existing);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(s_data->root, ec);
    s_data.reset();
  }
  void SetUp() override {
    ASSERT_FALSE(s_data->files.empty()) << s_data->error;
    ASSERT_EQ(s_data->error, "");
  }
  // Returns the text of man.def by reference. If the generator made no such file, it returns a
  // static empty string, so the reference is valid either way.
  static const std::string& Definition() {
    for (const FIGURE_FILE& f : s_data->files)
      if (f.path == kSoccerDefinition) return f.text;
    static const std::string none;
    return none;
  }

  static std::unique_ptr<SOCCER_DATA> s_data;
};
std::unique_ptr<SOCCER_DATA> SoccerFigure::s_data;

TEST_F(SoccerFigure, CommittedFilesAreWhatTheGeneratorWrites) {
  const fs::path data = fs::path(ORVEX_SOURCE_DIR) / "data";
  std::set<std::string> generated;
  for (const FIGURE_FILE& f : s_data->files) {
    SCOPED_TRACE(f.path);
    generated.insert(f.path);
    ASSERT_TRUE(fs::exists(data / f.path)) << "regenerate with make_figure --soccer";
    EXPECT_TRUE(ReadFileBytes(data / f.path) == f.text) << "differs; regenerate with make_figure";
  }
  // Makes sure that Definition() has something to return; the loop above would not notice a
  // missing definition.
  EXPECT_TRUE(generated.count(kSoccerDefinition));
  // Covers human/soccer, which the golfer suite skips, so both suites together watch the whole of
  // human/.
  for (const char* folder : {"human/soccer", "files/soccer/definition"}) {
    for (const auto& entry : fs::recursive_directory_iterator(data / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string relative = fs::relative(entry.path(), data).generic_string();
      EXPECT_TRUE(generated.count(relative)) << relative << " is not written by make_figure";
    }
  }
}

TEST_F(SoccerFigure, ObjectsCarryEveryGroupNameOnceAndKnownMaterials) {
  // The Render menu finds the pieces of a body-part group by these names.
  const char* const groups[] = {
      "face",      "hair",     "rEye",     "lEye",          "iris",         "neck",
      "wriest",    "torsosuperior",        "torsocentral",  "torsoinferior", "lPectoral",
      "rPectoral", "lEscapula", "rEscapula", "lShoulder",   "rShoulder",    "lArm",
      "lArm2",     "rArm",     "rArm2",    "lForeArm",      "lForeArm2",    "rForeArm",
      "rForeArm2"};
  const std::vector<DEFINITION_NODE> nodes = DefinitionNodes(Definition());
  // Node names must be unique so that a lookup by name is unambiguous, and object files so that no
  // mesh is hung twice.
  std::set<std::string> names, objects;
  for (const DEFINITION_NODE& n : nodes) {
    EXPECT_TRUE(names.insert(n.node).second) << n.node << " named twice";
    EXPECT_TRUE(objects.insert(n.file).second) << n.file << " named twice";
    EXPECT_GE(n.slot, 0);
    EXPECT_LT(n.slot, kSoccerSlotCount);
  }
  for (const char* group : groups) EXPECT_TRUE(names.count(group)) << group;
  EXPECT_FALSE(names.count("raquet"));
  // The database recolours hair, shoe, top, trouser and skin.
  const std::set<std::string> allowed = {"hair", "shoe", "top",  "trouser", "skin",
                                         "sole", "eye",  "sock", "eyeWhite"};
  // Collected over all objects, to check the other direction too: a material the database
  // recolours must be used somewhere, or the recolouring would change nothing.
  std::set<std::string> used;
  int triangles = 0;
  for (const FIGURE_FILE& f : s_data->files) {
    if (f.path.ends_with(".def")) continue;
    SCOPED_TRACE(f.path);
    std::istringstream in(f.text);
    std::string line;
    int v = 0, n = 0, s = 0, p = 0, m = 0, t = 0;
    std::getline(in, line);
    in >> v >> n >> s >> p >> m >> t;
    triangles += p;
    for (int i = 0; i < m; ++i) {
      std::string material;
      in >> material;
      EXPECT_TRUE(allowed.count(material)) << material;
      used.insert(material);
    }
  }
  for (const char* recoloured : {"hair", "shoe", "top", "trouser", "skin"})
    EXPECT_TRUE(used.count(recoloured)) << recoloured;
  EXPECT_GT(triangles, 2000);
  EXPECT_LT(triangles, 15000);
}

TEST_F(SoccerFigure, EveryDimensionTheDefinitionNamesIsMeasured) {
  // Keyword: the body model's values (ids) over the reference length.
  struct MEASURE {
    const char* keyword;
    // Several ids are added up before the division. TOTALHEIGHT sums values 23, 2 and 5, and its
    // reference is the sum of theirs: 447 + 460 + 370 = 1277.
    std::vector<int> ids;
    double reference;
  };
  const MEASURE measures[] = {
      {"TORSOHEIGHT", {23}, 447.0},        {"HIPWIDTH", {19}, 245.0},
      {"THIGHLENGTH", {5}, 370.0},         {"SHOULDERWIDTH", {25}, 341.0},
      {"RARMLENGTH", {8}, 298.0},          {"HALF_RARMLENGTH", {8}, 298.0},
      {"RFOREARMLENGTH", {14}, 305.0},     {"LARMLENGTH", {9}, 298.0},
      {"HALF_LARMLENGTH", {9}, 298.0},     {"LFOREARMLENGTH", {15}, 305.0},
      {"SHINLENGTH", {2}, 460.0},          {"TOTALHEIGHT", {23, 2, 5}, 1277.0},
  };
  std::istringstream in(Definition());
  std::string line;
  // Gathers all words that follow SCALE, ROTATE or TRANSLATE, once each. Since each must be found
  // in the table, a plain number on such a line would fail as well.
  std::set<std::string> words;
  while (std::getline(in, line)) {
    std::istringstream tokens(line);
    std::string keyword, word;
    tokens >> keyword;
    if (keyword != "SCALE" && keyword != "ROTATE" && keyword != "TRANSLATE") continue;
    while (tokens >> word) words.insert(word);
  }
  // Without a lower limit, a definition that was empty or used no dimensions would pass, because
  // the loop below would have nothing to check.
  EXPECT_GE(words.size(), 8u);
  ANIMATED_MODEL* model = s_data->kicker->Model();
  for (const std::string& word : words) {
    SCOPED_TRACE(word);
    const auto found = std::find_if(std::begin(measures), std::end(measures),
                                    [&](const MEASURE& m) { return word == m.keyword; });
    // Must be fatal: the lines below read through found, which may not be done at the end of the
    // table.
    ASSERT_NE(found, std::end(measures)) << "not a dimension of the player";
    double sum = 0.0;
    for (int id : found->ids) {
      double v = 0.0;
      ASSERT_TRUE(model->GetNumericalValue(id, &v)) << "value " << id;
      sum += v;
    }
    // The player may differ from the reference by up to 30 percent. For a torso of 447 that is
    // about 313 to 581, enough to catch a wrong id or unit.
    EXPECT_GT(sum / found->reference, 0.7);
    EXPECT_LT(sum / found->reference, 1.3);
  }
}

// Window position of a display-frame point under the last draw's matrices.
std::array<double, 2> WindowPoint(double x, double y, double z) {
  // Does the same as FigureRender::Project, which the soccer fixture cannot use because it derives
  // from another class. Call it after Draw, with the context still current.
  double modelview[16], projection[16], wx, wy, wz;
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
  return {wx, wy};
}

// The soccer figure as the program builds it: man.def read with the soccer
// dimensions and slot table, nodes hung on the kicker's segment poses and
// scaled by 27.
class SoccerFigureRender : public SoccerFigure {
 protected:
  void SetUp() override {
    SoccerFigure::SetUp();
    m_gl = OffscreenGlContext::Create(kWidth, kHeight);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    m_scene = GrCreateScene();
    ASSERT_NE(m_scene, nullptr);
  }
  // Also called in the middle of tests, so it leaves the fixture ready for another SetUp: the
  // scene pointer is null, and no node of the deleted scene stays in m_nodes, which Build counts.
  void TearDown() override {
    if (m_gl) m_gl->MakeCurrent();
    if (m_scene) GrDeleteScene(m_scene);
    m_scene = nullptr;
    m_nodes.clear();
  }

  // Reads files/soccer/definition/<definition>.def of the program folder.
  void Build(int frame, const std::string& definition = "man") {
    // Sets the slot poses for the frame first and reads the definition afterwards, since the nodes
    // are hung on those poses. It expects an empty scene, so tests call TearDown and SetUp before
    // each Build.
    const FIGURE_POSE& pose = *s_data->kicker;
    // Read from disk rather than taken from Definition(), because the swapped test adds a
    // definition the generator never made.
    m_definition = ReadFileBytes(s_data->root / "files/soccer/definition" / (definition + ".def"));
    for (int s = 0; s < kSoccerSlotCount; ++s) {
      // Each pose is kept twice: in double precision, row by row, for the arithmetic in Centroid,
      // and as FMAT44 for the scene.
      ASSERT_TRUE(pose.Segment(kSoccerSlotSegments[size_t(s)], m_rowPoses[size_t(s)].data(), frame))
          << "slot " << s;
      m_poses[size_t(s)] = FMAT44::FromRowMajorPose(m_rowPoses[size_t(s)].data());
      m_slots[size_t(s)] = &m_poses[size_t(s)];
    }
    const std::string folder = (s_data->root / "bin").string() + "/";
    // Supplies the soccer token evaluator and slot count, which the golfer's Read does without.
    const SCENE_DEFINITION_RULES rules = {EvaluateSoccerDimensionToken, kSoccerSlotCount};
    ASSERT_EQ(ReadSceneDefinition(
                  m_scene, folder.c_str(), ("soccer\\definition\\" + definition + ".def").c_str(),
                  pose.Model(), rules, [this](int slot) { return &m_slots[size_t(slot)]; },
                  &m_nodes),
              1);
    // Centroid pairs line i of the definition with node i of the scene, which is possible only if
    // there are as many of one as of the other.
    ASSERT_EQ(m_nodes.size(), DefinitionNodes(m_definition).size());
    for (GR_GEOMETRY* node : m_nodes) GrScaleObject(m_scene, node, 27.0f, 27.0f, 27.0f);
  }

  // Mean of a node's vertices in the display frame, the node named.
  FIG_VEC Centroid(const char* name) {
    // Averages the vertices in the node's own frame and transforms the mean once. The pose is
    // affine, so this equals the mean of the transformed vertices.
    const std::vector<DEFINITION_NODE> nodes = DefinitionNodes(m_definition);
    for (size_t i = 0; i < nodes.size() && i < m_nodes.size(); ++i) {
      if (nodes[i].node != name) continue;
      GR_OBJECT* object = m_nodes[i]->GetObject();
      const FVECTOR3* v = object ? object->GetVertices() : nullptr;
      const int count = object ? object->GetVertexCount() : 0;
      // A node without geometry leaves the loop and ends in the same failure as a missing name,
      // which also avoids dividing by zero.
      if (!v || count <= 0) break;
      FIG_VEC sum{0, 0, 0};
      for (int k = 0; k < count; ++k) sum = sum + FIG_VEC{v[k].x, v[k].y, v[k].z};
      sum = sum * (1.0 / count);
      // Row by row, so the translation sits in elements 3, 7 and 11. With no rotation and m[3] =
      // 100, the mean simply moves by 100 along x.
      const double* m = m_rowPoses[size_t(nodes[i].slot)].data();
      return {m[0] * sum.x + m[1] * sum.y + m[2] * sum.z + m[3],
              m[4] * sum.x + m[5] * sum.y + m[6] * sum.z + m[7],
              m[8] * sum.x + m[9] * sum.y + m[10] * sum.z + m[11]};
    }
    // Does not stop the test: the caller goes on with the origin as the position.
    ADD_FAILURE() << "no node " << name;
    return {0, 0, 0};
  }

  // Like FigureRender::Draw but fixed to view 2 and turned by yaw alone. The matrices it leaves
  // behind are the ones WindowPoint reads.
  PICTURE Draw(const std::string& png, float yaw) {
    GrCompileMaterials(m_scene);
    CAMERA* camera = GrCreateCamera(m_scene, 2, "");
    GrSetStandardView(m_scene, camera, 2);
    if (yaw != 0.0f) GrOrbitCamera(m_scene, camera, yaw, 0.0f);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    GrDrawScene(m_scene, camera, float(kWidth) / float(kHeight));
    PICTURE pic{kWidth, kHeight, m_gl->ReadPixels()};
    EXPECT_TRUE(WritePng((std::string(ORVEX_SCRATCH_DIR) + "/" + png).c_str(), pic, 0, 0, kWidth,
                         kHeight))
        << png;
    return pic;
  }

  int kWidth = 480;
  int kHeight = 640;
  std::unique_ptr<OffscreenGlContext> m_gl;
  SCENE* m_scene = nullptr;
  std::array<std::array<double, 16>, kSoccerSlotCount> m_rowPoses{};
  std::array<FMAT44, kSoccerSlotCount> m_poses;
  std::array<FMAT44*, kSoccerSlotCount> m_slots{};
  // The boots, hands and head that are not on their own body point at
  // frame 1, the key frame or the last: farther than 150 mm (head 200 mm)
  // or nearer the other side's point. "rFoot@182" for each.
  std::set<std::string> Misplaced(const std::string& definition) {
    const FIGURE_POSE& pose = *s_data->kicker;
    std::set<std::string> misplaced;
    // First frame, key frame and last. If two of them are the same, the set still holds each name
    // once.
    for (int frame : {1, pose.KeyFrame(), pose.FrameCount()}) {
      // Each frame starts a new scene, because Build adds its nodes to whatever is there.
      TearDown();
      SetUp();
      Build(frame, definition);
      const auto at = [&](int id) {
        double p[3] = {0, 0, 0};
        EXPECT_TRUE(pose.Model()->GetPointPosition(frame, id, p));
        return FIG_VEC{p[0], p[1], p[2]};
      };
      // Piece, its own point, the other side's point, how near it must be.
      struct CASE {
        const char* node;
        // An other of 0 means that the piece has no counterpart, so the head is judged by distance
        // alone.
        int own, other;
        double within;
      };
      const CASE cases[] = {{"rFoot", 1, 2, 150.0}, {"lFoot", 2, 1, 150.0},
                            {"rHand", 18, 19, 150.0}, {"lHand", 19, 18, 150.0},
                            {"face", 20, 0, 200.0}};
      for (const CASE& c : cases) {
        const FIG_VEC centroid = Centroid(c.node);
        const double own = Norm(centroid - at(c.own));
        // Two ways to fail. A hand 160 mm from its own point is too far wherever the other point
        // is. One at 120 mm passes that limit but fails if the other side's point is 90 mm away;
        // equal distances fail too.
        if (own >= c.within || (c.other && own >= Norm(centroid - at(c.other))))
          misplaced.insert(std::string(c.node) + "@" + std::to_string(frame));
      }
    }
    return misplaced;
  }

  std::string m_definition;
  std::vector<GR_GEOMETRY*> m_nodes;
};

TEST_F(SoccerFigureRender, FeetHandsAndHeadStayOnTheirPoints) {
  // Comparing with an empty set, rather than testing empty(), makes a failure print the names and
  // frames at fault.
  EXPECT_EQ(Misplaced("man"), std::set<std::string>{});
}

// Proves that Misplaced can fail: it must report boots and hands on the wrong side, or its empty
// answer for man.def would mean little.
TEST_F(SoccerFigureRender, SwappedSidesAreFoundOut) {
  // man.def with the boots and the hands hung on the other side's slots.
  const std::vector<DEFINITION_NODE> nodes = DefinitionNodes(Definition());
  std::map<std::string, int> slot;
  // Collected before any line is rewritten, because a node's new slot may stand on a later line.
  for (const DEFINITION_NODE& n : nodes) slot[n.node] = n.slot;
  const std::map<std::string, std::string> other = {
      {"rFoot", "lFoot"}, {"lFoot", "rFoot"}, {"rHand", "lHand"}, {"lHand", "rHand"}};
  std::istringstream in(Definition());
  std::string line, swapped;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    DEFINITION_NODE n;
    std::string keyword;
    words >> keyword >> n.file >> n.node >> n.slot;
    // Changes the slot and keeps file and node name. If rFoot has slot a and lFoot slot b, the
    // rFoot line now ends in b and the lFoot line in a; lines of other nodes are copied as they
    // are.
    if (keyword == "OBJECT" && other.count(n.node))
      line = "OBJECT " + n.file + " " + n.node + " " + std::to_string(slot.at(other.at(n.node)));
    swapped += line + "\n";
  }
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Misplaced reads it. It lies under the scratch root and goes away with it.
  std::ofstream(s_data->root / "files/soccer/definition/swapped.def") << swapped;
  const std::set<std::string> misplaced = Misplaced("swapped");
  for (const char* node : {"rFoot", "lFoot", "rHand", "lHand"}) {
    // Being found out at one of the frames is enough, as feet or hands may pass close to each
    // other at another.
    EXPECT_TRUE(std::any_of(misplaced.begin(), misplaced.end(),
                            [&](const std::string& m) { return m.starts_with(node); }))
        << node;
  }
  // The head was not moved, so reporting it would mean that the check flags pieces at random.
  EXPECT_FALSE(std::any_of(misplaced.begin(), misplaced.end(),
                           [](const std::string& m) { return m.starts_with("face"); }));
}

TEST_F(SoccerFigureRender, PlayerIsOneSilhouetteStandingOnTheGround) {
  const FIGURE_POSE& pose = *s_data->kicker;
  struct VIEW {
    int frame;
    float yaw;
    const char* name;
  };
  // From the front (the player runs along +x) and from the side.
  const VIEW views[] = {{1, -90.0f, "soccer_figure_front.png"},
                        {1, 0.0f, "soccer_figure_side.png"},
                        {pose.KeyFrame(), 0.0f, "soccer_figure_key.png"},
                        {pose.KeyFrame(), -60.0f, "soccer_figure_key_front.png"},
                        {pose.FrameCount(), 0.0f, "soccer_figure_last.png"}};
  for (const VIEW& v : views) {
    SCOPED_TRACE(v.name);
    TearDown();
    SetUp();
    Build(v.frame);
    const PICTURE pic = Draw(v.name, v.yaw);
    int minX, maxX, minY, maxY;
    const std::vector<int> groups = LitGroups(pic, &minX, &maxX, &minY, &maxY);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.size(), 1u) << "a second piece of " << (groups.size() > 1 ? groups[1] : 0)
                                 << " pixels";
    // Point() is called without a frame, so its positions are compared with the pictures of frame
    // 1 alone; the later views check just that the player is in one piece.
    if (v.frame != 1) continue;
    // From the ground under the feet to the top of the head.
    // The ground is the lowest of the points under the toes and heels.
    const FIG_VEC top = pose.Point(20);
    // Raised by 10 to reach the top of the head from the point in it.
    const std::array<double, 2> head = WindowPoint(top.x, top.y + 10.0, top.z);
    // Points at height 0 can land at different heights in the window, depending on their distance
    // from the camera, so the lowest one is taken.
    double ground = 1e9;
    for (int id : {1, 2, 3, 4})
      ground = std::min(ground, WindowPoint(pose.Point(id).x, 0.0, pose.Point(id).z)[1]);
    const double height = head[1] - ground;
    // With a height of 500 pixels the silhouette may be 25 off in size but its lowest pixel only
    // 10 from the ground, so a player of the right size that floats or sinks still fails.
    EXPECT_NEAR(maxY - minY, height, 0.05 * height);
    EXPECT_NEAR(minY, ground, 0.02 * height);
  }
}

}  // namespace
