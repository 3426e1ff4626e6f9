/*
 * Moves layouts between disk and the document, with reading and adopting kept as two steps. A read
 * decodes the bytes, fetches the companion, loads the kits it names and only then places the
 * bunkers, so that the search for missing models sees those kits. Adopting the result replaces the
 * document's layout and remembers a companion that could not be read. Writing goes the other way,
 * field first and companion second, and consults that memory so that the unread file is set aside
 * when new contents need its place. The document counts as saved only after both writes have
 * succeeded.
 */
#include "files/FieldFiles.h"

#include "document/LaneFile.h"
#include "document/LayoutDocument.h"
#include "files/LayoutKits.h"
#include "kits/KitShelf.h"
#include "log/LogFile.h"
#include "model/FieldCodec.h"
#include "shell/AppPaths.h"
#include "shell/FileSaving.h"
#include "shell/Waits.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace {

// Completes a relative path from the current directory without touching the disk, so the file need
// not exist and links are not followed.
std::string absolute(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

FileWritten failed(std::string error) {
    return {false, std::move(error)};
}

// The layout of a file that was read: every bunker, whether a loaded kit holds
// its model or not (those stand as placeholders and are saved as they were read).
// Missing models are added to `missing` once a bunker (when `available` can
// tell); a file that ends inside a record keeps the bunkers before it and says
// where it ends in `damage`.
Layout layoutOfRead(const FieldRead& read, const FieldFiles::ModelAvailable& available,
                    std::string& missing, std::string& damage) {
    Layout layout;
    layout.dimensions = read.dimensions;
    std::unordered_map<std::string, bool> showable;
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        const FieldRecordRead& record = read.records[i];
        if (!record.complete) {
            // If the third of five records is cut short, this says "ends inside bunker 3 of 5" and
            // the layout keeps two bunkers.
            damage = "ends inside bunker " + std::to_string(i + 1) + " of " +
                     std::to_string(read.records.size());
            break;
        }
        const std::string& mesh = record.bunker.mesh;
        if (available) {
            // The answer for each model name is remembered, so three bunkers of one model ask
            // `available` once, yet the name is still added to `missing` three times.
            const auto known = showable.try_emplace(mesh, false);
            if (known.second)
                known.first->second = available(mesh);
            if (!known.first->second)
                missing += mesh + ", ";
        }
        layout.place(mesh, poseOf(record.bunker));
    }
    return layout;
}

std::string damagedCopyMessage(const std::string& path, const std::string& damage,
                               std::size_t kept) {
    return "The file " + path + " " + damage + ". The " + std::to_string(kept) +
           (kept == 1 ? " bunker before it opens" : " bunkers before it open") +
           " as an untitled copy; the file is left as it is.";
}

} // namespace

// Everything but `available` is held by reference, so the document, shelf, paths, waits and log
// must outlive this object.
FieldFiles::FieldFiles(LayoutDocument& document, KitShelf& kits, const AppPaths& paths,
                       const DeliberateWaits& waits, LogFile& log, ModelAvailable available)
    : document_(document), kits_(kits), paths(paths), waits(waits), log(log),
      available(std::move(available)) {}

LayoutCompanion FieldFiles::companionToKeep() const {
    LayoutCompanion companion = companionOf(document_.layout());
    // The kits are worked out from the shelf at the moment of saving, not carried over from the
    // companion that was read.
    companion.kits = kitsUsed(document_.layout(), kitOnShelf(kits_));
    return companion;
}

namespace {

// Both end iterators are given, so files of different length compare as different. A file that
// cannot be opened also counts as different.
bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    return first && second &&
           std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

} // namespace

// Copies no picture, so autosave can call it without leaving image files behind.
LayoutCompanion FieldFiles::companionToKeepBeside(const std::string& fieldPath) const {
    LayoutCompanion companion = companionToKeep();
    nameUnderlayRelativeTo(companion, fieldPath);
    return companion;
}

