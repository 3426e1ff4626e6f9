/*
 * Reads a model with Assimp and flattens its scene into ModelData: one vertex and index list per
 * material, scaled to scene lengths and moved onto the ground. The two entry functions check the
 * size and look for known damage before Assimp parses the input, then a SceneReader walks the
 * scene. Its steps share the sections map and depend on their order: unit, placement, vertices,
 * ground, materials. A failure is reported in ModelData::problem, which callers must look at
 * first, since other fields may be partly filled by then.
 */
#include "ModelRead.h"

#include "ColladaCheck.h"
#include "GltfCheck.h"
#include "ScenePlacement.h"

#include "model/Units.h"

#include <OgreAxisAlignedBox.h>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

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
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' &&
            c != '/')
            c = '_';
    return safe;
}

// Three significant digits, not decimals: 0.012345 gives 0.0123 and 1234.5 gives 1.23e+03.
std::string threeDigits(double value) {
    std::ostringstream text;
    text.precision(3);
    text << value;
    return text.str();
}

// Triangulating leaves no face with more than three corners, and sorting by primitive type puts
// points and lines into meshes of their own. FlipUVs moves the texture origin to the upper left,
// where the engine has it.
constexpr unsigned readFlags = aiProcess_Triangulate | aiProcess_SortByPType |
                               aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals |
                               aiProcess_FlipUVs | aiProcess_ValidateDataStructure;

// Where a vertex takes no colour from its file; it takes its material's.
const Ogre::ColourValue noColour(-1, -1, -1, -1);

// Serves a single read(): the sections, texture entries and finite flag gather over the whole
// scene and are not reset. The scene and the options are held by reference and must outlive the
// reader.
class SceneReader {
public:
    // `folder` holds the model's texture files; none for a model read from memory.
    SceneReader(const aiScene& scene, std::optional<fs::path> folder, const std::string& stem,
                const std::string& extension, const ImportOptions& options)
        : scene(scene), folder(std::move(folder)), stem(stem), extension(extension),
          options(options) {}

    ModelData read() {
        ModelData model;
        if (!scene.mRootNode) {
            model.problem = "holds no model";
            return model;
        }
        if (!readUnit(model))
            return model;
        // The triangles are counted from the placements before any vertex is copied, so an
        // oversized scene is refused before its sections take up memory.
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
            if (!addInstance(instance, placement.joints, model))
                return model;
        // Tested once after all instances, and before the bounding box, which an infinite or NaN
        // corner would spoil.
        if (!finite) {
            model.problem = "has corners that are not finite numbers at this scale";
            return model;
        }
        if (!standOnGround(model))
            return model;
        // Both loops walk the same map in the same order, which is what makes section i belong to
        // material i. Materials that no placed mesh uses get no entry.
        for (auto& [index, section] : sections)
            if (!describeMaterial(index, section, model))
                return model;
        for (auto& entry : sections)
            model.sections.push_back(std::move(entry.second));
        return model;
    }

private:
    // Meters in one length of the file.
    bool readUnit(ModelData& model) {
        if (extension == "gltf" || extension == "glb" || extension == "dae") {
            metersPerUnit = 1;
        } else if (extension == "fbx") {
            // FBX's lengths are centimeters times the header's UnitScaleFactor.
            double centimeters = 1;
            // Get() succeeds only when the stored type matches the one asked for, so the factor is
            // tried as a double and then as a float. Without it the unit stays 1 cm.
            if (const aiMetadata* metadata = scene.mMetaData) {
                float single = 1;
                double twice = 1;
                if (metadata->Get("UnitScaleFactor", twice))
                    centimeters = twice;
                else if (metadata->Get("UnitScaleFactor", single))
                    centimeters = single;
            }
            // A factor of zero would collapse the model to a point and a negative one would mirror
            // it; NaN and infinity are caught by isfinite.
            if (!std::isfinite(centimeters) || centimeters <= 0) {
                model.problem = "gives its unit as " + threeDigits(centimeters) +
                                " cm, which no model is measured in";
                return false;
            }
            // A factor of 2.54, for inches, gives 0.0254 m.
            metersPerUnit = centimeters / 100;
        } else {
            // Only the formats without a unit of their own heed the option, and they count as
            // meters when it is unset.
            metersPerUnit = options.metersPerUnit.value_or(1);
        }
        return true;
    }

