// Opening notes files in the program's editor, as File > Open does (the kit's
// document manager, the notes' template, document and view on a main
// frame): generated files of short paragraphs at 100 kB, 1 MB, 20 MB,
// 60 MB and 200 MB, and files of other kinds (BM_OpenNotesKind): 3.9 MB
// whose bold and italic change every word, 3.9 MB holding a PNG whose header
// says 20000 x 20000 pixels, 6.9 MB holding a 4000 x 3000 photo, 3.99 MB of
// more paragraphs than the editor holds, 1.9 MB whose format changes every
// word (nearly as many runs as the editor holds), one paragraph whose format
// changes every word and one of plain words, each of the most a paragraph
// holds (runs, text); and files over the budget whose
// refusal comes late: 20 and 60 MB of one paragraph, 20 MB of runs, a
// 20000 x 20000 PNG of 20 MB of digits, five 5000 x 5000 pictures together
// over the pixels of all pictures, .txt notes of 20 and 60 MB, and one
// paragraph of 30,000 runs. Run it under Xvfb (a window manager is not
// needed).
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
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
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

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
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

// The text made so far is laid out: nothing waits for a layout and the
// last paragraph has its lines.
bool FullyLaidOut(wxRichTextCtrl& control) {
  wxRichTextBuffer& buffer = control.GetBuffer();
  if (buffer.IsDirty() || control.GetFullLayoutRequired()) return false;
  wxRichTextObjectList::compatibility_iterator last = buffer.GetChildren().GetLast();
  auto* paragraph = last ? dynamic_cast<wxRichTextParagraph*>(last->GetData()) : nullptr;
  return paragraph == nullptr || (paragraph->IsShown() && !paragraph->GetLines().empty());
}

// Opens the notes file at path (of size bytes) once per iteration and sets the counters.
void OpenAndMeasure(benchmark::State& state, const std::string& path, long size) {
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
    while (!doc->GetWordView()->IsLaidOut() || !FullyLaidOut(control)) Pump();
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

std::string BenchPath(const std::string& name) {
  return std::string(wxFileName::GetTempDir().utf8_string()) + "/notes_open_bench_" + name;
}

void BM_OpenNotes(benchmark::State& state) {
  const long size = long(state.range(0));
  const std::string path = BenchPath(std::to_string(size) + ".rtf");
  WriteNotes(path, size);
  OpenAndMeasure(state, path, size);
}
BENCHMARK(BM_OpenNotes)
    ->Arg(100 * 1000)
    ->Arg(1000 * 1000)
    ->Arg(20 * 1000 * 1000)
    ->Arg(60 * 1000 * 1000)
    ->Arg(200 * 1000 * 1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

enum NOTES_KIND {
  kManyRuns,
  kHugePicture,
  kPhoto,
  kOverBudget,
  kManyRunsWithin,
  kOneParagraphManyRuns,
  kOneParagraphOfText,
  // Over the budget, each the worst of its kind for a refusal: the limit
  // passed late, or only after a long stretch of the file.
  kOneParagraph20MB,
  kOneParagraph60MB,
  kManyRuns20MB,
  kHugePictureHex,
  kManyPictures,
  kText20MB,
  kText60MB,
  kOneParagraphOverRuns,
};

const char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 64 == 0) out += '\n';
    const auto byte = static_cast<unsigned char>(bytes[i]);
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
}

// Paragraphs of words whose format changes every word, bold and italic in
// turn, 60 words a paragraph, up to size bytes.
void AppendManyRuns(std::string& rtf, std::size_t size) {
  static const char* const kWords[] = {"kick ", "ball ", "foot ", "knee ", "step ", "turn "};
  for (std::size_t n = 0; rtf.size() < size; ++n) {
    rtf += "\\pard\\f0\\fs20 ";
    for (int k = 0; k < 60; ++k) {
      rtf += k % 2 == 0 ? "{\\b " : "{\\i ";
      rtf += kWords[(n + std::size_t(k)) % 6];
      rtf += '}';
    }
    rtf += "\\par\n";
  }
}

// A photo-like JPEG: smooth colours with some grain, as a camera gives.
std::string MakePhoto(int width, int height) {
  wxImage image(width, height);
  unsigned char* rgb = image.GetData();
  std::uint32_t noise = 20261217;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = int(noise >> 28);
      *rgb++ = static_cast<unsigned char>((x * 255 / width + grain) & 0xFF);
      *rgb++ = static_cast<unsigned char>((y * 255 / height + grain) & 0xFF);
      *rgb++ = static_cast<unsigned char>(((x + y) * 128 / (width + height) + 64 + grain) & 0xFF);
    }
  image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
  wxMemoryOutputStream out;
  image.SaveFile(out, wxBITMAP_TYPE_JPEG);
  std::string bytes(out.GetSize(), '\0');
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// The header of a PNG of width x height pixels, filled up to size bytes.
std::string PngOfSize(int width, int height, std::size_t size) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (int value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png += char((value >> shift) & 0xFF);
  png += std::string("\x08\x02\0\0\0\0\0\0\0", 9);
  png.resize(size, '\x55');
  return png;
}

// A plain-text note of lines of a report, up to size bytes.
std::string PlainLines(std::size_t size) {
  std::string text;
  for (int n = 0; text.size() < size; ++n) text += "Shot " + std::to_string(n) + ": plain follow-up, left foot.\n";
  return text;
}

