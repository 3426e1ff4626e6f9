#include "kits/FieldKit.h"

#include "kits/BunkerTable.h"
#include "kits/KitFiles.h"
#include "kits/KitInfo.h"
#include "shell/AppPaths.h"

#include <OgreArchive.h>
#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreZip.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

// A zip reader of its own: the engine's archive manager shares one archive per
// path with the resource location, and unloading it would unmount the kit.
class KitArchive {
public:
    explicit KitArchive(const std::string& path) : archive(factory.createInstance(path, true)) {}
    ~KitArchive() {
        if (opened)
            archive->unload();
        factory.destroyInstance(archive);
    }
    KitArchive(const KitArchive&) = delete;
    KitArchive& operator=(const KitArchive&) = delete;

    void open() {
        archive->load();
        opened = true;
    }
    // The entry, or null when the archive has none of that name. Engine
    // errors reading an entry that is there propagate.
    Ogre::DataStreamPtr entry(const std::string& name) {
        return archive->exists(name) ? archive->open(name) : Ogre::DataStreamPtr();
    }
    // Extracts an item's entry to `path` and returns its bytes: one that cannot
    // be read (a method the engine lacks, a damaged archive) counts as missing.
    std::vector<char> extract(const std::string& name, const std::string& path,
                              std::vector<std::string>& messages) {
        std::vector<char> bytes;
        try {
            bytes = readStreamToBuffer(entry(name), messages);
        } catch (const Ogre::Exception&) {
            bytes = readStreamToBuffer(Ogre::DataStreamPtr(), messages);
        }
        writeBufferToFile(path, bytes);
        return bytes;
    }

private:
    Ogre::ZipArchiveFactory factory;
    Ogre::Archive* archive;
    bool opened = false;
};

namespace {
// The kit's bunker table, none when the archive holds none. Read no further
// than the reader accepts: the entry's size is the archive's word.
std::optional<BunkerTable> bunkerTableOf(KitArchive& archive) {
    try {
        const Ogre::DataStreamPtr stream = archive.entry(bunkerTableName);
        if (!stream)
            return std::nullopt;
        std::string text(std::min(stream->size(), largestBunkerTable + 1), '\0');
        text.resize(stream->read(text.data(), text.size()));
        return readBunkerTable(text);
    } catch (const Ogre::Exception&) {
        return BunkerTable{{}, std::string(bunkerTableName) + " cannot be read from the kit"};
    }
}
} // namespace

FieldKit::~FieldKit() {
    clear();
}

namespace {
void removeExtractedFiles(const std::string& writable, const KitItem& item,
                          const std::vector<KitItem>& keep) {
    for (const std::string* name : {&item.imageName, &item.materialName}) {
        bool kept = false;
        for (const KitItem& other : keep)
            kept = kept || other.imageName == *name || other.materialName == *name;
        const std::string path = extractedPath(writable, *name);
        if (!kept && !path.empty())
            std::remove(path.c_str());
    }
}
} // namespace

KitLoad FieldKit::load(const std::string& path) {
    // A kit that fails to load leaves the current one current.
    KitLoad result;
    Contents previous = takeContents();
    if (loadContents(path, result.messages)) {
        for (const KitItem& item : previous.items)
            removeExtractedFiles(paths.writable, item, items);
        result.loaded = true;
        return result;
    }
    clear();
    restoreContents(std::move(previous));
    return result;
}

FieldKit::Contents FieldKit::takeContents() {
    return {std::exchange(version, {}),     std::exchange(headerText2, {}),
            std::exchange(headerText3, {}), std::exchange(headerText4, {}),
            std::exchange(items, {}),       std::exchange(itemCount_, 0u),
            std::exchange(loaded, false)};
}

void FieldKit::restoreContents(Contents contents) {
    version = std::move(contents.version);
    headerText2 = std::move(contents.headerText2);
    headerText3 = std::move(contents.headerText3);
    headerText4 = std::move(contents.headerText4);
    items = std::move(contents.items);
    itemCount_ = contents.itemCount;
    loaded = contents.loaded;
}

