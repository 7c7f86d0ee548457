// GR_READER: reads PRAVO objects, materials and textures, Wavefront OBJ and MTL and QMBXF binary objects into a scene.
#include "graphics/readers/gr_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iostream>
#include <istream>
#include <iterator>
#include <new>
#include <string>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_mesh_gl.h"
#include "graphics/gr_property_gl.h"
#include "graphics/scene.h"
#include "graphics/textura_gl.h"

using gr_reader_p::TEXT_SOURCE;

namespace {

// Splits text into lines and tokens, and holds what a format operation makes until the scene takes
// it. A text goes into a TEXT_SOURCE, a line from it into m_line, and Tokenize leaves pointers
// into that buffer, good only until the next line is read. New materials, textures, the mesh and
// its node wait in members, where FindMaterial and FindTexture look after the scene. Guarded runs
// the operation, which must call Commit itself to hand them over; a failure goes to Discard
// instead.
STRING& DefaultMaterialFile() {
  // Built on first use, so the constructor of another static object may already call the setter or
  // getter. All readers share this one path.
  static STRING path("materials.d");
  return path;
}

}  // namespace

GR_READER::GR_READER() { m_tokens.reserve(kTokenCapacity); }

GR_READER::~GR_READER() { Discard(); }

void GR_READER::SetDefaultMaterialFile(const STRING& path) { DefaultMaterialFile() = path; }

STRING GR_READER::GetDefaultMaterialFile() { return DefaultMaterialFile(); }

bool GR_READER::OpenText(const STRING& path) {
  std::string contents;
  // A failed read returns before anything is replaced, so the previous text and file name stay.
  if (!gr_reader_p::ReadWholeFile(path, contents)) return false;
  m_text.SetText(std::move(contents));
  m_fileName = path;
  return true;
}

void GR_READER::SetText(std::istream& in, const STRING& fileName) {
  m_text.SetText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  m_fileName = fileName;
}

bool GR_READER::Tokenize(bool unbounded) {
  // strchr also finds the terminating zero of m_separators, so '\0' is excluded here; otherwise
  // the skipping loop would run past the end of the line.
  auto separator = [this](char c) { return c != '\0' && std::strchr(m_separators, c) != nullptr; };
  m_tokenCount = 0;
  m_tokens.clear();
  char* p = m_line.data();
  for (;;) {
    while (separator(*p)) ++p;
    if (*p == '\0') return true;
    m_tokens.push_back(p);
    ++m_tokenCount;
    // A piece of 1023 characters holds at most 512 tokens, of one character each with 511
    // separators between them. So 511 tokens pass and the 512th throws, with the count back at 0.
    if (!unbounded && m_tokenCount == m_tokenCapacity) {
      m_tokenCount = 0;
      throw CGraErrorHandle(9999, nullptr, 0);  // the table is full, whether or not a token follows
    }
    while (*p != '\0' && !separator(*p)) ++p;
    if (*p == '\0') return true;
    *p++ = '\0';
  }
}

TEXT_SOURCE::LINE GR_READER::NextLine(TEXT_SOURCE& source) {
  m_tokenCount = 0;
  return source.ReadLine(m_line.data(), m_lineLength);
}

bool GR_READER::NextWholeLine(TEXT_SOURCE& source) {
  m_tokenCount = 0;
  m_lineNumber = source.GetLineNumber();
  std::string line;
  if (source.ReadWholeLine(line) == TEXT_SOURCE::LINE::kNone) return false;
  m_line.assign(line.begin(), line.end());
  // One more than the line's length leaves room for the closing zero that Tokenize stops at. The
  // buffer never drops below kLineLength, because NextLine lets the source fill that many
  // characters: a line of 10 gives 1024, a line of 3000 gives 3001.
  m_line.resize(std::max<std::size_t>(line.size() + 1, kLineLength), '\0');
  Tokenize(true);
  return true;
}

void GR_READER::FailWavefront(const std::string& what) const {
  const std::string text = std::string(m_fileName.GetText()) + ", line " + std::to_string(m_lineNumber) + ": " + what;
  throw CGraErrorHandle(2412, text.c_str(), int(text.size()));
}

void GR_READER::Warn(const std::string& what) {
  m_warnings.push_back(what);
  std::clog << "warning: " << what << '\n';
}

bool GR_READER::NextStrictLine(TEXT_SOURCE& source) {
  // Any result but kEnded counts as the end; the token count then stays at the 0 that NextLine
  // set.
  if (NextLine(source) != TEXT_SOURCE::LINE::kEnded) return false;
  Tokenize();
  return true;
}

bool GR_READER::NextLenientLine(TEXT_SOURCE& source) {
  if (NextLine(source) == TEXT_SOURCE::LINE::kNone) return false;
  Tokenize();
  return true;
}

bool GR_READER::ReadTokens(int expected, int errorCode) {
  // The count is compared only after a line was read and split, so a missing line and a wrong
  // count give the same error.
  if (!NextStrictLine(m_text) || m_tokenCount != expected) {
    throw CGraErrorHandle(errorCode, m_fileName.GetText(), m_fileName.GetLength());
  }
  return true;
}

bool GR_READER::ReadLine(int errorCode) {
  if (!NextStrictLine(m_text)) throw CGraErrorHandle(errorCode, m_fileName.GetText(), m_fileName.GetLength());
  return true;
}

void GR_READER::CheckNodeName(SCENE* scene, const STRING& nodeName) const {
  if (nodeName.GetLength() > 0 && scene->HasNodeNamed(nodeName.GetText())) {
    throw CGraErrorHandle(2431, nodeName.GetText(), nodeName.GetLength());
  }
}

