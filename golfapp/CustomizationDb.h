// CUSTOMIZATION_DB: the texture sets, clothing configurations, skin tones and club names kept in four text files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/str.h"

// Error codes pushed on the global error stack (level 2 unless noted).
enum CUSTOMIZATION_ERROR {
  kCustomNoCurrentConfiguration = 3027,
  kCustomNoDefaultConfiguration = 3029,
  kCustomHairColorNotFound = 3049,
  kCustomGloveColorNotFound = 3050,
  kCustomShoeColorNotFound = 3051,
  kCustomTopColorNotFound = 3052,
  kCustomTrouserColorNotFound = 3053,
  kCustomConfigurationNotFound = 3071,
  kCustomTexturesOpen = 3080,
  kCustomTexturesSyntax = 3081,
  kCustomTexturesWrite = 3082,
  kCustomSkinsWrite = 3085,
  kCustomConfigurationsOpen = 3086,    // also the skins file
  kCustomConfigurationsSyntax = 3087,  // also the skins file
  kCustomConfigurationsWrite = 3088,
  kCustomClubsOpen = 3089,
  kCustomClubsSyntax = 3090,
  kCustomClubsWrite = 3091,
  kCustomSkinNotFound = 3103,
  kCustomSkinExists = 3105,     // level 0
  kCustomNoDefaultSkin = 3107,  // level 0
  kCustomTextureSetNotFound = 3108,
};

// The look of the golfer and of the course, read from four text files:
//
// - textures file, records of 7 lines: "TEXTURE" name..., then "TOP", "DOWN",
//   "LEFT", "RIGHT", "FRONT", "BACK" each followed by a texture file name;
// - configurations file, records of 10 lines: "CONFIGURATION" name..., the
//   colour lines "HAIR", "GLOVE", "SHOE", "TOP", "TROUSER", "BACKCOLOR" with
//   eleven numbers each, "BACKTEXTURE" name, "FACETEXTURE" name, "DEFAULT"
//   letter (a letter token beginning with capital F means not default);
// - skins file, records of 3 lines: "SKINNAME" name..., "SKIN" eleven
//   numbers, "DEFAULT" letter;
// - clubs file: one club name a line.
//
// In the grouped files the lines of a record come in any order; keywords are
// compared with case; a line whose first token is no keyword is ignored but
// counts towards the record's lines; empty lines (and lines of blanks only)
// are skipped and do not count. A field that a record does not set keeps the
// value of the record before it (for the first record: empty texts, colour
// all zero with alpha 1, not default). Colour numbers are decimal; a token
// that is not one makes its line a syntax error. CRLF line ends are accepted
// and a last line without a line break is read like the others.
//
// A colour is 11 floats: ambient r, g, b; diffuse r, g, b; specular r, g, b;
// shininess; alpha (the layout of GrSetMaterialValues).
//
// Names of the lookups are compared without regard to case; the first match
// wins. Every operation answers 1 for success and 0 for failure and pushes
// its error on the global error stack.
class CUSTOMIZATION_DB {
 public:
  struct TEXTURE_SET {
    std::string name, top, down, front, back, left, right;
  };
  struct CONFIGURATION {
    std::string name, faceTexture, backTexture;
    float hair[11], glove[11], shoe[11], top[11], trouser[11], backColor[11];
    bool isDefault;
  };
  struct SKIN {
    std::string name;
    float color[11];
    bool isDefault;
  };
  struct CLUB {
    std::string name;
  };

  CUSTOMIZATION_DB() = default;
  CUSTOMIZATION_DB(const CUSTOMIZATION_DB&) = delete;
  CUSTOMIZATION_DB& operator=(const CUSTOMIZATION_DB&) = delete;

