#include "model/FieldCodec.h"

#include "document/LaneFile.h"
#include "editor/LayoutKits.h"
#include "kits/KitShelf.h"
#include "platform/Platform.h"
#include "shell/AppPaths.h"
#include "shell/FileSaving.h"
#include "shell/Waits.h"
#include "view/EditorApp.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_map>

LayoutCompanion EditorApp::companionToKeep() const {
    LayoutCompanion companion = companionOf(document.layout());
    if (kits)
        companion.kits = kitsUsed(document.layout(), kitOnShelf(*kits));
    return companion;
}

bool EditorApp::saveLanesBeside(const std::string& fieldPath) {
    const std::string lanesPath = lanesFileOf(fieldPath);
    const bool refused = lanesPath == refusedLanesFile;
    // A layout that keeps nothing beside it leaves no lanes file, and empties one
    // it had so that lanes cleared do not come back; a file that could not be read
    // is left as it is, or kept aside when new lanes take its place.
    const LayoutCompanion companion = companionToKeep();
    if (keepsNothing(companion) && (refused || !std::filesystem::exists(lanesPath)))
        return true;
    std::error_code ignored;
    if (refused)
        std::filesystem::rename(lanesPath, lanesPath + ".unread", ignored);
    std::string error;
    if (!replaceFileContents(lanesPath, encodeCompanion(companion, document.layout().dimensions),
                             error)) {
        showErrorBox("Failed To Save Lanes: " + lanesPath + " (" + error + ")");
        return false;
    }
    if (refused)
        refusedLanesFile.clear();
    return true;
}

bool EditorApp::saveField(std::string path) {
    path = withFieldExtension(path);
    waitMilliseconds(waits.fieldFileMs);
    const std::vector<Bunker>& bunkers = document.layout().bunkers();
    std::string error;
    const std::string bytes = encodeField(document.layout().dimensions, bunkers, error);
    if (bytes.empty()) {
        showErrorBox(error);
        return false;
    }
    if (!replaceFileContents(path, bytes, error)) {
        showErrorBox("Failed To Save Field: " + path + " (" + error + ")");
        return false;
    }
    if (!saveLanesBeside(path))
        return false;
    std::vector<std::string> names;
    names.reserve(bunkers.size());
    for (const Bunker& bunker : bunkers)
        names.push_back(bunker.mesh);
    logFile.writeEntries(names, true);
    return true;
}

namespace {

// The layout of a file that was read: every bunker, whether a loaded kit holds
// its model or not (those stand as placeholders and are saved as they were read).
// Missing models are added to `missing` once a bunker; a file that ends inside
// a record keeps the bunkers before it and says where it ends in `damage`.
Layout layoutOfRead(const FieldRead& read, std::string& missing, std::string& damage) {
    Layout layout;
    layout.dimensions = read.dimensions;
    std::unordered_map<std::string, bool> showable;
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        const FieldRecordRead& record = read.records[i];
        if (!record.complete) {
            damage = "ends inside bunker " + std::to_string(i + 1) + " of " +
                     std::to_string(read.records.size());
            break;
        }
        const std::string& mesh = record.bunker.mesh;
        const auto known = showable.try_emplace(mesh, false);
        if (known.second)
            known.first->second = SceneSync::canShow(mesh);
        if (!known.first->second)
            missing += mesh + ", ";
        layout.place(mesh, poseOf(record.bunker));
    }
    return layout;
}

// The file's contents, or nothing with the reader's message shown.
std::optional<FieldRead> readOrSay(const std::string& bytes, const FieldDimensions& current) {
    FieldRead read = decodeField(bytes, current);
    if (read.status == FieldReadStatus::Ok)
        return read;
    showErrorBox(fieldReadMessage(read.status));
    return std::nullopt;
}

} // namespace

std::optional<Layout> EditorApp::layoutFrom(const std::string& bytes, std::string* damage) {
    const std::optional<FieldRead> read = readOrSay(bytes, document.layout().dimensions);
    if (!read)
        return std::nullopt;
    return layoutOf(*read, damage);
}

Layout EditorApp::layoutOf(const FieldRead& read, std::string* damage) {
    std::string missing, ending;
    Layout layout = layoutOfRead(read, missing, ending);
    if (!missing.empty())
        showErrorBox(
            "Error While Loading Field, You Could Not Have A Field Kit That Is Required To "
            "Load The Field. Failed To Find: " +
            missing);
    if (damage)
        *damage = ending;
    return layout;
}

bool EditorApp::openField(const std::string& path) {
    waitMilliseconds(waits.fieldFileMs);
    std::string bytes;
    if (!readFileBytes(path, fieldFormat::largestFile, bytes)) {
        showErrorBox("Failed To Open Field: " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    const std::optional<FieldRead> read = readOrSay(bytes, document.layout().dimensions);
    if (!read)
        return false;
    std::string lanesError;
    std::optional<LayoutCompanion> companion =
        readCompanionBeside(path, read->dimensions, lanesError);
    // The kits it names come first, so that its bunkers find their models.
    if (companion && kits)
        loadKitsOfLayout(*kits, paths, path, companion->kits);
    std::string damage;
    Layout layout = layoutOf(*read, &damage);
    if (companion) {
        takeCompanion(layout, std::move(*companion));
        refusedLanesFile.clear();
    } else {
        refusedLanesFile = lanesFileOf(path);
        showErrorBox("Failed To Read Lanes: " + lanesError +
                     ". The Layout Opens Without Them; That File Is Kept.");
    }
    forgetLaneGestures();
    fitViewsToNextField();
    if (damage.empty()) {
        document.replace(std::move(layout), path);
        return true;
    }
    // A damaged file is never written over unasked: what it held opens as a copy.
    const std::size_t kept = layout.bunkers().size();
    document.replace(std::move(layout));
    document.markUnsaved();
    showErrorBox("The file " + path + " " + damage + ". The " + std::to_string(kept) +
                 (kept == 1 ? " bunker before it opens" : " bunkers before it open") +
                 " as an untitled copy; the file is left as it is.");
    return true;
}

std::optional<Layout> EditorApp::readLayoutQuietly(const std::string& path) {
    std::string bytes;
    if (!readFileBytes(path, fieldFormat::largestFile, bytes))
        return std::nullopt;
    const FieldRead read = decodeField(bytes, FieldDimensions{});
    if (read.status != FieldReadStatus::Ok)
        return std::nullopt;
    std::string missing, damage, lanesError;
    Layout layout = layoutOfRead(read, missing, damage);
    if (std::optional<LayoutCompanion> companion =
            readCompanionBeside(path, layout.dimensions, lanesError))
        takeCompanion(layout, std::move(*companion));
    return layout;
}

void EditorApp::newField(const FieldDimensions& dimensions) {
    Layout layout;
    layout.dimensions = dimensions;
    forgetLaneGestures();
    fitViewsToNextField();
    document.replace(std::move(layout));
}

void EditorApp::resizeField(const FieldDimensions& dimensions) {
    if (dimensions != document.layout().dimensions) {
        document.resize(dimensions);
        return;
    }
    // The same size changes nothing, yet the field is drawn anew as always,
    // with nothing selected.
    document.clearSelection();
    redrawField();
}
