#include "kits/FieldKit.h"

#include "kits/KitFiles.h"
#include "kits/KitInfo.h"
#include "kits/PaletteWindow.h"
#include "platform/Platform.h"
#include "shell/ShellState.h"

#include <OgreArchive.h>
#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreZip.h>

#include <cstdio>

FieldKit fieldKit;
std::int32_t currentKitItem = 0;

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
    // Extracts an item's entry to `path`: one that cannot be read (a method
    // the engine lacks, a damaged archive) counts as missing.
    void extract(const std::string& name, const std::string& path) {
        try {
            writeStreamToFile(path, entry(name));
        } catch (const Ogre::Exception&) {
            writeStreamToFile(path, Ogre::DataStreamPtr());
        }
    }

private:
    Ogre::ZipArchiveFactory factory;
    Ogre::Archive* archive;
    bool opened = false;
};

FieldKit::~FieldKit() {
    clear();
}

bool FieldKit::load(const std::string& path) {
    KitArchive archive(path);
    clear();
    enterHomeDir();
    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    const bool firstLoad = !isArchiveMounted(path);
    std::vector<char> text;
    try {
        // Opened first: an archive that is no zip never reaches the engine's
        // archive manager, which leaks what it fails to open.
        archive.open();
        if (firstLoad) {
            resources.initialiseAllResourceGroups();
            resources.addResourceLocation(path, "Zip", Ogre::RGN_DEFAULT, true);
            resources.initialiseAllResourceGroups();
        }
        text = readStreamToBuffer(archive.entry("info.txt"));
    } catch (const Ogre::Exception&) {
        showErrorBox("Failed To Load Field Kit");
        return false;
    }
    if (text.empty()) {
        showErrorBox("Failed To Load Config File");
        return false;
    }
    const std::string info(text.begin(), text.end());
    KitHeader header;
    if (!readKitHeader(info, header)) {
        showErrorBox("Failed Because Of Incorrect Version");
        return false;
    }
    version = header.version;
    headerText2 = header.text2;
    headerText3 = header.text3;
    headerText4 = header.text4;
    const KitInfoError error =
        readKitRecords(info, [&](KitRecord& record) { finishItem(record, firstLoad, archive); });
    if (error != KitInfoError::None) {
        showErrorBox(kitInfoMessage(error));
        return false;
    }
    loaded = true;
    mountedArchives.push_back(path);
    ++mountedCount;
    try {
        resources.initialiseAllResourceGroups();
    } catch (const Ogre::Exception&) {
    }
    updatePaletteScrollBar();
    return true;
}

void FieldKit::finishItem(KitRecord& record, bool firstLoad, KitArchive& archive) {
    KitItem item{std::move(record.name), std::move(record.imageName), std::move(record.modelName),
                 std::move(record.materialName), QImage()};
    const std::string imagePath = extractedPath(item.imageName);
    archive.extract(item.imageName, imagePath);
    if (!imagePath.empty())
        item.thumbnail.load(QString::fromStdString(imagePath));
    if (firstLoad) {
        const std::string materialPath = extractedPath(item.materialName);
        archive.extract(item.materialName, materialPath);
        std::vector<char> script = readFileToBuffer(materialPath);
        if (!script.empty()) {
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
        item.thumbnail = QImage();
        for (const std::string* name : {&item.imageName, &item.materialName}) {
            const std::string path = extractedPath(*name);
            if (!path.empty())
                std::remove(path.c_str());
        }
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
