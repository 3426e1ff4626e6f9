/*
 * Turns a folder of models into one kit archive. packKit first runs the checks that need only the
 * folder: the models and scripts present, the item names, the bunker table, the header texts and
 * the scripts' textures. It then opens a ZipWriter on a temporary name and takes the models in
 * sorted order. A .mesh file goes in as it is; another format passes through packImported, which
 * adds a converted mesh with its script and textures. The accepted items become the lines of
 * info.txt. Closing and renaming come last, so a failure before them leaves an existing output as
 * it was.
 */
#include "KitPack.h"

#include "FolderTable.h"
#include "ModelImport.h"
#include "ScriptTextures.h"
#include "Thumbnail.h"

#include "kits/BunkerTable.h"

#include <zip.h>

#include <OgreException.h>
#include <OgreMeshSerializer.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One line of info.txt: the item's name and the archive entries it refers to. Several items can
// share a material entry, since packKit falls back to the folder's first script.
struct PackedItem {
    std::string name;
    std::string mesh;
    std::string material;
    std::string thumbnail;
};

// Factors to meters: 12 in is 12 * 0.0254 = 0.3048, the same as 1 ft.
const struct {
    const char* name;
    double meters;
} lengthUnits[] = {{"m", 1},       {"cm", 0.01},   {"mm", 0.001},
                   {"ft", 0.3048}, {"in", 0.0254}, {"yd", 0.9144}};

