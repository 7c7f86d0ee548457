// What the notes editor costs once a note is open, in processor time, as a
// user meets it (the kit's document manager, the notes' template, document
// and view on a main frame, keys sent to the editor as the window gets
// them): one key typed at the end of the text, from the key until the
// editor has drawn it and the program is idle, in a note of one paragraph
// whose format changes every word (1,000 runs and 10,000, or the most a
// paragraph holds when fewer), of short paragraphs (250 kB, 500 kB, 1 MB,
// 2 MB and 3.9 MB, each up to the most paragraphs, runs or text the
// editor holds), of paragraphs of a writer's longest text (2.7 kB) up to
// the most text, of paragraphs of six runs up to the most runs, of the most
// paragraphs sharing the most runs and text, and of one paragraph of plain
// words (400 kB, or the most a paragraph holds); one blink of the caret
// (its place drawn again) in each; and Ctrl+End sent when the first page
// shows, until the text's end is drawn.
// Run it on one core under Xvfb (a window manager is not needed):
//
//   taskset -c 2 notes_key_bench [benchmark flags]
//
// Counters:
//   key_cpu_ms       processor time of one key typed at the end (the mean of
//                    the keys typed);
//   blink_cpu_ms     processor time of one blink of the caret (on or off):
//                    its drawing alone;
//   loop_blink_cpu_ms  the same in the running event loop, with all the
//                    loop does on a blink (the timer, the drawing, the idle
//                    time that follows: every window's idle handlers and
//                    bars' update rules); loop_blinks, the blinks counted;
//   loop_key_cpu_ms  processor time of the running loop over the keys
//                    typed in it at a writer's pace (one each 150 ms, each
//                    drawn, with the idle time after it);
//   end_cpu_s        Ctrl+End from the first page until the end is drawn;
//   laid_out_cpu_s   the open until the whole text is laid out, and
//   laid_out_cpu_s_per_MB  the same over the file's size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/window.h>
#include <wx/caret.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "platform/message_seam.h"
#include "soccerapp/notes/WordBudget.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordTemplate.h"
#include "soccerapp/notes/window/WordView.h"
#include "bench/notes_bench_window.h"

namespace {

using namespace notesbench;

enum KEY_KIND {
  kRuns1000,
  kRunsMost,
  kShort1MB,
  kShort3900kB,
  kWords400kB,
  kShort250kB,
  kShort500kB,
  kShort2MB,
  kLongParagraphs,
  kManyRuns,
  kMostOfAll,
};

const std::string kHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}}\n";