    // Appends one placed copy of a mesh to the section of its material. A mesh placed three times
    // is copied three times, each with its own transform baked into the vertices. False means that
    // model.problem has been set.
    bool addInstance(const Instance& instance, const std::map<std::string, aiMatrix4x4>& joints,
                     ModelData& model) {
        const aiMesh& mesh = *instance.mesh;
        std::vector<aiMatrix4x4> skin;
        if (mesh.HasBones()) {
            // With bones, each vertex has a matrix of its own, which replaces the instance's
            // transform below.
            skin = skinnedPlaces(instance, joints, model.problem);
            if (!model.problem.empty())
                return false;
        }
        // The inverse transpose keeps normals perpendicular under uneven scaling. With x doubled,
        // the slope direction (1, -1) becomes (2, -1) and its normal (1, 1) becomes (0.5, 1):
        // their product is still 0.
        aiMatrix3x3 normalTransform(instance.transform);
        normalTransform.Inverse().Transpose();
        ModelSection& section = sections[mesh.mMaterialIndex];
        // A mesh numbers its vertices from 0, but the section may already hold others. After 24
        // vertices, corner 3 of the next mesh becomes index 27.
        const auto base = static_cast<std::uint32_t>(section.vertices.size());
        // File lengths to meters, then meters to scene lengths.
        const double scale = metersPerUnit * sceneLengthsPerMeter();
        const bool coloured = mesh.HasVertexColors(0);
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiMatrix4x4& place = skin.empty() ? instance.transform : skin[v];
            const aiVector3D p = place * mesh.mVertices[v];
            aiVector3D n;
            if (mesh.HasNormals())
                n = (skin.empty() ? normalTransform : aiMatrix3x3(place)) * mesh.mNormals[v];
            n.NormalizeSafe();
            // A broken normal only spoils shading, so it is replaced; a broken position, noted in
            // the finite flag below, refuses the whole model.
            if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z))
                n = aiVector3D(0, 1, 0);
            ModelVertex vertex{
                upright(p) * static_cast<float>(scale), upright(n), {0, 0}, noColour};
            // Tested after scaling and in float, because a large but finite coordinate can
            // overflow there.
            finite = finite && std::isfinite(vertex.position.x) &&
                     std::isfinite(vertex.position.y) && std::isfinite(vertex.position.z);
            if (mesh.HasTextureCoords(0))
                vertex.uv = {mesh.mTextureCoords[0][v].x, mesh.mTextureCoords[0][v].y};
            if (coloured) {
                const aiColor4D& c = mesh.mColors[0][v];
                // Alpha from the file's vertex colours is dropped; transparency comes from the
                // material alone.
                vertex.colour = Ogre::ColourValue(c.r, c.g, c.b, 1);
                // Clamping to 0..1 also keeps a real colour from ever equalling noColour, whose
                // parts are -1.
                vertex.colour.saturate();
            }
            section.vertices.push_back(vertex);
        }
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            // Points and lines have one or two corners and cannot go into a triangle list.
            if (face.mNumIndices != 3)
                continue;
            for (unsigned corner = 0; corner < 3; ++corner)
                section.indices.push_back(base + face.mIndices[corner]);
        }
        // One mesh with coordinates or colours marks the whole section. Vertices from its other
        // meshes then keep uv (0, 0), or noColour until takeVertexColours() settles them.
        section.textured = section.textured || mesh.HasTextureCoords(0);
        section.coloured = section.coloured || coloured;
        return true;
    }

    // Used for positions and normals alike. For a Z-up file (0, 0, 1) becomes (0, 1, 0); as a
    // rotation and not a mirroring, it leaves the winding of the triangles alone.
    Ogre::Vector3 upright(const aiVector3D& v) const {
        // A quarter turn about X takes a Z-up file's up to the scene's Y.
        return options.zUp ? Ogre::Vector3(v.x, v.z, -v.y) : Ogre::Vector3(v.x, v.y, v.z);
    }

    // Lowest point at height 0, centred on its footprint; false for a model
    // too large for a field (its unit misread).
    bool standOnGround(ModelData& model) {
        Ogre::AxisAlignedBox box;
        for (const auto& entry : sections)
            for (const ModelVertex& vertex : entry.second.vertices)
                box.merge(vertex.position);
        const Ogre::Vector3 size = box.getSize();
        const double meters = std::max({size.x, size.y, size.z}) / sceneLengthsPerMeter();
        // Written as a negated comparison so that NaN is refused too. That happens when
        // sceneLengthsPerMeter() returns 0: all positions are then 0, and 0 / 0 is NaN.
        if (!(meters <= maxModelMeters)) {
            model.problem = "measures " + threeDigits(meters) +
                            " m across, larger than any field: check its unit";
            return false;
        }
        // A box from 2 to 6 in x and from -1 to 3 in y gives a shift of -4 and +1, so the model
        // then spans -2 to 2 and 0 to 4.
        const Ogre::Vector3 shift(-(box.getMinimum().x + box.getMaximum().x) / 2,
                                  -box.getMinimum().y,
                                  -(box.getMinimum().z + box.getMaximum().z) / 2);
        for (auto& entry : sections)
            for (ModelVertex& vertex : entry.second.vertices)
                vertex.position += shift;
        return true;
    }

    // Adds the material of one section, named after the index in the file and not its position in
    // the list: if only materials 0 and 2 are used, the names end in /0 and /2. It may also clear
    // the section's coloured flag, so it has to run before the sections are moved into the model.
    bool describeMaterial(unsigned index, ModelSection& section, ModelData& model) {
        ModelMaterial material{safeName(options.materialPrefix + stem) + "/" +
                                   std::to_string(index),
                               Ogre::ColourValue(0.8f, 0.8f, 0.8f), "", false};
        // An index without a material in the scene keeps the light grey set above.
        if (index < scene.mNumMaterials) {
            const aiMaterial& source = *scene.mMaterials[index];
            aiColor4D colour;
            if (aiGetMaterialColor(&source, AI_MATKEY_COLOR_DIFFUSE, &colour) == AI_SUCCESS)
                material.diffuse = Ogre::ColourValue(colour.r, colour.g, colour.b, colour.a);
            float opacity = 1;
            // The more transparent of the two wins: a colour alpha of 1 with an opacity of 0.3
            // gives 0.3.
            if (aiGetMaterialFloat(&source, AI_MATKEY_OPACITY, &opacity) == AI_SUCCESS)
                material.diffuse.a = std::min(material.diffuse.a, opacity);
            aiString path;
            // A section without texture coordinates cannot show a texture, so none is looked up
            // and a missing file does not refuse the model.
            if (section.textured &&
                (source.GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS ||
                 source.GetTexture(aiTextureType_BASE_COLOR, 0, &path) == AI_SUCCESS) &&
                path.length > 0) {
                // An empty entry without a problem means that the material goes untextured.
                material.texture = textureEntry(path.C_Str(), model);
                if (!model.problem.empty())
                    return false;
            }
        }
        // Has to follow the diffuse colour and opacity above, since vertices without a colour are
        // filled from them.
        if (section.coloured)
            takeVertexColours(section, material);
        model.materials.push_back(material);
        return true;
    }

    // One colour over all the material's vertices is the material's colour;
    // else the vertices keep theirs, and those without take the material's.
    static void takeVertexColours(ModelSection& section, ModelMaterial& material) {
        std::optional<Ogre::ColourValue> only;
        bool one = true;
        for (const ModelVertex& vertex : section.vertices) {
            if (vertex.colour == noColour)
                continue;
            if (!only)
                only = vertex.colour;
            // Colours closer than half a step of 1/256 to the first one found count as the same:
            // 0.500 and 0.501 do, 0.500 and 0.504 do not. Alpha needs no test, as addInstance()
            // sets it to 1.
            const Ogre::ColourValue difference = vertex.colour - *only;
            one = one && std::abs(difference.r) < 1 / 512.0f &&
                  std::abs(difference.g) < 1 / 512.0f && std::abs(difference.b) < 1 / 512.0f;
        }
        const bool everyVertex =
            std::none_of(section.vertices.begin(), section.vertices.end(),
                         [](const ModelVertex& vertex) { return vertex.colour == noColour; });
        // If even one vertex has no colour, the single colour cannot stand for the material,
        // because that vertex should show the material's own.
        if (only && one && everyVertex) {
            material.diffuse = Ogre::ColourValue(only->r, only->g, only->b, material.diffuse.a);
            // With the flag cleared, the mesh is built without vertex colours and the script
            // writes the diffuse colour as numbers.
            section.coloured = false;
            return;
        }
        for (ModelVertex& vertex : section.vertices)
            if (vertex.colour == noColour)
                vertex.colour = Ogre::ColourValue(material.diffuse.r, material.diffuse.g,
                                                  material.diffuse.b, 1);
        material.vertexColours = true;
    }

    // The kit entry of a texture, its name led by the model's so that kits
    // with a "texture.png" each keep their own.
    std::string textureEntry(const std::string& path, ModelData& model) {
        // Materials that name the same path share one entry, and the texture is added to the model
        // once.
        if (auto known = entries.find(path); known != entries.end())
            return known->second;
        ModelTexture texture;
        if (const aiTexture* embedded = scene.GetEmbeddedTexture(path.c_str())) {
            texture.bytes = embeddedBytes(*embedded);
            // A height of 0 marks an image kept in its compressed form, whose hint is its file
            // extension. Otherwise the texture holds raw texels, which embeddedBytes() encodes as
            // PNG.
            std::string hint = embedded->mHeight == 0 ? embedded->achFormatHint : "png";
            if (hint.empty() || texture.bytes.empty()) {
                model.problem = "has an embedded texture that cannot be read";
                return {};
            }
            texture.entry = safeName(stem + "-" + std::to_string(entries.size()) + "." + hint);
        } else {
            // A model read from memory has no folder to search; its material simply stays without
            // a texture.
            if (!folder)
                return {};
            std::string name = path;
            // Lets filename() below split Windows paths on other systems as well: C:\art\wood.png
            // falls back to wood.png beside the model.
            std::replace(name.begin(), name.end(), '\\', '/');
            fs::path file = *folder / name;
            // Exported on another machine: the texture usually lies beside the model.
            // Nothing outside the model's folder goes into a kit: a path that leads
            // out of it (absolute, or through "..") is taken by its name alone.
            if (!isWithinFolder(*folder, file) || !fs::is_regular_file(file))
                file = *folder / fs::path(name).filename();
            if (!fs::is_regular_file(file)) {
                model.problem = "names the texture " + path + ", which is not in the folder";
                return {};
            }
            texture.file = file;
            texture.entry = safeName(stem + "-" + file.filename().string());
        }
        // Files from different folders can share a name. For a model "crate", a/wood.png becomes
        // crate-wood.png, and b/wood.png after it becomes crate-1-crate-wood.png.
        for (const ModelTexture& other : model.textures)
            if (other.entry == texture.entry)
                texture.entry =
                    safeName(stem + "-" + std::to_string(entries.size()) + "-" + texture.entry);
        entries[path] = texture.entry;
        model.textures.push_back(texture);
        return texture.entry;
    }

    static std::string embeddedBytes(const aiTexture& texture) {
        if (!texture.pcData)
            return {};
        // For a compressed image mWidth is its size in bytes, not in pixels.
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

    const aiScene& scene;
    std::optional<fs::path> folder;
    std::string stem;
    std::string extension;
    const ImportOptions& options;
    double metersPerUnit = 1;
    // Keyed by the file's material index, so meshes that share a material end up in one section.
    std::map<unsigned, ModelSection> sections;
    // Texture path as the model gives it, to its kit entry; its size also numbers the entries.
    std::map<std::string, std::string> entries;
    bool finite = true;
};

