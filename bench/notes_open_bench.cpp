// Opening notes files in the program's editor, as File > Open does (the kit's
// document manager, the notes' template, document and view on a main
// frame): generated files of short paragraphs at 100 kB, 1 MB, 20 MB and
// 200 MB. Run it under Xvfb (a window manager is not needed).
//
//   notes_open_bench [benchmark flags]
//
// Counters, per open:
//   first_paint_s  from the open until the editor has painted its first page;
//   laid_out_s     from the open until the whole text is laid out (the
//                  scroll range is the whole document's);
//   ..._cpu_s      the same in processor time (on a busy machine the
//                  seconds of the clock say more about the machine);
//   peak_rss_MB    the most resident memory while the file was open, and
//   peak_rss_x     the same over the file's size;
//   refused        1 when the program refused the file (its message counted,
//                  no document made).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "platform/message_seam.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordTemplate.h"
#include "soccerapp/notes/window/WordView.h"
#include "bench/wx_bench_main.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time this process has used, user and system.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's peak resident set (VmHWM) in bytes; ResetPeak starts it again
// from the present size.
long PeakRss() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6) * 1024;
  return 0;
}

void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// A notes file of about size bytes: short paragraphs, one bold, one plain,
// in turn, as a report or pasted text gives.
void WriteNotes(const std::string& path, long size) {
  std::ofstream out(path, std::ios::binary);
  long written = 0;
  const std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}}\n";
  out << head;
  written += long(head.size());
  for (long n = 0; written < size; ++n) {
    const std::string pair = "\\pard\\f0\\fs20{\\b Shot " + std::to_string(n) +
                             "}\\par\n\\pard\\f0\\fs20 Plain follow-up, left foot.\\par\n";
    out << pair;
    written += long(pair.size());
  }
  out << "}\n";
}

const KIT_FRAME_TABLE& BenchTable() {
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

void Pump() {
  wxTheApp->ProcessPendingEvents();
  wxTheApp->Yield(true);
  wxTheApp->ProcessIdle();
}

// The whole text is laid out: nothing waits for a layout and the last
// paragraph has its lines.
bool FullyLaidOut(wxRichTextCtrl& control) {
  wxRichTextBuffer& buffer = control.GetBuffer();
  if (buffer.IsDirty() || control.GetFullLayoutRequired()) return false;
  wxRichTextObjectList::compatibility_iterator last = buffer.GetChildren().GetLast();
  auto* paragraph = last ? dynamic_cast<wxRichTextParagraph*>(last->GetData()) : nullptr;
  return paragraph == nullptr || (paragraph->IsShown() && !paragraph->GetLines().empty());
}

CKitDocManager* gManager = nullptr;
CKitMainFrame* gFrame = nullptr;

void BM_OpenNotes(benchmark::State& state) {
  const long size = long(state.range(0));
  const std::string path = std::string(wxFileName::GetTempDir().utf8_string()) + "/notes_open_bench_" +
                           std::to_string(size) + ".rtf";
  WriteNotes(path, size);
  double firstPaint = 0, laidOut = 0, firstPaintCpu = 0, laidOutCpu = 0, peak = 0;
  bool refused = false;
  for (auto _ : state) {
    Pump();
    ResetPeak();
    const long before = PeakRss();
    ScopedMessageRecorder messages;
    const Clock::time_point start = Clock::now();
    const double startCpu = CpuSeconds();
    auto* doc = dynamic_cast<CWordDoc*>(gManager->OpenPath(wxString::FromUTF8(path)));
    if (doc == nullptr) {
      refused = true;
      firstPaint = SecondsSince(start);
      laidOut = firstPaint;
      firstPaintCpu = laidOutCpu = CpuSeconds() - startCpu;
      peak = double(PeakRss() - before);
      if (messages.GetRequests().size() != 1) state.SkipWithError("refused without one message");
      continue;
    }
    wxRichTextCtrl& control = *doc->GetWordView()->GetControl();
    bool painted = false;
    control.Bind(wxEVT_PAINT, [&painted](wxPaintEvent& event) {
      painted = true;
      event.Skip();
    });
    control.Refresh();
    // Idle time runs only once the page has shown.
    while (!painted) {
      wxTheApp->ProcessPendingEvents();
      wxTheApp->Yield(true);
      if (!painted) wxTheApp->ProcessIdle();
    }
    firstPaint = SecondsSince(start);
    firstPaintCpu = CpuSeconds() - startCpu;
    while (!FullyLaidOut(control)) Pump();
    laidOut = SecondsSince(start);
    laidOutCpu = CpuSeconds() - startCpu;
    peak = double(PeakRss() - before);
    doc->Modify(false);
    gManager->CloseDocuments(true);
    Pump();
  }
  std::remove(path.c_str());
  state.counters["first_paint_s"] = firstPaint;
  state.counters["laid_out_s"] = laidOut;
  state.counters["first_paint_cpu_s"] = firstPaintCpu;
  state.counters["laid_out_cpu_s"] = laidOutCpu;
  state.counters["peak_rss_MB"] = peak / 1e6;
  state.counters["peak_rss_x"] = peak / double(size);
  state.counters["refused"] = refused ? 1 : 0;
}
BENCHMARK(BM_OpenNotes)
    ->Arg(100 * 1000)
    ->Arg(1000 * 1000)
    ->Arg(20 * 1000 * 1000)
    ->Arg(200 * 1000 * 1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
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
