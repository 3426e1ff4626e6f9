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
// ".field" anywhere wins over ".tvk" anywhere.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
