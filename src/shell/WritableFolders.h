#pragma once

#include <string>

// What the choice of folders reads of the environment: $XDG_STATE_HOME,
// $XDG_CONFIG_HOME and $HOME, empty when unset.
struct UserFolderVariables {
    std::string stateHome;
    std::string configHome;
    std::string home;
};

UserFolderVariables userFolderVariables();

// The folders the program writes to, and what the user is told of them.
struct WritableFolders {
    std::string writable; // the logs and tmp/
    std::string settings; // the renderer setting
    // The folders that could not be used and what follows; empty when none.
    std::string problem;
};

// Beside the program when its home folder can be written (the built and the
// staged layouts: portable). Else "tarvex" in the user's state folder (with its
// tmp/) and in the config folder, each made when missing: the XDG variable's
// folder, else the one under $HOME. When neither can be written the home is
// named still, so that writes fail rather than land in the current folder.
WritableFolders chooseWritableFolders(const std::string& home,
                                      const UserFolderVariables& variables);

// The folder, made when missing; why there is no such folder, empty when there is.
std::string unmadeReason(const std::string& folder);
