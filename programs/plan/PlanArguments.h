#pragma once

#include "plan/PlanOptions.h"

#include <string>

// What the command line asks for.
struct PlanArguments {
    std::string layoutPath;
    std::string outPath;
    std::string kitsFolder;    // empty: the installed fieldkits/ beside bin/
    bool lanes = false;        // draw the lanes kept beside the layout (--lanes, or the lanes page)
    bool breakouts = false;    // the Breakouts page is asked for: its runs are computed
    bool underlay = false;     // draw the underlay kept beside the layout
    bool help = false;         // print the usage, draw nothing
    bool version = false;      // print the version, draw nothing
    std::string inventoryPath; // empty: no inventory
    PlanOptions options;
};

// False with `error` set when the command line is not one the tool takes.
bool parsePlanArguments(int argc, const char* const* argv, PlanArguments& arguments,
                        std::string& error);

extern const char* const planUsage;
