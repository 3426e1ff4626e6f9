#include "ui/PackageFiles.h"

#include "document/LaneFile.h"
#include "kits/KitShelf.h"
#include "model/FieldCodec.h"
#include "package/LayoutPackage.h"
#include "package/TemporaryFolder.h"
#include "platform/Platform.h"
#include "shell/AppPaths.h"
#include "ui/LayoutFiles.h"
#include "view/EditorApp.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Where packages are extracted, kept for the session: their kits are read from
// there while they are on the palette.
std::vector<std::unique_ptr<TemporaryFolder>>& extractedPackages() {
    static std::vector<std::unique_ptr<TemporaryFolder>> folders;
    return folders;
}

} // namespace

bool isPackagePath(const std::string& path) {
    return fs::path(path).extension() == ".tvp";
}

void exportPackage(EditorApp& editor, KitShelf& kits) {
    std::string path;
    const bool chosen = platform().fileDialog(
        {"Export Package", "Tarvex package", "*.tvp", true, true, layoutFolder()}, path);
    enterHomeDir(editor.paths);
    if (!chosen)
        return;
    if (!isPackagePath(path))
        path += ".tvp";
    const Layout& layout = editor.document.layout();
    LayoutPackageSource source;
    const std::string name = editor.document.path().empty()
                                 ? fs::path(path).stem().string() + ".field"
                                 : fs::path(editor.document.path()).filename().string();
    source.layoutName = name;
    std::string error;
    source.fieldBytes = encodeField(layout.dimensions, layout.bunkers(), error);
    if (source.fieldBytes.empty()) {
        showErrorBox(error);
        return;
    }
    const LayoutCompanion companion = editor.companionToKeep();
    if (!keepsNothing(companion))
        source.companionBytes = encodeCompanion(companion, layout.dimensions);
    for (std::size_t k : kits.resolvingOrder())
        source.kitPaths.push_back(kits.kit(k).path);
    source.kitName = fs::path(path).stem().string();
    for (char& c : source.kitName)
        if (c == ':' || c == ',' || c == '<' || c == '>' || c == '\r' || c == '\n')
            c = ' ';
    source.kitAuthor = "exported by Tarvex";
    const LayoutPackageWritten written = writeLayoutPackage(source, path);
    if (!written.written) {
        showErrorBox("Failed To Export Package: " + path + " (" + written.error + ")");
        return;
    }
    editor.log("Exported The Package");
    if (!written.missingModels.empty())
        showErrorBox("The package holds the layout, but no loaded kit has these models, so "
                     "their bunkers travel without them: " +
                     joined(written.missingModels));
}

bool openPackage(EditorApp& editor, KitShelf& kits, const std::string& path) {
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
    // The kit goes by the package's name on the palette and in what is saved.
    std::string kitPath;
    if (!read.kitPath.empty()) {
        kitPath = (fs::path(read.kitPath).parent_path() /
                   (fs::path(path).stem().string() + ".tvk"))
                      .string();
        std::error_code renamed;
        fs::rename(read.kitPath, kitPath, renamed);
        if (renamed)
            kitPath = read.kitPath;
    }
    if (!kitPath.empty() && !kits.add(kitPath))
        return false;
    if (!editor.openField(read.layoutPath))
        return false;
    // Untitled: a layout is never saved into the folder it was extracted to.
    if (!editor.document.isModified())
        editor.document.replace(Layout(editor.document.layout()));
    extractedPackages().push_back(std::move(folder));
    editor.log("Opened A Package");
    return true;
}
