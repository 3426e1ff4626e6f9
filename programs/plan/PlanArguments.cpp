#include "PlanArguments.h"

#include "plan/PlanWriter.h"

#include <cstring>
#include <string_view>

const char* const planUsage =
    "usage: tarvex-plan [options] LAYOUT.field|LAYOUT.tvp OUT.svg|OUT.pdf|OUT.png\n"
    "  --kits DIR           where the models' kits are (default: the installed fieldkits/;\n"
    "                       a package .tvp is drawn with its own kit, and DIR's when given)\n"
    "  --page A4|A3|Letter  page size (default A4)\n"
    "  --landscape          landscape page (the default)\n"
    "  --portrait           portrait page\n"
    "  --dpi N              resolution of a PNG (default 150)\n"
    "  --title TEXT         title of the sheet (default: the layout's file name)\n"
    "  --lanes              draw the lanes kept beside the layout (LAYOUT.field.lanes)\n"
    "  --underlay           draw the layout's underlay (kept in LAYOUT.field.lanes) faded to\n"
    "                       40% opacity over the turf, under the grid, lines and bunkers\n"
    "  --help, --version    print this usage or the version, and draw nothing\n";

namespace {

struct PageName {
    const char* name;
    QPageSize::PageSizeId id;
};
const PageName pages[] = {
    {"A4", QPageSize::A4}, {"A3", QPageSize::A3}, {"Letter", QPageSize::Letter}};

bool parseDpi(const std::string& text, int& dpi) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    dpi = std::stoi(text);
    return dpi >= planLimits::minDpi && dpi <= planLimits::maxDpi;
}

} // namespace

bool parsePlanArguments(int argc, const char* const* argv, PlanArguments& arguments,
                        std::string& error) {
    std::string positional[2];
    int positionals = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue =
            arg == "--kits" || arg == "--page" || arg == "--dpi" || arg == "--title";
        // Either answers whatever else the line holds.
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            (arg == "--version" ? arguments.version : arguments.help) = true;
            return true;
        }
        if (takesValue && i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        if (arg == "--kits") {
            arguments.kitsFolder = argv[++i];
        } else if (arg == "--page") {
            const std::string_view value = argv[++i];
            bool known = false;
            for (const PageName& page : pages)
                if (value == page.name) {
                    arguments.options.page = page.id;
                    known = true;
                }
            if (!known) {
                error = "unknown page size " + std::string(value) + " (A4, A3 or Letter)";
                return false;
            }
        } else if (arg == "--landscape" || arg == "--portrait") {
            arguments.options.landscape = arg == "--landscape";
        } else if (arg == "--dpi") {
            if (!parseDpi(argv[++i], arguments.options.dpi)) {
                error = "--dpi takes a whole number from " + std::to_string(planLimits::minDpi) +
                        " to " + std::to_string(planLimits::maxDpi);
                return false;
            }
        } else if (arg == "--title") {
            arguments.options.title = argv[++i];
        } else if (arg == "--lanes") {
            arguments.lanes = true;
        } else if (arg == "--underlay") {
            arguments.underlay = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg);
            return false;
        } else if (positionals < 2) {
            positional[positionals++] = std::string(arg);
        } else {
            error = "too many arguments";
            return false;
        }
    }
    if (positionals != 2) {
        error = "a layout and an output file are needed";
        return false;
    }
    arguments.layoutPath = positional[0];
    arguments.outPath = positional[1];
    if (planFormatFor(arguments.outPath) == PlanFormat::Unknown) {
        error = arguments.outPath + ": the file name must end in .svg, .pdf or .png";
        return false;
    }
    return true;
}
