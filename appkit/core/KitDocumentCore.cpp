// KIT_DOCUMENT_CORE: what every program's window-free document holds: play state, body model, playback buffer, scenes.
#include "appkit/core/KitDocumentCore.h"

#include <utility>

#include "bodymodel/animated_model.h"
#include "graphics/api/grtraj.h"

KIT_DOCUMENT_CORE::KIT_DOCUMENT_CORE(std::string programFolder) : m_strProgramFolder(std::move(programFolder)) {}

KIT_DOCUMENT_CORE::~KIT_DOCUMENT_CORE() {
  // The program's document has deleted the scene with its context.
  if (m_pOverlayScene != nullptr) GrTrajDeleteScene(m_pOverlayScene);
  m_pOverlayScene = nullptr;
  m_pPlayback.reset();
  m_pBodyModel.reset();
}

void KIT_DOCUMENT_CORE::SetCurrentFrame(int frame) { m_state.currentFrame = frame; }

void KIT_DOCUMENT_CORE::Message(const char* text) const {
  if (GetHooks().message) GetHooks().message(text);
}

void KIT_DOCUMENT_CORE::Progress(int bar, int percent) const {
  if (GetHooks().progress) GetHooks().progress(bar, percent);
}

KIT_CONTEXT KIT_DOCUMENT_CORE::AskContext() const {
  return GetHooks().makeCurrent ? GetHooks().makeCurrent() : kContextNone;
}

void KIT_DOCUMENT_CORE::Release() const {
  if (GetHooks().release) GetHooks().release();
}

bool KIT_DOCUMENT_CORE::Confirm(int code) const { return GetHooks().confirm ? GetHooks().confirm(code) : true; }
