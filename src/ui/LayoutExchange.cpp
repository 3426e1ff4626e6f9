/*
 * Turns a chosen CSV or JSON file into the editor's document, and writes the document out in
 * either format. Import settles unsaved changes, picks a file, reads it into a separate layout and
 * replaces the document last, so giving up at an earlier step leaves the current layout on screen.
 * A CSV table finds its models through a catalogue gathered from the loaded kits. A JSON list goes
 * by kinds instead: the dialog supplies them on import, and the choices remembered from it serve
 * the export.
 */
#include "ui/LayoutExchange.h"

#include "document/LabelText.h"
#include "editor/EditorParts.h"
#include "exchange/CsvLayout.h"
#include "files/FieldFiles.h"
#include "kits/ItemNames.h"
#include "kits/KitShelf.h"
#include "platform/Platform.h"
#include "shell/FileSaving.h"
#include "ui/KindsDialog.h"
#include "ui/LayoutFiles.h"

#include <filesystem>

namespace {

// A list of exactly 200 kinds still gets its dialog; one of 201 is refused.
constexpr std::size_t mostKindsToChoose = 200;

constexpr const char* filterText = "CSV table or JSON list";
constexpr const char* filterPattern = "*.csv *.json";

// The models of the shelf's kits, in the order names resolve.
ModelCatalogue shelfModels(const KitShelf& kits) {
    ModelCatalogue catalogue;
    for (std::size_t k : kits.resolvingOrder()) {
        const FieldKit& kit = kits.kit(k);
        for (std::size_t i = 0; i < kit.items.size(); ++i)
            catalogue.add({kit.items[i].modelName, shownName(kit, i), kit.items[i].facts.code,
                           kit.items[i].label});
    }
    return catalogue;
}

// The layout the file holds; nothing when it is refused (told) or the question cancelled.
std::optional<Layout> layoutIn(const std::string& path, const ModelCatalogue& catalogue,
                               QWidget* owner) {
    std::string text;
    // Tells the reason and gives back an empty result, so a refusal below is a single return
    // statement.
    const auto refuse = [&](const std::string& why) {
        showErrorBox("Failed To Import Layout: " + path + " (" + why + ")");
        return std::nullopt;
    };
    // One byte more than the limit is asked for, so that the size check below can tell a file of
    // exactly the largest size, which is accepted, from a larger one.
    if (!readFileBytes(path, exchangeFormat::largestFile + 1, text))
        return refuse("it cannot be read");
    if (text.size() > exchangeFormat::largestFile)
        return refuse("it is larger than any layout");
    ExchangeRead read;
    if (layoutFormatOf(path) == LayoutFormat::Json) {
        const JsonKinds found = kindsInJsonList(text);
        if (!found.error.empty())
            return refuse(found.error);
        // Each kind is a row to choose a model in: a list of thousands is no
        // tournament layout, and its dialog would take minutes to build.
        if (found.kinds.size() > mostKindsToChoose)
            return refuse("it names " + std::to_string(found.kinds.size()) +
                          " kinds of bunker; at most " + std::to_string(mostKindsToChoose) +
                          " are chosen in the editor: convert it with tarvex-layout and a "
                          "kinds mapping");
        // Asked only once the list has been parsed and counted, so a refused file brings up no
        // dialog. Cancelling returns without a message, unlike a refusal.
        const std::optional<KindsChoice> choice = askKinds(found, catalogue, owner);
        if (!choice)
            return std::nullopt;
        read = readJsonLayout(text, choice->kinds, choice->field);
    } else {
        read = readCsvLayout(text, catalogue, std::nullopt);
    }
    if (!read.layout)
        return refuse(read.error);
    // Warnings do not stop the import: they are told together in one box and the layout is still
    // returned.
    if (!read.warnings.empty())
        showErrorBox("The layout is imported; its bunkers of models no loaded kit has stand "
                     "as missing models:\n" +
                     joinedNames(read.warnings, "\n"));
    return read.layout;
}

} // namespace

void importLayout(EditorParts& editor, FieldFiles& files, QWidget* owner) {
    if (!maySetLayoutAside(editor, files))
        return;
    std::string path;
    if (!platform().fileDialog(
            {"Import Layout", filterText, filterPattern, false, false, layoutFolder(), {}}, path))
        return;
    std::optional<Layout> layout = layoutIn(path, shelfModels(files.kits()), owner);
    if (!layout)
        return;
    for (const Bunker& bunker : layout->bunkers())
        layout->setLabel(bunker.id, cleanLabel(bunker.label));
    // A lane or play gesture begun on the old layout must not carry on in the new one, so both are
    // forgotten before the document is replaced. openField keeps the same order.
    editor.edits.lanes.forgetGestures();
    editor.edits.plays.forgetGestures();
    editor.scene.fitViewsToNextField();
    editor.document.replace(std::move(*layout));
    // Untitled and not yet kept anywhere: closing asks, Save asks for a name.
    editor.document.markUnsaved();
    // Only the folder is remembered, not the file: entries of the recent list are reopened as
    // fields or packages, which a CSV or JSON file is not.
    rememberFolderOf(path);
    editor.log("Imported A Layout");
}

void exportLayout(EditorParts& editor, FieldFiles& files) {
    const std::string suggested = suggestedFileName(editor.document.path(), ".csv");
    std::string path;
    if (!platform().fileDialog(
            {"Export Layout", filterText, filterPattern, true, true, layoutFolder(), suggested},
            path))
        return;
    if (layoutFormatOf(path) != LayoutFormat::Csv && layoutFormatOf(path) != LayoutFormat::Json)
        path += ".csv";
    const Layout& layout = editor.document.layout();
    const ExchangeWritten written = layoutFormatOf(path) == LayoutFormat::Json
                                        ? writeJsonLayout(layout, rememberedKinds())
                                        : writeCsvLayout(layout, shelfModels(files.kits()));
    // An error from the writer skips the replacement, so the file at the path is left alone.
    // Otherwise replaceFileContents reports its own failure in the same string, and one message
    // serves both.
    std::string error = written.error;
    if (!error.empty() || !replaceFileContents(path, written.text, error)) {
        showErrorBox("Failed To Export Layout: " + path + " (" + error + ")");
        return;
    }
    editor.log("Exported The Layout");
    if (!written.warnings.empty())
        showErrorBox("The layout is exported; " + joinedNames(written.warnings, "\n"));
}