// A notes file of one kind; its size in bytes.
long WriteKind(const std::string& path, KEY_KIND kind) {
  std::string rtf = kHead;
  switch (kind) {
    case kRuns1000:
    case kRunsMost: {
      // One paragraph whose format changes every word: 1,000 runs and
      // 10,000, or the most a paragraph holds when that is fewer.
      const long runs = long(std::min<std::size_t>(kind == kRuns1000 ? 1000 : 10000, WORD_BUDGET::kMostParagraphRuns));
      rtf += "\\pard\\f0\\fs20 ";
      for (long k = 0; k < runs; ++k) rtf += k % 2 == 0 ? "{\\b kick }" : "{\\i ball }";
      rtf += "\\par\n";
      break;
    }
    case kShort250kB:
    case kShort500kB:
    case kShort1MB:
    case kShort2MB:
    case kShort3900kB: {
      // Short paragraphs, one bold, one plain, in turn, as a report gives,
      // up to the size or the most paragraphs, runs or text the budget
      // admits, whichever comes first.
      const std::size_t size = kind == kShort250kB  ? 250000
                               : kind == kShort500kB ? 500000
                               : kind == kShort1MB   ? 1000000
                               : kind == kShort2MB   ? 2000000
                                                     : 3900000;
      std::size_t paragraphs = 0, textBytes = 0;
      for (long n = 0; rtf.size() < size; ++n) {
        const std::string shot = "Shot " + std::to_string(n);
        const std::string plain = "Plain follow-up, left foot.";
        if (paragraphs + 2 > WORD_BUDGET::kMostParagraphs || paragraphs + 2 > WORD_BUDGET::kMostRuns ||
            textBytes + shot.size() + plain.size() + 2 > WORD_BUDGET::kMostTextBytes)
          break;
        rtf += "\\pard\\f0\\fs20{\\b " + shot + "}\\par\n\\pard\\f0\\fs20 " + plain + "\\par\n";
        paragraphs += 2;
        textBytes += shot.size() + plain.size() + 2;
      }
      break;
    }
    case kLongParagraphs: {
      // Paragraphs of plain words as long as writers' longest (2.7 kB), up
      // to the most text or paragraphs the budget admits.
      std::string words;
      while (words.size() + 55 <= 2700) words += "The kick, seen from above, with the left foot planted. ";
      for (std::size_t paragraphs = 0, textBytes = 0; paragraphs < WORD_BUDGET::kMostParagraphs &&
                                                      textBytes + words.size() + 1 <= WORD_BUDGET::kMostTextBytes;
           ++paragraphs, textBytes += words.size() + 1)
        rtf += "\\pard\\f0\\fs20 " + words + "\\par\n";
      break;
    }
    case kManyRuns: {
      // Paragraphs of six runs each (writers' most), a format to a word or
      // two, up to the most runs, paragraphs or text the budget admits.
      const std::string paragraph = "\\pard\\f0\\fs20{\\b Kick} left {\\i foot,} ball {\\ul high} over.\\par\n";
      constexpr std::size_t kText = 32;  // "Kick left foot, ball high over." and its end
      for (std::size_t paragraphs = 0; paragraphs < WORD_BUDGET::kMostParagraphs &&
                                       (paragraphs + 1) * 6 <= WORD_BUDGET::kMostRuns &&
                                       (paragraphs + 1) * kText <= WORD_BUDGET::kMostTextBytes;
           ++paragraphs)
        rtf += paragraph;
      break;
    }
    case kMostOfAll: {
      // The most paragraphs the budget admits, sharing the most runs and
      // text it admits: its costliest text to lay out.
      const std::size_t paragraphs = WORD_BUDGET::kMostParagraphs;
      const std::size_t runs = std::max<std::size_t>(1, WORD_BUDGET::kMostRuns / paragraphs);
      const std::size_t text = std::max<std::size_t>(runs, WORD_BUDGET::kMostTextBytes / paragraphs - 1);
      std::string words;
      while (words.size() < text) words += "Kick, left foot planted. ";
      words.resize(text);
      // runs pieces of the words, every other one bold.
      std::string paragraph = "\\pard\\f0\\fs20 ";
      const std::size_t piece = text / runs;
      for (std::size_t k = 0, at = 0; k < runs; ++k, at += piece) {
        const std::size_t length = k + 1 == runs ? text - at : piece;
        if (k % 2 == 1) paragraph.append("{\\b ");
        paragraph.append(words, at, length);
        if (k % 2 == 1) paragraph.append("}");
      }
      paragraph.append("\\par\n");
      for (std::size_t n = 0; n < paragraphs; ++n) rtf += paragraph;
      break;
    }
    case kWords400kB:
      // One paragraph of plain words, within the most a paragraph holds.
      rtf += "\\pard\\f0\\fs20 ";
      for (std::size_t bytes = 0; bytes + 55 <= std::min<std::size_t>(400000, WORD_BUDGET::kMostParagraphBytes);
           bytes += 55)
        rtf += "The kick, seen from above, with the left foot planted. ";
      rtf += "\\par\n";
      break;
  }
  rtf += "}\n";
  std::ofstream(path, std::ios::binary) << rtf;
  return long(rtf.size());
}

const char* const kNames[] = {"runs_1000.rtf",   "runs_10000.rtf",   "short_1MB.rtf",     "short_3.9MB.rtf",
                              "words_400kB.rtf", "short_250kB.rtf",  "short_500kB.rtf",   "short_2MB.rtf",
                              "long_paragraphs.rtf", "many_runs.rtf", "most_of_all.rtf"};

std::string BenchPath(const std::string& name) {
  return std::string(wxFileName::GetTempDir().utf8_string()) + "/notes_key_bench_" + name;
}

