// GR_BASE, GR_NODE and the transforms: names, reference counts, the modelview stack.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/fmat44.h"
#include "graphics/gr_chained_transform_gl.h"
#include "graphics/gr_matrix_ref_transform_gl.h"
#include "graphics/gr_matrix_transform_gl.h"
#include "graphics/gr_node.h"
#include "graphics/gr_ptr.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/testing/offscreen_gl.h"

using namespace graphics_test;

namespace {

// A leaf node that draws a unit quad [0, 1] x [0, 1] in white under its transform.
class QUAD_NODE : public GR_NODE {
 public:
  // The counter is borrowed and written again by the destructor, so it must outlive the node. The
  // tests therefore declare it before the GR_PTR, since locals are destroyed in reverse order.
  QUAD_NODE(const char* name, int* destroyed) : GR_NODE(name), m_destroyed(destroyed) {}

  void PickNodes() override {}
  void PickSurfaces() override {}
  void PickPolygons() override {}
  void PickVertices() override {}
  void Apply() override { Draw(0); }
  // The mode argument is ignored, so Draw(0) and Draw(6) give the same picture. The corners are
  // fixed, and size and position come only from the matrices in force between BeginTransform and
  // EndTransform.
  void Draw(int) override {
    BeginTransform();
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(1, 0);
    glVertex2f(1, 1);
    glVertex2f(0, 1);
    glEnd();
    EndTransform();
  }

 protected:
  // Protected, so a test can't delete a node directly or put one on the stack; it has to go
  // through the reference count.
  ~QUAD_NODE() override { ++*m_destroyed; }

 private:
  int* m_destroyed;
};

// A plain item (no node part) that counts its destruction.
class ITEM : public GR_BASE {
 public:
  explicit ITEM(int* destroyed) : m_destroyed(destroyed) {}
  // The copy shares the source's counter, so destroying both items adds 2 to the same int.
  ITEM(const ITEM& other) : GR_BASE(other), m_destroyed(other.m_destroyed) {}

  void PickNodes() override {}
  void PickSurfaces() override {}
  void PickPolygons() override {}
  void PickVertices() override {}
  void Apply() override {}

 protected:
  ~ITEM() override { ++*m_destroyed; }

 private:
  int* m_destroyed;
};

// A transform that counts its destruction and applies nothing.
class COUNTED_TRANSFORM : public GR_MATRIX_TRANSFORM_GL {
 public:
  explicit COUNTED_TRANSFORM(int* destroyed) : GR_MATRIX_TRANSFORM_GL(nullptr), m_destroyed(destroyed) {}
  ~COUNTED_TRANSFORM() override { ++*m_destroyed; }

