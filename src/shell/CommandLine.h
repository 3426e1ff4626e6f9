#pragma once

#include <string>
#include <vector>

enum class CommandLineKind { Ignored, Field, Kit, Other };

struct CommandLine {
    CommandLineKind kind = CommandLineKind::Ignored;
    std::string path;
};

// The arguments joined by single spaces form the command line; it is acted on
// from three characters on. The path is that text without double quotes;
// a name ending in ".tvp" (a package) or ".field" anywhere is a layout, which
// wins over ".tvk" anywhere.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
