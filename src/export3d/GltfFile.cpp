/*
 * Exports a FieldModel through Assimp into memory and hands the result over for saving in one go.
 * MemoryFolder gives the exporter streams that write into a map from path to bytes, and the
 * pictures of a text export are put in the same map beforehand. Only after the export succeeds
 * does writeGltf pass the map's contents to replaceFilesTogether, so a refused scene or failed
 * export replaces no file.
 */
#include "export3d/GltfFile.h"

#include "export3d/AssimpScene.h"
#include "shell/FileSaving.h"

#include <assimp/Exporter.hpp>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the exporter writes, kept in memory by path until all of it is made.
using MemoryFiles = std::map<std::string, std::string>;

class MemoryStream : public Assimp::IOStream {
public:
    explicit MemoryStream(std::string& bytes) : bytes(bytes) {}
    size_t Read(void*, size_t, size_t) override { return 0; }
    // Grows the bytes only where the write runs past the end, so after a seek back it overwrites
    // in place. A gap left by seeking past the end is filled with zeros. The result counts items,
    // not bytes, as fwrite does.
    size_t Write(const void* from, size_t size, size_t count) override {
        const std::size_t n = size * count;
        if (position + n > bytes.size())
            bytes.resize(position + n);
        std::memcpy(&bytes[position], from, n);
        position += n;
        return count;
    }
    aiReturn Seek(size_t offset, aiOrigin origin) override {
        const std::size_t base = origin == aiOrigin_SET   ? 0
                                 : origin == aiOrigin_CUR ? position
                                                          : bytes.size();
        position = base + offset;
        return aiReturn_SUCCESS;
    }
    size_t Tell() const override { return position; }
    size_t FileSize() const override { return bytes.size(); }
    void Flush() override {}

private:
    std::string& bytes;
    std::size_t position = 0;
};

class MemoryFolder : public Assimp::IOSystem {
public:
    explicit MemoryFolder(MemoryFiles& files) : files(files) {}
    bool Exists(const char* path) const override { return files.count(path) > 0; }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* path, const char* mode) override {
        if (!mode || !std::strchr(mode, 'w'))
            return nullptr; // the exporter reads nothing
        // A std::map keeps its elements in place as others are added, so this reference stays
        // valid while further files are opened.
        std::string& bytes = files[path];
        bytes.clear();
        return new MemoryStream(bytes);
    }
    // Only the stream goes; the bytes stay in the map for writeGltf.
    void Close(Assimp::IOStream* stream) override { delete stream; }

private:
    MemoryFiles& files;
};

// A ".gltf"'s pictures beside it, each named after the file so that two
// exports in one folder keep their own: "finals_turf.png".
std::vector<std::string> pictureFiles(const FieldModel& field, const fs::path& path,
                                      MemoryFiles& files) {
    std::vector<std::string> names;
    for (const ModelMaterial& material : field.materials) {
        if (material.textureBytes.empty()) {
            // The empty name holds the material's place, since names are matched to materials by
            // position.
            names.emplace_back();
            continue;
        }
        const std::string name =
            path.stem().string() + "_" + fs::path(material.textureName).filename().string();
        // The map needs the full path for saving, while the scene gets the bare name, relative to
        // the .gltf. Materials sharing a picture name share one entry.
        files[(path.parent_path() / name).string()] = material.textureBytes;
        names.push_back(name);
    }
    return names;
}

} // namespace

GltfFormat gltfFormatFor(const std::string& path) {
    // Lowering the extension lets "FIELD.GLB" count as binary. The lambda takes unsigned char
    // because tolower is undefined for negative values.
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".gltf")
        return GltfFormat::Text;
    if (extension == ".glb")
        return GltfFormat::Binary;
    return GltfFormat::Unknown;
}

GltfWritten writeGltf(const FieldModel& field, const std::string& path) {
    const GltfFormat format = gltfFormatFor(path);
    if (format == GltfFormat::Unknown)
        return {false, "not a .gltf or .glb file"};
    const fs::path target = fs::absolute(path);
    MemoryFiles files;
    std::unique_ptr<aiScene> scene;
    try {
        // The empty list for a binary file makes assimpSceneOf embed the pictures.
        const std::vector<std::string> pictures = format == GltfFormat::Text
                                                      ? pictureFiles(field, target, files)
                                                      : std::vector<std::string>{};
        scene = assimpSceneOf(field, pictures);
    } catch (const std::invalid_argument& fault) {
        return {false, fault.what()};
    }
    Assimp::Exporter exporter;
    // The exporter takes ownership of the folder and deletes it. The folder refers to files, which
    // is declared earlier and so outlives the exporter.
    exporter.SetIOHandler(new MemoryFolder(files));
    const char* formatId = format == GltfFormat::Text ? "gltf2" : "glb2";
    if (exporter.Export(scene.get(), formatId, target.string()) != aiReturn_SUCCESS)
        return {false, exporter.GetErrorString()};

    std::vector<FileContents> written;
    for (const auto& [file, bytes] : files)
        written.push_back({file, bytes});
    if (std::string error; !replaceFilesTogether(written, error))
        return {false, error};
    return {true, {}};
}