// Counts the editor's paints.
class PaintCounter {
 public:
  explicit PaintCounter(wxWindow& window) : m_window(window) {
    m_window.Bind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
  }
  ~PaintCounter() { m_window.Unbind(wxEVT_PAINT, &PaintCounter::OnPaint, this); }
  int Get() const { return m_paints; }

 private:
  void OnPaint(wxPaintEvent& event) {
    ++m_paints;
    event.Skip();
  }
  wxWindow& m_window;
  int m_paints = 0;
};

// Sends a key to the editor as the window gives it: down, then the
// character it types when the key itself is not taken.
void SendKey(wxRichTextCtrl& control, int code, wxChar typed, bool ctrl) {
  wxKeyEvent down(wxEVT_KEY_DOWN);
  down.m_keyCode = code;
  down.m_uniChar = typed;
  down.m_controlDown = ctrl;
  down.SetEventObject(&control);
  down.SetId(control.GetId());
  if (control.GetEventHandler()->ProcessEvent(down)) return;
  wxKeyEvent chr(down);
  chr.SetEventType(wxEVT_CHAR);
  control.GetEventHandler()->ProcessEvent(chr);
}

// What follows a key: the events it sent handled, the editor painted at
// once (as the X server asks when idle) and the program's idle time run
// (bars and title follow the text); more only when nothing was painted.
void Follow(wxRichTextCtrl& control, const PaintCounter& paints, int mark) {
  wxTheApp->ProcessPendingEvents();
  control.Update();
  wxTheApp->ProcessIdle();
  wxTheApp->ProcessPendingEvents();
  control.Update();
  while (paints.Get() == mark) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    control.Update();
    if (paints.Get() == mark) wxTheApp->ProcessIdle();
  }
}

// Runs the program's event loop for ms milliseconds, as it runs while the
// user reads or types: its timers (the caret's blink), paints and idle
// time, every window's idle handlers and update rules among it. each, when
// given, runs every eachMs milliseconds from the loop.
void RunLoopFor(int ms, int eachMs = 0, const std::function<void()>& each = nullptr) {
  wxGUIEventLoop loop;
  wxTimer end;
  end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
  wxTimer tick;
  if (each) {
    tick.Bind(wxEVT_TIMER, [&each](wxTimerEvent&) { each(); });
    tick.Start(eachMs);
  }
  end.StartOnce(ms);
  loop.Run();
  tick.Stop();
}

void Settle(CWordView& view) {
  for (int n = 0; n < 5 || !view.IsLaidOut(); ++n) Pump();
}

