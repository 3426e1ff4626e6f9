// tarvex-layout: layouts converted between the program's .field and the CSV and
// JSON files other tools exchange.
//   tarvex-layout convert IN OUT [--kinds MAP.csv] [--field WxL:UNIT] [--kits DIR]

#include "KitNames.h"
#include "LayoutArguments.h"

#include "document/LabelText.h"
#include "document/LaneFile.h"
#include "exchange/CsvLayout.h"
#include "exchange/FieldLayout.h"
#include "exchange/FieldSize.h"
#include "exchange/JsonLayout.h"
#include "shell/AppPaths.h"
#include "shell/FileSaving.h"

#include <QCoreApplication>

#include <filesystem>
#include <iostream>

namespace {

// Exit codes: refused kits and conversion warnings go to stderr and still end with 0, while every
// failure, a bad command line included, ends with 1.
constexpr int converted = 0;
constexpr int failed = 1;

// Returns the exit code along with printing, so that main can end with "return fail(...)".
int fail(const std::string& message) {
    std::cerr << "tarvex-layout: " << message << "\n";
    return failed;
}

void warn(const std::string& path, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        std::cerr << "tarvex-layout: " << path << ": " << warning << "\n";
}

// The kinds mapping of MAP.csv, its models found among the kits' models.
bool readKinds(const std::string& path, const ModelCatalogue& catalogue, KindModels& kinds,
               std::string& error) {
    // Without --kinds the caller's kinds stay as constructed, which is no error here; readLayout
    // refuses a JSON list that needs a mapping.
    if (path.empty())
        return true;
    std::string text;
    if (!readFileBytes(path, exchangeFormat::largestFile, text)) {
        error = path + ": cannot be read";
        return false;
    }
    const KindsMapRead map = readKindsMap(text);
    if (!map.error.empty()) {
        error = path + " " + map.error;
        return false;
    }
    std::vector<std::string> warnings;
    // What KindModels has to say about the rows is only warned about, so a doubtful mapping still
    // lets the conversion go on.
    kinds = KindModels(map.rows, catalogue, warnings);
    warn(path, warnings);
    return true;
}

// The layout IN holds; a layout file's labels come from its companion beside it.
ExchangeRead readLayout(const LayoutArguments& arguments, const ModelCatalogue& catalogue,
                        const KindModels& kinds) {
    // A result without a layout is how failure is told: main tests read.layout, not read.error, so
    // each early return must leave the layout unset and give the reason in read.error.
    ExchangeRead read;
    std::string text;
    // One byte more than the limit is asked for, so that a file over the limit can be told from
    // one of exactly largestFile bytes.
    if (!readFileBytes(arguments.inPath, exchangeFormat::largestFile + 1, text) ||
        text.size() > exchangeFormat::largestFile) {
        read.error = "cannot be read, or is larger than any layout";
        return read;
    }
    std::optional<FieldDimensions> field;
    // The assignment inside the condition is meant: a size that does not parse leaves field empty
    // and its reason in read.error. The size is checked for every input format, though only CSV
    // and JSON use it.
    if (!arguments.fieldSize.empty() && !(field = fieldSizeIn(arguments.fieldSize, read.error)))
        return read;
    switch (layoutFormatOf(arguments.inPath)) {
    case LayoutFormat::Field: {
        read = readFieldLayout(text);
        if (!read.layout)
            return read;
        const auto kept = readCompanionBeside(arguments.inPath, read.layout->dimensions, read.error,
                                              read.layout->bunkers().size());
        if (!kept) {
            // The bunkers were read, but a companion that cannot be is a failure: dropping the
            // layout stops main from writing a copy that has lost its labels.
            read.layout.reset();
            return read;
        }
        LayoutCompanion companion = *kept;
        // Made absolute while IN's folder is known, since writeLayout names the picture again
        // relative to OUT, which may lie in another folder.
        nameUnderlayAbsoluteFrom(companion, arguments.inPath);
        takeCompanion(*read.layout, std::move(companion));
        return read;
    }
    case LayoutFormat::Csv:
        return readCsvLayout(text, catalogue, field);
    case LayoutFormat::Json:
        // Without a mapping, a list that holds kinds is refused, naming them all at once: kinds 3
        // and 7 give "no mapping for the kinds 3, 7". A list without kinds goes on to the reader.
        if (arguments.kindsPath.empty()) {
            const JsonKinds found = kindsInJsonList(text);
            read.error = found.error;
            if (read.error.empty() && !found.kinds.empty()) {
                std::string named;
                for (const auto& [kind, count] : found.kinds)
                    named += (named.empty() ? "" : ", ") + std::to_string(kind);
                read.error = "no mapping for the kinds " + named +
                             ": give --kinds MAP.csv with a row kind,model for each";
            }
            if (!read.error.empty())
                return read;
        }
        // CSV takes the optional size as it is, while JSON must be handed one, so the default
        // stands in when --field is not given.
        return readJsonLayout(text, kinds, field ? *field : defaultExchangeField());
    case LayoutFormat::Unknown:
        break;
    }
    read.error = "no layout format";
    return read;
}

// OUT's bytes for the layout; a layout file's companion (the labels) beside it.
bool writeLayout(const LayoutArguments& arguments, Layout& layout, const ModelCatalogue& catalogue,
                 const KindModels& kinds, std::string& error) {
    ExchangeWritten written;
    const std::string& out = arguments.outPath;
    switch (layoutFormatOf(out)) {
    case LayoutFormat::Field: {
        written.text = encodeField(layout.dimensions, layout.bunkers(), written.error);
        // An empty text means the encoding failed; leaving the switch brings its reason to the
        // shared check of written.error, before anything is written.
        if (written.text.empty())
            break;
        // Cleaned in the layout itself, before companionOf takes the labels from it; this is why
        // the layout is not const.
        for (const Bunker& bunker : layout.bunkers())
            layout.setLabel(bunker.id, cleanLabel(bunker.label));
        // The underlay's picture stays where it is, named from the new layout's folder.
        LayoutCompanion companion = companionOf(layout);
        nameUnderlayRelativeTo(companion, out);
        const std::string beside = lanesFileOf(out);
        std::error_code missing;
        // The field goes first: if it cannot be replaced, the companion beside it is left
        // untouched.
        if (!replaceFileContents(out, written.text, error))
            return false;
        // A companion is left out only when there is nothing to keep and none lies there already.
        // An old one is overwritten even with nothing to keep, or its labels would attach to the
        // new bunkers.
        if (keepsNothing(companion) && !std::filesystem::exists(beside, missing))
            return true;
        return replaceFileContents(beside, encodeCompanion(companion, layout.dimensions), error);
    }
    case LayoutFormat::Csv:
        written = writeCsvLayout(layout, catalogue);
        break;
    case LayoutFormat::Json:
        written = writeJsonLayout(layout, kinds);
        break;
    case LayoutFormat::Unknown:
        break;
    }
    // CSV, JSON and a failed field encoding meet here; a written field has already returned above.
    if (!written.error.empty()) {
        error = written.error;
        return false;
    }
    warn(out, written.warnings);
    return replaceFileContents(out, written.text, error);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    LayoutArguments arguments;
    std::string error;
    if (!parseLayoutArguments(argc, argv, arguments, error)) {
        std::cerr << "tarvex-layout: " << error << "\n" << layoutUsage;
        return failed;
    }
    if (arguments.help) {
        std::cout << layoutUsage;
        return converted;
    }
    if (arguments.version) {
        std::cout << "tarvex-layout " << TARVEX_VERSION << "\n";
        return converted;
    }
    std::vector<std::string> folders{arguments.kitsFolder};
    // --kits replaces both default folders rather than adding to them. applicationDirPath needs
    // the QCoreApplication made at the top of main.
    if (arguments.kitsFolder.empty())
        folders = {QCoreApplication::applicationDirPath().toStdString() + "/../fieldkits",
                   userKitFolder()};
    std::vector<std::string> refused;
    const ModelCatalogue catalogue = kitModelNames(folders, refused);
    for (const std::string& kit : refused)
        std::cerr << "tarvex-layout: kit not read: " << kit << "\n";

    // The catalogue must come first, because the mapping's models are looked up in it.
    KindModels kinds;
    if (!readKinds(arguments.kindsPath, catalogue, kinds, error))
        return fail(error);
    ExchangeRead read = readLayout(arguments, catalogue, kinds);
    if (!read.layout)
        return fail(arguments.inPath + ": " + read.error);
    warn(arguments.inPath, read.warnings);
    if (!writeLayout(arguments, *read.layout, catalogue, kinds, error))
        return fail("cannot write " + arguments.outPath + ": " + error);
    std::cout << arguments.outPath << ": " << read.layout->bunkers().size() << " bunkers\n";
    return converted;
}
