// GR_READER: reads PRAVO objects, materials and textures, Wavefront OBJ and MTL and QMBXF binary objects into a scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "core/str.h"
#include "graphics/gr_mesh_data.h"
#include "graphics/gr_ptr.h"
#include "graphics/readers/gr_reader_p.h"

class GR_GEOMETRY;
class GR_GEOMETRY_GL;
class GR_MESH_GL;
class GR_OBJECT;
class GR_PROPERTY;
class GR_PROPERTY_GL;
class SCENE;
class TEXTURA;

// The colours and shininess of one material as a file gives them; the
// defaults are those of a new material.
struct GR_MATERIAL_VALUES {
  float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  float specular[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float shininess = 1.0f;
};

// A PRAVO graphic object ("prv") or textured object ("prvT"). Material slot
// i is the object's material line i; in a textured object the texture
// coordinates are one pair per vertex and every polygon uses those of its
// corners.
struct PRAVO_OBJECT_DATA {
  GR_MESH_DATA mesh;
  std::vector<STRING> materials;
  int textureFlag = 0;  // "prv": a texture definition file belongs to the object
};

// One material block of a PRAVO material file.
struct PRAVO_MATERIAL_DATA {
  bool found = false;     // a block headed by the name was found
  bool finished = false;  // and it ended (")" or COLOR) before the file did
  GR_MATERIAL_VALUES values;
};

// One usemtl statement of a Wavefront OBJ file: the material name and the
// libraries of the mtllib in force when it was met, tried in order (none: no
// mtllib before it).
struct WAVEFRONT_MATERIAL_SLOT {
  STRING name;
  std::vector<STRING> libraries;
};

// A Wavefront OBJ file. Surface material slots index materials; surfaces
// made before the first usemtl use slot -1 (the scene's default material).
// A usemtl that no face follows keeps its slot but has no surface.
struct WAVEFRONT_OBJECT_DATA {
  GR_MESH_DATA mesh;
  std::vector<WAVEFRONT_MATERIAL_SLOT> materials;
};

// The requested material's block of a Wavefront MTL file.
struct WAVEFRONT_MATERIAL_DATA {
  bool found = false;
  GR_MATERIAL_VALUES values;
  STRING textureMap;   // map_Kd, empty when the block has none
  int reflection = 0;  // refl
};

// One material record of a QMBXF binary object.
struct BINARY_MATERIAL {
  STRING name;
  GR_MATERIAL_VALUES values;
};

// A QMBXF binary object. Material slot i is material record i, texture slot
// i texture record i (the image names are relative to the object file).
struct BINARY_OBJECT_DATA {
  GR_MESH_DATA mesh;
  std::vector<BINARY_MATERIAL> materials;
  std::vector<STRING> textures;
};

// One definition of a PRAVO texture definition file ("txp"), in the
// texture's own codes (TEXTURA). A statement that the definition lacks
// leaves those values of the texture as they are.
struct PRAVO_TEXTURE_DEFINITION {
  bool hasTexDef = false;
  int minFilter = 1;
  int magFilter = 1;
  int wrap = 1;
  bool hasTevDef = false;
  int envMode = 1;
  float envColor[3] = {0.0f, 0.0f, 0.0f};
  bool hasAutoGen = false;
  int genStateS = 0;
  int genStateT = 0;
  int genMode = 0;
  float planeS[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float planeT[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// One entry of a PRAVO texture mapping file ("txd"): the image (relative to
// the definition file), the surface it covers and the texture coordinates of
// polygons numbered 1.. over the whole object.
struct PRAVO_TEXTURE_MAPPING {
  struct POLYGON {
    int number = 0;
    std::vector<float> pairs;
  };
  STRING image;
  int surface = 0;
  std::vector<POLYGON> polygons;
};

// Reads one graphic file into a scene. A loader makes one reader for one
// format operation and destroys it; the reader is never shared.
//
// Every format operation first parses the whole file into one of the plain
// structs above (the Parse operations, which read from a stream or from
// memory), checking every count and index against what the file holds; only
// then does it build: materials and textures are looked up in the scene
// first (materials by name, case of A to Z ignored; textures by path,
// exactly), new ones are made, the mesh is built and wrapped in a geometry
// node. What is new reaches the scene only when the operation succeeds: the
// materials and textures (added and queued) and the node (added to the root
// group, or the environment group for a binary object that asks for it, and
// queued). A failure throws CGraErrorHandle with the format's code (2411 to
// 2417), 2402/2403/2404 for a file that cannot be opened, 2431 for a node
// name in use, 9999 for memory, and leaves the scene as it was.
//
// Text is read as a Windows text-mode stream gives it ("\r\n" is a newline)
// through a 1024-character line buffer: a longer line comes in pieces of
// 1023 characters, and a line of 512 tokens is refused (9999). Wavefront
// files are read line by line whole, whatever the length and the number of
// tokens. Tokens are split at blanks, tabs and newlines. Paths may use '\' or
// '/'.
class GR_READER {
 public:
  static constexpr int kLineLength = 1024;
  static constexpr int kTokenCapacity = kLineLength / 2;

  GR_READER();
  GR_READER(const GR_READER&) = delete;
  GR_READER& operator=(const GR_READER&) = delete;
  // Closes the files and discards whatever an unfinished operation built.
  virtual ~GR_READER();

  // The material file used where a format names none ("materials.d" of the
  // program's data). The program sets it at start-up from its own folder;
  // until then it is "materials.d" in the current folder.
  static void SetDefaultMaterialFile(const STRING& path);
  static STRING GetDefaultMaterialFile();

  // The main text: a file (false when it cannot be opened) or a stream,
  // remembered under fileName for the error messages.
  bool OpenText(const STRING& path);
  void SetText(std::istream& in, const STRING& fileName);
  // Splits the current line in place at blanks, tabs and newlines. Throws
  // 9999 when the 512th token is found, unless unbounded.
  bool Tokenize(bool unbounded = false);
  // The next line of the main text (strict: a last line without a newline
  // counts as the end), tokenized. Throws errorCode with the file name when
  // there is none, or when it does not hold exactly expected tokens.
  bool ReadTokens(int expected, int errorCode);
  bool ReadLine(int errorCode);
  int GetTokenCount() const { return m_tokenCount; }
  // Token 0..count - 1 of the current line.
  const char* GetToken(int index) const { return m_tokens[index]; }
  const char* GetLine() const { return m_line.data(); }
  // Recoverable oddities of the last operation (a material library that
  // cannot be read, say), each also logged on std::clog.
  const std::vector<std::string>& GetWarnings() const { return m_warnings; }
  const STRING& GetFileName() const { return m_fileName; }

  // Wraps the entity being built in a new GR_GEOMETRY_GL named nodeName
  // (empty: the default node name) and forgets the entity. Throws 2431 with
  // the name when a geometry node of the scene bears it already. The node
  // reaches the scene when the operation ends well.
  GR_GEOMETRY_GL* MakeGeometryNode(SCENE* scene, const STRING& nodeName);

  // The format operations, on a scene that is not null. The returned node
  // is in the scene's root group (or environment group) and queued.
  //
  // PRAVO object: materials from materialFile (empty: the default material
  // file); textureImage (relative to the object's folder; empty: none) is
  // spread over the whole object; a texture flag in the file reads the
  // object's "txp" and "txd" files.
  GR_GEOMETRY_GL* ReadPravoObject(SCENE* scene, const STRING& path, const STRING& materialFile, const STRING& nodeName,
                                  const STRING& textureImage);
  // The scene's material of that name, else the one the material file
  // (empty: the default material file) defines, added to the scene, else the
  // scene's default material: a missing file, a missing block and a block
  // the file cuts short are no errors. A statement of the wrong token count
  // throws 2416 with the name.
  GR_PROPERTY* ReadPravoMaterial(SCENE* scene, const STRING& name, const STRING& materialFile);
  // Applies a texture definition file and its mapping file to the node's
  // object (name is not used).
  void ReadPravoTexture(SCENE* scene, const STRING& name, const STRING& definitionPath, GR_GEOMETRY* node);
  // Textured object: materials from the default material file; the image
  // (relative to the object's folder) covers every surface as a decal with
  // the file's per-vertex coordinates (empty: no texture).
  GR_GEOMETRY_GL* ReadPravoTexturedObject(SCENE* scene, const STRING& path, const STRING& nodeName,
                                          const STRING& textureImage);
  // The scene's texture named path, else a new TEXTURA_GL of that name read
  // from the file (without pixels when it cannot be read).
  TEXTURA* ReadTextureImage(SCENE* scene, const STRING& path);
  // A face statement without entries is as broken as one of one or two (2412).
  GR_GEOMETRY_GL* ReadWavefrontObject(SCENE* scene, const STRING& path, const STRING& nodeName);
  // textureMap and reflection are set only when the library's block of the
  // material is read (the caller presets them to empty and 0). A library that
  // cannot be read throws 2404 here; ReadWavefrontObject instead warns
  // (GetWarnings) and gives the materials of such a library default colours.
  GR_PROPERTY* ReadWavefrontMaterial(SCENE* scene, const STRING& name, const STRING& libraryPath, STRING& textureMap,
                                     int& reflection);
  // environment != 0 puts the node into the scene's environment group.
  GR_GEOMETRY_GL* ReadBinaryObject(SCENE* scene, const STRING& path, const STRING& nodeName, int environment);

  // The parsing stage alone: no scene is touched. Each throws the format's
  // error as above. fileName names the text in the messages; directory is
  // put before mtllib names.
  PRAVO_OBJECT_DATA ParsePravoObject(std::istream& in, const STRING& fileName);
  PRAVO_OBJECT_DATA ParsePravoTexturedObject(std::istream& in, const STRING& fileName);
  PRAVO_MATERIAL_DATA ParsePravoMaterial(std::istream& in, const STRING& name);
  std::vector<PRAVO_TEXTURE_DEFINITION> ParsePravoTextureDefinitions(std::istream& in, const STRING& fileName);
  std::vector<PRAVO_TEXTURE_MAPPING> ParsePravoTextureMapping(std::istream& in, const STRING& fileName);
  WAVEFRONT_OBJECT_DATA ParseWavefrontObject(std::istream& in, const STRING& fileName, const STRING& directory);
  WAVEFRONT_MATERIAL_DATA ParseWavefrontMaterial(std::istream& in, const STRING& name, const STRING& libraryPath);
  static BINARY_OBJECT_DATA ParseBinaryObject(const std::uint8_t* data, std::size_t size, const STRING& fileName);
  // Throws 2414 with fileName unless every mapping entry names a surface of
  // the object, polygons of that surface and one pair per corner.
  static void CheckPravoTextureMapping(const std::vector<PRAVO_TEXTURE_MAPPING>& mapping, std::size_t definitionCount,
                                       GR_OBJECT* object, const STRING& fileName);

 private:
  // The lines of a text: strict reading ends at a last line without a newline.
  gr_reader_p::TEXT_SOURCE::LINE NextLine(gr_reader_p::TEXT_SOURCE& source);
  bool NextStrictLine(gr_reader_p::TEXT_SOURCE& source);
  bool NextLenientLine(gr_reader_p::TEXT_SOURCE& source);
  // The next whole line of any length, tokenized without a bound; a last
  // line without a newline counts. False at the end.
  bool NextWholeLine(gr_reader_p::TEXT_SOURCE& source);
  // Throws 2412 naming the file, the line and what is wrong there.
  [[noreturn]] void FailWavefront(const std::string& what) const;
  void Warn(const std::string& what);

  // The parsers over the main text and the material text.
  PRAVO_OBJECT_DATA ParsePravoText(bool textured, int errorCode);
  PRAVO_MATERIAL_DATA ParsePravoMaterialText(const STRING& name);
  std::vector<PRAVO_TEXTURE_DEFINITION> ParseDefinitionText();
  std::vector<PRAVO_TEXTURE_MAPPING> ParseMappingText();
  WAVEFRONT_OBJECT_DATA ParseWavefrontText(const STRING& directory);
  WAVEFRONT_MATERIAL_DATA ParseWavefrontMaterialText(const STRING& name, const STRING& libraryPath);
  void ReadFaceEntries(WAVEFRONT_OBJECT_DATA& data, const int seen[3], GR_MESH_DATA_POLYGON& polygon);

  // Look-ups that leave what they make pending until Commit.
  GR_PROPERTY* FindMaterial(SCENE* scene, const char* name) const;
  TEXTURA* FindTexture(SCENE* scene, const char* name) const;
  GR_PROPERTY* DefaultMaterial(SCENE* scene) const;
  GR_PROPERTY* ObtainPravoMaterial(SCENE* scene, const STRING& name, const STRING& materialFile);
  // Tries the libraries in order; one that cannot be read throws 2404 unless
  // warnMissing, which warns once per library instead.
  GR_PROPERTY* ObtainWavefrontMaterial(SCENE* scene, const STRING& name, const std::vector<STRING>& libraries,
                                       bool warnMissing, STRING& textureMap, int& reflection);
  TEXTURA* ObtainTextureImage(SCENE* scene, const STRING& path);
  GR_PROPERTY* AddPendingMaterial(const STRING& name, const GR_MATERIAL_VALUES& values);
  void ApplyPravoTexture(SCENE* scene, const STRING& definitionPath, GR_GEOMETRY* node);
  // Throws 2431 when a geometry node of the scene already bears the name.
  void CheckNodeName(SCENE* scene, const STRING& nodeName) const;

  // Hands everything pending to the scene and returns the node (or null).
  GR_GEOMETRY_GL* Commit(SCENE* scene, bool environment);
  // Drops everything pending.
  void Discard();
  // Runs one format operation: out of memory becomes 9999, and any failure
  // discards what was pending.
  void Guarded(const std::function<void()>& operation);

  // The line buffer and the token table of the current line.
  int m_lineLength = kLineLength;
  std::vector<char> m_line = std::vector<char>(kLineLength);
  int m_lineNumber = 0;  // of the line last read whole
  const char* m_separators = " \t\n";
  int m_tokenCount = 0;
  int m_tokenCapacity = kTokenCapacity;
  std::vector<char*> m_tokens;
  std::vector<std::string> m_warnings;
  // The main text and the material text (read while the main one stays open).
  gr_reader_p::TEXT_SOURCE m_text;
  gr_reader_p::TEXT_SOURCE m_materialText;
  STRING m_fileName;

  // What the running operation made and the scene has not taken yet.
  GR_PTR<GR_MESH_GL> m_entity;
  GR_PTR<GR_GEOMETRY_GL> m_node;
  std::vector<std::unique_ptr<GR_PROPERTY_GL>> m_newMaterials;
  std::vector<GR_PTR<TEXTURA>> m_newTextures;
};
