// The readers' fuzz entry points run over the fixtures and a fixed set of seeded mutations of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/tests/fuzz_driver.h"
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
extern "C" int OrvexFuzzNurbsPatch(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzSector(const std::uint8_t* data, std::size_t size);

namespace {

using fuzz_driver::BYTES;
using fuzz_driver::ENTRY;

// Turns bare names into full data paths, keeping the order given, so the table in the test below
// can list short file names.
std::vector<std::string> Fixtures(std::initializer_list<const char*> names) {
  std::vector<std::string> paths;
  for (const char* name : names) paths.push_back(graphics_test::DataPath(name));
  return paths;
}

// The faces cover the reference forms: counted back from the end (with four vertices read, -4 is
// vertex 1), position/texture, position//normal, and a line mixing full triples with a bare index.
// The last line has no newline, so the input ends in the middle of a line.
const BYTES kObjSeed =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\n"
    "f -4 -3 -2\nf 1/1 2/2 3/1 4/2\nf 1//1 2//1 3//1\nfo 1/1/1 2/2/1 4\nusemtl a\nf 4 3 2";
const BYTES kMtlSeed = "newmtl a\nKa 1 1 1\nKd 0.5 0.5 0.5\nd 0.5\nNs 200\nmap_Kd t.bmp\nrefl 1\nnewmtl b\n";
const BYTES kPravoSeed = "title\n3 0 1 1 1 0\nm\n0 0 0\n1 0 0\n0 1 0\n1 1 2 1 1\n3 1 1 2 1 3 1\n";
// The same material name and the keywords appear in both upper and lower case, with one colour
// written up to 255 and others up to 1.
const BYTES kMaterialSeed = "skin (\nCOLOR 255 128 0\n)\nSKIN (\nDIFFUSE 1 0 0\nSHININESS 5\nspecul 1 1 1 1\n)\n";
const BYTES kPatchSeed =
    "a patch\nnurbs_green\n3 3\n6 6\n0 0 0 1 1 1\n0 0 0 1 1 1\n3 3 2 3\nx y z\n"
    "0 0 0 0 1 0 0 2 0\n1 0 0 1 1 1 1 2 0\n2 0 0 2 1 0 2 2 0\n";
// Four numbers per control point, the last being the weight: 2 x 2 points make 16 values, and the
// final weight of 2 differs from the rest. Each direction has 4 knots, which is 2 points plus
// order 2.
const BYTES kRationalPatchSeed =
    "a patch\nm\n2 2 R\n4 4\n0 0 1 1\n0 0 1 1\n2 2\nx y z w\n0 0 0 1 0 1 0 1\n1 0 0 1 1 1 0 2\n";
// Nine numbers per section. The third has a V of length 2, and in the fourth V and W are the same
// vector, so they span no plane.
const BYTES kSectorSeed =
    "a bent tube\nsector_blue\n1 1 2\n4 sections\nP V W\n0 0 0  1 0 0  0 1 0\n0 0 1  1 0 0  0 1 0\n"
    "0 0 2  2 0 0  0 0 1\n0 0 3  1 0 0  1 0 0\n";
// In both blocks the second number of the data line gives the count of pairs after it: 3 is
// followed by three pairs, 4 by four.
const BYTES kMappingSeed = "2\nimage.bmp 1 0\n1 3 0 0 1 0 1 1\n\nimage.bmp 1 1\n2 4 0 0 1 0 1 1 0 1\n";

}  // namespace

TEST(FuzzRegression, ReadersSurviveMutatedFixtures) {
  // Each row holds a label, the entry point, fixture files and in-memory seeds. Either list may be
  // empty: the image and binary rows use files alone, the patch and sector rows text alone.
  const ENTRY entries[] = {
      {"wavefront", OrvexFuzzWavefront, Fixtures({"two_faces.obj", "two_faces.mtl"}), {kObjSeed, kMtlSeed}},
      {"pravo",
       OrvexFuzzPravo,
       Fixtures({"two_faces.prv", "two_faces.prvT", "two_faces.txp", "two_faces.txd", "two_faces_materials.d"}),
       {kPravoSeed, kMaterialSeed, kMappingSeed}},
      {"binary", OrvexFuzzBinary, Fixtures({"two_faces.vof"}), {}},
      {"bmp",
       OrvexFuzzBmp,
       Fixtures({"rgb24_7x5.bmp", "pal8_7x5.bmp", "rle8_7x5.bmp", "pal4_5x3.bmp", "core4_5x3.bmp", "pal1_9x2.bmp"}),
       {}},
      {"tiff", OrvexFuzzTiff, Fixtures({"rgb_7x5.tif", "rgb_lzw_7x5.tif", "rgb_tiled_7x5.tif", "pal_7x5.tif"}), {}},
      {"nurbspatch", OrvexFuzzNurbsPatch, {}, {kPatchSeed, kRationalPatchSeed}},
      {"sector", OrvexFuzzSector, {}, {kSectorSeed}},
  };
  // Has to be constructed before the run and stay in scope until it ends, as the mutated inputs
  // make the readers print errors.
  const fuzz_driver::STDERR_TO_FILE quiet(reader_fixture::ScratchFile("stderr.txt"));
  fuzz_driver::RunEntries(entries, 20240611, graphics_test::ScratchPath("files"));
}

TEST(FuzzRegression, TiffFromMemoryReadsAsFromTheFile) {
  for (const char* name : {"rgb_lzw_7x5.tif", "rgb_tiled_7x5.tif", "pal_7x5.tif"}) {
    SCOPED_TRACE(name);
    const std::string path = graphics_test::DataPath(name);
    const BYTES bytes = ReadFileBytes<BYTES>(path);
    const GR_PTR<TEXTURA_IMAGE_GL> fromFile(new TEXTURA_IMAGE_GL());
    const GR_PTR<TEXTURA_IMAGE_GL> fromMemory(new TEXTURA_IMAGE_GL());
    ASSERT_TRUE(fromFile->ReadFile(path.c_str()));
    ASSERT_TRUE(fromMemory->ReadTiffData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), name));
    // Without a known width, two images that both came out empty would pass the pixel comparison
    // below.
    EXPECT_EQ(fromMemory->GetLevel(0).width, 7);
    EXPECT_EQ(fromMemory->GetLevel(0).pixels, fromFile->GetLevel(0).pixels);
  }
  const GR_PTR<TEXTURA_IMAGE_GL> broken(new TEXTURA_IMAGE_GL());
  const fuzz_driver::STDERR_TO_FILE quiet(reader_fixture::ScratchFile("stderr.txt"));
  // Just the little-endian TIFF signature, cut before the offset of the first directory. The
  // length is passed as 4 because the final zero byte belongs to the data and strlen would stop at
  // 3.
  EXPECT_FALSE(broken->ReadTiffData(reinterpret_cast<const std::uint8_t*>("II*\0"), 4, "cut.tif"));
  EXPECT_EQ(broken->GetReadError(), 2403);
}
