/*
 * Turns a model file, or its bytes, into one engine mesh with a submesh per material, plus the
 * materials and textures that go with it. The import functions check the size, let Assimp parse,
 * and hand the scene to a builder that runs once. The builder places the meshes, gathers their
 * triangles by material index, describes each material, moves the whole onto the ground and only
 * then makes the mesh. A failure comes back as a text in the model's problem, which leaves the
 * mesh null. The material script is written afterwards from the finished model.
 */
#include "ModelImport.h"

#include "model/Units.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Compared with the output of lowerExtension, so entries must be lower case and keep their dot.
const char* const modelExtensions[] = {".obj", ".gltf", ".glb", ".stl", ".dae", ".fbx"};

std::string lowerExtension(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Engine names and zip entries without blanks or characters that a material
// script or info.txt would read as syntax.
std::string safeName(const std::string& text) {
    std::string safe = text;
    // Works byte by byte: "my car(1)" becomes "my_car_1_". The slash stays because material names
    // use it between prefix, stem and index.
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' &&
            c != '/')
            c = '_';
    return safe;
}

// Sorting by primitive type puts points and lines in meshes of their own, so triangleCount can
// tell them from surfaces. Smooth normals are generated just for meshes that bring none. The flip
// of v suits the engine, whose texture origin is the top left corner.
constexpr unsigned readFlags = aiProcess_Triangulate | aiProcess_SortByPType |
                               aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals |
                               aiProcess_FlipUVs | aiProcess_ValidateDataStructure;

struct Vertex {
    Ogre::Vector3 position;
    Ogre::Vector3 normal;
    Ogre::Vector2 uv;
};

// One engine submesh per material of the model.
struct Section {
    std::vector<Vertex> vertices;
    std::vector<Ogre::uint32> indices;
    bool textured = false;
};

// Triangulation leaves points and lines as faces with one or two indices, which are not counted.
std::size_t triangleCount(const aiMesh& mesh) {
    std::size_t count = 0;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        count += mesh.mFaces[f].mNumIndices == 3;
    return count;
}

// One mesh at one place in the node tree. The mesh belongs to the scene; the transform already
// includes those of all parent nodes.
struct Instance {
    const aiMesh* mesh;
    aiMatrix4x4 transform;
};

// The running totals count a mesh again for each place it is used, since each use gets its own
// copy of the vertices.
struct Placement {
    std::vector<Instance> instances; // only meshes with triangles
    std::size_t triangles = 0;
    std::size_t corners = 0;
    bool tooLarge() const {
        // Both limits are inclusive: 500000 triangles and 1500000 corners still pass. Corners are
        // limited separately because a mesh may hold many vertices that few triangles use.
        return triangles > maxModelTriangles || corners > 3 * maxModelTriangles;
    }
};

// Every mesh as the node tree places it, walked without recursion (a file may
// nest its nodes deeper than the stack allows), until the model is too large:
// a small file may place one mesh many times.
Placement placedMeshes(const aiScene& scene) {
    Placement placement;
    std::vector<std::pair<const aiNode*, aiMatrix4x4>> pending{{scene.mRootNode, aiMatrix4x4()}};
    while (!pending.empty() && !placement.tooLarge()) {
        // Taken as a copy, because the pop on the next line destroys the element.
        const auto [node, parent] = pending.back();
        pending.pop_back();
        // The parent stands on the left, so a point goes through the node's own transform first
        // and then through those above it.
        const aiMatrix4x4 transform = parent * node->mTransformation;
        for (unsigned i = 0; i < node->mNumMeshes && !placement.tooLarge(); ++i) {
            if (node->mMeshes[i] >= scene.mNumMeshes)
                continue;
            const aiMesh* mesh = scene.mMeshes[node->mMeshes[i]];
            // Meshes without positions count as empty, so addInstance can read mVertices without
            // asking.
            const std::size_t triangles = mesh->HasPositions() ? triangleCount(*mesh) : 0;
            if (triangles == 0)
                continue;
            placement.instances.push_back({mesh, transform});
            placement.triangles += triangles;
            placement.corners += mesh->mNumVertices;
        }
        for (unsigned i = 0; i < node->mNumChildren; ++i)
            pending.emplace_back(node->mChildren[i], transform);
    }
    return placement;
}

