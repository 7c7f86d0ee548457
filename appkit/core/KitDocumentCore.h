// KIT_DOCUMENT_CORE: what every program's window-free document holds: play state, body model, playback buffer, scenes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/core/PlaybackBuffer.h"

class ANIMATED_MODEL;
class GR_GEOMETRY;
class GR_SCENE_TRAJ;
class SCENE;

// What making the document's GL context current gave.
enum KIT_CONTEXT {
  kContextReady = 1,    // current on this thread; release it when done
  kContextNone = 0,     // no view with a context (yet): GL work is left out
  kContextRefused = -1, // the system refused a context that should work
};

// How a document reaches what lies outside it, as far as every program's
// document needs it. A program's hooks add their own members. Every hook
// may be empty.
struct KIT_DOCUMENT_HOOKS {
  // Shows a message box with an OK button.
  std::function<void(const char* text)> message;
  // Makes the context of the document's first view current; empty: no
  // context (kContextNone).
  std::function<KIT_CONTEXT()> makeCurrent;
  // Leaves no context current.
  std::function<void()> release;
  // Called when the document needed a context and was refused one: the
  // program tells the user (error 5016) and ends with exit code 1 (a hook
  // that returns makes the operation fail).
  std::function<void()> contextRefused;
  // Loading progress: bar 1 kinematics, 2 geometric model, 3 building;
  // percent 0..100.
  std::function<void(int bar, int percent)> progress;
  // Asks the text of an error-text code with OK and Cancel; true for OK.
  // Empty: OK.
  std::function<bool(int code)> confirm;
};

// The document's play and display state, as the views, the commands and the
// player read it.
struct KIT_DOCUMENT_STATE {
  // The frame shown (0-based, a playback-buffer index).
  int currentFrame = 0;
  // PLAY_MODE (appkit/core/PlaybackController.h).
  int playMode = 0;
  // 3 normal, 2 trace-point picking; 1 and 0 belong to the views' tools.
  int interactionMode = 3;
  // The scene render mode last chosen in the views; 6 is textured.
  int renderMode = 6;
  // Wait of each frame playback shows, in milliseconds (none when 0 or less).
  int playDelayMs = 0;
};

// The base of the programs' window-free documents. It owns the body model,
// the playback buffer, the 3D scene with its figure nodes and the overlay
// scene, and is the one writer of the document's state: everything else
// reads GetState() and changes it through the setters.
//
// The program's document builds and deletes the scene (it needs the
// program's context hook): its destructor deletes the scene first; this
// base then deletes the overlay scene, the playback buffer the figure nodes
// pointed into, and the body model, in that order.
class KIT_DOCUMENT_CORE {
 public:
  virtual ~KIT_DOCUMENT_CORE();
  KIT_DOCUMENT_CORE(const KIT_DOCUMENT_CORE&) = delete;
  KIT_DOCUMENT_CORE& operator=(const KIT_DOCUMENT_CORE&) = delete;

  const KIT_DOCUMENT_STATE& GetState() const { return m_state; }
  // Makes frame current. It does not wait: the player paces the frames it
  // shows by the play delay. A program that follows the frame elsewhere
  // overrides it and calls this first.
  virtual void SetCurrentFrame(int frame);
  void SetPlayMode(int mode) { m_state.playMode = mode; }
  void SetInteractionMode(int mode) { m_state.interactionMode = mode; }
  void SetRenderMode(int mode) { m_state.renderMode = mode; }
  void SetPlayDelay(int delayMs) { m_state.playDelayMs = delayMs; }

  ANIMATED_MODEL* GetBodyModel() const { return m_pBodyModel.get(); }
  CPlaybackBuffer* GetPlayback() const { return m_pPlayback.get(); }
  SCENE* GetScene() const { return m_pScene; }
  GR_SCENE_TRAJ* GetOverlayScene() const { return m_pOverlayScene; }
  const std::vector<GR_GEOMETRY*>& GetFigureNodes() const { return m_figureNodes; }
  const std::string& GetProgramFolder() const { return m_strProgramFolder; }

 protected:
  explicit KIT_DOCUMENT_CORE(std::string programFolder);

  // The program's hooks (its struct derives from KIT_DOCUMENT_HOOKS).
  virtual const KIT_DOCUMENT_HOOKS& GetHooks() const = 0;
  void Message(const char* text) const;
  void Progress(int bar, int percent) const;
  // The makeCurrent hook's answer (kContextNone without one); a refusal is
  // the caller's to handle.
  KIT_CONTEXT AskContext() const;
  void Release() const;
  // The confirm hook; true without one.
  bool Confirm(int code) const;

  std::string m_strProgramFolder;
  std::unique_ptr<ANIMATED_MODEL> m_pBodyModel;
  std::unique_ptr<CPlaybackBuffer> m_pPlayback;
  SCENE* m_pScene = nullptr;
  GR_SCENE_TRAJ* m_pOverlayScene = nullptr;
  std::vector<GR_GEOMETRY*> m_figureNodes;

 private:
  KIT_DOCUMENT_STATE m_state;
};