std::string FieldFiles::keepPassingUnderlay(LayoutCompanion& companion,
                                            const std::string& fieldPath) const {
    namespace fs = std::filesystem;
    if (!companion.underlay)
        return {};
    const fs::path image(companion.underlay->image);
    const bool passing = std::any_of(
        passingFolders.begin(), passingFolders.end(), [&image](const std::string& folder) {
            // The test works on the path text alone. For the folder /tmp/pkg, the image
            // /tmp/pkg/a.png gives "a.png" and is inside, while /tmp/b.png gives "../b.png" and is
            // not. An empty result means the two paths cannot be related.
            const std::string inside = image.lexically_relative(folder).string();
            return !inside.empty() && inside.rfind("..", 0) != 0;
        });
    if (!passing)
        return {};
    const fs::path field(fieldPath);
    // Beside the layout, by its name; a file of that name with other bytes is not ours.
    fs::path kept;
    std::error_code error;
    // For cup.field and a PNG picture the names tried are "cup.underlay.png", then "cup.underlay
    // 2.png" and so on. A file with the same bytes ends the search too, so saving again reuses the
    // earlier copy instead of adding another.
    for (int n = 1; n < 100; ++n) {
        kept = field.parent_path() /
               (field.stem().string() + ".underlay" +
                (n > 1 ? " " + std::to_string(n) : std::string()) + image.extension().string());
        if (!fs::exists(kept, error) || sameBytes(kept, image))
            break;
    }
    if (!fs::copy_file(image, kept, fs::copy_options::overwrite_existing, error))
        return "its underlay's picture could not be copied beside it (" + error.message() + ")";
    // Changed only after the copy succeeded, so a failure leaves the companion naming the original
    // picture. The path is still a full one here; the caller makes it relative afterwards.
    companion.underlay->image = kept.string();
    return {};
}

// The file's contents, or nothing with the reader's message in `result`.
std::optional<FieldRead> FieldFiles::decode(const std::string& bytes, LayoutRead& result) const {
    FieldRead read = decodeField(bytes, document_.layout().dimensions);
    if (read.status == FieldReadStatus::Ok)
        return read;
    result.refusal = fieldReadMessage(read.status);
    return std::nullopt;
}

// Asks the shelf about each model, so the kits of the layout must be loaded before this is called.
// It sets `result.layout` anew, so companion data has to be applied after it.
void FieldFiles::takeBunkers(const FieldRead& read, LayoutRead& result) const {
    std::string missing;
    result.layout = layoutOfRead(read, available, missing, result.damage);
    if (!missing.empty())
        result.warnings.push_back(
            "Error While Loading Field, You Could Not Have A Field Kit That Is Required To "
            "Load The Field. Failed To Find: " +
            missing);
}

LayoutRead FieldFiles::readBytes(const std::string& bytes) {
    LayoutRead result;
    if (const std::optional<FieldRead> read = decode(bytes, result))
        takeBunkers(*read, result);
    return result;
}

LayoutRead FieldFiles::read(const std::string& path) {
    waitMilliseconds(waits.fieldFileMs);
    LayoutRead result;
    std::string bytes;
    if (!readFileBytes(path, fieldFormat::largestFile, bytes)) {
        result.refusal = "Failed To Open Field: " + path + " (" + std::strerror(errno) + ")";
        return result;
    }
    const std::optional<FieldRead> read = decode(bytes, result);
    if (!read)
        return result;
    std::string lanesError;
    // An empty optional is handled as a companion that could not be read: the layout still opens,
    // with a warning and without the companion's contents.
    std::optional<LayoutCompanion> companion =
        readCompanionBeside(path, read->dimensions, lanesError, read->records.size());
    if (companion) {
        nameUnderlayAbsoluteFrom(*companion, path);
        // Must come before takeBunkers, or models from these kits would be reported as missing.
        loadKitsOfLayout(kits_, paths, path, companion->kits);
    }
    takeBunkers(*read, result);
    if (companion) {
        takeCompanion(*result.layout, std::move(*companion));
    } else {
        // Makes take() remember the companion's path, which protects that file at the next save.
        result.companionRefused = true;
        result.warnings.push_back("Failed To Read Lanes: " + lanesError +
                                  ". The Layout Opens Without Them; That File Is Kept.");
    }
    // Absolute, because writeCompanionBeside later compares the companion path derived from it
    // with an absolute one.
    result.path = absolute(path);
    return result;
}

// Needs a read that produced a layout; the caller has to look at `refusal` first. Each call
// overwrites `refusedCompanion`, so the memory belongs to the layout now open and not to the one
// before.
std::string FieldFiles::take(LayoutRead read) {
    refusedCompanion = read.companionRefused ? lanesFileOf(read.path) : std::string();
    Layout& layout = *read.layout;
    if (read.damage.empty()) {
        document_.replace(std::move(layout), read.path);
        return {};
    }
    // Counted before the layout is moved into the document, since it is needed for the message
    // afterwards.
    const std::size_t kept = layout.bunkers().size();
    // No path is passed, so a plain save() cannot write the shortened layout over the damaged
    // file.
    document_.replace(std::move(layout));
    document_.markUnsaved();
    return damagedCopyMessage(read.path, read.damage, kept);
}

