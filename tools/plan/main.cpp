// tarvex-plan: the top-down sheet of a layout as SVG, PDF or PNG.
//   tarvex-plan [options] LAYOUT.field OUT

#include "PlanArguments.h"

#include "model/FieldCodec.h"
#include "plan/EngineFootprints.h"
#include "plan/HeadlessKits.h"
#include "plan/PlanWriter.h"
#include "shell/FileSaving.h"

#include <QGuiApplication>

#include <filesystem>
#include <iostream>

namespace {

// Exit codes.
constexpr int written = 0;
constexpr int badUsage = 1;
constexpr int badLayout = 2;
constexpr int modelsMissing = 3; // the sheet is written, the missing bunkers as crosses
constexpr int notWritten = 4;

// Hands the code back unchanged, so main can print the message and leave in one return statement.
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
    // Bunkers are placed as the loop goes, so a file cut short at its third record has already put
    // two into the layout. The caller must drop the layout when this returns false.
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        if (!read.records[i].complete) {
            // The index counts from zero and the message from one: i = 2 in a file of five records
            // reads "bunker 3 of 5".
            error = "the file ends inside bunker " + std::to_string(i + 1) + " of " +
                    std::to_string(read.records.size());
            return false;
        }
        const Bunker& bunker = read.records[i].bunker;
        layout.place(bunker.mesh, BunkerPose{bunker.position, bunker.orientation});
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this line, because Qt picks its platform plugin
    // while constructing the application. The object must also exist before applicationDirPath is
    // called below.
    QGuiApplication application(argc, argv);

    PlanArguments arguments;
    std::string error;
    if (!parsePlanArguments(argc, argv, arguments, error)) {
        std::cerr << "tarvex-plan: " << error << "\n" << planUsage;
        return badUsage;
    }
    Layout layout;
    if (!readLayout(arguments.layoutPath, layout, error))
        return fail(badLayout, arguments.layoutPath + ": " + error);
    // Keeps the extension and drops the folders: games/final.field becomes final.field.
    arguments.options.layoutName = std::filesystem::path(arguments.layoutPath).filename().string();
    const std::string kits =
        !arguments.kitsFolder.empty()
            ? arguments.kitsFolder
            : QCoreApplication::applicationDirPath().toStdString() + "/../fieldkits";

    HeadlessKits engine(kits);
    // A refused kit is only a warning and leaves the exit code alone.
    for (const std::string& refused : engine.refused())
        std::cerr << "tarvex-plan: kit not read: " << refused << "\n";
    // Declared after the engine, so it is destroyed first.
    EngineFootprints footprints(HeadlessKits::group());
    SheetSummary summary;
    if (!writePlan(layout, arguments.options, footprints, arguments.outPath, error, &summary))
        return fail(notWritten, "cannot write " + arguments.outPath + ": " + error);
    // Checked only once writePlan has succeeded, so this exit code comes with an output file,
    // unlike the other nonzero ones.
    if (!summary.missingModels.empty()) {
        std::string names;
        // The separator goes before each name but the first, giving "a, b" for two.
        for (const std::string& name : summary.missingModels)
            names += (names.empty() ? "" : ", ") + name;
        return fail(modelsMissing, "no kit in " + kits + " has " + names +
                                       "; their bunkers are drawn as labelled crosses");
    }
    // Only full success reports on standard output; warnings and failures go to standard error.
    std::cout << arguments.outPath << ": " << layout.bunkers().size() << " bunkers\n";
    return written;
}