// Holds the state of one import. It keeps references to the scene and the options, so both must
// outlive it, and it gathers sections and texture entries as it goes, so each object is good for
// one build(). Materials are appended in the order of the sections map, and makeMesh relies on
// that order to pair them again.
class ModelBuilder {
public:
    // `folder` holds the model's texture files; none for a model read from memory.
    ModelBuilder(const aiScene& scene, std::optional<fs::path> folder, const std::string& stem,
                 const ImportOptions& options)
        : scene(scene), folder(std::move(folder)), stem(stem), options(options) {}

    // The size checks come before any vertex is copied, so an oversized model costs little memory
    // here. When the walk stopped early, the triangle count covers just what was reached.
    ImportedModel build() {
        ImportedModel model;
        if (!scene.mRootNode) {
            model.problem = "holds no model";
            return model;
        }
        const Placement placement = placedMeshes(scene);
        model.triangles = placement.triangles;
        if (placement.tooLarge()) {
            model.problem = "has more than " + std::to_string(maxModelTriangles) +
                            " triangles (or their corners)";
            return model;
        }
        if (model.triangles == 0) {
            model.problem = "has no triangles";
            return model;
        }
        for (const Instance& instance : placement.instances)
            addInstance(instance);
        // Has to come before standOnGround: one infinite corner would make the shift infinite and
        // spoil every other vertex.
        if (!finite) {
            model.problem = "has corners that are not finite numbers at this scale";
            return model;
        }
        // Stops at the first material whose texture cannot be had; describeMaterial has then set
        // the problem.
        for (auto& [index, section] : sections)
            if (!describeMaterial(index, section, model))
                return model;
        standOnGround();
        model.mesh = makeMesh(model);
        return model;
    }

private:
    // Copies one placed mesh into the section of its material, in scene lengths and with Y up.
    // Meshes that share a material end up in the same section.
    void addInstance(const Instance& instance) {
        const aiMesh& mesh = *instance.mesh;
        aiMatrix3x3 normalTransform(instance.transform);
        // Normals need the inverse transpose to stay perpendicular under uneven scaling. With x
        // doubled, a surface direction (1, -1, 0) becomes (2, -1, 0), and its normal (1, 1, 0)
        // becomes (0.5, 1, 0): the dot product is still 0.
        normalTransform.Inverse().Transpose();
        Section& section = sections[mesh.mMaterialIndex];
        // Face indices count from the mesh's own first vertex. If the section already holds 100
        // vertices, the mesh's index 0 must become 100. The corner limit keeps the sum well inside
        // 32 bits.
        const auto base = static_cast<Ogre::uint32>(section.vertices.size());
        const double scale = options.metersPerUnit * sceneLengthsPerMeter();
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D p = instance.transform * mesh.mVertices[v];
            aiVector3D n = mesh.HasNormals() ? normalTransform * mesh.mNormals[v] : aiVector3D();
            n.NormalizeSafe();
            Vertex vertex{upright(p) * static_cast<float>(scale), upright(n), {0, 0}};
            // The squared length also catches values that are finite but too big to work with: in
            // single precision a coordinate of 1e20 fails, as its square exceeds the float range.
            finite = finite && !vertex.position.isNaN() &&
                     std::isfinite(vertex.position.squaredLength());
            if (mesh.HasTextureCoords(0))
                vertex.uv = {mesh.mTextureCoords[0][v].x, mesh.mTextureCoords[0][v].y};
            section.vertices.push_back(vertex);
        }
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            // Keeps the index list in whole triangles, as the triangle list in makeMesh needs.
            if (face.mNumIndices != 3)
                continue;
            for (unsigned corner = 0; corner < 3; ++corner)
                section.indices.push_back(base + face.mIndices[corner]);
        }
        // One mesh with coordinates is enough to make the whole section textured, since a submesh
        // has one vertex layout. Vertices from meshes without them keep (0, 0).
        section.textured = section.textured || mesh.HasTextureCoords(0);
    }

    // Used for positions and normals alike. With zUp, (1, 2, 3) becomes (1, 3, -2); this is a
    // rotation, not a mirror image, so the triangles keep their winding.
    Ogre::Vector3 upright(const aiVector3D& v) const {
        // A quarter turn about X takes a Z-up file's up to the scene's Y.
        return options.zUp ? Ogre::Vector3(v.x, v.z, -v.y) : Ogre::Vector3(v.x, v.y, v.z);
    }

    // Lowest point at height 0, centred on its footprint.
    void standOnGround() {
        Ogre::AxisAlignedBox box;
        for (const auto& entry : sections)
            for (const Vertex& vertex : entry.second.vertices)
                box.merge(vertex.position);
        // For x from 2 to 6 the shift is -4, giving -2 to 2; for a lowest y of 1 it is -1. One
        // shift serves all sections, so they keep their places relative to each other.
        const Ogre::Vector3 shift(-(box.getMinimum().x + box.getMaximum().x) / 2,
                                  -box.getMinimum().y,
                                  -(box.getMinimum().z + box.getMaximum().z) / 2);
        for (auto& entry : sections)
            for (Vertex& vertex : entry.second.vertices)
                vertex.position += shift;
    }

    // Appends exactly one material per section on success, and false means model.problem is set.
    // With the default prefix, stem "red car" and index 2, the name is "Import/red_car/2".
    bool describeMaterial(unsigned index, const Section& section, ImportedModel& model) {
        ModelMaterial material{safeName(options.materialPrefix + stem) + "/" +
                                   std::to_string(index),
                               Ogre::ColourValue(0.8f, 0.8f, 0.8f), ""};
        // A mesh may name a material that the scene does not have; it then keeps the light grey.
        if (index < scene.mNumMaterials) {
            const aiMaterial& source = *scene.mMaterials[index];
            aiColor4D colour;
            if (aiGetMaterialColor(&source, AI_MATKEY_COLOR_DIFFUSE, &colour) == AI_SUCCESS)
                material.diffuse = Ogre::ColourValue(colour.r, colour.g, colour.b, colour.a);
            float opacity = 1;
            // Transparency may come from the colour's alpha or from a separate opacity, and the
            // lower one wins: alpha 0.8 with opacity 0.5 gives 0.5.
            if (aiGetMaterialFloat(&source, AI_MATKEY_OPACITY, &opacity) == AI_SUCCESS)
                material.diffuse.a = std::min(material.diffuse.a, opacity);
            aiString path;
            // Without texture coordinates an image could not be laid on the surface, so it is not
            // even looked up. The diffuse slot is tried first, then the base colour slot that
            // physically based materials use.
            if (section.textured &&
                (source.GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS ||
                 source.GetTexture(aiTextureType_BASE_COLOR, 0, &path) == AI_SUCCESS) &&
                path.length > 0) {
                material.texture = textureEntry(path.C_Str(), model);
                if (!model.problem.empty())
                    return false;
            }
        }
        model.materials.push_back(material);
        return true;
    }

    // The kit entry of a texture, its name led by the model's so that kits
    // with a "texture.png" each keep their own.
    std::string textureEntry(const std::string& path, ImportedModel& model) {
        // Keyed by the path as the model spells it, so materials that share a texture share one
        // entry and the image is stored once.
        if (auto known = entries.find(path); known != entries.end())
            return known->second;
        ModelTexture texture;
        if (const aiTexture* embedded = scene.GetEmbeddedTexture(path.c_str())) {
            texture.bytes = embeddedBytes(*embedded);
            // A height of 0 marks an image kept in its compressed form, whose hint serves as the
            // extension. Raw texels have been turned into PNG by embeddedBytes.
            std::string hint = embedded->mHeight == 0 ? embedded->achFormatHint : "png";
            if (hint.empty() || texture.bytes.empty()) {
                model.problem = "has an embedded texture that cannot be read";
                return {};
            }
            texture.entry = safeName(stem + "-" + std::to_string(entries.size()) + "." + hint);
        } else {
            // For a model from memory this is no problem: the material just goes without a
            // texture.
            if (!folder)
                return {};
            std::string name = path;
            // Paths written on Windows would otherwise count as one long file name on other
            // systems.
            std::replace(name.begin(), name.end(), '\\', '/');
            fs::path file = *folder / name;
            // Exported on another machine: the texture usually lies beside the model.
            // Nothing outside the model's folder goes into a kit: a path that leads
            // out of it (absolute, or through "..") is taken by its name alone.
            if (!isWithin(*folder, file) || !fs::is_regular_file(file))
                file = *folder / fs::path(name).filename();
            if (!fs::is_regular_file(file)) {
                model.problem = "names the texture " + path + ", which is not in the folder";
                return {};
            }
            texture.file = file;
            texture.entry = safeName(stem + "-" + file.filename().string());
        }
        // Two paths can end in the same file name. For stem "car", "a/wood.png" gives
        // "car-wood.png"; "b/wood.png" then finds that taken and, with one entry known so far,
        // becomes "car-1-car-wood.png".
        for (const ModelTexture& other : model.textures)
            if (other.entry == texture.entry)
                texture.entry =
                    safeName(stem + "-" + std::to_string(entries.size()) + "-" + texture.entry);
        entries[path] = texture.entry;
        model.textures.push_back(texture);
        return texture.entry;
    }

    // Compares resolved paths, so ".." and symbolic links cannot hide where a file lies. From /m,
    // the file /m/tex/a.png is "tex/a.png" and passes, while /n/a.png is "../n/a.png" and does
    // not. An empty result means there is no relative path, as between two drives.
    static bool isWithin(const fs::path& folder, const fs::path& file) {
        std::error_code error;
        const fs::path base = fs::weakly_canonical(folder, error);
        const fs::path target = fs::weakly_canonical(file, error);
        if (error)
            return false;
        const fs::path relative = target.lexically_relative(base);
        return !relative.empty() && *relative.begin() != "..";
    }

    // Gives the bytes of an image file, or an empty string when there is no data or the PNG cannot
    // be written; textureEntry reports the empty case as a problem.
    static std::string embeddedBytes(const aiTexture& texture) {
        if (!texture.pcData)
            return {};
        // In this case mWidth is the number of bytes, not of pixels.
        if (texture.mHeight == 0)
            return std::string(reinterpret_cast<const char*>(texture.pcData), texture.mWidth);
        // Texels are stored b, g, r, a: Qt's ARGB32 on a little-endian machine.
        const QImage image(reinterpret_cast<const uchar*>(texture.pcData),
                           static_cast<int>(texture.mWidth), static_cast<int>(texture.mHeight),
                           QImage::Format_ARGB32);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png.toStdString();
    }

    // Walks the sections and model.materials side by side, so it needs every describeMaterial call
    // to have succeeded.
    Ogre::MeshPtr makeMesh(const ImportedModel& model) {
        const std::string name = "import:" + stem;
        Ogre::ManualObject builder(name);
        std::size_t materialIndex = 0;
        for (const auto& entry : sections) {
            const Section& section = entry.second;
            if (section.indices.empty()) {
                // The material has to be passed over as well, or the later sections would get the
                // wrong ones.
                ++materialIndex;
                continue;
            }
            const std::string& material = model.materials[materialIndex++].name;
            // The builder looks its material up, and would otherwise use another.
            Ogre::MaterialManager::getSingleton().createOrRetrieve(material, Ogre::RGN_DEFAULT);
            builder.begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
            builder.estimateVertexCount(section.vertices.size());
            builder.estimateIndexCount(section.indices.size());
            for (const Vertex& vertex : section.vertices) {
                // A position starts a new vertex, and the normal and coordinate after it belong to
                // that vertex, so it must come first.
                builder.position(vertex.position);
                builder.normal(vertex.normal);
                if (section.textured)
                    builder.textureCoord(vertex.uv);
            }
            for (Ogre::uint32 index : section.indices)
                builder.index(index);
            builder.end();
        }
        return builder.convertToMesh(name);
    }

    const aiScene& scene;
    std::optional<fs::path> folder;
    std::string stem;
    const ImportOptions& options;
    // Keyed by the scene's material index. The map's sorted order is the order of the submeshes
    // and of the model's materials.
    std::map<unsigned, Section> sections;
    // From a texture's path in the model to its kit entry. Its size also numbers embedded textures
    // and clashing names.
    std::map<std::string, std::string> entries;
    bool finite = true;
};

} // namespace

