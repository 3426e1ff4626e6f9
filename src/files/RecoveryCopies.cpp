/*
 * Keeps copies of the layout in the tmp folder and decides at the next start whether one of them
 * holds lost work. Exit writes a full copy through FieldFiles and sets or clears a marker for
 * unsaved changes; autosaving writes its own pair of files. An autosave still present, or the
 * marker together with the exit copy, tells the next session that something was lost, so a clean
 * exit has to remove the autosave after writing its copy.
 */
#include "files/RecoveryCopies.h"

#include "document/LaneFile.h"
#include "document/LayoutDocument.h"
#include "log/LogFile.h"
#include "model/FieldCodec.h"
#include "shell/AppPaths.h"
#include "shell/FileSaving.h"

#include <cstdio>
#include <filesystem>

namespace {

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

const char* const recoveryName = "recovery.field";
const char* const previousName = "recovery.1.field";
const char* const unsavedMarker = "recovery.unsaved";
const char* const autosaveName = "autosave.field";

} // namespace

RecoveryCopies::RecoveryCopies(FieldFiles& files, const AppPaths& paths, LogFile& log)
    : files(files), paths(paths), log(log) {}

std::string RecoveryCopies::file(const char* name) const {
    return paths.writable + "/tmp/" + name;
}

std::string RecoveryCopies::folderProblem() const {
    const std::string probe = file(".written");
    std::string error;
    // Tries a real write by the same route the copies take, rather than judging from permissions,
    // and removes the probe again.
    if (replaceFileContents(probe, "", error)) {
        std::remove(probe.c_str());
        return {};
    }
    return "The folder " + paths.writable + "/tmp cannot be written (" + error +
           "): no recovery copy of the layout will be kept at exit and no autosave made.";
}

FileWritten RecoveryCopies::writeAtExit() {
    const std::string current = file(recoveryName);
    // The copy of the last session stays until this one is written.
    if (exists(current) && std::rename(current.c_str(), file(previousName).c_str()) == 0) {
        // Its lanes go with it (or, when it had none, no older ones stay behind).
        const std::string previousLanes = lanesFileOf(file(previousName));
        if (std::rename(lanesFileOf(current).c_str(), previousLanes.c_str()) != 0)
            std::remove(previousLanes.c_str());
        log.writeEntry("Kept The Previous Recovery Copy", true);
    }
    // Messages name the copy as the home's users know it.
    FileWritten written = files.writeCopy(current, std::string("tmp/") + recoveryName);
    const std::string marker = file(unsavedMarker);
    // Looks for the file instead of trusting `written`, because writeCopy can fail on the
    // companion when the field itself is already in place and worth offering.
    if (files.document().isModified() && exists(current)) {
        std::string error;
        replaceFileContents(marker, "", error);
    } else {
        // A marker left from an earlier session would make this copy look like lost work.
        std::remove(marker.c_str());
    }
    return written;
}

bool RecoveryCopies::autosave() {
    const LayoutDocument& document = files.document();
    std::string error;
    const std::string copy = file(autosaveName);
    const std::string lanesCopy = lanesFileOf(copy);
    const LayoutCompanion companion = files.companionToKeepBeside(copy);
    bool written = fieldEncodingProblem(document.layout().bunkers()).empty();
    // With nothing to keep, an older companion must go, or its lanes would be joined to the new
    // autosave.
    if (written && keepsNothing(companion))
        std::remove(lanesCopy.c_str());
    else if (written)
        written = replaceFileContents(
            lanesCopy, encodeCompanion(companion, document.layout().dimensions), error);
    // The field is written last, and only if the encoding check and the companion went well.
    if (!written || !replaceWithField(copy, document.layout(), error)) {
        log.writeEntry("Failed To Autosave The Field", true);
        return false;
    }
    log.writeEntry("Autosaved The Field", true);
    return true;
}

void RecoveryCopies::removeAutosave() {
    std::remove(lanesFileOf(file(autosaveName)).c_str());
    // Only a removal that really happened is logged, so calling this without an autosave is
    // harmless.
    if (std::remove(file(autosaveName).c_str()) == 0)
        log.writeEntry("Removed The Autosaved Field", true);
}

std::string RecoveryCopies::lostSessionCopy() const {
    // An autosave copy means the session ended without a clean exit.
    if (exists(file(autosaveName)))
        return file(autosaveName);
    // The recovery copy is written at every exit, so its presence alone says nothing; the marker
    // is what tells of unsaved changes.
    if (exists(file(unsavedMarker)) && exists(file(recoveryName)))
        return file(recoveryName);
    return {};
}

// The recovery copy itself stays on disk; without the marker it is no longer offered.
void RecoveryCopies::forgetLostSession() {
    std::remove(file(unsavedMarker).c_str());
    removeAutosave();
}
