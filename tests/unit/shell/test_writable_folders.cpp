/*
 * Checks which folders the program picks for its log, recovery copies and settings, and what it
 * tells the user when a first choice fails. Each case builds a scratch tree with writable, locked
 * and non-folder entries, then asks for the choice as an ordinary user. Under root that takes a
 * forked child, which gives up its rights and sends the three resulting strings back through a
 * pipe. The parent compares them with the case and looks at the folders that were made.
 */
#include "shell/WritableFolders.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Root writes to any folder whatever its mode: as root, the choice is made in a
// child process that has become "nobody", as the installed program's user would be.
constexpr uid_t nobody = 65534;

// Reads until the end of the stream, which for a pipe comes only once no process holds its writing
// end open.
std::string readAll(int descriptor) {
    std::string text;
    char buffer[4096];
    ssize_t length;
    while ((length = read(descriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(length));
    return text;
}

// Returns what chooseWritableFolders gives a user without root's rights. An ordinary user calls it
// directly; only root needs the child process.
WritableFolders chooseAsAUser(const std::string& home, const UserFolderVariables& variables) {
    if (geteuid() != 0)
        return chooseWritableFolders(home, variables);
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The child only writes, so it drops the reading end.
        close(channel[0]);
        // The group has to change first: once the user is no longer root, setgid would be refused.
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(2);
        const WritableFolders chosen = chooseWritableFolders(home, variables);
        // A path cannot contain a NUL, so it parts the three strings without ambiguity. Adding it
        // as a char keeps it in the string.
        const std::string message =
            chosen.writable + '\0' + chosen.settings + '\0' + chosen.problem;
        const bool sent = write(channel[1], message.data(), message.size()) ==
                          static_cast<ssize_t>(message.size());
        // _exit ends the child without running the exit handlers and destructors inherited from
        // the test program, which would otherwise flush or clean up the parent's things a second
        // time.
        _exit(sent ? 0 : 3);
    }
    // The parent must close its own writing end, or readAll would wait forever for the end of the
    // stream.
    close(channel[1]);
    // Read before waiting: a child blocked on a full pipe would never exit.
    const std::string message = readAll(channel[0]);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Status 2 means the child could not change its user, 3 that the message was not sent whole.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::size_t first = message.find('\0');
    const std::size_t second = message.find('\0', first + 1);
    // A child that failed sends no separators; empty folders then make the caller's comparisons
    // fail as well.
    if (first == std::string::npos || second == std::string::npos)
        return {};
    return {message.substr(0, first), message.substr(first + 1, second - first - 1),
            message.substr(second + 1)};
}

// One set of folders and variables with the expected choice. The paths are templates, filled in by
// expand once the scratch folder is known.
struct ChoiceCase {
    const char* name;
    bool homeWritable;
    // "$T" stands for the scratch folder; "-" for unset.
    const char* stateHome;
    const char* configHome;
    const char* userHome;
    const char* writable;
    const char* settings;
    std::vector<const char*> told; // in the problem, in this order; none: no problem
};

// Puts the scratch path in for "$T" wherever it occurs, so "$T/user" becomes the user folder
// inside it. The scratch path must not contain "$T" itself, or the loop would not end. Only a text
// that is "-" as a whole becomes empty.
std::string expand(const std::string& text, const std::string& scratch) {
    std::string result = text;
    for (std::size_t at; (at = result.find("$T")) != std::string::npos;)
        result.replace(at, 2, scratch);
    return result == "-" ? std::string() : result;
}

TEST(WritableFoldersTest, ChoosesTheHomeElseTheUsersFolders) {
    const ChoiceCase cases[] = {
        {"a writable home keeps everything beside the program",
         true,
         "$T/state",
         "$T/config",
         "$T/user",
         "$T/program",
         "$T/program",
         {}},
        {"a read-only home writes to the XDG folders",
         false,
         "$T/state",
         "$T/config",
         "$T/user",
         "$T/state/tarvex",
         "$T/config/tarvex",
         {}},
        {"XDG unset: the folders under HOME",
         false,
         "-",
         "-",
         "$T/user",
         "$T/user/.local/state/tarvex",
         "$T/user/.config/tarvex",
         {}},
        {"XDG at a file and at a locked folder: HOME's, and the user is told",
         false,
         "$T/file",
         "$T/locked",
         "$T/user",
         "$T/user/.local/state/tarvex",
         "$T/user/.config/tarvex",
         {"Tarvex keeps its log and the recovery copies of your layout in "
          "$T/user/.local/state/tarvex, as it cannot use $T/file/tarvex (Not a directory).",
          "Tarvex keeps its renderer setting in $T/user/.config/tarvex, as it cannot use "
          "$T/locked/tarvex (Permission denied)."}},
        {"a relative XDG path is ignored",
         false,
         "state",
         "-",
         "$T/user",
         "$T/user/.local/state/tarvex",
         "$T/user/.config/tarvex",
         {"as it cannot use $XDG_STATE_HOME (\"state\" is not an absolute path)."}},
        {"nothing writable: the home is named, and what is lost is told",
         false,
         "$T/file",
         "$T/file",
         "$T/locked",
         "$T/program",
         "$T/program",
         {"Tarvex cannot write to its own folder $T/program nor use $T/file/tarvex (Not a "
          "directory) nor $T/locked/.local/state/tarvex (Permission denied): no log, no "
          "recovery copy",
          "a renderer chosen will not be kept"}},
        {"no HOME and no XDG",
         false,
         "-",
         "-",
         "-",
         "$T/program",
         "$T/program",
         {"no folder of yours is known ($HOME is unset): no log"}},
    };
    for (const ChoiceCase& each : cases) {
        SCOPED_TRACE(each.name);
        TempDir scratch;
        const std::string t = scratch.path.string();
        for (const char* folder : {"program", "state", "config", "user", "locked"})
            fs::create_directory(scratch.path / folder);
        // A plain file in a folder's place produces the "Not a directory" reason, as "locked"
        // produces "Permission denied".
        scratch.write("file", "not a folder");
        // Writable to "nobody" too; locked to all but root.
        for (const char* folder : {"", "/state", "/config", "/user"})
            chmod((t + folder).c_str(), 0777);
        // Mode 0555 still lets the folder be entered and listed, but nothing can be created in it.
        // Modes are set with chmod because the umask would cut down those given at creation.
        chmod((t + "/locked").c_str(), 0555);
        chmod((t + "/program").c_str(), each.homeWritable ? 0777 : 0555);

        const WritableFolders chosen =
            chooseAsAUser(t + "/program", {expand(each.stateHome, t), expand(each.configHome, t),
                                           expand(each.userHome, t)});
        EXPECT_EQ(chosen.writable, expand(each.writable, t));
        EXPECT_EQ(chosen.settings, expand(each.settings, t));
        // An empty list demands silence; otherwise the loop below checks for the expected parts
        // and allows other text between them.
        if (each.told.empty()) {
            EXPECT_EQ(chosen.problem, "");
        }
        std::size_t from = 0;
        for (const char* part : each.told) {
            const std::size_t at = chosen.problem.find(expand(part, t), from);
            EXPECT_NE(at, std::string::npos) << part << "\nin: " << chosen.problem;
            // The next search starts where this part was found, which enforces the order. After a
            // miss it stays put, so later parts are still looked for.
            from = at == std::string::npos ? from : at;
        }
        // The state folder holds tmp/; a portable choice makes nothing elsewhere.
        if (chosen.writable != t + "/program") {
            EXPECT_TRUE(fs::is_directory(chosen.writable + "/tmp"));
        }
        // The state folder was writable too, so its lack of a "tarvex" folder shows that it was
        // left alone.
        if (each.homeWritable) {
            EXPECT_FALSE(fs::exists(t + "/state/tarvex"));
        }
    }
}

} // namespace
