#pragma once

#include <string>

// What the command line asks for.
struct LayoutArguments {
    bool help = false;
    bool version = false;
    std::string inPath;
    std::string outPath;
    std::string kindsPath;  // empty: no mapping
    std::string fieldSize;  // empty: the file's own, else the default field
    std::string kitsFolder; // empty: the installed fieldkits/ and the user's
};

// False with `error` set when the command line is not one the tool takes.
bool parseLayoutArguments(int argc, const char* const* argv, LayoutArguments& arguments,
                          std::string& error);

extern const char* const layoutUsage;
