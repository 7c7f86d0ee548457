// The kit's document core: the state a fresh document starts from and its one writer.
#include <gtest/gtest.h>

#include <functional>

#include "appkit/core/KitDocumentCore.h"
#include "appkit/core/PlaybackController.h"

namespace {

// A program's window-free document over the kit's, without hooks.
class BARE_CORE : public KIT_DOCUMENT_CORE {
 public:
  BARE_CORE() : KIT_DOCUMENT_CORE("/nowhere/") {}

 private:
  const KIT_DOCUMENT_HOOKS& GetHooks() const override { return m_hooks; }
  KIT_DOCUMENT_HOOKS m_hooks;
};

// Both programs open on the first frame, paused, in normal interaction,
// textured, with no play delay, and nothing built.
TEST(KitDocumentCore, AFreshDocumentStandsPausedOnItsFirstFrameTexturedWithoutDelay) {
  const BARE_CORE core;
  const KIT_DOCUMENT_STATE& state = core.GetState();
  EXPECT_EQ(state.currentFrame, 0);
  EXPECT_EQ(state.playMode, int(kPlayPause));
  EXPECT_EQ(state.interactionMode, 3);
  EXPECT_EQ(state.renderMode, 6);
  EXPECT_EQ(state.playDelayMs, 0);
  EXPECT_EQ(core.GetBodyModel(), nullptr);
  EXPECT_EQ(core.GetPlayback(), nullptr);
  EXPECT_EQ(core.GetScene(), nullptr);
  EXPECT_EQ(core.GetOverlayScene(), nullptr);
  EXPECT_TRUE(core.GetFigureNodes().empty());
  EXPECT_EQ(core.GetProgramFolder(), "/nowhere/");
}

// Each setter writes its own field of the state and leaves the others.
TEST(KitDocumentCore, EachSetterChangesItsOwnFieldOnly) {
  struct CASE {
    const char* setter;
    std::function<void(KIT_DOCUMENT_CORE&)> set;
    KIT_DOCUMENT_STATE expected;
  };
  const CASE cases[] = {
      {"SetCurrentFrame", [](KIT_DOCUMENT_CORE& c) { c.SetCurrentFrame(41); }, {41, 0, 3, 6, 0}},
      {"SetPlayMode", [](KIT_DOCUMENT_CORE& c) { c.SetPlayMode(kPlayQuickForward); }, {0, 6, 3, 6, 0}},
      {"SetInteractionMode", [](KIT_DOCUMENT_CORE& c) { c.SetInteractionMode(2); }, {0, 0, 2, 6, 0}},
      {"SetRenderMode", [](KIT_DOCUMENT_CORE& c) { c.SetRenderMode(5); }, {0, 0, 3, 5, 0}},
      {"SetPlayDelay", [](KIT_DOCUMENT_CORE& c) { c.SetPlayDelay(250); }, {0, 0, 3, 6, 250}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.setter);
    BARE_CORE core;
    c.set(core);
    const KIT_DOCUMENT_STATE& state = core.GetState();
    EXPECT_EQ(state.currentFrame, c.expected.currentFrame);
    EXPECT_EQ(state.playMode, c.expected.playMode);
    EXPECT_EQ(state.interactionMode, c.expected.interactionMode);
    EXPECT_EQ(state.renderMode, c.expected.renderMode);
    EXPECT_EQ(state.playDelayMs, c.expected.playDelayMs);
  }
}

}  // namespace
