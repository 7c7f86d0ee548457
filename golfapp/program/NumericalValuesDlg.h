// CNumericalValuesDlg: the modeless Numerical Values window of a golf document.
#pragma once

#include <functional>
#include <optional>

#include "appkit/KitToolWindow.h"
#include "golfapp/SwingOverlays.h"

class wxGauge;
class wxStaticText;

// Shows, for one frame of the swing, the golfer's angles to the target line,
// the knee, spine and neck angles, the club-end speed in miles per hour, the
// angular speeds of shoulders and hips and the share of the weight on each
// foot (also as two bars of 0..100). Every number is shown with "%2.2f"; a
// value that is missing or not finite leaves its field empty.
//
// The document creates it hidden during the open, shows and hides it and
// hands it the frame (0-based) while it is shown; the values come from a
// source the document gives (the body model through the document).
class CNumericalValuesDlg : public CKitToolWindow {
 public:
  // Field ids: the angles, the speeds, the reactions and the hidden time.
  enum FieldId {
    kShoulders = 1111,
    kHips = 1115,
    kKnees = 1118,
    kAnkles = 1120,
    kRightKnee = 1117,
    kLeftKnee = 1123,
    kSpine = 1119,
    kNeck = 1121,
    kClubSpeed = 1122,
    kShoulderRate = 1112,
    kHipRate = 1116,
    kLeftFoot = 1124,
    kRightFoot = 1113,
    kTime = 1125,
  };
  static constexpr int kLeftFootBar = 1110;
  static constexpr int kRightFootBar = 1107;
  static constexpr int kCloseId = 1100;
  // The command the Close button sends to the main window (Numerical Values).
  static constexpr int kToggleCommand = 32898;
  // The values of a frame (0-based).
  using SOURCE = std::function<SWING_VALUES(int frame)>;

  CNumericalValuesDlg() : CKitToolWindow("NumericalValues") {}

  // Creates the window, hidden, over parent (the main window), with the
  // source of its values; false when the window cannot be created. Escape
  // works as its Close button. commandTarget
  // (the document) gets the Close button's command, so that the button of
  // one document's window never toggles another document's.
  bool Create(wxWindow* parent, wxEvtHandler* commandTarget, SOURCE source);

  int GetFrame() const { return m_nFrame; }
  void SetFrame(int frame) { m_nFrame = frame; }
  // Reads the values of the frame and shows them at once (nothing without a
  // window or a source).
  void Refresh();
  // The Close button follows the flag.
  void SetCloseEnabled(bool enabled);

  // The text a field shows now, and the position of a bar.
  wxString GetFieldText(int id) const;
  int GetBarValue(int id) const;

  // "%2.2f", without the sign of a negative value that rounds to zero;
  // empty for a value that is not finite.
  static wxString FormatValue(double value);
  // The integer part of a share of the weight, kept inside 0..100.
  static int BarPosition(double percent);

 private:
  void SetField(int id, const std::optional<double>& value);
  void OnClose(wxCommandEvent& event);

  SOURCE m_source;
  wxEvtHandler* m_commandTarget = nullptr;
  int m_nFrame = 0;
  bool m_bCloseEnabled = true;
  wxGauge* m_leftBar = nullptr;
  wxGauge* m_rightBar = nullptr;
};