GR_GEOMETRY_GL* GR_READER::MakeGeometryNode(SCENE* scene, const STRING& nodeName) {
  CheckNodeName(scene, nodeName);
  try {
    // m_entity keeps its reference until the node exists, so if this throws the mesh is still
    // there for Discard to drop.
    m_node = new GR_GEOMETRY_GL(m_entity.Get(), nodeName);
  } catch (const std::bad_alloc&) {
    throw CGraErrorHandle(9999, nullptr, 0);
  }
  m_entity.Reset();  // the node holds the object now
  return m_node.Get();
}

GR_PROPERTY* GR_READER::FindMaterial(SCENE* scene, const char* name) const {
  if (GR_PROPERTY* material = scene->FindMaterial(name)) return material;
  // Materials made earlier in the same operation count too, so a name that a file repeats yields
  // one material and Commit does not add it twice.
  for (const std::unique_ptr<GR_PROPERTY_GL>& material : m_newMaterials) {
    if (gr_reader_p::SameWord(material->GetName().GetText(), name)) return material.get();
  }
  return nullptr;
}

TEXTURA* GR_READER::FindTexture(SCENE* scene, const char* name) const {
  if (TEXTURA* texture = scene->FindTexture(name)) return texture;
  for (const GR_PTR<TEXTURA>& texture : m_newTextures) {
    if (std::string(texture->GetName().GetText()) == name) return texture.Get();
  }
  return nullptr;
}

GR_PROPERTY* GR_READER::DefaultMaterial(SCENE* scene) const {
  const PTR_ARRAY<GR_PROPERTY>& materials = scene->GetMaterials();
  return materials.GetSize() > 0 ? materials[0] : nullptr;
}

// Does not look for the name itself: the caller must have tried FindMaterial first, as Commit
// relies on it. The returned pointer stays good while m_newMaterials grows, since the vector moves
// only the owning pointers.
GR_PROPERTY* GR_READER::AddPendingMaterial(const STRING& name, const GR_MATERIAL_VALUES& values) {
  auto material = std::make_unique<GR_PROPERTY_GL>(name);
  material->SetDiffuse(values.diffuse);
  material->SetAmbient(values.ambient);
  material->SetSpecular(values.specular);
  material->SetShininess(values.shininess);
  m_newMaterials.push_back(std::move(material));
  return m_newMaterials.back().get();
}

TEXTURA* GR_READER::ObtainTextureImage(SCENE* scene, const STRING& path) {
  if (TEXTURA* texture = FindTexture(scene, path.GetText())) return texture;
  GR_PTR<TEXTURA_GL> texture(new TEXTURA_GL());
  // The file is opened with '/' for '\'; the texture keeps the path as given,
  // which is how the scene finds it again. An image that cannot be read
  // leaves the texture without pixels: it draws nothing, and that is no error.
  texture->Load(STRING(gr_reader_p::SystemPath(path).c_str()), gr_reader_p::FileNameOf(path));
  texture->SetName(path);
  // The pending list takes its own reference, which keeps the returned pointer good after the
  // local one goes.
  m_newTextures.emplace_back(texture.Get());
  return texture.Get();
}

TEXTURA* GR_READER::ReadTextureImage(SCENE* scene, const STRING& path) {
  TEXTURA* result = nullptr;
  Guarded([&] {
    result = ObtainTextureImage(scene, path);
    // No node was made, so this hands over just the new texture, or nothing if the texture was
    // found.
    Commit(scene, false);
  });
  return result;
}

GR_GEOMETRY_GL* GR_READER::Commit(SCENE* scene, bool environment) {
  for (std::unique_ptr<GR_PROPERTY_GL>& material : m_newMaterials) {
    // Ownership leaves the reader here; the emptied entries are cleared after the loop.
    GR_PROPERTY_GL* owned = material.release();
    const int added = scene->AddMaterial(owned);
    assert(added == 1);  // looked up in the scene by name before it was made
    (void)added;
    scene->QueueMaterial(owned);
  }
  m_newMaterials.clear();
  for (GR_PTR<TEXTURA>& texture : m_newTextures) {
    scene->AddTexture(texture.Get());
    scene->QueueTexture(texture.Get());
  }
  m_newTextures.clear();
  m_entity.Reset();
  if (!m_node) return nullptr;
  GR_GEOMETRY_GL* node = m_node.Get();
  const int added = environment ? scene->AddToEnvironment(node) : scene->AddToRoot(node);
  // A node that was not added is dropped and null returned without an exception; the materials and
  // textures handed over above stay in the scene.
  if (added == 0) {
    m_node.Reset();
    return nullptr;
  }
  scene->QueueNode(node);
  m_node.Reset();  // the scene's reference keeps it
  return node;
}

// Serves both a failed operation and the destructor; after a Commit there is nothing left to drop.
void GR_READER::Discard() {
  // The node and the mesh first: their surfaces refer to the new materials
  // and hold references on the new textures.
  m_node.Reset();
  m_entity.Reset();
  m_newTextures.clear();
  m_newMaterials.clear();
  m_text.Close();
  m_materialText.Close();
}

// Calls must not nest: an inner one would clear the warnings and close the texts that the outer
// one is still reading.
void GR_READER::Guarded(const std::function<void()>& operation) {
  m_warnings.clear();
  try {
    try {
      operation();
    } catch (const std::bad_alloc&) {
      // Thrown inside the outer try, so the translated error also passes through Discard below.
      throw CGraErrorHandle(9999, nullptr, 0);
    }
  } catch (...) {
    Discard();
    throw;
  }
  m_text.Close();
  m_materialText.Close();
}