 private:
  int* m_destroyed;
};

// Returns the top of the modelview stack in OpenGL's element order, where 12, 13 and 14 hold the
// translation.
std::array<float, 16> Modelview() {
  std::array<float, 16> m{};
  glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

// Counts the current matrix too, so a stack with nothing pushed reports 1.
GLint ModelviewDepth() {
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  return depth;
}

void ExpectMatrix(const std::array<float, 16>& actual, const float* expected) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

}  // namespace

TEST(GrBase, NamesSearchesAndReferenceCounts) {
  int destroyed = 0;
  GR_PTR<QUAD_NODE> node(new QUAD_NODE("LeftArm", &destroyed));
  EXPECT_EQ(node->GetRefCount(), 1);
  EXPECT_STREQ(node->GetNameRef()->GetText(), "LeftArm");
  EXPECT_EQ(node->FindByName("LeftArm"), node.Get());
  EXPECT_EQ(node->FindByName("leftarm"), nullptr);  // exact bytes
  EXPECT_EQ(node->FindByPointer(node.Get()), node.Get());

  int otherDestroyed = 0;
  GR_PTR<QUAD_NODE> other(new QUAD_NODE("Other", &otherDestroyed));
  // Asking a node to remove something it doesn't hold must leave the stranger's count alone.
  EXPECT_EQ(node->Remove(other.Get()), 0);
  EXPECT_EQ(other->GetRefCount(), 1);
  EXPECT_EQ(node->FindByPointer(other.Get()), nullptr);

  node->AddRef();  // as a list would
  EXPECT_EQ(node->Remove(node.Get()), 1);
  EXPECT_EQ(node->GetRefCount(), 1);
  EXPECT_EQ(destroyed, 0);

  node.Reset();  // the last reference: the node deletes itself
  EXPECT_EQ(destroyed, 1);

  int items = 0;
  GR_PTR<ITEM> item(new ITEM(&items));
  EXPECT_STREQ(item->GetName().GetText(), " ");
  item->SetName("Club");
  item->SetType(kGrTypeObject);
  // Raises the source's count to 2, so a count carried over by copying would show up below as 3
  // instead of 1.
  item->AddRef();
  GR_PTR<ITEM> copy(new ITEM(*item));
  EXPECT_STREQ(copy->GetName().GetText(), "Club");
  EXPECT_EQ(copy->GetType(), kGrTypeObject);
  EXPECT_EQ(copy->GetRefCount(), 1);  // the copy's own count started at 0
  // Balances the AddRef above; without it item.Reset() would leave one reference and only one
  // destruction would be counted.
  EXPECT_EQ(item->Release(), 1);
  copy.Reset();
  item.Reset();
  EXPECT_EQ(items, 2);
}

TEST(GrNode, OwnsItsTransformAndCombinesMatrices) {
  int destroyed = 0;
  int transforms = 0;
  GR_PTR<QUAD_NODE> node(new QUAD_NODE("n", &destroyed));
  EXPECT_EQ(node->GetTransform(), nullptr);
  auto* first = new COUNTED_TRANSFORM(&transforms);
  node->SetTransform(first);
  node->SetTransform(first);  // the same one again: kept
  EXPECT_EQ(transforms, 0);
  FMAT44 own;
  own.RotateZ(std::acos(-1.0f) / 2);
  node->SetTransform(new GR_MATRIX_TRANSFORM_GL(&own));
  EXPECT_EQ(transforms, 1);  // the replaced transform is gone

  // The box of what the node draws: its own matrix inside the handed one,
  // exactly as the modelview stack composes them.
  FMAT44 handed;
  handed.RotateX(0.5f);
  handed.Translate(10, 0, 0);
  const FMAT44 combined = node->CombineMatrix(handed);
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  glMatrixMode(GL_MODELVIEW);
  // Loads the handed matrix as the base, so that Begin multiplies the node's own matrix onto it
  // and the result can be compared with CombineMatrix.
  glLoadMatrixf(handed.GetData());
  node->GetTransform()->Begin();
  ExpectMatrix(Modelview(), combined.GetData());
  node->GetTransform()->End();
  // Own turns (1, 0, 0) into (0, 1, 0), handed's rotation about x makes that (0, cos 0.5, sin
  // 0.5), and its translation adds 10 to x. Combining in the other order would give a different
  // point.
  float x = 1, y = 0, z = 0;
  combined.TransformPoint(x, y, z);  // a quarter turn about z, then 10 along x
  EXPECT_NEAR(x, 10.0f, 1e-5f);
  EXPECT_NEAR(y, std::cos(0.5f), 1e-5f);
  EXPECT_NEAR(z, std::sin(0.5f), 1e-5f);
  node.Reset();
  EXPECT_EQ(destroyed, 1);
}

TEST(GrTransform, PushesAndMultipliesTheModelviewMatrix) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLint base = ModelviewDepth();

  // Three rows of the rotation part, then the translation (5, 6, 7). The stack holds the identity,
  // so after Begin the modelview must equal m itself.
  FMAT44 m(0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7);
  const GR_MATRIX_TRANSFORM_GL plain(&m);
  plain.Begin();
  EXPECT_EQ(ModelviewDepth(), base + 1);
  ExpectMatrix(Modelview(), m.GetData());
  plain.End();
  EXPECT_EQ(ModelviewDepth(), base);

  FMAT44 a;
  a.Translate(1, 2, 3);
  FMAT44 b;
  b.Translate(-4, 0, 0);
  // The transform gets the address of this pointer, not of a matrix, so it can follow whatever
  // slot points to at each Begin.
  FMAT44* slot = &a;
  const GR_MATRIX_REF_TRANSFORM_GL follower(&slot);
  follower.Begin();
  ExpectMatrix(Modelview(), a.GetData());
  follower.End();
  slot = &b;  // re-pointed: nothing told the transform
  // The first End must have restored the identity: with a's matrix still on the stack, the x
  // translation would be 1 - 4 = -3 instead of -4.
  follower.Begin();
  ExpectMatrix(Modelview(), b.GetData());
  follower.End();
  EXPECT_EQ(follower.GetMatrix(), &b);

