// The main window the notes benches open their files in, as the program's: the kit's document manager with the notes' template on a main frame.
#pragma once

#include <sys/resource.h>

#include <wx/app.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "bench/wx_bench_main.h"
#include "soccerapp/notes/window/WordTemplate.h"

namespace notesbench {

// The processor time this process has used, user and system.
inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline const KIT_FRAME_TABLE& BenchTable() {
  static const KIT_FRAME_TABLE table = [] {
    KIT_FRAME_TABLE t;
    t.commands = {{32836, "&Plain", "Plain", "Plain\nPlain"}};
    t.mainBar = {1001, "Main", {32836}, wxSize(32, 32), true};
    t.smallBars = {{1002, "File", {32836}, wxSize(16, 16)}};
    t.basicBarMenu = {"", {32836}};
    return t;
  }();
  return table;
}

// What is waiting is handled: events, the toolkit's drawing, idle time.
inline void Pump() {
  wxTheApp->ProcessPendingEvents();
  wxTheApp->Yield(true);
  wxTheApp->ProcessIdle();
}

inline CKitDocManager* gManager = nullptr;
inline CKitMainFrame* gFrame = nullptr;

// Runs the benchmarks asked for with the main window (1000 x 700) on show.
inline int RunNotesBenchmarks(int argc, char** argv) {
  return benchwx::RunBenchmarks(
      argc, argv,
      [] {
        gManager = new CKitDocManager(6, {}, wxString());
        AddWordTemplate(*gManager);
        gFrame = new CKitMainFrame(gManager, "Kestrom", BenchTable(), nullptr);
        wxTheApp->SetTopWindow(gFrame);
        gFrame->SetSize(wxSize(1000, 700));
        gFrame->Show();
        for (int i = 0; i < 50; ++i) Pump();
      },
      [] {
        gManager->CloseDocuments(true);
        wxTheApp->SetTopWindow(nullptr);
        gFrame->Destroy();
        Pump();
        delete gManager;
      });
}

}  // namespace notesbench