// Gives bare file names, which callers join to the folder again; subfolders are not entered.
// Directory iteration promises no order, so the sort keeps the items in the same order from run to
// run and settles which script is the first.
template <typename Accept>
std::vector<std::string> filesWhere(const fs::path& folder, Accept accept) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && accept(entry.path()))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The comparison is exact, case included: for ".material", "Can.material" matches and
// "Can.MATERIAL" does not.
std::vector<std::string> filesEndingIn(const fs::path& folder, const std::string& extension) {
    return filesWhere(folder, [&](const fs::path& file) { return file.extension() == extension; });
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where imported meshes are written before they go into the archive.
struct ScratchFolder {
    ScratchFolder() {
        // mkdtemp replaces the X's in the string it is given, so afterwards the pattern holds the
        // folder's real name. When it fails the path stays empty, which packKit tests before it
        // packs anything.
        std::string pattern = (fs::temp_directory_path() / "tarvex-kit-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder() {
        // The error code keeps remove_all from throwing out of a destructor; a folder that cannot
        // be removed is left behind.
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    fs::path path;
};

// For a kit "Field" with one item "Can" this gives
// "Version:1:Name:Field:Author:unknown:Notes:none:" and then
// "<Can,Can.bmp,Can.mesh,Can.material>", each ended by \r\n. Nothing is escaped here: fitsHeader
// and stemsMakeItemNames must have refused the separators beforehand.
std::string infoText(const std::string& kitName, const std::string& author,
                     const std::vector<PackedItem>& items) {
    std::string text = "Version:1:Name:" + kitName + ":Author:" + author + ":Notes:none:\r\n";
    for (const PackedItem& item : items)
        text += "<" + item.name + "," + item.thumbnail + "," + item.mesh + "," + item.material +
                ">\r\n";
    return text;
}

// Owns the libzip archive until close succeeds; before that, destruction discards whatever was
// added. Adding only queues an entry: libzip reads the data in zip_close, so a file given to
// addFile must still exist then.
class ZipWriter {
public:
    explicit ZipWriter(const std::string& path) {
        int error = 0;
        archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    }
    ~ZipWriter() {
        if (archive)
            zip_discard(archive);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool isOpen() const { return archive != nullptr; }

    bool addFile(const std::string& entry, const fs::path& file) {
        // The name is tested first, so a refused entry never gets a source that would have to be
        // freed. The 0 and -1 take the file from its start to its end.
        return isNew(entry) && add(entry, zip_source_file(archive, file.c_str(), 0, -1));
    }
    bool addBytes(const std::string& entry, std::string bytes) {
        if (!isNew(entry))
            return false;
        // libzip keeps the pointer and, with the last argument 0, does not free it. A list never
        // moves its strings as it grows; in a vector, growth could leave earlier entries pointing
        // at freed memory.
        kept.push_back(std::move(bytes));
        return add(entry, zip_source_buffer(archive, kept.back().data(), kept.back().size(), 0));
    }
    bool close() {
        // zip_close frees the handle only when it succeeds. The pointer is then cleared so that
        // the destructor does not discard it again; after a failure it stays set, for the error
        // text and for the discard.
        const bool closed = zip_close(archive) == 0;
        if (!closed)
            std::cerr << "tarvex-kit: " << zip_strerror(archive) << "\n";
        else
            archive = nullptr;
        return closed;
    }

private:
    // Two files of the folder must not become one entry.
    bool isNew(const std::string& entry) {
        if (entries.insert(entry).second)
            return true;
        std::cerr << "tarvex-kit: two files would be the kit's " << entry << "\n";
        return false;
    }
    bool add(const std::string& entry, zip_source_t* source) {
        if (!source)
            return false;
        // The archive owns the source once this succeeds; on failure it is still ours and must be
        // freed. The flag would let a later entry silently replace an earlier one of the same
        // name, which isNew prevents.
        const zip_int64_t index = zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                        9) == 0;
    }

    zip_t* archive = nullptr;
    std::list<std::string> kept; // libzip reads added buffers only when closing
    std::set<std::string> entries;
};

// The item's thumbnail: the folder's own bitmap, else one drawn from the mesh.
bool addThumbnail(ZipWriter& zip, const fs::path& source, const PackedItem& item,
                  const fs::path& meshFile, const std::string& modelFile,
                  const ThumbnailSurfaces& surfaces) {
    if (fs::exists(source / item.thumbnail))
        return zip.addFile(item.thumbnail, source / item.thumbnail);
    // Drawn from the mesh file on disk, so an imported model must have been exported before this
    // is called.
    const QImage picture = drawMeshThumbnail(meshFile.string(), surfaces);
    if (picture.isNull()) {
        std::cerr << "tarvex-kit: cannot read the model " << modelFile << "\n";
        return false;
    }
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    // RGB888 has no alpha channel, so the bitmap is written with three colour bytes a pixel.
    picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return zip.addBytes(item.thumbnail, bitmap.toStdString());
}

QColor toQColor(const Ogre::ColourValue& colour) {
    // fromRgbF expects channels from 0 to 1, while a material's may lie outside: 1.8 becomes 1 and
    // -0.2 becomes 0.
    Ogre::ColourValue clamped = colour;
    clamped.saturate();
    return QColor::fromRgbF(clamped.r, clamped.g, clamped.b);
}

// How an imported model's materials look in its thumbnail.
ThumbnailSurfaces surfacesOf(const ImportedModel& model) {
    ThumbnailSurfaces surfaces;
    for (const ModelMaterial& material : model.materials) {
        ThumbnailSurface& surface = surfaces[material.name];
        surface.colour = toQColor(material.diffuse);
        for (const ModelTexture& texture : model.textures) {
            // Materials refer to textures by archive entry. One that matches no entry keeps its
            // plain colour.
            if (texture.entry != material.texture)
                continue;
            // A texture without a file carries its image in its bytes; packImported makes the same
            // distinction when it adds the textures.
            if (texture.file.empty())
                surface.texture.loadFromData(reinterpret_cast<const uchar*>(texture.bytes.data()),
                                             static_cast<int>(texture.bytes.size()));
            else
                surface.texture.load(QString::fromStdString(texture.file.string()));
        }
    }
    return surfaces;
}

// LeftOut skips one model and lets the kit go on; Failed ends the whole pack.
enum class Packing { Packed, LeftOut, Failed };

// A model of another format becomes the engine's mesh, a material script and
// the textures that script names.
Packing packImported(ZipWriter& zip, const fs::path& source, const std::string& file,
                     const PackedItem& item, const std::string& kitName, const PackOptions& options,
                     const fs::path& scratch) {
    ImportOptions import;
    import.metersPerUnit = options.metersPerUnit;
    import.zUp = options.zUp;
    import.materialPrefix = kitName + "/";
    // Only two of the four cases deserve a note: a unit was given but the format has its own, or
    // neither exists. Neither note stops the import.
    if (carriesItsOwnUnit(file) && options.metersPerUnit)
        std::cout << "tarvex-kit: " << file
                  << " gives its own unit: --units is not applied to it\n";
    else if (!carriesItsOwnUnit(file) && !options.metersPerUnit)
        std::cout << "tarvex-kit: " << file << " gives no unit: taken as meters (see --units)\n";
    const ImportedModel model = importModel(source / file, import);
    // This comes before anything is added to the archive, so a model that is left out leaves no
    // stray entries. Later failures end the pack even with skipBad.
    if (!model.problem.empty()) {
        std::cerr << "tarvex-kit: the model " << file << " " << model.problem
                  << (options.skipBad ? "; left out of the kit" : "") << "\n";
        return options.skipBad ? Packing::LeftOut : Packing::Failed;
    }
    const fs::path meshFile = scratch / item.mesh;
    try {
        Ogre::MeshSerializer().exportMesh(model.mesh.get(), meshFile.string());
    } catch (const Ogre::Exception& e) {
        std::cerr << "tarvex-kit: cannot write the mesh of " << file << ": " << e.getDescription()
                  << "\n";
        return Packing::Failed;
    }
    // The mesh goes in as bytes rather than as a file, so closing the archive does not depend on
    // the scratch folder.
    bool ok = addThumbnail(zip, source, item, meshFile, file, surfacesOf(model)) &&
              zip.addBytes(item.mesh, fileBytes(meshFile)) &&
              zip.addBytes(item.material, materialScript(model));
    for (const ModelTexture& texture : model.textures)
        ok = ok && (texture.file.empty() ? zip.addBytes(texture.entry, texture.bytes)
                                         : zip.addFile(texture.entry, texture.file));
    return ok ? Packing::Packed : Packing::Failed;
}

// Two files with one stem would be one item and one mesh entry; and info.txt
// reads commas and brackets as the ends of names, colons as the header's.
bool stemsMakeItemNames(const std::vector<std::string>& models) {
    std::map<std::string, std::string> byStem;
    for (const std::string& model : models) {
        const std::string stem = fs::path(model).stem().string();
        if (stem.find_first_of(",<>:") != std::string::npos) {
            std::cerr << "tarvex-kit: " << model
                      << " cannot name an item: a name holds no , < > or :\n";
            return false;
        }
        // emplace keeps the first file when the stem is taken, so both can be named: "Can.mesh"
        // and "Can.obj" would both be the item "Can".
        const auto [known, added] = byStem.emplace(stem, model);
        if (!added) {
            std::cerr << "tarvex-kit: " << known->second << " and " << model
                      << " would both be the item " << known->first << "\n";
            return false;
        }
    }
    return true;
}

// info.txt's header reads colons as the ends of its fields, and ends at a line's end.
bool fitsHeader(const std::string& text, const char* what) {
    if (text.find_first_of(":\r\n") == std::string::npos)
        return true;
    std::cerr << "tarvex-kit: the kit's " << what << " holds no : or line break\n";
    return false;
}

} // namespace

// Matches the exact spelling: "ft" gives 0.3048, while "FT" and "feet" give nothing.
std::optional<double> metersPerUnitNamed(const std::string& name) {
    for (const auto& unit : lengthUnits)
        if (name == unit.name)
            return unit.meters;
    return std::nullopt;
}

bool packKit(const std::string& folder, const std::string& output, const PackOptions& options) {
    const fs::path source(folder);
    if (!fs::is_directory(source)) {
        std::cerr << "tarvex-kit: " << folder << " is not a folder\n";
        return false;
    }
    auto isMesh = [](const fs::path& file) { return file.extension() == ".mesh"; };
    const std::vector<std::string> models = filesWhere(
        source, [&](const fs::path& file) { return isMesh(file) || isImportedModel(file); });
    const std::vector<std::string> materials = filesEndingIn(source, ".material");
    const bool hasMeshes = std::any_of(models.begin(), models.end(), isMesh);
    // Scripts are required only when there are .mesh files, since imported models bring their own.
    // This is also what makes materials.front() valid further down.
    if (models.empty() || (hasMeshes && materials.empty())) {
        std::cerr << "tarvex-kit: " << folder
                  << " needs at least one model (.mesh with a .material, .obj, .gltf, .glb, .stl, "
                     ".dae or .fbx)\n";
        return false;
    }
    if (!stemsMakeItemNames(models))
        return false;
    const FolderTable table = readFolderTable(source, models);
    if (!table.ok)
        return false;
    // A path such as "kits/Field/" or "." ends in a separator once it is made absolute and normal,
    // and so has no file name; its parent then gives the folder's name.
    const fs::path named = fs::absolute(source).lexically_normal();
    const std::string kitName =
        (named.has_filename() ? named : named.parent_path()).filename().string();
    // Only the header shows this name. Imported materials keep the folder's name as their prefix,
    // whatever options.name says.
    const std::string shownName = options.name.empty() ? kitName : options.name;
    const std::string author = options.author.empty() ? "unknown" : options.author;
    if (!fitsHeader(shownName, "name") || !fitsHeader(author, "author"))
        return false;
    const ScriptTextures scriptTextures = readScriptTextures(source, materials, options.skipBad);
    if (!scriptTextures.ok)
        return false;
    // Beside the output, so that the final rename stays within one folder and can replace the old
    // kit in one step.
    const std::string temporary = output + ".partial";
    ZipWriter zip(temporary);
    ScratchFolder scratch;
    if (!zip.isOpen() || scratch.path.empty()) {
        std::cerr << "tarvex-kit: cannot write " << temporary << "\n";
        return false;
    }
    std::vector<PackedItem> items;
    bool ok = true;
    for (const std::string& model : models) {
        const std::string stem = fs::path(model).stem().string();
        PackedItem item{stem, stem + ".mesh", stem + ".material", stem + ".bmp"};
        if (isMesh(model)) {
            if (!fs::exists(source / item.material))
                item.material = materials.front();
            // Returns at once because addThumbnail may already have named the cause; the
            // ZipWriter's destructor discards the entries added so far.
            if (!addThumbnail(zip, source, item, source / model, model, scriptTextures.surfaces))
                return false;
            ok = ok && zip.addFile(model, source / model);
        } else {
            const Packing packing =
                packImported(zip, source, model, item, kitName, options, scratch.path);
            if (packing == Packing::Failed)
                return false;
            if (packing == Packing::LeftOut)
                continue;
        }
        items.push_back(item);
    }
    if (items.empty()) {
        std::cerr << "tarvex-kit: no model of " << folder << " could be packed\n";
        return false;
    }
    // Scripts go in even when no item names them. One with the stem of an imported model clashes
    // with the script made for that model, and the kit fails.
    for (const std::string& material : materials)
        ok = ok && zip.addFile(material, source / material);
    for (const std::string& texture : scriptTextures.entries)
        ok = ok && zip.addFile(texture, source / texture);
    if (table.present)
        ok = ok && zip.addBytes(bunkerTableName, table.bytes);
    ok = ok && zip.addBytes("info.txt", infoText(shownName, author, items));
    // After a failed addition close is not even tried, so the incomplete archive is never written
    // out.
    if (!ok || !zip.close()) {
        std::remove(temporary.c_str());
        std::cerr << "tarvex-kit: cannot write " << output << "\n";
        return false;
    }
    std::error_code error;
    fs::rename(temporary, output, error);
    if (error) {
        std::cerr << "tarvex-kit: cannot write " << output << ": " << error.message() << "\n";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
