// Where the golf program reads and writes its four customisation database files.
#include "golfapp/CustomizationPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/error_exception.h"
#include "golfapp/CustomizationDb.h"

namespace {

// Resolves the four database files to full paths by walking one table that ties a file name to its
// path member and to the error pushed when its copy cannot be made. Reading decides file by file,
// so one user copy can stand beside three installed files, and it creates nothing on disk. Writing
// first makes the folder and the copies, so that the database's Write finds files to replace.
struct DB_FILE {
  const char* name;
  std::string CUSTOMIZATION_PATHS::*member;
  int writeError;
};

const DB_FILE kFiles[] = {
    {"ConfigDB.txt", &CUSTOMIZATION_PATHS::config, kCustomConfigurationsWrite},
    {"ClubDB.txt", &CUSTOMIZATION_PATHS::club, kCustomClubsWrite},
    {"TexturesDB.txt", &CUSTOMIZATION_PATHS::textures, kCustomTexturesWrite},
    {"SkinDB.txt", &CUSTOMIZATION_PATHS::skin, kCustomSkinsWrite},
};

// A null folder counts as empty. No separator is added, so the folder must end with its own:
// "/opt/golf/" gives "/opt/golf/../files/materials/SkinDB.txt".
std::string InstalledPath(const char* programFolder, const char* name) {
  return std::string(programFolder != nullptr ? programFolder : "") + "../files/materials/" + name;
}

}  // namespace

std::string GetUserCustomizationFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string root;
  // An empty variable counts as unset; otherwise the path would start at the file system's root.
  if (data != nullptr && *data != '\0') {
    root = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    root = std::string(home) + "/.local/share";
  } else {
    return std::string();
  }
  return root + "/Velmar/3D Orvex Basic/materials/";
}

CUSTOMIZATION_PATHS GetCustomizationReadPaths(const char* programFolder) {
  const std::string user = GetUserCustomizationFolder();
  CUSTOMIZATION_PATHS paths;
  for (const DB_FILE& file : kFiles) {
    std::error_code ignored;
    const std::string own = user.empty() ? std::string() : user + file.name;
    // With an error code the test answers false instead of throwing, and a folder of that name is
    // not taken for a copy.
    paths.*file.member = !own.empty() && std::filesystem::is_regular_file(own, ignored)
                             ? own
                             : InstalledPath(programFolder, file.name);
  }
  return paths;
}

bool PrepareCustomizationWritePaths(const char* programFolder, CUSTOMIZATION_PATHS* out) {
  const std::string user = GetUserCustomizationFolder();
  std::error_code error;
  // create_directories answers false for a folder that exists already, so its result is dropped
  // and the error code decides.
  if (user.empty() || (std::filesystem::create_directories(user, error), error)) {
    ErrorStackPush(2, kFiles[0].writeError, user.c_str());
    return false;
  }
  for (const DB_FILE& file : kFiles) {
    const std::string own = user + file.name;
    // An existing copy is left alone, as it may hold the user's changes.
    if (!std::filesystem::exists(own, error)) {
      // A partial copy must never pass for the user's file: copy beside it,
      // then rename.
      const std::string temporary = own + ".part";
      const bool copied =
          std::filesystem::copy_file(InstalledPath(programFolder, file.name), temporary,
                                     std::filesystem::copy_options::overwrite_existing, error) &&
          (std::filesystem::rename(temporary, own, error), !error);
      if (!copied) {
        std::filesystem::remove(temporary, error);
        ErrorStackPush(2, file.writeError, own.c_str());
        return false;
      }
    }
    if (out != nullptr) out->*file.member = own;
  }
  return true;
}