bool isImportedModel(const fs::path& file) {
    const std::string extension = lowerExtension(file);
    return std::find(std::begin(modelExtensions), std::end(modelExtensions), extension) !=
           std::end(modelExtensions);
}

bool definesMeters(const fs::path& file) {
    const std::string extension = lowerExtension(file);
    return extension == ".gltf" || extension == ".glb" || extension == ".dae";
}

// A mesh is scaled by the scene's scale like the field, so a mesh length is
// one of the scene's lengths before that scale: a yard is the yard unit's
// length, and a yard 0.9144 m by definition.
float sceneLengthsPerMeter() {
    // A yard unit with a scale of 3, for example, would give 3 / 0.9144, about 3.28 lengths per
    // meter.
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit)
        if (std::string(unit->abbreviation) == "yd")
            return unit->scale / 0.9144f;
    return 0;
}

// The manager keeps its own reference and the mesh's name, so dropping the pointer alone would not
// free either. A model that was moved from holds a null pointer and removes nothing.
ImportedModel::~ImportedModel() {
    if (mesh)
        Ogre::MeshManager::getSingleton().remove(mesh);
}

ImportedModel importModel(const fs::path& file, const ImportOptions& options) {
    std::error_code error;
    // The form with an error code does not throw, so a missing file becomes a problem text. The
    // size is known before Assimp loads anything.
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (error) {
        ImportedModel model;
        model.problem = "cannot be read: " + error.message();
        return model;
    }
    if (bytes > maxModelBytes) {
        ImportedModel model;
        // The shift by 20 turns bytes back into MiB: 67108864 becomes 64.
        model.problem = "is larger than " + std::to_string(maxModelBytes >> 20) + " MiB";
        return model;
    }
    // The importer owns the scene and frees it on return. That is early enough, as the result
    // holds copies of all it needs.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file.string(), readFlags);
    if (!scene) {
        ImportedModel model;
        model.problem = std::string("cannot be read: ") + importer.GetErrorString();
        return model;
    }
    return ModelBuilder(*scene, file.parent_path(), file.stem().string(), options).build();
}

