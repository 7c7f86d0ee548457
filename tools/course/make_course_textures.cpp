// make_course_textures: writes the six pictures of the course's texture set "course1" into a folder.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/course/course_textures.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fputs(
        "usage: make_course_textures <folder>\n"
        "  writes course1_top.bmp, course1_down.bmp, course1_front.bmp, course1_back.bmp,\n"
        "  course1_left.bmp and course1_right.bmp into the folder (which must exist)\n",
        argc == 2 ? stdout : stderr);
    return argc == 2 ? 0 : 2;
  }
  std::string error;
  if (!WriteCourseTextures(argv[1], &error)) {
    std::fprintf(stderr, "make_course_textures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