  // Textures first, then configurations, skins, clubs; stops at the first
  // error, keeping the records read so far.
  int Read(const char* configPath, const char* clubPath, const char* texturePath, const char* skinPath);
  // Rewrites each file whose list changed (textures, skins, configurations,
  // clubs in this order). The file must exist already; it is replaced through
  // a temporary file, so a failed write leaves it as it was. Stops at the
  // first failure (3082, 3085, 3088, 3091).
  int Write(const char* configPath, const char* clubPath, const char* texturePath, const char* skinPath);

  // Marks every list to be written back by the next Write (the program
  // itself changes only the skins, through AddSkin).
  void MarkAllChanged() { m_bTexturesChanged = m_bConfigurationsChanged = m_bClubsChanged = m_bSkinsChanged = 1; }
  // True when a list would be written by the next Write.
  bool HasChanges() const {
    return m_bTexturesChanged || m_bConfigurationsChanged || m_bClubsChanged || m_bSkinsChanged;
  }

  int HasConfiguration(const char* name) const;
  int HasSkin(const char* name) const;
  int HasClub(const char* name) const;

  // Makes the named configuration current (3071).
  int SelectConfiguration(const char* name);
  // Move the current configuration by one, never past the ends; always 1.
  int NextConfiguration();
  int PreviousConfiguration();
  // Empty name and 3027 when the current index lies outside the list.
  int GetCurrentConfigurationName(STRING& name);
  // The first configuration marked default, which becomes current; empty
  // name and 3029 when there is none.
  int GetDefaultConfigurationName(STRING& name);

  // A colour of the named configuration, which becomes current (3049 to 3053).
  int GetHairColor(const char* configuration, float color[11]);
  int GetGloveColor(const char* configuration, float color[11]);
  int GetShoeColor(const char* configuration, float color[11]);
  int GetTopColor(const char* configuration, float color[11]);
  int GetTrouserColor(const char* configuration, float color[11]);
  // The colour of the named skin, which becomes current (3103).
  int GetSkinColor(const char* skin, float color[11]);
  // Inserts a skin before the first one whose name sorts at or after it,
  // coloured as the first default skin, and makes it current. 3105 (level 0)
  // when the name exists; 3107 (level 0) when no skin is default (the new
  // skin then stays, coloured 0 but for shininess and alpha 1).
  int AddSkin(const char* name);
  // The six face textures of the named texture set, which becomes current (3108).
  int GetTextureSetFaces(const char* name, STRING& top, STRING& down, STRING& front, STRING& back, STRING& left,
                         STRING& right);

  const std::vector<std::unique_ptr<TEXTURE_SET>>& GetTextureSets() const { return m_textureSets; }
  const std::vector<std::unique_ptr<CONFIGURATION>>& GetConfigurations() const { return m_configurations; }
  const std::vector<std::unique_ptr<SKIN>>& GetSkins() const { return m_skins; }
  const std::vector<std::unique_ptr<CLUB>>& GetClubs() const { return m_clubs; }
  int GetCurrentConfiguration() const { return m_nCurrentConfiguration; }
  int GetCurrentSkin() const { return m_nCurrentSkin; }
  int GetCurrentTextureSet() const { return m_nCurrentTextureSet; }

 private:
  int ReadTextures(const char* path);
  int ReadConfigurations(const char* path);
  int ReadSkins(const char* path);
  int ReadClubs(const char* path);
  int GetConfigurationColor(const char* configuration, float (CONFIGURATION::*part)[11], int error, float color[11]);

  unsigned char m_bTexturesChanged = 0;
  unsigned char m_bConfigurationsChanged = 0;
  unsigned char m_bClubsChanged = 0;
  unsigned char m_bSkinsChanged = 0;
  int m_nCurrentConfiguration = 0;
  int m_nCurrentSkin = 0;
  int m_nCurrentTextureSet = 0;
  std::vector<std::unique_ptr<TEXTURE_SET>> m_textureSets;
  std::vector<std::unique_ptr<CONFIGURATION>> m_configurations;
  std::vector<std::unique_ptr<CLUB>> m_clubs;
  std::vector<std::unique_ptr<SKIN>> m_skins;
};