ImportedModel importModelFromMemory(const void* bytes, std::size_t size, const char* formatHint,
                                    const ImportOptions& options) {
    if (size > maxModelBytes) {
        ImportedModel model;
        model.problem = "is larger than " + std::to_string(maxModelBytes >> 20) + " MiB";
        return model;
    }
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(bytes, size, readFlags, formatHint);
    if (!scene) {
        ImportedModel model;
        model.problem = std::string("cannot be read: ") + importer.GetErrorString();
        return model;
    }
    // Without a file there is no stem, so "memory" takes its place in the names of mesh, materials
    // and textures.
    return ModelBuilder(*scene, std::nullopt, "memory", options).build();
}

// Writes one block per material. The names and entries made by the builder have passed safeName,
// so none can break the script's syntax with a blank or a brace.
std::string materialScript(const ImportedModel& model) {
    std::ostringstream script;
    for (const ModelMaterial& material : model.materials) {
        const Ogre::ColourValue& c = material.diffuse;
        script << "material " << material.name << "\n{\n    technique\n    {\n        pass\n"
               << "        {\n            ambient " << c.r << " " << c.g << " " << c.b
               << "\n            diffuse " << c.r << " " << c.g << " " << c.b << " " << c.a << "\n";
        // See-through surfaces are blended and leave the depth buffer alone, so that what lies
        // behind them can still be drawn later. An alpha of exactly 1 stays opaque.
        if (c.a < 1)
            script << "            scene_blend alpha_blend\n            depth_write off\n";
        if (!material.texture.empty())
            script << "            texture_unit\n            {\n                texture "
                   << material.texture << "\n            }\n";
        script << "        }\n    }\n}\n";
    }
    return script.str();
}
