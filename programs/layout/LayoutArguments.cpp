/*
 * Turns the command line into LayoutArguments, or into an error message and false. One pass
 * separates options from plain words, so options may stand before, between or after them; the
 * words are then checked as a command with two paths. The rules that tie options to layout formats
 * come last, because they need both paths known.
 */
#include "LayoutArguments.h"

#include "exchange/ExchangeRead.h"

#include <cstring>

const char* const layoutUsage =
    "usage: tarvex-layout convert IN OUT [--kinds MAP.csv] [--field WIDTHxLENGTH:UNIT]\n"
    "                     [--kits DIR]\n"
    "  IN, OUT              layouts: .field, .csv (number,code,model,along,across,heading,\n"
    "                       unit,label) or .json (the list of bunkerID, x/y/zPosition in\n"
    "                       meters about the centre, x/y/zRotation in degrees)\n"
    "  --kinds MAP.csv      rows kind,model[,heading offset]: the model of each bunkerID\n"
    "                       of a JSON list, by its kit item's name or its mesh file's name\n"
    "                       (an empty model: a missing model); needed to read a list\n"
    "  --field WxL:UNIT     the field of a CSV or JSON layout, UNIT yd, m or ft\n"
    "                       (default: a CSV's own \"# field\" line, else 120x150:ft)\n"
    "  --kits DIR           where the kits naming the models are (default: the installed\n"
    "                       fieldkits/ and the user's)\n"
    "  --help, --version\n";

bool parseLayoutArguments(int argc, const char* const* argv, LayoutArguments& arguments,
                          std::string& error) {
    // Runs parallel to valueNames: the value of valueNames[k] goes to valued[k], so both lists
    // must keep the same order.
    std::string* const valued[] = {&arguments.kindsPath, &arguments.fieldSize,
                                   &arguments.kitsFolder};
    const char* const valueNames[] = {"--kinds", "--field", "--kits"};
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Returns at once with the paths not filled in, so a caller has to look at `help` and
        // `version` before using them. A bad option standing earlier still fails first.
        if (word == "--help" || word == "-h") {
            arguments.help = true;
            return true;
        }
        if (word == "--version") {
            arguments.version = true;
            return true;
        }
        bool taken = false;
        for (std::size_t k = 0; k < std::size(valueNames); ++k) {
            if (word != valueNames[k])
                continue;
            // An empty value is refused because the checks below take an empty string to mean that
            // the option was not given. Any other word is taken as the value, even one that begins
            // with dashes.
            if (i + 1 >= argc || std::strlen(argv[i + 1]) == 0) {
                error = word + " needs a value";
                return false;
            }
            *valued[k] = argv[++i];
            taken = true;
        }
        if (taken)
            continue;
        // A word with a single dash, other than -h, is not refused here but kept as a plain word.
        if (word.rfind("--", 0) == 0) {
            error = "unknown option " + word;
            return false;
        }
        words.push_back(word);
    }
    if (words.empty() || words[0] != "convert") {
        error = words.empty() ? "no command" : "unknown command " + words[0];
        return false;
    }
    // The command itself counts: "convert a.csv b.field" makes three words.
    if (words.size() != 3) {
        error = "convert takes IN and OUT";
        return false;
    }
    arguments.inPath = words[1];
    arguments.outPath = words[2];
    for (const std::string* path : {&arguments.inPath, &arguments.outPath})
        if (layoutFormatOf(*path) == LayoutFormat::Unknown) {
            error = *path + ": the extension names no layout format (.field, .csv or .json)";
            return false;
        }
    // Unknown formats were refused above, so an input that is not a .field is CSV or JSON here.
    const bool fromExchange = layoutFormatOf(arguments.inPath) != LayoutFormat::Field;
    if (!arguments.fieldSize.empty() && !fromExchange) {
        error = "--field sizes a CSV or JSON layout; " + arguments.inPath + " keeps its own";
        return false;
    }
    // A list on either side is enough for --kinds, whereas --field depends on the input alone.
    const bool json = layoutFormatOf(arguments.inPath) == LayoutFormat::Json ||
                      layoutFormatOf(arguments.outPath) == LayoutFormat::Json;
    if (!arguments.kindsPath.empty() && !json) {
        error = "--kinds maps the kinds of a JSON list; neither IN nor OUT is one";
        return false;
    }
    return true;
}