  GR_CHAINED_TRANSFORM_GL lone(nullptr);
  lone.Translate(0, 0, -2);
  lone.Begin();
  EXPECT_EQ(ModelviewDepth(), base + 1);
  lone.End();
  EXPECT_EQ(ModelviewDepth(), base);

  auto* parent = new GR_CHAINED_TRANSFORM_GL(nullptr);
  parent->RotateZ(std::acos(-1.0f) / 2);
  GR_CHAINED_TRANSFORM_GL child(parent);
  child.Translate(1, 0, 0);
  // Begin on the child also applies the parent, with one push each, and the single End has to undo
  // both.
  child.Begin();
  EXPECT_EQ(ModelviewDepth(), base + 2);
  // The child's matrix applies inside the parent's: (0, 0) -> (1, 0) -> (0, 1).
  const std::array<float, 16> mv = Modelview();
  // Elements 12 and 13 are the x and y of the translation. Applying the two matrices in the
  // opposite order would leave (1, 0) here.
  EXPECT_NEAR(mv[12], 0.0f, 1e-5f);
  EXPECT_NEAR(mv[13], 1.0f, 1e-5f);
  child.End();
  EXPECT_EQ(ModelviewDepth(), base);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GrTransform, OwnMatrixChangesOnlyThroughItsOperations) {
  GR_CHAINED_TRANSFORM_GL own(nullptr);
  own.Translate(1, 2, 3);
  // With sine 1 and cosine 0, x' = -y and y' = x, so (1, 2, 3) becomes (-2, 1, 3).
  own.RotateZ(1.0f, 0.0f);  // a quarter turn from sine and cosine: the translation turns too
  const std::array<float, 3> t = own.GetTranslation();
  EXPECT_NEAR(t[0], -2.0f, 1e-6f);
  EXPECT_NEAR(t[1], 1.0f, 1e-6f);
  EXPECT_NEAR(t[2], 3.0f, 1e-6f);
  FMAT44 elsewhere;
  own.SetMatrix(&elsewhere);  // an owned matrix is never swapped for another
  EXPECT_NE(own.GetMatrix(), &elsewhere);
  FMAT44 from(1, 0, 0, 0, 1, 0, 0, 0, 1, 9, 8, 7);
  // Unlike SetMatrix, this takes over the values: the translation (9, 8, 7) shows up in the
  // transform's own elements.
  own.SetFrom(from);
  float elements[16];
  own.GetElements(elements);
  EXPECT_EQ(elements[12], 9.0f);
  EXPECT_EQ(elements[15], 1.0f);
  own.SetIdentity();
  EXPECT_EQ(own.GetData()[12], 0.0f);
}

TEST(GrNode, SlotRepointedBetweenDrawsMovesTheDrawing) {
  auto gl = OffscreenGlContext::Create(20, 10);
  ASSERT_TRUE(gl);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit equals one pixel in the 20 x 10 buffer, so matrix entries can be read as pixel
  // positions.
  glOrtho(0, 20, 0, 10, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  FMAT44 left(10, 0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0);  // the unit quad scaled to 10 x 10
  // Same scale, moved by 10: left covers x from 0 to 10 and right covers 10 to 20.
  FMAT44 right(10, 0, 0, 0, 10, 0, 0, 0, 1, 10, 0, 0);
  FMAT44* slot = &left;
  int destroyed = 0;
  GR_PTR<QUAD_NODE> node(new QUAD_NODE("figure", &destroyed));
  node->SetTransform(new GR_MATRIX_REF_TRANSFORM_GL(&slot));

  // The sample columns 5 and 15 lie well inside the two halves, away from the shared edge at x =
  // 10.
  const struct {
    FMAT44* pose;
    int litX, darkX;
  } frames[] = {{&left, 5, 15}, {&right, 15, 5}};
  for (const auto& frame : frames) {
    // Only the pointer changes between frames; the node and its transform are not touched.
    slot = frame.pose;
    glClearColor(0, 0, 0, 1);
    // Without clearing, the first frame's quad would still light column 5 when the second frame
    // expects it dark.
    glClear(GL_COLOR_BUFFER_BIT);
    node->Draw(6);
    EXPECT_EQ(gl->Pixel(frame.litX, 5)[0], 255);
    EXPECT_EQ(gl->Pixel(frame.darkX, 5)[0], 0);
  }
  // Depth 1 means both draws popped what they pushed.
  EXPECT_EQ(ModelviewDepth(), 1);
}
