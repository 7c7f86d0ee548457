// CLessonView and CLessonReadView: the 3D view a lesson plays on, with its player and bars.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <wx/weakref.h>

#include "soccerapp/lessons/LessonHost.h"
#include "soccerapp/program/SportView.h"

class CLessonBar;
class CLessonList;
class CLessonPlayer;
class CLessonTextBar;

// The lesson operations a soccer view may take; the base does nothing.
class CLessonView : public CSportView {
 public:
  bool IsLessonView() const override { return true; }
  // A lesson is a tab beside its kick in the document area.
  bool KeepsBesideItsDocument() const override { return true; }
  // Lesson mode ends (Exit Lesson, the main window closed).
  virtual void CloseLesson() {}
  virtual void SetLessonText(const std::string& /*text*/) {}
  virtual void SetLessonTime(double /*seconds*/) {}
  virtual void SetLessonLength(double /*seconds*/) {}
  virtual void SetLessonSliderRange(int /*range*/) {}
  virtual bool IsRecordRunning() const { return false; }
  virtual void SetRecordRunning(bool /*running*/) {}

  wxDECLARE_DYNAMIC_CLASS(CLessonView);
};

// The view a lesson plays on. The window's own mouse and keys do nothing:
// the player's records drive it (LessonHost). It owns the player; the bars
// belong to the main window and are set by lesson mode (CLessonMode).
class CLessonReadView : public CLessonView, public LessonHost {
 public:
  CLessonReadView();
  ~CLessonReadView() override;

  bool OnCreate(wxDocument* doc, long flags) override;

  void SetBars(CLessonBar* bar, CLessonTextBar* textBar);
  void SetPlayer(std::unique_ptr<CLessonPlayer> player);
  CLessonPlayer* GetPlayer() const { return m_pPlayer.get(); }
  CLessonBar* GetLessonBar() const { return m_pBar; }
  CLessonTextBar* GetTextBar() const { return m_pTextBar; }
  CLessonList* GetLessonList() const;
  // Whether the main window's place from a recorded size (PlaceFrame) is
  // still held against the window manager's late answers.
  bool IsPlacementHeld() const { return m_pPlacedFrame.get() != nullptr; }

  // The lesson bar's commands and their rules.
  void Start();
  void Play();
  void Pause();
  void ExitLesson();
  void NextLesson();
  void PreviousLesson();
  void Print();
  void SetSpeed(int speed);
  bool CanStart() const;
  bool CanPlay() const;
  bool CanPause() const;
  bool CanExit() const;
  // One turn of lesson mode's ticker: every record due now, each between
  // SetRecordRunning(true) and (false); a record waiting its lesson delay
  // stays running (a Pause holds it, and then none runs) and goes on at a
  // later turn once the wait is over.
  void Tick();

  // CLessonView.
  void CloseLesson() override;
  void SetLessonText(const std::string& text) override;
  void SetLessonTime(double seconds) override;
  void SetLessonLength(double seconds) override;
  void SetLessonSliderRange(int range) override;
  bool IsRecordRunning() const override { return m_bRecordRunning; }
  void SetRecordRunning(bool running) override { m_bRecordRunning = running; }