bool FieldKit::loadContents(const std::string& path, std::vector<std::string>& messages) {
    KitArchive archive(path);
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    const bool firstLoad = !isArchiveMounted(path);
    std::vector<char> text;
    std::optional<BunkerTable> table;
    try {
        // Opened first: an archive that is no zip never reaches the engine's
        // archive manager, which leaks what it fails to open.
        archive.open();
        if (firstLoad) {
            resources.initialiseAllResourceGroups();
            resources.addResourceLocation(path, "Zip", Ogre::RGN_DEFAULT, true);
            resources.initialiseAllResourceGroups();
        }
        text = readStreamToBuffer(archive.entry("info.txt"), messages);
        table = bunkerTableOf(archive);
    } catch (const Ogre::Exception&) {
        messages.push_back("Failed To Load Field Kit");
        return false;
    }
    if (text.empty()) {
        messages.push_back("Failed To Load Config File");
        return false;
    }
    const std::string info(text.begin(), text.end());
    KitHeader header;
    if (!readKitHeader(info, header)) {
        messages.push_back("Failed Because Of Incorrect Version");
        return false;
    }
    version = header.version;
    headerText2 = header.text2;
    headerText3 = header.text3;
    headerText4 = header.text4;
    const KitInfoError error = readKitRecords(
        info, [&](KitRecord& record) { finishItem(record, firstLoad, archive, messages); });
    if (error != KitInfoError::None) {
        messages.push_back(kitInfoMessage(error));
        return false;
    }
    // A table that does not read costs the kit its facts, not its models.
    if (table && !table->read())
        messages.push_back("The kit's bunker table was not used: " + table->error);
    else if (table)
        for (KitItem& item : items)
            if (const BunkerFacts* facts = table->find(modelStem(item.modelName)))
                item.facts = *facts;
    loaded = true;
    this->path = path;
    mountedArchives.push_back(path);
    ++mountedCount;
    try {
        resources.initialiseAllResourceGroups();
    } catch (const Ogre::Exception&) {
    }
    return true;
}

void FieldKit::finishItem(KitRecord& record, bool firstLoad, KitArchive& archive,
                          std::vector<std::string>& messages) {
    KitItem item{std::move(record.name),
                 std::move(record.label),
                 std::move(record.imageName),
                 std::move(record.modelName),
                 std::move(record.materialName),
                 QImage(),
                 {}};
    // Used from memory: a kit works even when tmp/ cannot be written. Entries
    // whose names would reach outside tmp/ are not used at all.
    const std::string imagePath = extractedPath(paths.writable, item.imageName);
    const std::vector<char> image = archive.extract(item.imageName, imagePath, messages);
    if (!imagePath.empty())
        item.thumbnail.loadFromData(reinterpret_cast<const uchar*>(image.data()),
                                    static_cast<int>(image.size()));
    if (firstLoad) {
        const std::string materialPath = extractedPath(paths.writable, item.materialName);
        std::vector<char> script = archive.extract(item.materialName, materialPath, messages);
        if (!materialPath.empty() && !script.empty()) {
            try {
                Ogre::DataStreamPtr stream(
                    new Ogre::MemoryDataStream(script.data(), script.size(), false, true));
                Ogre::MaterialManager::getSingleton().parseScript(stream, Ogre::RGN_DEFAULT);
            } catch (const Ogre::Exception&) {
                // A material already defined (by another kit or item) is kept as it was.
            }
        }
    }
    items.push_back(std::move(item));
    ++itemCount_;
}

void FieldKit::clear() {
    for (KitItem& item : items) {
        removeExtractedFiles(paths.writable, item, {});
        item = KitItem{};
    }
    version.clear();
    headerText2.clear();
    headerText3.clear();
    headerText4.clear();
    itemCount_ = 0;
    loaded = false;
    items.clear();
}

const KitItem* FieldKit::item(std::int64_t index) const {
    if (!loaded || index < 0 || index >= static_cast<std::int64_t>(itemCount_))
        return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

bool FieldKit::isArchiveMounted(const std::string& path) const {
    for (const std::string& mounted : mountedArchives)
        if (mounted == path)
            return true;
    return false;
}
