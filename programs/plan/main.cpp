// tarvex-plan: the top-down sheet of a layout as SVG, PDF or PNG.
//   tarvex-plan [options] LAYOUT.field|LAYOUT.tvp OUT

#include "KitCodes.h"
#include "PlanArguments.h"

#include "document/LaneFile.h"
#include "engine/HeadlessKits.h"
#include "model/FieldCodec.h"
#include "package/LayoutPackage.h"
#include "package/TemporaryFolder.h"
#include "plan/BreakoutSources.h"
#include "plan/InventoryFile.h"
#include "plan/PlanWriter.h"
#include "plan/SetupRows.h"
#include "plan/SheetSources.h"
#include "platform/Platform.h"
#include "shapes/EngineFootprints.h"
#include "shapes/EngineSolids.h"
#include "shell/FileSaving.h"

#include <QGuiApplication>

#include <filesystem>
#include <iostream>
#include <optional>

namespace {

// Exit codes.
constexpr int written = 0;
// Covers more than the command line: an inventory that cannot be read and a --page-index beyond
// the sheet end with this code too.
constexpr int badUsage = 1;
// The layout, its package, or a companion whose lanes or breakouts were asked for could not be
// read.
constexpr int badLayout = 2;
// The sheet is written with a warning: missing models drawn as crosses, or the
// underlay left out.
constexpr int writtenWithWarnings = 3;
// No sheet came out, either because writing failed or because there was no temporary folder to
// extract a package into.
constexpr int notWritten = 4;

// Also used with writtenWithWarnings, where the sheet does exist and the message is only a
// warning.
int fail(int code, const std::string& message) {
    std::cerr << "tarvex-plan: " << message << "\n";
    return code;
}

// The layout of a .field file; false with `error` set for one that cannot be read
// or that ends inside a bunker record.
bool readLayout(const std::string& path, Layout& layout, std::string& error) {
    std::string bytes;
    if (!readFileBytes(path, fieldFormat::largestFile, bytes)) {
        error = "cannot be read";
        return false;
    }
    const FieldRead read = decodeField(bytes, FieldDimensions{});
    if (read.status != FieldReadStatus::Ok) {
        error = fieldReadMessage(read.status);
        return false;
    }
    layout.dimensions = read.dimensions;
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        if (!read.records[i].complete) {
            // Counted from 1 for the reader: a record cut off at index 4 of 12 is reported as
            // bunker 5 of 12. Bunkers placed before it stay in the layout, so the caller must not
            // use it after a failure.
            error = "the file ends inside bunker " + std::to_string(i + 1) + " of " +
                    std::to_string(read.records.size());
            return false;
        }
        const Bunker& bunker = read.records[i].bunker;
        layout.place(bunker.mesh, BunkerPose{bunker.position, bunker.orientation});
    }
    return true;
}

// The crew's inventory; false with `error` set for a file that cannot be read
// or a row that is not a code and a count.
bool readInventoryFile(const std::string& path, std::vector<InventoryRow>& rows,
                       std::string& error) {
    std::string bytes;
    if (!readFileBytes(path, largestInventory, bytes)) {
        error = "cannot be read";
        return false;
    }
    InventoryRead read = readInventory(bytes);
    error = read.error;
    rows = std::move(read.rows);
    // The result comes from the read itself; error and rows are handed over in either case.
    return read.read();
}

} // namespace

