// Where the golf program reads and writes its four customisation database files.
#pragma once

#include <string>

// The installed files live in <programFolder>../files/materials/; the user's
// own copies in $XDG_DATA_HOME/Velmar/3D Orvex Basic/materials/
// ($HOME/.local/share when XDG_DATA_HOME is unset or empty). A file is read
// from the user's copy when there is one, else from the installed file; it is
// written to the user's copy, which is first made from the installed file.
struct CUSTOMIZATION_PATHS {
  std::string config;    // "ConfigDB.txt"
  std::string club;      // "ClubDB.txt"
  std::string textures;  // "TexturesDB.txt"
  std::string skin;      // "SkinDB.txt"
};

// The user's folder, ending with '/'; empty when neither XDG_DATA_HOME nor
// HOME is set.
std::string GetUserCustomizationFolder();

// The four files to read.
CUSTOMIZATION_PATHS GetCustomizationReadPaths(const char* programFolder);

// The four user copies, each made from its installed file first when it does
// not exist yet. False, with the database's write error of the first file
// that could not be made (level 2, text: its path) on the global error stack,
// when the folder or a copy cannot be made.
bool PrepareCustomizationWritePaths(const char* programFolder, CUSTOMIZATION_PATHS* out);
