// The soccer program's dialogs that the user cannot resize, as the window manager offers them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tests/gui_test_support.h"
#include "soccerapp/SportUnits.h"
#include "soccerapp/program/AnalysisDlg.h"
#include "soccerapp/program/AnalysisOptionsDlg.h"
#include "soccerapp/program/AnalysisResolutionDlg.h"
#include "soccerapp/program/CustomizationDlg.h"
#include "soccerapp/program/MotionManagerDlg.h"
#include "soccerapp/program/PathManagerDlg.h"
#include "soccerapp/plots/window/PlotPreferencesDlg.h"
#include "soccerapp/summary/window/SummaryDlg.h"

namespace {

// Neither maximise nor resize is offered for any of them.
TEST(SoccerFixedSizeDialogs, TheWindowManagerOffersNoMaximise) {
  // Each entry pairs a label with a callable that builds one dialog with new and a null last
  // argument. Filling the list creates no window; a dialog exists only once its callable runs.
  guitest::ExpectEachOfferedNoMaximise({
      {"Customization", [] { return new CCustomizationDlg(nullptr); }},
      {"Plot Preferences", [] { return new CPlotPreferencesDlg(nullptr); }},
      {"Analysis Resolution", [] { return new CAnalysisResolutionDlg(nullptr); }},
      {"Analysis Options",
       [] {
         // The units go in as length, time, speed, angle and angular speed; the order matters, as
         // the constructor takes them by position.
         return new CAnalysisOptionsDlg(kUnitMeter, kUnitSecond, kUnitMeterPerSecond, kUnitDegree,
                                        kUnitDegreePerSecond, nullptr);
       }},
      {"Path Manager", [] { return new CPathManagerDlg({"a", "b"}, {"a"}, nullptr); }},
      {"Summary", [] { return new CSummaryDlg(nullptr); }},
      {"Motion Manager", [] { return new CMotionManagerDlg(nullptr); }},
      {"Analysis",
       [] {
         // This dialog takes two steps, the constructor and then Create. The entry hands back the
         // pointer only when Create succeeds, and null otherwise.
         auto* analysis = new CAnalysisDlg(nullptr);
         return analysis->Create(nullptr) ? analysis : nullptr;
       }},
  });
}

}  // namespace
