#pragma once

#include "kits/BunkerFacts.h"
#include "shell/AppPaths.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One bunker model of the current kit.
struct KitItem {
    std::string name;
    std::string label; // the name as the palette shows it (KitRecord::label)
    std::string imageName;
    std::string modelName;
    std::string materialName;
    QImage thumbnail;  // null when the image did not load
    BunkerFacts facts; // from the kit's bunker table; unknown without one
};

// What loading a kit came to: whether it loaded, and the messages for the
// user in the order they arose (a load that succeeds may have some).
struct KitLoad {
    bool loaded = false;
    std::vector<std::string> messages;
    explicit operator bool() const { return loaded; }
};

// The current kit, and every kit archive mounted in the engine since start-up.
class FieldKit {
public:
    explicit FieldKit(const AppPaths& paths) : mountedArchives(ownMounts), paths(paths) {}
    // A kit among others: the archives mounted are the session's, shared.
    FieldKit(const AppPaths& paths, std::vector<std::string>& sharedMounts)
        : mountedArchives(sharedMounts), paths(paths) {}
    ~FieldKit();
    FieldKit(const FieldKit&) = delete;
    FieldKit& operator=(const FieldKit&) = delete;

    KitLoad load(const std::string& path);
    void clear();
    std::uint32_t itemCount() const { return itemCount_; }
    // The item, or null unless the last load ran to its end.
    const KitItem* item(std::int64_t index) const;
    bool isArchiveMounted(const std::string& path) const;

    // The file the kit was loaded from, as given.
    std::string path;
    std::string version;
    // The kit's name and author in its header.
    std::string headerText2;
    std::string headerText3;
    std::string headerText4;
    std::vector<KitItem> items;
    bool loaded = false;
    std::vector<std::string>& mountedArchives;
    std::uint32_t mountedCount = 0;
    // The item chosen in the palette: what placing puts on the field.
    std::int32_t chosenItem = 0;

private:
    // What a kit holds: set aside while another loads, put back when it fails.
    struct Contents {
        std::string version, headerText2, headerText3, headerText4;
        std::vector<KitItem> items;
        std::uint32_t itemCount = 0;
        bool loaded = false;
    };
    Contents takeContents();
    void restoreContents(Contents contents);
    bool loadContents(const std::string& path, std::vector<std::string>& messages);
    void finishItem(struct KitRecord& record, bool firstLoad, class KitArchive& archive,
                    std::vector<std::string>& messages);
    std::uint32_t itemCount_ = 0;
    std::vector<std::string> ownMounts;
    // Where the kit's pictures and materials are extracted (tmp/ of the folder written to).
    const AppPaths& paths;
};