// Static, so it has neither shelf nor document to draw on: the model check is switched off with an
// empty function, and default dimensions stand in where the file gives none. A cut-off file yields
// the bunkers before the cut, and an unreadable companion is simply left out.
std::optional<Layout> FieldFiles::readQuietly(const std::string& path) {
    std::string bytes;
    if (!readFileBytes(path, fieldFormat::largestFile, bytes))
        return std::nullopt;
    const FieldRead read = decodeField(bytes, FieldDimensions{});
    if (read.status != FieldReadStatus::Ok)
        return std::nullopt;
    std::string missing, damage, lanesError;
    Layout layout = layoutOfRead(read, {}, missing, damage);
    if (std::optional<LayoutCompanion> companion =
            readCompanionBeside(path, layout.dimensions, lanesError, layout.bunkers().size())) {
        nameUnderlayAbsoluteFrom(*companion, path);
        takeCompanion(layout, std::move(*companion));
    }
    return layout;
}

FileWritten FieldFiles::writeCompanionBeside(const std::string& fieldPath,
                                             const std::string& shownPath) {
    const std::string lanesPath = lanesFileOf(fieldPath);
    // Only the very file that failed to read is treated specially. Saving the same layout under
    // another name gets an ordinary companion and leaves the unread one alone.
    const bool refused = !refusedCompanion.empty() && absolute(lanesPath) == refusedCompanion;
    // A layout that keeps nothing beside it leaves no companion file, and empties
    // one it had so that lanes cleared do not come back; a file that could not be
    // read is left as it is, or kept aside when new contents take its place.
    LayoutCompanion companion = companionToKeep();
    // The copy comes before the relative naming, because it needs the picture's full path to test
    // the folder and open the file.
    const std::string pictureNotKept = keepPassingUnderlay(companion, fieldPath);
    nameUnderlayRelativeTo(companion, fieldPath);
    if (keepsNothing(companion) && (refused || !std::filesystem::exists(lanesPath)))
        return {true, {}};
    std::error_code ignored;
    // The unread file moves to the same name with ".unread" added before the new contents take its
    // place.
    if (refused)
        std::filesystem::rename(lanesPath, lanesPath + ".unread", ignored);
    std::string error;
    if (!replaceFileContents(lanesPath, encodeCompanion(companion, document_.layout().dimensions),
                             error))
        return failed("Failed To Save Lanes: " + lanesFileOf(shownPath) + " (" + error + ")");
    // Forgotten only after a successful write. The file there is now one written here, so later
    // saves replace it directly.
    if (refused)
        refusedCompanion.clear();
    // Told last, when field and companion are already on disk. The result still counts as not
    // written, so saveAs does not mark the document saved.
    if (!pictureNotKept.empty())
        return failed("The layout is saved, but " + pictureNotKept + ": " + shownPath);
    return {true, {}};
}

// Stands outside the class because the autosave uses it as well, without the wait, the checks and
// the log entries of writeCopy.
bool replaceWithField(const std::string& path, const Layout& layout, std::string& error) {
    return replaceFileFrom(
        path,
        [&layout](const ByteSink& sink) {
            return encodeFieldInPieces(layout.dimensions, layout.bunkers(), sink);
        },
        error);
}

FileWritten FieldFiles::writeCopy(const std::string& path, const std::string& shownPath) {
    waitMilliseconds(waits.fieldFileMs);
    const std::vector<Bunker>& bunkers = document_.layout().bunkers();
    // Checked before any file is touched, so a layout that cannot be encoded leaves the old file
    // as it was.
    if (std::string problem = fieldEncodingProblem(bunkers); !problem.empty())
        return failed(problem);
    std::string error;
    if (!replaceWithField(path, document_.layout(), error))
        return failed("Failed To Save Field: " + shownPath + " (" + error + ")");
    // The field is already replaced at this point, so a failure here means a new field beside a
    // companion that may be the old one.
    if (FileWritten lanes = writeCompanionBeside(path, shownPath); !lanes.written)
        return lanes;
    std::vector<std::string> names;
    names.reserve(bunkers.size());
    for (const Bunker& bunker : bunkers)
        names.push_back(bunker.mesh);
    log.writeEntries(names, true);
    return {true, {}};
}

FileWritten FieldFiles::saveAs(const std::string& path) {
    const std::string file = withFieldExtension(path);
    FileWritten written = writeCopy(file, file);
    // The document takes the new path only on full success; after a failure it keeps its former
    // path and state.
    if (written.written)
        document_.markSaved(absolute(file));
    return written;
}

FileWritten FieldFiles::save() {
    if (document_.path().empty())
        return failed("The layout has no file yet");
    return saveAs(document_.path());
}
