/*
 * Turns the tool's command line into a PlanArguments, in one pass from left to right that stops at
 * the first mistake with a message in error. Options may stand before, between or after the two
 * file names, and a repeated option generally replaces its earlier value. The small tables of
 * names translate page sizes and page kinds into the values the drawing uses. Only once the pass
 * is over are the number of file names and the output's ending checked.
 */
#include "PlanArguments.h"

#include "plan/Lowercase.h"
#include "plan/PlanWriter.h"

#include <algorithm>
#include <cstring>
#include <string_view>

// Printed to stdout for --help and to stderr after a refused command line. It ends with a newline,
// so the callers add none.
const char* const planUsage =
    "usage: tarvex-plan [options] LAYOUT.field|LAYOUT.tvp OUT.svg|OUT.pdf|OUT.png\n"
    "  --kits DIR           where the models' kits are (default: the installed fieldkits/;\n"
    "                       a package .tvp is drawn with its own kit, and DIR's when given)\n"
    "  --page A4|A3|Letter  page size, in any case (default A4)\n"
    "  --landscape          landscape page (the default)\n"
    "  --portrait           portrait page\n"
    "  --dpi N              resolution of a PNG (default 150)\n"
    "  --title TEXT         title of the sheet (default: the layout's file name)\n"
    "  --lanes              draw the lanes kept beside the layout (LAYOUT.field.lanes)\n"
    "  --underlay           draw the layout's underlay (kept in LAYOUT.field.lanes) faded to\n"
    "                       40% opacity over the turf, under the grid, lines and bunkers\n"
    "  --pages LIST         the pages, in this order, of labelled,clean,table,lanes,\n"
    "                       breakouts (default: labelled,clean,table and lanes with\n"
    "                       --lanes); naming lanes draws the lanes as --lanes does;\n"
    "                       breakouts draws the players' runs and their exposures\n"
    "  --page-index N       the page an SVG or PNG holds, from 1 (default 1)\n"
    "  --inventory FILE     rows code,count the crew has: the setup table marks shortfalls\n"
    "  --codes left|all     codes on the left half and the 50 (the default) or on all\n"
    "  --help, --version    print this usage or the version, and draw nothing\n";

namespace {

// More pages than any document of a layout has.
constexpr int mostPages = 99999;

struct PageName {
    const char* name;
    QPageSize::PageSizeId id;
};
// Names are compared in lower case, so "a4" and "LETTER" match. The error message and the usage
// list these sizes by hand and must follow a change here.
const PageName pages[] = {
    {"A4", QPageSize::A4}, {"A3", QPageSize::A3}, {"Letter", QPageSize::Letter}};

struct PageKindName {
    const char* name;
    PlanPage page;
};
// Matched exactly, unlike the page sizes. The names are repeated in parsePages' error message and
// in the usage.
const PageKindName pageKinds[] = {{"labelled", PlanPage::Labelled},
                                  {"clean", PlanPage::Clean},
                                  {"table", PlanPage::Table},
                                  {"lanes", PlanPage::Lanes},
                                  {"breakouts", PlanPage::Breakouts}};

// A whole number from `least` to `most`.
bool parseWhole(const std::string& text, int least, int most, int& value) {
    // Five digits at most, so std::stoi cannot overflow; mostPages, 99999, is the largest that
    // fits. Signs, spaces and an empty text are refused, and so is "000150", for its length.
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Written even when out of range, so value means something only when the result is true.
    value = std::stoi(text);
    return value >= least && value <= most;
}

// "labelled,table": the pages in the order given.
bool parsePages(const std::string& text, std::vector<PlanPage>& pages, std::string& error) {
    // A second --pages replaces the first list instead of extending it.
    pages.clear();
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // For "labelled,table" the comma is at 8, so the first name is 8 characters from 0 and the
        // next search starts at 9. With no comma left the count runs past the end, and substr cuts
        // it to the rest of the text.
        const std::string name = text.substr(from, comma - from);
        bool known = false;
        for (const PageKindName& kind : pageKinds)
            if (name == kind.name) {
                pages.push_back(kind.page);
                known = true;
            }
        // An empty name matches nothing, so an empty list, "table," and "table,,clean" are all
        // refused. Repeats are kept: "table,table" asks for two table pages.
        if (!known) {
            error = "unknown page \"" + name + "\" (labelled, clean, table, lanes or breakouts)";
            return false;
        }
        if (comma == std::string::npos)
            return true;
        from = comma + 1;
    }
}

} // namespace