ModelData refused(const std::string& problem) {
    ModelData model;
    model.problem = problem;
    return model;
}

// Damage that Assimp would crash on or never finish reading.
std::string refusalBeforeReading(const std::string& extension, const std::string& bytes) {
    if (extension == "gltf" || extension == "glb")
        return gltfRefusal(bytes);
    if (extension == "dae")
        return colladaRefusal(bytes);
    return {};
}

// Everything returned is a copy, so the importer, which owns the scene, may go once this returns.
ModelData readScene(Assimp::Importer& importer, const aiScene* scene,
                    std::optional<fs::path> folder, const std::string& stem,
                    const std::string& extension, const ImportOptions& options) {
    if (!scene) {
        const std::string error = importer.GetErrorString();
        // Assimp reports a failed allocation as error text. Turning it into this exact problem
        // lets readWithinLimits() recognise it and name the limit.
        if (error.find("bad_alloc") != std::string::npos)
            return refused(outOfMemoryProblem);
        return refused("cannot be read: " + error);
    }
    return SceneReader(*scene, std::move(folder), stem, extension, options).read();
}

} // namespace

bool isImportedModel(const fs::path& file) {
    const std::string extension = lowerExtension(file);
    return std::find(std::begin(modelExtensions), std::end(modelExtensions), extension) !=
           std::end(modelExtensions);
}

