/*
 * Keeps copies of the field in the tmp folder so that a lost session can be offered again. The
 * recovery copy has one older generation and a marker for unsaved changes; the autosave is a
 * separate copy, removed once a recovery copy has been attempted. lostSessionCopy judges by which
 * of these files exist.
 */
#include "view/EditorApp.h"

#include "document/LaneFile.h"
#include "model/FieldCodec.h"
#include "platform/Platform.h"
#include "shell/AppPaths.h"
#include "shell/FileSaving.h"

#include <cstdio>
#include <filesystem>

namespace {

std::string tmpFile(const AppPaths& paths, const char* name) {
    return paths.home + "/tmp/" + name;
}

// With the error code, a path that cannot be queried counts as absent instead of throwing.
bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

void EditorApp::writeRecoveryCopy() {
    const std::string current = tmpFile(paths, "recovery.field");
    // The copy of the last session stays until this one is written.
    if (exists(current) &&
        std::rename(current.c_str(), tmpFile(paths, "recovery.1.field").c_str()) == 0) {
        // Its lanes go with it (or, when it had none, no older ones stay behind).
        const std::string previousLanes = lanesFileOf(tmpFile(paths, "recovery.1.field"));
        if (std::rename(lanesFileOf(current).c_str(), previousLanes.c_str()) != 0)
            std::remove(previousLanes.c_str());
        log("Kept The Previous Recovery Copy");
    }
    saveField("tmp/recovery.field");
    const std::string marker = tmpFile(paths, "recovery.unsaved");
    // The marker is an empty file whose presence alone counts: without it, lostSessionCopy does
    // not offer the recovery copy.
    if (document.isModified() && exists(current)) {
        std::string error;
        replaceFileContents(marker, "", error);
    } else {
        std::remove(marker.c_str());
    }
    removeAutosave();
}

bool EditorApp::autosave() {
    std::string error;
    const std::string bytes =
        encodeField(document.layout().dimensions, document.layout().bunkers(), error);
    const std::string copy = tmpFile(paths, "autosave.field");
    const std::string lanesCopy = lanesFileOf(copy);
    const LayoutCompanion companion = companionToKeep();
    // No bytes means the format cannot hold the layout; both autosave files are then left
    // untouched.
    bool written = !bytes.empty();
    // A lanes file from an earlier autosave would otherwise be paired with this field.
    if (written && keepsNothing(companion))
        std::remove(lanesCopy.c_str());
    else if (written)
        written = replaceFileContents(
            lanesCopy, encodeCompanion(companion, document.layout().dimensions), error);
    // The field goes last, so it is not replaced when writing its lanes failed.
    if (!written || !replaceFileContents(copy, bytes, error)) {
        log("Failed To Autosave The Field");
        return false;
    }
    log("Autosaved The Field");
    return true;
}

void EditorApp::removeAutosave() {
    std::remove(lanesFileOf(tmpFile(paths, "autosave.field")).c_str());
    if (std::remove(tmpFile(paths, "autosave.field").c_str()) == 0)
        log("Removed The Autosaved Field");
}

std::string EditorApp::lostSessionCopy() const {
    // An autosave copy means the session ended without a clean exit.
    if (exists(tmpFile(paths, "autosave.field")))
        return tmpFile(paths, "autosave.field");
    if (exists(tmpFile(paths, "recovery.unsaved")) && exists(tmpFile(paths, "recovery.field")))
        return tmpFile(paths, "recovery.field");
    return {};
}

// The recovery copy itself stays on disk; only its marker goes.
void EditorApp::forgetLostSession() {
    std::remove(tmpFile(paths, "recovery.unsaved").c_str());
    removeAutosave();
}