// A notes file of one kind; its size in bytes.
long WriteKind(const std::string& path, NOTES_KIND kind) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}}\n";
  switch (kind) {
    case kOneParagraph20MB:
    case kOneParagraph60MB: {
      const std::size_t size = kind == kOneParagraph20MB ? 20000000 : 60000000;
      rtf += "\\pard\\f0\\fs20 ";
      while (rtf.size() < size) rtf += "The kick, seen from above, with the left foot planted. ";
      rtf += "\\par\n";
      break;
    }
    case kManyRuns20MB:
      AppendManyRuns(rtf, 20000000);
      break;
    case kHugePictureHex:
      // The header of a 20000 x 20000 PNG and 10 MB of its data: 20 MB of digits.
      rtf += "\\pard\\f0\\fs20 The kick, seen from above:\\par\n\\pard{\\pict\\pngblip\\picwgoal9600\\pichgoal9600";
      AppendHex(rtf, PngOfSize(20000, 20000, 10000000));
      rtf += "}\\par\n";
      break;
    case kManyPictures:
      // Five pictures of 5000 x 5000, each within the limit of a picture and
      // 11 MB of digits; the fifth passes the limit of all pictures.
      for (int n = 0; n < 5; ++n) {
        rtf += "\\pard\\f0\\fs20 View " + std::to_string(n) + ":\\par\n\\pard{\\pict\\pngblip\\picwgoal9600\\pichgoal9600";
        AppendHex(rtf, PngOfSize(5000, 5000, 5500000));
        rtf += "}\\par\n";
      }
      break;
    case kText20MB:
    case kText60MB: {
      const std::string text = PlainLines(kind == kText20MB ? 20000000 : 60000000);
      std::ofstream(path, std::ios::binary) << text;
      return long(text.size());
    }
    case kManyRuns:
      AppendManyRuns(rtf, 3900000);
      break;
    case kOneParagraphManyRuns:
    case kOneParagraphOverRuns:
      // One paragraph of the most runs a paragraph holds, or 30,000: a
      // paragraph is made and laid out whole before the first page shows.
      rtf += "\\pard\\f0\\fs20 ";
      for (std::size_t k = 0; k < (kind == kOneParagraphManyRuns ? WORD_BUDGET::kMostParagraphRuns : 30000); ++k)
        rtf += k % 2 == 0 ? "{\\b kick }" : "{\\i ball }";
      rtf += "\\par\n";
      break;
    case kOneParagraphOfText:
      // A paragraph of the most text a paragraph holds.
      rtf += "\\pard\\f0\\fs20 ";
      for (std::size_t bytes = 0; bytes + 55 <= WORD_BUDGET::kMostParagraphBytes; bytes += 55)
        rtf += "The kick, seen from above, with the left foot planted. ";
      rtf += "\\par\n";
      break;
    case kManyRunsWithin:
      // As many runs as the editor holds, nearly.
      AppendManyRuns(rtf, 1900000);
      break;
    case kHugePicture: {
      // The header of a 20000 x 20000 PNG, 1.2 MB of its data, text around it.
      std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x02\0\0\0\0\0\0\0", 33);
      png.resize(1200000, '\x55');
      rtf += "\\pard\\f0\\fs20 The kick, seen from above:\\par\n\\pard{\\pict\\pngblip\\picwgoal9600\\pichgoal9600";
      AppendHex(rtf, png);
      rtf += "}\\par\n";
      AppendManyRuns(rtf, 3900000);
      break;
    }
    case kPhoto: {
      const std::string photo = MakePhoto(4000, 3000);
      rtf += "\\pard\\f0\\fs20 The kick, as the phone took it:\\par\n\\pard{\\pict\\jpegblip\\picwgoal9600\\pichgoal7200";
      AppendHex(rtf, photo);
      rtf += "}\\par\n";
      for (int n = 0; rtf.size() < 6900000; ++n)
        rtf += "\\pard\\f0\\fs20 Plain follow-up " + std::to_string(n) + ", left foot.\\par\n";
      break;
    }
    case kOverBudget:
      for (int n = 0; n < 101292; ++n)
        rtf += "\\pard\\f0\\fs20{\\b Shot " + std::to_string(n) + "} plain\\par\n";
      break;
  }
  rtf += "}\n";
  std::ofstream(path, std::ios::binary) << rtf;
  return long(rtf.size());
}

void BM_OpenNotesKind(benchmark::State& state) {
  static const char* const kNames[] = {
      "many_runs.rtf",          "huge_picture.rtf",          "photo.rtf",         "over_budget.rtf",
      "many_runs_1.9MB.rtf",    "one_paragraph_of_runs.rtf", "one_paragraph_of_text.rtf",     "one_paragraph_20MB.rtf",
      "one_paragraph_60MB.rtf", "many_runs_20MB.rtf",        "huge_picture_20MB.rtf",     "five_pictures_55MB.rtf",
      "text_20MB.txt",          "text_60MB.txt",             "one_paragraph_of_30000_runs.rtf"};
  const auto kind = NOTES_KIND(state.range(0));
  const std::string path = BenchPath(kNames[kind]);
  const long size = WriteKind(path, kind);
  state.SetLabel(std::string(kNames[kind]) + " " + std::to_string(size) + " bytes");
  OpenAndMeasure(state, path, size);
}
BENCHMARK(BM_OpenNotesKind)
    ->Arg(kManyRuns)
    ->Arg(kHugePicture)
    ->Arg(kPhoto)
    ->Arg(kOverBudget)
    ->Arg(kManyRunsWithin)
    ->Arg(kOneParagraphManyRuns)
    ->Arg(kOneParagraphOfText)
    ->Arg(kOneParagraph20MB)
    ->Arg(kOneParagraph60MB)
    ->Arg(kManyRuns20MB)
    ->Arg(kHugePictureHex)
    ->Arg(kManyPictures)
    ->Arg(kText20MB)
    ->Arg(kText60MB)
    ->Arg(kOneParagraphOverRuns)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return notesbench::RunNotesBenchmarks(argc, argv); }
