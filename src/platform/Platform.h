#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The one narrow interface through which the logic reaches the desktop:
// input state, cursor, tick, message boxes, file dialogs, launching, quitting.
// The Qt implementation lives in ui/; tests install a scripted one.

enum class InputKey { Up, Down, Left, Right, Escape, Delete };

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The answers a message box offers.
enum class BoxButtons {
    Ok,
    YesNo,
    // The unsaved-changes question.
    SaveDiscardCancel,
    // The offer of a lost session's layout.
    RestoreDiscard,
};

// How a box stands out: kept in front of every window, or with the error icon.
enum class BoxLook { Plain, InFront, ErrorIcon };

enum class BoxAnswer { Ok, Yes, No, Save, Discard, Cancel, Restore };

// The answer that changes nothing: what a box not asked answers.
BoxAnswer declinedAnswer(BoxButtons buttons);

struct FileDialogRequest {
    std::string title;
    std::string filterDescription;
    std::string filterPattern;
    bool save = false;
    // Save dialogs: ask before replacing an existing file.
    bool confirmOverwrite = false;
    // Where the dialog starts; empty for the platform's default folder.
    std::string folder;
    // Save dialogs: the file name offered.
    std::string suggestedName;
};

class Platform {
public:
    virtual ~Platform() = default;
    // Down now, or pressed since the last query (the asynchronous key state).
    virtual bool isDown(InputKey key) = 0;
    virtual ScreenPoint cursorPos() = 0;
    virtual std::uint32_t tickMs() = 0;
    // An empty caption shows the system's caption for errors, "Error".
    virtual BoxAnswer messageBox(const std::string& text, const std::string& caption,
                                 BoxButtons buttons, BoxLook look) = 0;
    // True with the chosen path in `path`; false when cancelled (path unchanged).
    virtual bool fileDialog(const FileDialogRequest& request, std::string& path) = 0;
    virtual bool launch(const std::string& program, const std::vector<std::string>& args) = 0;
    // Opens a document with the desktop's handler; `unopened` runs, later, when
    // there is none.
    virtual void openDocument(const std::string& path, std::function<void()> unopened) = 0;
    virtual void postQuit() = 0;
};

Platform& platform();
// Installs the implementation; null restores the silent default.
void setPlatform(Platform* implementation);

// An error box: no owner, the default caption, OK, in front.
void showErrorBox(const std::string& text);

// Names listed in a message: "Can, Dorito".
std::string joinedNames(const std::vector<std::string>& names, const char* separator = ", ");
