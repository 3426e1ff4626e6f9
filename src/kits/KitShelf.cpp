#include "kits/KitShelf.h"

#include <algorithm>
#include <filesystem>

std::string kitFileKey(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

std::optional<std::size_t> KitShelf::indexOfFile(const std::string& path) const {
    const std::string key = kitFileKey(path);
    for (std::size_t i = 0; i < kits.size(); ++i)
        if (kitFileKey(kits[i]->path) == key)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> KitShelf::load(const std::string& path) {
    KitLoad loaded;
    const std::optional<std::size_t> index = place(path, loaded);
    tell(loaded.messages);
    return index;
}

std::optional<std::size_t> KitShelf::place(const std::string& path, KitLoad& loaded) {
    auto kit = std::make_unique<FieldKit>(paths, mounted);
    loaded = kit->load(path);
    if (!loaded)
        return std::nullopt;
    if (const auto existing = indexOfFile(path)) {
        kits[*existing] = std::move(kit);
        return existing;
    }
    kits.push_back(std::move(kit));
    return kits.size() - 1;
}

bool KitShelf::add(const std::string& path) {
    if (!load(path))
        return false;
    changed();
    return true;
}

void KitShelf::addFound(const std::vector<std::string>& paths) {
    std::string unloaded;
    bool added = false;
    for (const std::string& path : paths) {
        KitLoad loaded;
        if (place(path, loaded)) {
            tell(loaded.messages);
            added = true;
            continue;
        }
        std::string why;
        for (const std::string& message : loaded.messages)
            why += (why.empty() ? "" : ", ") + message;
        unloaded += (unloaded.empty() ? "" : "; ") + path + " (" + why + ")";
    }
    if (!unloaded.empty())
        tell("These kits could not be loaded and are left out of the palette: " + unloaded + ".");
    if (added)
        changed();
}

bool KitShelf::addAndChoose(const std::string& path) {
    const std::optional<std::size_t> loaded = load(path);
    if (!loaded)
        return false;
    const std::size_t index = *loaded;
    // The engine knows one model of a name: say so rather than place another kit's.
    std::string shadowed;
    for (const KitItem& item : kits[index]->items)
        if (const auto found = findModel(item.modelName); found && found->kit != index)
            shadowed += (shadowed.empty() ? "" : ", ") + item.modelName;
    if (!shadowed.empty())
        tell("The kit " + kits[index]->headerText2 +
             " has models of the same names as a kit loaded before it; bunkers of "
             "these are drawn as that kit's: " +
             shadowed);
    chosen = item({index, 0}) ? std::optional<KitItemRef>(KitItemRef{index, 0}) : std::nullopt;
    changed();
    return true;
}

void KitShelf::remove(std::size_t index) {
    if (index >= kits.size())
        return;
    kits.erase(kits.begin() + static_cast<std::ptrdiff_t>(index));
    if (chosen && chosen->kit == index)
        chosen.reset();
    else if (chosen && chosen->kit > index)
        --chosen->kit;
    changed();
}

void KitShelf::moveToFront(std::size_t index) {
    if (index >= kits.size() || index == 0)
        return;
    std::rotate(kits.begin(), kits.begin() + static_cast<std::ptrdiff_t>(index),
                kits.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    if (chosen)
        chosen->kit = chosen->kit == index ? 0 : chosen->kit + (chosen->kit < index ? 1 : 0);
    changed();
}

void KitShelf::clear() {
    kits.clear();
    chosen.reset();
}

const KitItem* KitShelf::item(const KitItemRef& ref) const {
    if (ref.kit >= kits.size())
        return nullptr;
    return kits[ref.kit]->item(static_cast<std::int64_t>(ref.item));
}

std::vector<std::size_t> KitShelf::resolvingOrder() const {
    std::vector<std::size_t> order;
    const auto add = [&order](std::size_t k) {
        if (std::find(order.begin(), order.end(), k) == order.end())
            order.push_back(k);
    };
    for (const std::string& file : preferred)
        for (std::size_t k = 0; k < kits.size(); ++k)
            if (std::filesystem::path(kits[k]->path).filename() == file)
                add(k);
    for (std::size_t k = 0; k < kits.size(); ++k)
        add(k);
    return order;
}

std::optional<KitItemRef> KitShelf::findModel(const std::string& mesh) const {
    for (std::size_t k : resolvingOrder())
        for (std::size_t i = 0; i < kits[k]->items.size(); ++i)
            if (kits[k]->items[i].modelName == mesh)
                return KitItemRef{k, i};
    return std::nullopt;
}

void KitShelf::tell(const std::string& text) {
    emit message(text);
}

void KitShelf::tell(const std::vector<std::string>& messages) {
    for (const std::string& message : messages)
        tell(message);
}

void KitShelf::changed() {
    if (chosen && !item(*chosen))
        chosen.reset();
    emit contentsChanged();
}

std::string modelCode(const KitShelf& kits, const std::string& mesh) {
    const std::optional<KitItemRef> found = kits.findModel(mesh);
    const KitItem* item = found ? kits.item(*found) : nullptr;
    return item ? item->facts.code : std::string();
}
