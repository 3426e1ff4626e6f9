/*
 * Decides where the program may write and words the message for the user when that is not the
 * first choice. A writable home ends the search. Otherwise the state and config folders go through
 * the same steps: candidates are listed from the variables, each is made and tested in turn, and
 * refusals are collected with their reasons. Those refusals then become the problem text. The
 * environment is read apart, in userFolderVariables, so the choice itself depends on its arguments
 * and the disk.
 */
#include "shell/WritableFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

// Unset and empty variables both come back as an empty string, so the code below has one case to
// test.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// One kind of user folder: where it may be, what it holds, what its loss means.
struct UserFolder {
    const char* variableName;
    std::string variableValue;
    const char* underHome; // the folder under $HOME when the variable is unset
    const char* holds;
    // Follows a colon in the middle of the message, and problemOf adds the full stop.
    const char* lost;
    // When set, tmp/ inside the folder must be writable as well.
    bool withTmp;
};

struct Choice {
    std::string folder; // empty when no candidate could be written
    // Can hold entries although a folder was found: those turned down before it.
    std::vector<std::string> refused;
};

// Makes the folder as a side effect, so testing a candidate may leave it on disk even if it is
// then refused.
std::string unwritableReason(const std::string& folder) {
    const std::string reason = unmadeReason(folder);
    if (!reason.empty() || access(folder.c_str(), W_OK) == 0)
        return reason;
    // Reached only when access has just failed, so errno still holds its reason.
    return std::strerror(errno);
}

Choice chooseUserFolder(const UserFolder& kind, const std::string& userHome) {
    std::vector<std::string> candidates;
    Choice choice;
    // The XDG rule: a relative path in the variable is ignored.
    if (!kind.variableValue.empty() && kind.variableValue.front() != '/')
        choice.refused.push_back(std::string("$") + kind.variableName + " (\"" +
                                 kind.variableValue + "\" is not an absolute path)");
    else if (!kind.variableValue.empty())
        candidates.push_back(kind.variableValue + "/tarvex");
    // The folder under $HOME is the second candidate even when the variable is usable. With
    // $XDG_STATE_HOME as /data/state and $HOME as /home/user, the order is /data/state/tarvex,
    // then /home/user/.local/state/tarvex.
    if (!userHome.empty() && userHome.front() == '/')
        candidates.push_back(userHome + kind.underHome + "/tarvex");
    for (const std::string& candidate : candidates) {
        std::string reason = unwritableReason(candidate);
        // A folder that can be written but whose tmp/ cannot is refused, and the next candidate
        // gets its turn.
        if (reason.empty() && kind.withTmp)
            reason = unwritableReason(candidate + "/tmp");
        if (reason.empty()) {
            choice.folder = candidate;
            return choice;
        }
        choice.refused.push_back(candidate + " (" + reason + ")");
    }
    return choice;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// What the user is told of one kind; empty when its first candidate was taken.
std::string problemOf(const UserFolder& kind, const Choice& choice, const std::string& home) {
    // A folder taken after a refusal is still reported, since the files are then not in the first
    // place considered.
    if (!choice.folder.empty() && choice.refused.empty())
        return {};
    if (!choice.folder.empty())
        return std::string("Tarvex keeps ") + kind.holds + " in " + choice.folder +
               ", as it cannot use " + joined(choice.refused, " nor ") + ".";
    // Without a chosen folder, an empty list means there was no candidate to try, as each one that
    // fails leaves an entry.
    const std::string tried = choice.refused.empty()
                                  ? std::string(" and no folder of yours is known ($HOME is unset)")
                                  : " nor use " + joined(choice.refused, " nor ");
    return std::string("Tarvex cannot write to its own folder ") + home + tried + ": " + kind.lost +
           ".";
}

} // namespace

UserFolderVariables userFolderVariables() {
    return {variable("XDG_STATE_HOME"), variable("XDG_CONFIG_HOME"), variable("HOME")};
}

std::string unmadeReason(const std::string& folder) {
    // The outcome counts, not the error: if the folder is there in the end, there is no reason to
    // give. ENOTDIR serves when creation reported no error and yet no directory stands there.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder))
        return error ? error.message() : std::strerror(ENOTDIR);
    return {};
}

WritableFolders chooseWritableFolders(const std::string& home,
                                      const UserFolderVariables& variables) {
    // Neither user folder is looked at or made in this case.
    if (access(home.c_str(), W_OK) == 0)
        return {home, home, {}};
    const UserFolder state{"XDG_STATE_HOME",
                           variables.stateHome,
                           "/.local/state",
                           "its log and the recovery copies of your layout",
                           "no log, no recovery copy of the layout at exit and no autosave "
                           "will be kept",
                           true};
    const UserFolder config{"XDG_CONFIG_HOME",
                            variables.configHome,
                            "/.config",
                            "its renderer setting",
                            "a renderer chosen will not be kept for the next start",
                            false};
    // The two are chosen independently, so the state folder may be found while the settings fall
    // back to the home, or the other way round.
    const Choice stateChoice = chooseUserFolder(state, variables.home);
    const Choice configChoice = chooseUserFolder(config, variables.home);
    std::vector<std::string> problems;
    for (const std::string& problem :
         {problemOf(state, stateChoice, home), problemOf(config, configChoice, home)})
        if (!problem.empty())
            problems.push_back(problem);
    return {stateChoice.folder.empty() ? home : stateChoice.folder,
            configChoice.folder.empty() ? home : configChoice.folder, joined(problems, " ")};
}