// Runs in a fixed order: arguments and inventory, then Qt, the package if there is one, the
// layout, the kits, the companion, and last the drawing. Problems that still allow a sheet are
// printed and remembered in warned; the others return at once with their exit code.
int main(int argc, char** argv) {
    // The command line is answered before Qt starts, which may speak on stderr.
    PlanArguments arguments;
    std::string error;
    if (!parsePlanArguments(argc, argv, arguments, error)) {
        std::cerr << "tarvex-plan: " << error << "\n" << planUsage;
        return badUsage;
    }
    if (arguments.help || arguments.version) {
        std::cout << (arguments.help ? std::string(planUsage)
                                     : std::string("tarvex-plan ") + TARVEX_VERSION + "\n");
        return 0;
    }
    if (!arguments.inventoryPath.empty()) {
        std::vector<InventoryRow> rows;
        if (!readInventoryFile(arguments.inventoryPath, rows, error))
            return fail(badUsage, arguments.inventoryPath + ": " + error);
        // Set even when the file gave no rows: later steps ask whether there is an inventory, not
        // whether it holds anything.
        arguments.options.inventory = std::move(rows);
    }
    // Drawing needs fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin in this constructor, so the variable has to be set before it.
    // A value the user has set is left alone.
    QGuiApplication application(argc, argv);
    const std::string installedKits =
        QCoreApplication::applicationDirPath().toStdString() + "/../fieldkits";
    std::vector<std::string> kitFolders{arguments.kitsFolder.empty() ? installedKits
                                                                     : arguments.kitsFolder};
    // Worded for the messages about missing codes and models, so it must be kept in step with
    // kitFolders.
    std::string kitsNamed = kitFolders.front();
    // A package is drawn from where it is extracted, with its own kit first.
    std::optional<TemporaryFolder> extracted;
    if (std::filesystem::path(arguments.layoutPath).extension() == ".tvp") {
        // The folder object belongs to main's scope, not this block, because the layout, its
        // companion and the package's kit are read from it further down. An empty path means it
        // could not be made.
        if (extracted.emplace().path().empty())
            return fail(notWritten, "cannot make a temporary folder");
        const LayoutPackageRead package =
            readLayoutPackage(arguments.layoutPath, extracted->path());
        if (!package.read)
            return fail(badLayout, arguments.layoutPath + ": " + package.error);
        // From here on the path is that of the extracted layout, so the companion is looked for
        // beside it and later messages name it.
        arguments.layoutPath = package.layoutPath;
        // The installed kits are dropped for a package; only a folder given with --kits is
        // searched besides the package's own.
        kitFolders = {extracted->path()};
        kitsNamed = "the package";
        if (!arguments.kitsFolder.empty()) {
            kitFolders.push_back(arguments.kitsFolder);
            kitsNamed += " or in " + arguments.kitsFolder;
        }
    }
    Layout layout;
    if (!readLayout(arguments.layoutPath, layout, error))
        return fail(badLayout, arguments.layoutPath + ": " + error);
    arguments.options.layoutName = std::filesystem::path(arguments.layoutPath).filename().string();

    // Made before the footprints, the solids and the kit codes, which all look in its resource
    // group.
    HeadlessKits engine(kitFolders);
    for (const std::string& refused : engine.refused())
        std::cerr << "tarvex-plan: kit not read: " << refused << "\n";
    EngineFootprints footprints(HeadlessKits::group());
    // What the editor keeps beside the layout: its lanes, labels, grid step and underlay.
    bool warned = false;
    std::optional<LayoutCompanion> kept = readCompanionBeside(
        arguments.layoutPath, layout.dimensions, error, layout.bunkers().size());
    const bool companionRead = kept.has_value();
    if (companionRead) {
        // Made absolute before the layout takes it, so that finding the picture does not depend on
        // the folder the tool was started in.
        nameUnderlayAbsoluteFrom(*kept, arguments.layoutPath);
        takeCompanion(layout, std::move(*kept));
    } else if (arguments.lanes || arguments.breakouts) {
        // Lanes and breakouts were asked for by name, so a sheet without them would be wrong;
        // without such a request only the labels are missed, which is a warning.
        return fail(badLayout, error);
    } else {
        std::cerr << "tarvex-plan: " << error << "; the sheet is drawn without its labels\n";
        warned = true;
    }
    EngineSolids models(HeadlessKits::group());
    // Holds models by reference, so models must outlive every use of solids.
    const TriangleSource solids = [&](const std::string& mesh) { return models.triangles(mesh); };
    if (arguments.lanes)
        arguments.options.lanes = sheetLanesOf(layout, solids);
    if (arguments.breakouts)
        arguments.options.breakout = sheetBreakoutOf(layout, solids, footprints);
    if (arguments.underlay) {
        // If the companion was not read, error still holds that reason and becomes this warning;
        // nothing in between may overwrite it. Otherwise the warning comes from the missing
        // underlay or from sheetUnderlayOf.
        std::string warning = companionRead ? "" : error;
        if (companionRead && !layout.underlay)
            warning = arguments.layoutPath + " has no underlay";
        else if (companionRead)
            arguments.options.underlay = sheetUnderlayOf(layout, warning);
        // The option decides, not the warning text: whichever step failed, the sheet is still
        // drawn, without the underlay.
        if (!arguments.options.underlay) {
            std::cerr << "tarvex-plan: " << warning
                      << "; the sheet is drawn without the underlay\n";
            warned = true;
        }
    }
    if (arguments.options.inventory) {
        // A code counts as known if the layout's setup table or a loaded kit has it, so stock for
        // bunkers this layout does not use raises no warning.
        const std::vector<std::string> unknown =
            unknownCodes(*arguments.options.inventory,
                         setupTableOf(layout, footprints, arguments.options.inventory),
                         kitCodes(HeadlessKits::group()));
        if (!unknown.empty()) {
            std::cerr << "tarvex-plan: " << arguments.inventoryPath
                      << ": no bunker of the layout and "
                      << "no kit in " << kitsNamed << " has the codes " << joinedNames(unknown)
                      << "; they are left out of the counts\n";
            warned = true;
        }
    }
    // A PDF skips this check because --page-index concerns only SVG and PNG, which hold one page.
    // With a sheet of 3 pages, index 4 is refused here before anything is written; the parser has
    // already ensured at least 1.
    if (planFormatFor(arguments.outPath) != PlanFormat::Pdf) {
        const std::size_t pages = planPageCount(layout, arguments.options, footprints);
        if (static_cast<std::size_t>(arguments.options.pageIndex) > pages)
            return fail(badUsage, "--page-index " + std::to_string(arguments.options.pageIndex) +
                                      ": the sheet has " + std::to_string(pages) +
                                      (pages == 1 ? " page" : " pages"));
    }
    SheetSummary summary;
    if (!writePlan(layout, arguments.options, footprints, arguments.outPath, error, &summary))
        return fail(notWritten, "cannot write " + arguments.outPath + ": " + error);
    // Known only after drawing, so the sheet is already on disk. This return replaces the usual
    // line on stdout and gives the warning code whatever warned says.
    if (!summary.missingModels.empty())
        return fail(writtenWithWarnings, "no kit in " + kitsNamed + " has " +
                                             joinedNames(summary.missingModels) +
                                             "; their bunkers are drawn as labelled crosses");
    std::cout << arguments.outPath << ": " << layout.bunkers().size() << " bunkers\n";
    // Turns any warning remembered on the way into exit code 3, so that scripts can notice it
    // although the sheet was written.
    return warned ? writtenWithWarnings : written;
}