bool parsePlanArguments(int argc, const char* const* argv, PlanArguments& arguments,
                        std::string& error) {
    std::string positional[2];
    int positionals = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option that reads argv[++i] below must be listed here: this is what lets the check
        // for a missing value run before any branch steps past the last argument.
        const bool takesValue = arg == "--kits" || arg == "--page" || arg == "--dpi" ||
                                arg == "--title" || arg == "--pages" || arg == "--page-index" ||
                                arg == "--inventory" || arg == "--codes";
        // Either answers whatever else the line holds.
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            (arg == "--version" ? arguments.version : arguments.help) = true;
            // Returns before the file names are checked, so both paths may be empty; the caller
            // must look at help and version first. A mistake further left has already been
            // reported.
            return true;
        }
        // Only the presence of a value is tested, not its look: "--title --lanes" sets the title
        // to "--lanes" and draws no lanes.
        if (takesValue && i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        if (arg == "--kits") {
            arguments.kitsFolder = argv[++i];
        } else if (arg == "--page") {
            const std::string value = argv[++i];
            bool known = false;
            for (const PageName& page : pages)
                if (lowercased(value) == lowercased(page.name)) {
                    arguments.options.page = page.id;
                    known = true;
                }
            if (!known) {
                error = "unknown page size " + std::string(value) + " (A4, A3 or Letter)";
                return false;
            }
        } else if (arg == "--landscape" || arg == "--portrait") {
            // One flag serves both options, so the last one given wins.
            arguments.options.landscape = arg == "--landscape";
        } else if (arg == "--dpi") {
            if (!parseWhole(argv[++i], planLimits::minDpi, planLimits::maxDpi,
                            arguments.options.dpi)) {
                error = "--dpi takes a whole number from " + std::to_string(planLimits::minDpi) +
                        " to " + std::to_string(planLimits::maxDpi);
                return false;
            }
        } else if (arg == "--title") {
            arguments.options.title = argv[++i];
        } else if (arg == "--pages") {
            if (!parsePages(argv[++i], arguments.options.pages, error))
                return false;
            // A lanes page without its lanes would say that none are kept.
            const std::vector<PlanPage>& asked = arguments.options.pages;
            // Only ever set here, never cleared, so a --lanes given earlier survives a list
            // without the lanes page.
            if (std::find(asked.begin(), asked.end(), PlanPage::Lanes) != asked.end())
                arguments.lanes = true;
            // Assigned rather than only set: no option but --pages asks for breakouts, so the
            // latest list decides.
            arguments.breakouts =
                std::find(asked.begin(), asked.end(), PlanPage::Breakouts) != asked.end();
        } else if (arg == "--page-index") {
            // Only the lower bound matters here; main compares the index with the real number of
            // pages once the layout is read.
            if (!parseWhole(argv[++i], 1, mostPages, arguments.options.pageIndex)) {
                error = "--page-index takes a whole number from 1";
                return false;
            }
        } else if (arg == "--inventory") {
            arguments.inventoryPath = argv[++i];
        } else if (arg == "--codes") {
            const std::string_view value = argv[++i];
            if (value != "left" && value != "all") {
                error = "--codes takes left or all";
                return false;
            }
            arguments.options.codes = value == "all" ? CodesShown::All : CodesShown::LeftHalf;
        } else if (arg == "--lanes") {
            arguments.lanes = true;
        } else if (arg == "--underlay") {
            arguments.underlay = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg);
            return false;
        } else if (positionals < 2) {
            // A lone "-" also lands here as a file name, since an option needs at least one
            // character after its dash.
            positional[positionals++] = std::string(arg);
        } else {
            error = "too many arguments";
            return false;
        }
    }
    // A third name was refused in the loop, so this catches none or one.
    if (positionals != 2) {
        error = "a layout and an output file are needed";
        return false;
    }
    arguments.layoutPath = positional[0];
    arguments.outPath = positional[1];
    // Checked before any file is opened, so main never goes on with an output of unknown format.
    if (planFormatFor(arguments.outPath) == PlanFormat::Unknown) {
        error = arguments.outPath + ": the file name must end in .svg, .pdf or .png";
        return false;
    }
    return true;
}
