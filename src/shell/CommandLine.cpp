/*
 * Rejoins the arguments into one text, so a path with spaces that arrived in pieces is whole
 * again, then sorts it by name alone without looking at the disk.
 */
#include "shell/CommandLine.h"

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        text += (i ? " " : "") + arguments[i];
    CommandLine line;
    if (text.size() < 3)
        return line;
    for (char c : text)
        if (c != '"')
            line.path += c;
    const std::string package = ".tvp";
    // The path must be longer than the suffix: a bare ".tvp" is no package, and the subtraction
    // below cannot wrap.
    const bool isPackage = line.path.size() > package.size() &&
                           line.path.compare(line.path.size() - package.size(), package.size(),
                                             package) == 0;
    // A package opens as a layout does, with its kit.
    if (isPackage || line.path.find(".field") != std::string::npos)
        line.kind = CommandLineKind::Field;
    else if (line.path.find(".tvk") != std::string::npos)
        line.kind = CommandLineKind::Kit;
    else
        line.kind = CommandLineKind::Other;
    return line;
}
