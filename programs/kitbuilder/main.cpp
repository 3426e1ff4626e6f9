// tarvex-kit: makes and checks field kits.
//   tarvex-kit pack [--units m|cm|mm|ft|in|yd] [--up y|z] [--skip-bad] [--name TEXT]
//                   [--author TEXT] FOLDER OUT.tvk
//   tarvex-kit check KIT.tvk
// FOLDER holds the models and, optionally, their bunker table (bunkers.csv).

#include "KitCheck.h"
#include "KitPack.h"
#include "engine/HeadlessEngine.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char usage[] = "usage: tarvex-kit pack [--units m|cm|mm|ft|in|yd] [--up y|z] [--skip-bad]\n"
                     "                       [--name TEXT] [--author TEXT] FOLDER OUT.tvk\n"
                     "       tarvex-kit check KIT.tvk\n"
                     "FOLDER holds the models and, optionally, their bunker table bunkers.csv\n"
                     "(model,code,family,long,short,height,unit,footprint_source,height_source).\n";

// The options before or among FOLDER and OUT.tvk; false on anything unknown.
bool readPackArguments(int argc, char** argv, PackOptions& options,
                       std::vector<std::string>& paths) {
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--units" && hasValue) {
            options.metersPerUnit = metersPerUnitNamed(argv[++i]);
            if (!options.metersPerUnit)
                return false;
        } else if (argument == "--up" && hasValue) {
            const std::string axis = argv[++i];
            if (axis != "y" && axis != "z")
                return false;
            options.zUp = axis == "z";
        } else if (argument == "--name" && hasValue) {
            options.name = argv[++i];
        } else if (argument == "--author" && hasValue) {
            options.author = argv[++i];
        } else if (argument == "--skip-bad") {
            options.skipBad = true;
        } else if (argument.rfind("--", 0) == 0) {
            return false;
        } else {
            paths.push_back(argument);
        }
    }
    return paths.size() == 2;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing thumbnails needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "pack") == 0) {
        PackOptions options;
        std::vector<std::string> paths;
        if (readPackArguments(argc, argv, options, paths)) {
            const HeadlessEngine engine;
            return packKit(paths[0], paths[1], options) ? 0 : 1;
        }
    }
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return checkKit(argv[2]) ? 0 : 1;
    std::fputs(usage, stderr);
    return 2;
}
