#pragma once

#include "kits/FieldKit.h"

#include <QObject>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An item of a kit on the shelf.
struct KitItemRef {
    std::size_t kit = 0;
    std::size_t item = 0;
};
inline bool operator==(const KitItemRef& a, const KitItemRef& b) {
    return a.kit == b.kit && a.item == b.item;
}

// Every kit loaded, in load order: each is a section of the palette. A model
// name that two kits share belongs to the first of them. Archives stay mounted
// in the engine for the session, so taking a kit off the shelf leaves the
// bunkers that use its models as they are drawn.
class KitShelf : public QObject {
    Q_OBJECT
public:
    explicit KitShelf(const AppPaths& paths) : paths(paths) {}
    KitShelf(const KitShelf&) = delete;
    KitShelf& operator=(const KitShelf&) = delete;

    // Loads the kit at `path` onto the end of the shelf; a kit of that file
    // already on the shelf is loaded again in its place. False (the loader has
    // told why) when it cannot be loaded: the shelf stays as it was.
    bool add(const std::string& path);
    // The same, and its first item chosen: a kit the user asked for. Models whose
    // names an earlier kit has too are named in a message.
    bool addAndChoose(const std::string& path);
    // Each kit as `add` loads it; those that cannot be loaded are told in one
    // message naming each file and why, not a message apiece: a folder of broken
    // kits is one thing to read at start-up.
    void addFound(const std::vector<std::string>& paths);
    void remove(std::size_t index);
    void moveToFront(std::size_t index);
    // Every kit taken off (their extracted files go).
    void clear();
    // The engine was started anew: no archive is mounted in it.
    void forgetMounts() { mounted.clear(); }
    std::size_t size() const { return kits.size(); }
    const FieldKit& kit(std::size_t index) const { return *kits[index]; }
    // The shelf's kit loaded from this file, if any.
    std::optional<std::size_t> indexOfFile(const std::string& path) const;

    const KitItem* item(const KitItemRef& ref) const;
    // The first kit that holds the model, and its item: the kits whose file
    // names were preferred first (in that order), then the shelf's order.
    std::optional<KitItemRef> findModel(const std::string& mesh) const;
    // The file names (without folders) of the kits the layout names.
    void preferFiles(std::vector<std::string> fileNames) { preferred = std::move(fileNames); }
    // The kits in the order a model name is looked for in them.
    std::vector<std::size_t> resolvingOrder() const;

    // The item chosen in the palette: what placing puts on the field.
    std::optional<KitItemRef> chosen;
    const KitItem* chosenItem() const { return chosen ? item(*chosen) : nullptr; }

    // What loading kits found, for the window to tell the user.
    void tell(const std::string& message);
    void tell(const std::vector<std::string>& messages);

signals:
    // After kits were added or removed.
    void contentsChanged();
    void message(const std::string& text);

private:
    // Loads the kit onto the shelf, telling what its loader found; where it stands.
    std::optional<std::size_t> load(const std::string& path);
    // The same, leaving what the loader found in `loaded` untold.
    std::optional<std::size_t> place(const std::string& path, KitLoad& loaded);
    void changed();

    const AppPaths& paths;
    std::vector<std::unique_ptr<FieldKit>> kits;
    // Shared by every kit: an archive is mounted once a session.
    std::vector<std::string> mounted;
    std::vector<std::string> preferred;
};

// The sport's code of the model as the kit that holds it gives it ("SD"), or
// empty when no kit on the shelf has the model or its kit gives no code.
std::string modelCode(const KitShelf& kits, const std::string& mesh);

// The kit's file as the shelf compares it: absolute and without "." or "..".
std::string kitFileKey(const std::string& path);
