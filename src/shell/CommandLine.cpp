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
    if (line.path.find(".field") != std::string::npos)
        line.kind = CommandLineKind::Field;
    else if (line.path.find(".tvk") != std::string::npos)
        line.kind = CommandLineKind::Kit;
    else
        line.kind = CommandLineKind::Other;
    return line;
}
