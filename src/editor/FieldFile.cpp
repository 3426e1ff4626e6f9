#include "model/FieldCodec.h"

#include "document/LaneFile.h"
#include "platform/Platform.h"
#include "shell/FileSaving.h"
#include "shell/ShellState.h"
#include "shell/Waits.h"
#include "view/EditorApp.h"
#include "view/FieldDimensions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_map>

bool EditorApp::saveField(std::string path) {
    path = withFieldExtension(path);
    waitMilliseconds(deliberateWaits.fieldFileMs);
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
    // A layout without lanes leaves no lanes file, but empties one it had, so
    // that lanes cleared do not come back.
    const std::string lanesPath = lanesFileOf(path);
    if ((!document.lanes().empty() || std::filesystem::exists(lanesPath)) &&
        !replaceFileContents(lanesPath, encodeLanes(document.lanes()), error)) {
        showErrorBox("Failed To Save Lanes: " + lanesPath + " (" + error + ")");
        return false;
    }
    std::vector<std::string> names;
    names.reserve(bunkers.size());
    for (const Bunker& bunker : bunkers)
        names.push_back(bunker.mesh);
    logFile.writeEntries(names, true);
    return true;
}

namespace {

// The lanes kept beside a layout file; none when it has no lanes file. A file
// that cannot be read is named in `error` and its lanes are left out.
std::vector<Lane> lanesBeside(const std::string& fieldPath, std::string& error) {
    const std::string path = lanesFileOf(fieldPath);
    std::string bytes;
    if (!readFileBytes(path, lanesFormat::largestFile + 1, bytes)) {
        if (std::filesystem::exists(path))
            error = "Failed To Read Lanes: " + path + " (" + std::strerror(errno) + ")";
        return {};
    }
    std::string reason;
    std::optional<std::vector<Lane>> lanes = decodeLanes(bytes, reason);
    if (!lanes) {
        error = "Failed To Read Lanes: " + path + " (" + reason + "). The Layout Opens Without Them";
        return {};
    }
    return std::move(*lanes);
}

// The layout of a file that was read, with the bunkers whose models a mounted
// kit provides; the others' names are added to `missing`. Each model is looked
// up once, however many bunkers use it.
Layout showableLayout(const FieldRead& read, std::string& missing) {
    Layout layout;
    layout.dimensions = read.dimensions;
    std::unordered_map<std::string, bool> showable;
    for (const FieldRecordRead& record : read.records) {
        const std::string& mesh = record.bunker.mesh;
        const auto known = showable.try_emplace(mesh, false);
        if (known.second)
            known.first->second = SceneSync::canShow(mesh);
        if (record.complete && known.first->second)
            layout.place(mesh, poseOf(record.bunker));
        else
            missing += mesh + ", ";
    }
    return layout;
}

} // namespace

std::optional<Layout> EditorApp::layoutFrom(const std::string& bytes) {
    const FieldRead read = decodeField(bytes, document.layout().dimensions);
    if (read.status != FieldReadStatus::Ok) {
        showErrorBox(fieldReadMessage(read.status));
        return std::nullopt;
    }
    std::string missing;
    Layout layout = showableLayout(read, missing);
    if (!missing.empty())
        showErrorBox(
            "Error While Loading Field, You Could Not Have A Field Kit That Is Required To "
            "Load The Field. Failed To Find: " +
            missing);
    return layout;
}

bool EditorApp::openField(const std::string& path) {
    waitMilliseconds(deliberateWaits.fieldFileMs);
    std::string bytes;
    if (!readFileBytes(path, fieldFormat::largestFile, bytes)) {
        showErrorBox("Failed To Open Field: " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    std::optional<Layout> layout = layoutFrom(bytes);
    if (!layout)
        return false;
    std::string lanesError;
    layout->lanes = lanesBeside(path, lanesError);
    if (!lanesError.empty())
        showErrorBox(lanesError);
    document.replace(std::move(*layout), path);
    return true;
}

std::optional<Layout> EditorApp::readLayoutQuietly(const std::string& path) {
    std::string bytes;
    if (!readFileBytes(path, fieldFormat::largestFile, bytes))
        return std::nullopt;
    const FieldRead read = decodeField(bytes, FieldDimensions{});
    if (read.status != FieldReadStatus::Ok)
        return std::nullopt;
    std::string missing, lanesError;
    Layout layout = showableLayout(read, missing);
    layout.lanes = lanesBeside(path, lanesError);
    return layout;
}

void EditorApp::newField(const FieldDimensions& dimensions) {
    Layout layout;
    layout.dimensions = dimensions;
    document.replace(std::move(layout));
}

void EditorApp::resizeField(const FieldDimensions& dimensions) {
    if (dimensions != document.layout().dimensions) {
        document.resize(dimensions);
        return;
    }
    // The same size changes nothing, yet the field is drawn anew as always.
    redrawField();
}
