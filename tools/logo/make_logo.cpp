// make_logo: writes the soccer program's logo picture.
#include <cstdio>
#include <cstring>

#include "tools/logo/kestrom_logo.h"

int main(int argc, char** argv) {
  // Testing the count first keeps argv[1] from being read when it is absent. Inside, a count of 2
  // can only mean --help, so argc alone picks the stream and exit code.
  if (argc != 2 || !std::strcmp(argv[1], "--help")) {
    std::fputs("usage: make_logo logo.bmp\n"
               "  writes the 182 x 67 logo, \"3D KESTROM\" beside a ball on white, as a 24-bit BMP file\n",
               argc == 2 ? stdout : stderr);
    return argc == 2 ? 0 : 2;
  }
  if (WriteKestromLogo(argv[1]) != 0) {
    std::fprintf(stderr, "make_logo: %s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