void BM_NotesKey(benchmark::State& state) {
  const auto kind = KEY_KIND(state.range(0));
  const std::string path = BenchPath(kNames[kind]);
  const long size = WriteKind(path, kind);
  state.SetLabel(std::string(kNames[kind]) + " " + std::to_string(size) + " bytes" +
                (kind == kRuns1000 || kind == kRunsMost
                     ? ", " + std::to_string(std::min<std::size_t>(kind == kRuns1000 ? 1000 : 10000,
                                                                   WORD_BUDGET::kMostParagraphRuns)) + " runs"
                     : std::string()));
  double laidOutCpu = 0, keyCpu = 0, blinkCpu = 0, endCpu = 0, paragraphs = 0;
  double loopBlinkCpu = 0, loopKeyCpu = 0;
  int loopBlinks = 0;
  // More keys for a profile: NOTES_KEY_BENCH_KEYS=200.
  const int kKeys = std::getenv("NOTES_KEY_BENCH_KEYS") != nullptr ? std::max(1, std::atoi(std::getenv("NOTES_KEY_BENCH_KEYS"))) : 5;
  for (auto _ : state) {
    Pump();
    // Ctrl+End once the first page shows.
    double start = CpuSeconds();
    ScopedMessageRecorder messages;
    auto* doc = dynamic_cast<CWordDoc*>(gManager->OpenPath(wxString::FromUTF8(path)));
    if (doc == nullptr) {
      state.SkipWithError("refused");
      break;
    }
    CWordView& view = *doc->GetWordView();
    wxRichTextCtrl& control = *view.GetControl();
    auto paintCounter = std::make_unique<PaintCounter>(control);
    const PaintCounter& paints = *paintCounter;
    control.Refresh();
    Follow(control, paints, 0);
    const double shown = CpuSeconds();
    int mark = paints.Get();
    SendKey(control, WXK_END, 0, true);
    Follow(control, paints, mark);
    endCpu = CpuSeconds() - shown;
    if (control.GetInsertionPoint() != control.GetLastPosition())
      std::fprintf(stderr, "Ctrl+End reached %ld of %ld\n", control.GetInsertionPoint(), long(control.GetLastPosition()));
    Settle(view);
    laidOutCpu = CpuSeconds() - start;
    paragraphs = double(control.GetBuffer().GetChildCount());
    // Keys typed at the end, each until drawn.
    double keys = 0;
    for (int k = 0; k < kKeys; ++k) {
      mark = paints.Get();
      start = CpuSeconds();
      SendKey(control, 'X', 'x', false);
      Follow(control, paints, mark);
      keys += CpuSeconds() - start;
    }
    keyCpu = keys / kKeys;
    // The caret's blinks: a blink repaints the caret's place.
    for (int n = 0; n < 5; ++n) Pump();
    // More blinks for a profile: NOTES_KEY_BENCH_BLINKS=2000.
    const int kBlinks = std::getenv("NOTES_KEY_BENCH_BLINKS") != nullptr ? std::max(1, std::atoi(std::getenv("NOTES_KEY_BENCH_BLINKS"))) : 10;
    start = CpuSeconds();
    for (int n = 0; n < kBlinks; ++n) view.BlinkCaret();
    blinkCpu = (CpuSeconds() - start) / kBlinks;
    // The caret blinking in the running program, and keys typed in it at a
    // writer's pace: the processor time of the whole loop over the blinks,
    // or over the keys.
    const int kLoopMs = std::getenv("NOTES_KEY_BENCH_LOOP_MS") != nullptr ? std::max(1000, std::atoi(std::getenv("NOTES_KEY_BENCH_LOOP_MS"))) : 4000;
    // The caret blinks over the whole loop (it stops a while after the
    // last key).
    CWordView::SetCaretBlinkMs(2500 + 3 * kLoopMs);
    // Once the scroll bars' own fading after the keys is over.
    SendKey(control, 'X', 'x', false);
    RunLoopFor(2500);
    const long blinksBefore = view.GetCaretBlinkCount();
    start = CpuSeconds();
    RunLoopFor(kLoopMs);
    loopBlinks = int(view.GetCaretBlinkCount() - blinksBefore);
    loopBlinkCpu = loopBlinks > 0 ? (CpuSeconds() - start) / loopBlinks : 0;
    int typed = 0;
    start = CpuSeconds();
    RunLoopFor(kLoopMs, 150, [&control, &typed] {
      SendKey(control, 'X', 'x', false);
      ++typed;
    });
    loopKeyCpu = typed > 0 ? (CpuSeconds() - start) / typed : 0;
    CWordView::SetCaretBlinkMs(CWordView::kCaretBlinkMs);
    paintCounter.reset();
    doc->Modify(false);
    gManager->CloseDocuments(true);
    Pump();
  }
  std::remove(path.c_str());
  state.counters["key_cpu_ms"] = keyCpu * 1e3;
  state.counters["blink_cpu_ms"] = blinkCpu * 1e3;
  state.counters["loop_blink_cpu_ms"] = loopBlinkCpu * 1e3;
  state.counters["loop_blinks"] = loopBlinks;
  state.counters["loop_key_cpu_ms"] = loopKeyCpu * 1e3;
  state.counters["end_cpu_s"] = endCpu;
  state.counters["laid_out_cpu_s"] = laidOutCpu;
  state.counters["laid_out_cpu_s_per_MB"] = laidOutCpu / (double(size) / 1e6);
  state.counters["paragraphs"] = paragraphs;
}
BENCHMARK(BM_NotesKey)
    ->Arg(kRuns1000)
    ->Arg(kRunsMost)
    ->Arg(kShort1MB)
    ->Arg(kShort3900kB)
    ->Arg(kWords400kB)
    ->Arg(kShort250kB)
    ->Arg(kShort500kB)
    ->Arg(kShort2MB)
    ->Arg(kLongParagraphs)
    ->Arg(kManyRuns)
    ->Arg(kMostOfAll)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return notesbench::RunNotesBenchmarks(argc, argv); }