  // LessonHost.
  void InvalidateView() override;
  void RunCommand(int commandId) override;
  void GoToFrame(int frame) override;
  void SetPlayRange(int start, int end) override;
  LESSON_LAYOUT GetLayout() const override;
  void PlaceFrame(const LESSON_RECT& rect) override;
  void PumpPlayStep() override;
  int GetFrameCount() const override;
  void ResetDisplay(bool redraw) override;
  void ToggleLines(bool redraw) override;
  void ToggleHipLine(bool redraw) override;
  void ToggleShoulderLine(bool redraw) override;
  void ToggleCenterOfGravity(bool redraw) override;
  void ToggleCenterOfGravityProjection(bool redraw) override;
  void ToggleToolView(bool redraw) override;
  void GoToStart(bool redraw) override;
  void GoToEnd(bool redraw) override;
  void SetContinuous(bool on) override;
  void SetQuickStep(int frames) override;
  void ShowAnalysisPage(int page, bool show) override;
  void AddTracePath(int index) override;
  void ToggleGlobalAxis(bool update) override;
  void ToggleTargetLine(bool update) override;
  void SetStandardViewBehind(bool redraw) override { CSportView::SetStandardViewBehind(redraw); }
  void SetStandardViewRight(bool redraw) override { CSportView::SetStandardViewRight(redraw); }
  void SetStandardViewLeft(bool redraw) override { CSportView::SetStandardViewLeft(redraw); }
  void SetStandardViewFaceOn(bool redraw) override { CSportView::SetStandardViewFaceOn(redraw); }
  void SetStandardViewOverhead(bool redraw) override { CSportView::SetStandardViewOverhead(redraw); }
  void SetStandardViewDefault(bool update) override { CSportView::SetStandardViewDefault(update); }
  void SetCameraFov(int degrees) override;
  void OrbitCamera(float yaw, float pitch, bool redraw) override;
  void SetCamera(const LESSON_CAMERA& camera) override;
  void SetInteraction(int cameraMode, int drawTool, bool cameraActive) override {
    CSportView::SetInteraction(cameraMode, drawTool, cameraActive);
  }
  bool IsCameraActive() const override { return CSportView::IsCameraActive(); }
  void LessonMouseDown(int x, int y, bool redraw) override;
  void LessonMouseMove(int x, int y, bool redraw) override;
  void LessonMouseUp(int x, int y, bool redraw) override;
  void SetBackgroundColor(float red, float green, float blue) override {
    CSportView::SetBackgroundColor(red, green, blue);
  }
  void ClearSketches(bool redraw) override { CSportView::ClearSketches(redraw); }
  void DeleteLastEntity(bool redraw) override;
  void SetSketchColor(float red, float green, float blue) override { CSportView::SetSketchColor(red, green, blue); }
  void SetSketchColorQuiet(float red, float green, float blue) override;
  void SetSketchWidth(float width) override;
  void AddSketchEntity(const LESSON_SKETCH& sketch) override;
  void SetSceneRenderMode(int mode, bool update) override;
  void SetScenarioRenderMode(int mode, bool update) override;
  void SetPartRenderMode(const std::string& objectName, int mode, bool update) override;
  void SetNamedRenderMode(const std::string& objectName, int mode, bool update) override;
  void SetDefaultMode() override { DefaultMode(); }

 protected:
  // A lesson opens as a tab beside its kick whatever else is open: never
  // side by side with the other windows, as a kick's new window is.
  void OnSceneViewReady() override {}
  // The lesson's tab is told apart from its kick's: "Lesson: sample1.ksx".
  wxString GetWindowTitle() override;

 private:
  class SOCCER_DOCUMENT* Core() const;
  void UpdateViews(bool update);
  // The main window's idle time while a placement is held (PlaceFrame).
  void OnMainFrameIdle(wxIdleEvent& event);

  std::unique_ptr<CLessonPlayer> m_pPlayer;
  CLessonBar* m_pBar = nullptr;
  CLessonTextBar* m_pTextBar = nullptr;
  bool m_bRecordRunning = false;
  // The outer rectangle the last placement asked for, held while the
  // restore it asked for (m_bRestoreAsked) is on its way (the window still
  // maximised, or still at the size it had maximised, m_placeMaximised,
  // since m_restoreStateAt), then until
  // m_placeHeldUntil (moved on at each answer of the window manager) or
  // m_placeHeldAtMost, whichever comes first; m_placeSeen the main window's
  // rectangle at the last look; m_pPlacedFrame the main window watched
  // meanwhile.
  wxRect m_placeAsked;
  wxRect m_placeSeen;
  bool m_bRestoreAsked = false;
  wxRect m_placeMaximised;
  std::chrono::steady_clock::time_point m_restoreStateAt{};
  std::chrono::steady_clock::time_point m_placeHeldUntil{};
  std::chrono::steady_clock::time_point m_placeHeldAtMost{};
  wxWeakRef<CKitMainFrame> m_pPlacedFrame;

  wxDECLARE_DYNAMIC_CLASS(CLessonReadView);
};
