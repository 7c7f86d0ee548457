// Reading notes files with the RTF reader: generated files of each kind at 2
// and 20 MB (and 200 MB with --huge), their speed in MB/s and the peak of
// live heap bytes while one is read, as a multiple of the file's size.
//
//   notes_rtf_bench [--huge] [benchmark flags]
//
// Counters: MB/s (bytes_per_second), peak_x (the most heap bytes alive at
// once, the file's own bytes included, over the file's size).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "soccerapp/notes/WordRtf.h"

// Every heap block is counted, so that the peak of one read can be told
// apart from the rest of the process.
namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

void* Take(std::size_t size) {
  void* block = std::malloc(size + 16);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const std::size_t live = gLive.fetch_add(size) + size;
  std::size_t peak = gPeak.load();
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(block) + 16;
}

void Give(void* pointer) {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - 16;
  gLive.fetch_sub(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* pointer) noexcept { Give(pointer); }
void operator delete[](void* pointer) noexcept { Give(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Give(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Give(pointer); }

namespace {

enum KIND { kParagraphs, kRuns, kUnicode, kCodePage, kPicture };
const char* const kKindNames[] = {"paragraphs", "runs", "unicode", "codepage", "picture"};

constexpr long kMegabyte = 1000 * 1000;

// A notes file of about `size` bytes of one kind:
// - paragraphs: many short paragraphs, one bold, one plain, in turn;
// - runs: long paragraphs whose format changes every word or two (bold,
//   italic, a colour, another face, another size);
// - unicode: text that is all \uN escapes (Polish, Greek, Cyrillic) with
//   their one-byte fallbacks;
// - codepage: Cyrillic text in \'hh bytes of a CP1251 font;
// - picture: one PNG picture in hexadecimal making up nearly all the file.
std::string MakeNotes(KIND kind, std::size_t size) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}"
      "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\froman\\fcharset204 Times New Roman Cyr;}}\n"
      "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}\n";
  rtf.reserve(size + 4096);
  std::size_t n = 0;
  switch (kind) {
    case kParagraphs:
      while (rtf.size() < size) {
        rtf += "\\pard\\f0\\fs20{\\b Shot ";
        rtf += std::to_string(n++);
        rtf += "}\\par\n\\pard\\f0\\fs20 Plain follow-up, left foot.\\par\n";
      }
      break;
    case kRuns:
      while (rtf.size() < size) {
        rtf += "\\pard\\ql\\li360\\fi-180\\tx720 ";
        for (int k = 0; k < 40; ++k) {
          static const char* const kFormats[] = {"\\b ", "\\i ", "\\cf1 ", "\\f1 ", "\\fs28 ", "\\ul\\cf2 "};
          rtf += '{';
          rtf += kFormats[(n + std::size_t(k)) % 6];
          rtf += k % 2 == 0 ? "plant foot " : "knee bent ";
          rtf += '}';
          rtf += "then ";
        }
        rtf += "\\par\n";
        ++n;
      }
      break;
    case kUnicode:
      while (rtf.size() < size) {
        // "Łódź Ёлка Ωμέγα " as \uN with their fallbacks.
        static const int kCodes[] = {0x141, 0xF3, 0x64, 0x17A, 0x20, 0x401, 0x43B, 0x43A, 0x430,
                                     0x20,  0x3A9, 0x3BC, 0x3AD, 0x3B3, 0x3B1, 0x20};
        rtf += "\\pard\\f0 ";
        for (int k = 0; k < 12; ++k) {
          for (int code : kCodes) {
            if (code < 0x80) {
              rtf += char(code);
            } else {
              rtf += "\\u" + std::to_string(code) + "?";
            }
          }
        }
        rtf += "\\par\n";
      }
      break;
    case kCodePage:
      while (rtf.size() < size) {
        // "Удар правой ногой по мячу " in CP1251.
        rtf += "\\pard\\f2 ";
        for (int k = 0; k < 8; ++k)
          rtf +=
              "\\'d3\\'e4\\'e0\\'f0 \\'ef\\'f0\\'e0\\'e2\\'ee\\'e9 \\'ed\\'ee\\'e3\\'ee\\'e9 \\'ef\\'ee "
              "\\'ec\\'ff\\'f7\\'f3 ";
        rtf += "\\par\n";
      }
      break;
    case kPicture: {
      rtf += "\\pard{\\pict\\pngblip\\picw640\\pich480\\picwgoal9600\\pichgoal7200\n";
      static const unsigned char kHeader[] = {0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,    0,    0,
                                              13,   'I',  'H',  'D',  'R',  0,    0,    2,    0x80, 0,
                                              0,    1,    0xE0, 8,    2,    0,    0,    0};
      static const char kHex[] = "0123456789abcdef";
      std::size_t at = 0;
      std::uint32_t noise = 20261216;
      while (rtf.size() + 8 < size) {
        unsigned char byte = 0;
        if (at < sizeof kHeader) {
          byte = kHeader[at];
        } else {
          noise = noise * 1664525u + 1013904223u;
          byte = static_cast<unsigned char>(noise >> 24);
        }
        rtf += kHex[byte >> 4];
        rtf += kHex[byte & 15];
        if (++at % 64 == 0) rtf += '\n';
      }
      rtf += "}\\par\n";
      break;
    }
  }
  rtf += "}\n";
  return rtf;
}

// Arguments: the kind, the size in MB, and how the paragraphs are taken: 0
// one by one as the editor takes them (each handed on and dropped), 1 into
// a whole document. The file is made before the timed loop; each iteration
// copies its bytes (as reading the file does) and reads them.
void BM_ReadNotes(benchmark::State& state) {
  const KIND kind = KIND(state.range(0));
  const bool whole = state.range(2) != 0;
  const std::string file = MakeNotes(kind, std::size_t(state.range(1) * kMegabyte));
  double peakTimes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t before = gLive.load();
    gPeak.store(before);
    state.ResumeTiming();
    {
      const std::string bytes(file);
      RTF_DOCUMENT doc;
      std::string error;
      std::size_t runs = 0;
      const bool read = whole ? ReadRtf(bytes, doc, error)
                              : ReadRtfParagraphs(
                                    bytes, [&runs](RTF_PARAGRAPH&& paragraph) { runs += paragraph.runs.size(); },
                                    error);
      if (!read) {
        state.SkipWithError(error.c_str());
        break;
      }
      benchmark::DoNotOptimize(runs);
      benchmark::DoNotOptimize(doc.paragraphs.data());
    }
    state.PauseTiming();
    peakTimes = std::max(peakTimes, double(gPeak.load() - before) / double(file.size()));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
  state.counters["peak_x"] = peakTimes;
  state.SetLabel(std::string(kKindNames[kind]) + " " + std::to_string(state.range(1)) + " MB" +
                 (whole ? " whole" : ""));
}

void RegisterAll(bool huge) {
  std::vector<std::int64_t> sizes = {2, 20};
  if (huge) sizes.push_back(200);
  for (int whole = 0; whole <= 1; ++whole)
    for (int kind = kParagraphs; kind <= kPicture; ++kind)
      for (std::int64_t size : sizes)
        benchmark::RegisterBenchmark(whole ? "BM_ReadNotesWhole" : "BM_ReadNotes", BM_ReadNotes)
            ->Args({kind, size, whole})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(size >= 200 ? 1 : size >= 20 ? 2 : 5);
}

}  // namespace

int main(int argc, char** argv) {
  // --huge adds the 200 MB files: about a minute each and several GB.
  bool huge = false;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--huge") == 0)
      huge = true;
    else
      rest.push_back(argv[i]);
  }
  int count = int(rest.size());
  benchmark::Initialize(&count, rest.data());
  RegisterAll(huge);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
