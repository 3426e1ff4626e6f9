/*
 * Writes the current layout with its companion data, underlay picture and kits into one package
 * file, and opens such a file again. exportPackage collects the parts in a LayoutPackageSource and
 * shows a box for what could not go along. openPackage extracts into a temporary folder, puts the
 * kit on the shelf, opens the layout and then cuts its tie to the extracted file. The folder is
 * handed to extractedPackages only when all of that has worked.
 */
#include "ui/PackageFiles.h"

#include "document/LaneFile.h"
#include "editor/EditorParts.h"
#include "files/FieldFiles.h"
#include "kits/KitShelf.h"
#include "model/FieldCodec.h"
#include "package/LayoutPackage.h"
#include "package/TemporaryFolder.h"
#include "platform/Platform.h"
#include "shell/AppPaths.h"
#include "ui/LayoutFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where packages are extracted, kept for the session: their kits are read from
// there while they are on the palette.
std::vector<std::unique_ptr<TemporaryFolder>>& extractedPackages() {
    static std::vector<std::unique_ptr<TemporaryFolder>> folders;
    return folders;
}

// A file that cannot be opened counts as different. Passing both ends to std::equal makes the
// lengths count too, so a file that is only the beginning of the other does not match.
bool sameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    return first && second &&
           std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

// The package's kit copied into the user's kit folder as "<package>.tvk" (a kit of
// that name with other contents is not replaced: "<package> 2.tvk" and on); where
// it was extracted when that folder cannot be written.
std::string keptKit(const AppPaths& paths, const std::string& extracted,
                    const std::string& package) {
    const std::string stem = fs::path(package).stem().string();
    std::error_code error;
    // create_directories also returns false when the folder is already there, so the comma
    // expression tests the error code instead of the result.
    if (paths.userKits.empty() || (fs::create_directories(paths.userKits, error), error))
        return extracted;
    // For "Final.tvp" the names tried are "Final.tvk", "Final 2.tvk" and so on to "Final 99.tvk";
    // if all are taken by other contents, the extracted kit is used.
    for (int number = 1; number < 100; ++number) {
        const fs::path kept = fs::path(paths.userKits) /
                              (stem + (number == 1 ? "" : " " + std::to_string(number)) + ".tvk");
        if (fs::exists(kept, error)) {
            // Opening the same package again finds its earlier copy here, so no further numbered
            // file is made.
            if (sameBytes(kept, extracted))
                return kept.string();
            continue;
        }
        // A failed copy ends the search, and the kit is used from where it was extracted.
        if (fs::copy_file(extracted, kept, error))
            return kept.string();
        return extracted;
    }
    return extracted;
}

} // namespace

// The comparison is exact about case, and only the last extension counts.
bool isPackagePath(const std::string& path) {
    return fs::path(path).extension() == ".tvp";
}

void exportPackage(EditorParts& editor, FieldFiles& files) {
    KitShelf& kits = files.kits();
    std::string path;
    const std::string suggested =
        (editor.document.path().empty() ? std::string("Untitled")
                                        : fs::path(editor.document.path()).stem().string()) +
        ".tvp";
    const bool chosen = platform().fileDialog(
        {"Export Package", "Tarvex package", "*.tvp", true, true, layoutFolder(), suggested}, path);
    if (!chosen)
        return;
    if (!isPackagePath(path))
        path += ".tvp";
    const Layout& layout = editor.document.layout();
    LayoutPackageSource source;
    // An untitled layout takes the package's name, so "Final.tvp" holds "Final.field"; a layout
    // with a path keeps its own file name.
    const std::string name = editor.document.path().empty()
                                 ? fs::path(path).stem().string() + ".field"
                                 : fs::path(editor.document.path()).filename().string();
    source.layoutName = name;
    std::string error;
    source.fieldBytes = encodeField(layout.dimensions, layout.bunkers(), error);
    // Empty bytes are the sign that encoding failed, with the reason in error; nothing has been
    // written at this point.
    if (source.fieldBytes.empty()) {
        showErrorBox(error);
        return;
    }
    const LayoutCompanion companion = files.companionToKeep();
    if (!keepsNothing(companion))
        source.companionBytes = encodeCompanion(companion, layout.dimensions);
    if (companion.underlay)
        source.underlayImage = companion.underlay->image;
    // The kits are listed in the shelf's resolving order, which need not be the order of their
    // indexes.
    for (std::size_t k : kits.resolvingOrder())
        source.kitPaths.push_back(kits.kit(k).path);
    source.kitName = fs::path(path).stem().string();
    // Each of these characters becomes one space, so "A:B" turns into "A B" and the length stays
    // the same.
    for (char& c : source.kitName)
        if (c == ':' || c == ',' || c == '<' || c == '>' || c == '\r' || c == '\n')
            c = ' ';
    source.kitAuthor = "Tarvex";
    const LayoutPackageWritten written = writeLayoutPackage(source, path);
    if (!written.written) {
        showErrorBox("Failed To Export Package: " + path + " (" + written.error + ")");
        return;
    }
    editor.log("Exported The Package");
    // The package is already written here, so these boxes tell what was left out and do not undo
    // the export. Both can appear, one after the other.
    if (!written.underlayLeftOut.empty())
        showErrorBox("The package holds the layout without its underlay's picture: " +
                     written.underlayLeftOut);
    if (!written.missingModels.empty())
        showErrorBox("The package holds the layout, but no loaded kit has these models, so "
                     "their bunkers travel without them: " +
                     joinedNames(written.missingModels));
}

bool openPackage(EditorParts& editor, FieldFiles& files, const std::string& path) {
    KitShelf& kits = files.kits();
    // Owned by this function until the end, so every early return lets go of the folder.
    auto folder = std::make_unique<TemporaryFolder>();
    if (folder->path().empty()) {
        showErrorBox("Failed To Open Package: " + path + " (no temporary folder)");
        return false;
    }
    const LayoutPackageRead read = readLayoutPackage(path, folder->path() + "/package");
    if (!read.read) {
        showErrorBox("Failed To Open Package: " + path + " (" + read.error + ")");
        return false;
    }
    // The kit goes by the package's name, and is kept among the user's own kits so
    // that the layout, once saved, finds it again in later sessions.
    const std::string kitPath =
        read.kitPath.empty() ? std::string() : keptKit(editor.paths, read.kitPath, path);
    // A package without a kit goes straight on to its layout. A kit that the shelf refuses ends
    // the opening before openField is called.
    if (!kitPath.empty() && !kits.add(kitPath))
        return false;
    if (!openField(editor, files, read.layoutPath))
        return false;
    // Untitled: a layout is never saved into the folder it was extracted to.
    if (!editor.document.isModified())
        editor.document.replace(Layout(editor.document.layout()));
    // The path has to be read before the next line moves the folder away and leaves this pointer
    // null.
    files.treatAsPassing(folder->path());
    extractedPackages().push_back(std::move(folder));
    rememberFolderOf(path);
    editor.log("Opened A Package");
    return true;
}