bool isWithinFolder(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    // Resolves links and ".." as far as the path exists, so a file that is missing can still be
    // judged. For the folder /kit/a, the file /kit/b/x.png is ../b/x.png relative to it and lies
    // outside.
    const fs::path base = fs::weakly_canonical(folder, error);
    const fs::path target = fs::weakly_canonical(file, error);
    if (error)
        return false;
    const fs::path relative = target.lexically_relative(base);
    return !relative.empty() && *relative.begin() != "..";
}

bool carriesItsOwnUnit(const fs::path& file) {
    // Must name the same formats as readUnit(), which ignores the metersPerUnit option for them.
    const std::string extension = lowerExtension(file);
    return extension == ".gltf" || extension == ".glb" || extension == ".dae" ||
           extension == ".fbx";
}

// A mesh is scaled by the scene's scale like the field, so a mesh length is
// one of the scene's lengths before that scale: a yard is the yard unit's
// length, and a yard 0.9144 m by definition.
float sceneLengthsPerMeter() {
    // A yard of scale 1 would give 1 / 0.9144, about 1.094 lengths per meter. Without a yard unit
    // the result is 0, which standOnGround() refuses.
    for (const FieldUnit* unit = fieldUnitsBegin(); unit != fieldUnitsEnd(); ++unit)
        if (std::string(unit->abbreviation) == "yd")
            return unit->scale / 0.9144f;
    return 0;
}

