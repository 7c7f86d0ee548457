// The readers' fuzz entry points run over the fixtures and a fixed set of seeded mutations of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/tests/fuzz_mutator.h"
#include "graphics/gr_ptr.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/reader_fixture.h"
#include "graphics/textura_image_gl.h"

// graphics/readers/fuzz/*_fuzz.cpp, each LLVMFuzzerTestOneInput renamed (graphics/readers/fuzz/CMakeLists.txt).
extern "C" int OrvexFuzzWavefront(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzPravo(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzBinary(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzBmp(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzTiff(const std::uint8_t* data, std::size_t size);

namespace {

using BYTES = std::string;

// Sends the standard error stream (libtiff's messages about broken files) to
// a scratch file while alive; the file goes when the run ends well, and keeps
// a sanitizer's report when it does not.
class STDERR_TO_FILE {
 public:
  explicit STDERR_TO_FILE(const std::string& path) : m_path(path), m_saved(dup(2)) {
    std::fprintf(stderr, "standard error goes to %s meanwhile\n", path.c_str());
    std::fflush(stderr);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
      dup2(file, 2);
      close(file);
    }
  }
  ~STDERR_TO_FILE() {
    std::fflush(stderr);
    if (m_saved >= 0) {
      dup2(m_saved, 2);
      close(m_saved);
    }
    std::remove(m_path.c_str());
  }

 private:
  std::string m_path;
  int m_saved;
};

struct ENTRY {
  const char* name;
  int (*run)(const std::uint8_t*, std::size_t);
  std::vector<const char*> fixtures;
  std::vector<BYTES> inlineSeeds;
};

// Runs the entry point on every seed, then on mutations; an exception that
// leaves it (every reader failure is a CGraErrorHandle caught inside) fails
// the test and names the input to look at again.
void RunEntry(const ENTRY& entry, int mutations, std::uint32_t seed) {
  std::vector<BYTES> seeds = entry.inlineSeeds;
  for (const char* fixture : entry.fixtures) {
    seeds.push_back(reader_fixture::ReadFile(graphics_test::DataPath(fixture)));
    ASSERT_FALSE(seeds.back().empty()) << fixture;
  }
  auto run = [&entry](const BYTES& input, const std::string& what) {
    try {
      entry.run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    } catch (...) {
      const std::string path = reader_fixture::WriteScratch((std::string(entry.name) + ".failed").c_str(), input);
      ADD_FAILURE() << entry.name << ": " << what << " threw; input in " << path;
    }
  };
  fuzz_mutator::RunOverMutations(seeds, mutations, seed, run);
}

const BYTES kObjSeed =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\n"
    "f -4 -3 -2\nf 1/1 2/2 3/1 4/2\nf 1//1 2//1 3//1\nfo 1/1/1 2/2/1 4\nusemtl a\nf 4 3 2";
const BYTES kMtlSeed = "newmtl a\nKa 1 1 1\nKd 0.5 0.5 0.5\nd 0.5\nNs 200\nmap_Kd t.bmp\nrefl 1\nnewmtl b\n";
const BYTES kPravoSeed = "title\n3 0 1 1 1 0\nm\n0 0 0\n1 0 0\n0 1 0\n1 1 2 1 1\n3 1 1 2 1 3 1\n";
const BYTES kMaterialSeed = "skin (\nCOLOR 255 128 0\n)\nSKIN (\nDIFFUSE 1 0 0\nSHININESS 5\nspecul 1 1 1 1\n)\n";
const BYTES kMappingSeed = "2\nimage.bmp 1 0\n1 3 0 0 1 0 1 1\n\nimage.bmp 1 1\n2 4 0 0 1 0 1 1 0 1\n";

}  // namespace

TEST(FuzzRegression, ReadersSurviveMutatedFixtures) {
  const ENTRY entries[] = {
      {"wavefront", OrvexFuzzWavefront, {"two_faces.obj", "two_faces.mtl"}, {kObjSeed, kMtlSeed}},
      {"pravo",
       OrvexFuzzPravo,
       {"two_faces.prv", "two_faces.prvT", "two_faces.txp", "two_faces.txd", "two_faces_materials.d"},
       {kPravoSeed, kMaterialSeed, kMappingSeed}},
      {"binary", OrvexFuzzBinary, {"two_faces.vof"}, {}},
      {"bmp",
       OrvexFuzzBmp,
       {"rgb24_7x5.bmp", "pal8_7x5.bmp", "rle8_7x5.bmp", "pal4_5x3.bmp", "core4_5x3.bmp", "pal1_9x2.bmp"},
       {}},
      {"tiff", OrvexFuzzTiff, {"rgb_7x5.tif", "rgb_lzw_7x5.tif", "rgb_tiled_7x5.tif", "pal_7x5.tif"}, {}},
  };
  const STDERR_TO_FILE quiet(reader_fixture::ScratchFile("stderr.txt"));
  std::uint32_t seed = 20240611;
  for (const ENTRY& entry : entries) {
    SCOPED_TRACE(entry.name);
    RunEntry(entry, 1500, seed++);
  }
}

TEST(FuzzRegression, TiffFromMemoryReadsAsFromTheFile) {
  for (const char* name : {"rgb_lzw_7x5.tif", "rgb_tiled_7x5.tif", "pal_7x5.tif"}) {
    SCOPED_TRACE(name);
    const std::string path = graphics_test::DataPath(name);
    const BYTES bytes = reader_fixture::ReadFile(path);
    const GR_PTR<TEXTURA_IMAGE_GL> fromFile(new TEXTURA_IMAGE_GL());
    const GR_PTR<TEXTURA_IMAGE_GL> fromMemory(new TEXTURA_IMAGE_GL());
    ASSERT_TRUE(fromFile->ReadFile(path.c_str()));
    ASSERT_TRUE(fromMemory->ReadTiffData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), name));
    EXPECT_EQ(fromMemory->GetLevel(0).width, 7);
    EXPECT_EQ(fromMemory->GetLevel(0).pixels, fromFile->GetLevel(0).pixels);
  }
  const GR_PTR<TEXTURA_IMAGE_GL> broken(new TEXTURA_IMAGE_GL());
  const STDERR_TO_FILE quiet(reader_fixture::ScratchFile("stderr.txt"));
  EXPECT_FALSE(broken->ReadTiffData(reinterpret_cast<const std::uint8_t*>("II*\0"), 4, "cut.tif"));
  EXPECT_EQ(broken->GetReadError(), 2403);
}
