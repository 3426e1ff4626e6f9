#pragma once

#include "model/FieldCodec.h"
#include "model/Layout.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class KitShelf;
class LayoutDocument;
class LogFile;
struct AppPaths;
struct DeliberateWaits;
struct LayoutCompanion;

// What reading a layout file found. Nothing has changed yet but the kits it
// names, which are on the shelf: `FieldFiles::take` makes it the document.
struct LayoutRead {
    // None: the file was not opened, and `refusal` says why.
    std::optional<Layout> layout;
    std::string refusal;
    // To tell before the layout takes the document's place, in this order:
    // models no kit has, a companion file that could not be read.
    std::vector<std::string> warnings;
    // A file that ends inside a bunker: where it ends. What it held opens as an
    // untitled copy.
    std::string damage;
    // The file, made absolute.
    std::string path;
    bool companionRefused = false;
};

// Whether a file was written; when not, the message that says why.
struct FileWritten {
    bool written = false;
    std::string error;
};

// Writes the layout's bytes over the file at `path`, encoded piece by piece as
// they are written (a full layout's 18 MB never lie in memory whole); on
// failure the old file is as it was and `error` says why. The bunkers must have
// no `fieldEncodingProblem`.
bool replaceWithField(const std::string& path, const Layout& layout, std::string& error);

// The layout's files: a `.field` file and its companion (`NAME.field.lanes`)
// beside it, read into the document and written from it. Paths are taken as
// given (absolute); nothing is shown, every problem is returned as its message.
class FieldFiles {
public:
    // Whether a kit on the shelf provides a model: the others stand as placeholders.
    using ModelAvailable = std::function<bool(const std::string& mesh)>;

    FieldFiles(LayoutDocument& document, KitShelf& kits, const AppPaths& paths,
               const DeliberateWaits& waits, LogFile& log, ModelAvailable available);

    // Reads a layout file and its companion; the kits the companion names are
    // loaded first, so that its bunkers find their models.
    LayoutRead read(const std::string& path);
    // The layout that bytes hold, measured against the document's dimensions
    // where the file gives none; models no kit has are warned of.
    LayoutRead readBytes(const std::string& bytes);
    // The read layout becomes the document's. A damaged file is never written
    // over unasked: what it held is an untitled, modified copy, and the message
    // to tell then is returned (empty for a whole file).
    std::string take(LayoutRead read);

    // Writes the layout and its companion to `path` (".field" added unless the
    // name holds it), which becomes the document's saved file.
    FileWritten saveAs(const std::string& path);
    // The same to the document's own file (it has one).
    FileWritten save();
    // Writes the layout and its companion to `path`, the document unchanged;
    // messages name the file `shownPath`.
    FileWritten writeCopy(const std::string& path, const std::string& shownPath);

    // What is kept beside the layout's file: its lanes, grid step, kits, labels
    // and underlay (its image absolute).
    LayoutCompanion companionToKeep() const;
    // The same as the companion beside `fieldPath` keeps it.
    // The underlay's picture is named from the file's folder where it is (a save
    // copies one from a passing folder beside the layout first).
    LayoutCompanion companionToKeepBeside(const std::string& fieldPath) const;
    // A folder that lasts only this session (an opened package's): an underlay
    // picture in it is copied beside the layout it is saved with.
    void treatAsPassing(const std::string& folder) { passingFolders.push_back(folder); }
    // A layout file and its companion read with nothing to tell and nothing
    // loaded: for recovery copies.
    static std::optional<Layout> readQuietly(const std::string& path);

    const LayoutDocument& document() const { return document_; }
    KitShelf& kits() const { return kits_; }

private:
    std::optional<FieldRead> decode(const std::string& bytes, LayoutRead& result) const;
    void takeBunkers(const FieldRead& read, LayoutRead& result) const;
    FileWritten writeCompanionBeside(const std::string& fieldPath, const std::string& shownPath);

    LayoutDocument& document_;
    KitShelf& kits_;
    const AppPaths& paths;
    const DeliberateWaits& waits;
    LogFile& log;
    ModelAvailable available;
    // The companion file of the open layout that could not be read: never
    // written over, set aside when new contents take its place.
    std::string refusedCompanion;
    std::vector<std::string> passingFolders;
    // The picture copied beside the layout when it lives in a passing folder; the
    // companion then names the copy. A copy that fails keeps the picture's path.
    // Returns why a copy failed, or empty.
    std::string keepPassingUnderlay(LayoutCompanion& companion, const std::string& fieldPath) const;
};
