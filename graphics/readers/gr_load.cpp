// Graphic file loading: any graphic file of the library turned into a geometry node of a scene by its extension.
#include "graphics/readers/gr_load.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>

#include "core/ptr_array.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_nurbs_surface_gl.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/gr_shape_gl.h"
#include "graphics/readers/nurbs_patch.h"
#include "graphics/scene.h"
#include "graphics/readers/sector.h"
#include "graphics/textura.h"

namespace {

// The text after the last '.', empty without one.
STRING Extension(const STRING& path) {
  // Searches from the end, so "part.old.obj" gives "obj", while "part." gives an empty text.
  const char* dot = std::strrchr(path.GetText(), '.');
  return dot != nullptr ? STRING(dot + 1) : STRING();
}

// The object an earlier load of path made, when a node still shows it.
GR_OBJECT* FindLoadedObject(SCENE* scene, const STRING& path) {
  // Compares the name of the object, not of the node, byte for byte with path. The same file
  // spelled another way, for example in other letter case, does not match.
  PTR_ARRAY<GR_GEOMETRY> nodes(0, 10);
  scene->CollectNodes(nodes);
  for (int i = 0; i < nodes.GetSize(); ++i) {
    GR_OBJECT* object = nodes[i]->GetObject();
    if (object != nullptr && std::strcmp(object->GetNameRef()->GetText(), path.GetText()) == 0) return object;
  }
  return nullptr;
}

}  // namespace

namespace gr_reader_p {

// Looks the patch's material name up in the default PRAVO material file. GrLoadNurbsFile gives up
// when this returns null.
GR_PROPERTY* LoadNurbsMaterial(SCENE* scene, const STRING& name) {
  GR_READER reader;
  return reader.ReadPravoMaterial(scene, name, GR_READER::GetDefaultMaterialFile());
}

// Tries the cheapest answer first: no name, then a texture the scene already has under the full
// path, then the file itself. The null returns here are not errors; the caller goes on without a
// texture.
TEXTURA* LoadNurbsTexture(SCENE* scene, const STRING& path, const STRING& textureImage) {
  if (textureImage.GetLength() == 0) return nullptr;
  const STRING imagePath = DirectoryOf(path) + textureImage;
  if (TEXTURA* texture = scene->FindTexture(imagePath.GetText())) return texture;
  const STRING extension = Extension(imagePath);
  // Whole extensions are compared here, not prefixes as in GrLoadGraphicFile, so "tiff" and "BMP"
  // both give null.
  if (std::strcmp(extension.GetText(), "bmp") != 0 && std::strcmp(extension.GetText(), "tif") != 0) return nullptr;
  // Opens the file only to see that it can be read; the temporary stream closes at once. A missing
  // image thus ends in null before the texture reader is called.
  if (!std::ifstream(SystemPath(imagePath), std::ios::binary)) return nullptr;
  GR_READER reader;
  return reader.ReadTextureImage(scene, imagePath);
}

// Wraps the surface in a shape and the shape in a node. Both are held by local GR_PTRs, so when
// AddToRoot returns 0 these references are dropped on return. The node is queued only after it has
// been added.
GR_GEOMETRY* AddNurbsNode(SCENE* scene, GR_NURBS_SURFACE_GL* surface, const STRING& nodeName) {
  GR_PTR<GR_SHAPE_GL> shape(new GR_SHAPE_GL());
  shape->AddSurface(surface);
  GR_PTR<GR_GEOMETRY_GL> node(new GR_GEOMETRY_GL(shape.Get(), nodeName));
  if (scene->AddToRoot(node.Get()) == 0) return nullptr;
  scene->QueueNode(node.Get());
  return node.Get();  // the scene's reference keeps it
}

}  // namespace gr_reader_p

