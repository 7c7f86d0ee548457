// The programs' settings file at 10 MB: read at start and saved at exit
// through ProgramSettings, as Kestromapp does, with the program's own keys
// first and then lines of another program's (or a user's): entries of a
// group of their own, or lines that cannot be read.
//
//   settings_bench [benchmark flags]
//
// Counters: MB/s (bytes_per_second over the file's size).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <wx/filehistory.h>
#include <wx/init.h>

#include "platform/program_settings.h"

namespace {

constexpr size_t kFileBytes = 10u << 20;

// The program's keys, then junk to kFileBytes: entries when entries, else
// lines of bytes that are neither UTF-8 nor an entry.
std::string MakeSettingsText(bool entries) {
  std::string text =
      "[Settings]\nTraceMessage=1\nPutterViewMessage=1\nMetricUnit=197\nTimeUnit=200\nVelocityUnit=202\n"
      "AngVelocityUnit=209\nAngleUnit=207\nFrameInit=0\n"
      "[Recent\\ File\\ List]\nfile1=/home/u/a.ksx\nfile2=/home/u/b.ksx\nfile3=\nfile4=\n"
      "[Window\\ Places]\nAnalysisX=40\nAnalysisY=60\n"
      "[Bar\\ State]\nMain=layout2|name=PlayBar;state=1|\n";
  if (entries) text += "[Other]\n";
  unsigned seed = 1;
  for (size_t n = 0; text.size() < kFileBytes; ++n) {
    if (entries) {
      text += "Junk" + std::to_string(n) + "=value of another program, number " + std::to_string(n) + "\n";
    } else {
      for (int i = 0; i < 60; ++i) {
        seed = seed * 1103515245u + 12345u;
        const char c = char(0x80 + ((seed >> 16) % 0x7F));
        text += c == '\n' ? ' ' : c;
      }
      text += '\n';
    }
  }
  return text;
}

std::string WriteSettingsFile(bool entries) {
  const char* folder = std::getenv("TMPDIR");
  const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/settings_bench_" +
                           std::to_string(getpid()) + (entries ? "_entries" : "_junk") + ".conf";
  std::ofstream(path, std::ios::binary) << MakeSettingsText(entries);
  return path;
}

// Start: the file read, the program's values and recent files taken.
void BM_SettingsRead(benchmark::State& state) {
  const std::string path = WriteSettingsFile(state.range(0) != 0);
  int sum = 0;
  for (auto _ : state) {
    ProgramSettings settings("3D Kestrom", wxString::FromUTF8(path));
    for (const char* key : {"TraceMessage", "PutterViewMessage", "MetricUnit", "TimeUnit", "VelocityUnit",
                            "AngVelocityUnit", "AngleUnit"}) {
      sum += settings.ReadInt("Settings", key, 0);
    }
    wxFileHistory history(ProgramSettings::kRecentFiles);
    settings.LoadRecentFiles(history);
    sum += int(history.GetCount());
    benchmark::DoNotOptimize(sum);
    // Nothing changed: the destructor writes nothing.
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
  std::remove(path.c_str());
}

// Exit: the program's values written, one of them changed, a file opened;
// the save merges them into what the file holds now and replaces it.
void BM_SettingsSave(benchmark::State& state) {
  const std::string path = WriteSettingsFile(state.range(0) != 0);
  int unit = 197;
  for (auto _ : state) {
    state.PauseTiming();
    auto settings = std::make_unique<ProgramSettings>("3D Kestrom", wxString::FromUTF8(path));
    state.ResumeTiming();
    unit = unit == 197 ? 201 : 197;
    settings->WriteInt("Settings", "TraceMessage", 1);
    settings->WriteInt("Settings", "PutterViewMessage", 1);
    settings->WriteInt("Settings", "MetricUnit", unit);
    settings->WriteInt("Settings", "FrameInit", 0);
    wxFileHistory history(ProgramSettings::kRecentFiles);
    settings->LoadRecentFiles(history);
    history.AddFileToHistory(unit == 197 ? "/home/u/c.ksx" : "/home/u/d.ksx");
    settings->SaveRecentFiles(history);
    if (!settings->Flush()) state.SkipWithError("the settings file could not be written");
    settings.reset();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
  std::remove(path.c_str());
}

BENCHMARK(BM_SettingsRead)->ArgName("entries")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SettingsSave)->ArgName("entries")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer init;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