ModelData readModelFile(const fs::path& file, const ImportOptions& options) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (error)
        return refused("cannot be read: " + error.message());
    // Checked on the file's size, before its bytes are loaded. Shifting by 20 turns bytes into
    // MiB.
    if (bytes > maxModelBytes)
        return refused("is larger than " + std::to_string(maxModelBytes >> 20) + " MiB");
    // The file name must have an extension, as isImportedModel() requires: substr(1) throws on an
    // empty string.
    const std::string extension = lowerExtension(file).substr(1);
    std::ifstream in(file, std::ios::binary);
    const std::string refusal =
        refusalBeforeReading(extension, std::string(std::istreambuf_iterator<char>(in), {}));
    if (!refusal.empty())
        return refused(refusal);
    Assimp::Importer importer;
    // Read by path and not from the bytes already loaded, so that Assimp can find files that the
    // model refers to, such as material libraries and buffers.
    const aiScene* scene = importer.ReadFile(file.string(), readFlags);
    return readScene(importer, scene, file.parent_path(), file.stem().string(), extension, options);
}

// The hint must not be null and has to be lower case without a dot, because it is compared as it
// stands.
ModelData readModelBytes(const void* bytes, std::size_t size, const char* formatHint,
                         const ImportOptions& options) {
    if (size > maxModelBytes)
        return refused("is larger than " + std::to_string(maxModelBytes >> 20) + " MiB");
    const std::string text(static_cast<const char*>(bytes), size);
    // From memory, Assimp reads an OBJ file whose material library it cannot
    // find as that library, and crashes on what it then takes for materials.
    if (std::string(formatHint) == "obj" && text.find("mtllib") != std::string::npos)
        return refused("names a material library, which a model read from memory cannot have");
    const std::string refusal = refusalBeforeReading(formatHint, text);
    if (!refusal.empty())
        return refused(refusal);
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(bytes, size, readFlags, formatHint);
    // Without a folder, textures in files are left out; the fixed stem gives material names such
    // as Import/memory/0 with the default prefix.
    return readScene(importer, scene, std::nullopt, "memory", formatHint, options);
}