GR_GEOMETRY* GrLoadGraphicFile(SCENE* scene, const STRING& path, const STRING& materialFile, const STRING& nodeName,
                               const STRING& textureImage) {
  if (scene == nullptr) return nullptr;
  // This check comes before the extension is looked at. On a match, materialFile and textureImage
  // play no part: the new node shows the object as it already is.
  if (GR_OBJECT* object = FindLoadedObject(scene, path)) {
    GR_PTR<GR_GEOMETRY_GL> node(new GR_GEOMETRY_GL(object, nodeName));
    if (scene->AddToRoot(node.Get()) == 0) return nullptr;
    return node.Get();
  }
  const STRING extension = Extension(path);
  // Compares only as many characters as the entry has. A shorter extension such as "ob" fails
  // against "obj" at its terminating zero, and an empty one matches no entry.
  auto is = [&extension](const char* entry) {
    return std::strncmp(extension.GetText(), entry, std::strlen(entry)) == 0;
  };
  if (is("prvT")) return GrLoadPravoTexturedObject(scene, path, nodeName, textureImage);
  if (is("obj")) return GrLoadWavefrontObject(scene, path, nodeName);
  if (is("prv")) return GrLoadPravoObject(scene, path, materialFile, nodeName, textureImage);
  if (is("nurb")) return GrLoadNurbsFile(scene, path, nodeName, textureImage);
  if (is("sec")) return SECTOR::Load(scene, path, nodeName, textureImage);
  if (is("vof")) return GrLoadBinaryObject(scene, path, nodeName, 0);
  // Also reached by a path without a dot, with an empty extension and length 0.
  throw CGraErrorHandle(2421, extension.GetText(), extension.GetLength());
}

GR_GEOMETRY* GrLoadPravoObject(SCENE* scene, const STRING& path, const STRING& materialFile, const STRING& nodeName,
                               const STRING& textureImage) {
  if (scene == nullptr) return nullptr;
  // Each load function makes its own GR_READER, so no reader object is carried from one file to
  // the next.
  GR_READER reader;
  return reader.ReadPravoObject(scene, path, materialFile, nodeName, textureImage);
}

GR_GEOMETRY* GrLoadPravoTexturedObject(SCENE* scene, const STRING& path, const STRING& nodeName,
                                       const STRING& textureImage) {
  if (scene == nullptr) return nullptr;
  GR_READER reader;
  return reader.ReadPravoTexturedObject(scene, path, nodeName, textureImage);
}

GR_GEOMETRY* GrLoadWavefrontObject(SCENE* scene, const STRING& path, const STRING& nodeName) {
  if (scene == nullptr) return nullptr;
  GR_READER reader;
  return reader.ReadWavefrontObject(scene, path, nodeName);
}

GR_GEOMETRY* GrLoadBinaryObject(SCENE* scene, const STRING& path, const STRING& nodeName, int environment) {
  if (scene == nullptr) return nullptr;
  GR_READER reader;
  return reader.ReadBinaryObject(scene, path, nodeName, environment);
}

// Reads and parses before checking the scene, so a broken file throws even with a null scene: 2402
// when it cannot be read, 2401 when Parse refuses it. A null texture is accepted, but a null
// material ends the load.
GR_GEOMETRY* GrLoadNurbsFile(SCENE* scene, const STRING& path, const STRING& nodeName, const STRING& textureImage) {
  std::string contents;
  // A file that cannot be read or holds only a title is refused before the
  // scene is touched.
  if (!gr_reader_p::ReadWholeFile(path, contents)) throw CGraErrorHandle(2402, path.GetText(), path.GetLength());
  NURBS_PATCH patch;
  // The text is moved into the parser, so contents must not be used after this.
  if (!NURBS_PATCH::Parse(std::move(contents), path, patch))
    throw CGraErrorHandle(2401, path.GetText(), path.GetLength());
  if (scene == nullptr) return nullptr;
  try {
    TEXTURA* texture = gr_reader_p::LoadNurbsTexture(scene, path, textureImage);
    GR_PROPERTY* material = gr_reader_p::LoadNurbsMaterial(scene, patch.material);
    if (material == nullptr) return nullptr;

    GR_PTR<GR_NURBS_SURFACE_GL> surface(new GR_NURBS_SURFACE_GL(material));
    if (texture != nullptr) {
      texture->SetEnvMode(0);  // decal
      surface->SetTexture(texture);
    }
    surface->SetUKnots(int(patch.uKnots.size()), patch.uKnots.data());
    surface->SetVKnots(int(patch.vKnots.size()), patch.vKnots.data());
    surface->SetOrders(patch.uOrder, patch.vOrder);
    surface->SetControlPoints(patch.rows, patch.columns, patch.rational ? 0 : 1, patch.points.data());
    // Generated even when the image did not load.
    if (textureImage.GetLength() > 0) surface->SetTexCoords(patch.CalcTexCoords().data());
    return gr_reader_p::AddNurbsNode(scene, surface.Get(), nodeName);
  } catch (const std::bad_alloc&) {
    // Turns running out of memory while loading the material or texture or building the surface
    // into the library's own error type. Reading and parsing happen before the try block and are
    // not covered by it.
    throw CGraErrorHandle(9999, nullptr, 0);
  }
}
