#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The one narrow interface through which the logic reaches the desktop:
// input state, cursor, tick, message boxes, file dialogs, launching, quitting.
// The Qt implementation lives in ui/; tests install a scripted one.

enum class InputKey { LeftButton, RightButton, Up, Down, Left, Right, Escape, Delete };

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

enum MessageBoxStyle : unsigned {
    BoxOk = 0x0,
    BoxYesNo = 0x4,
    BoxIconError = 0x10,
    BoxTopmost = 0x40000,
    BoxTaskModal = 0x2000,
    // Save, Discard and Cancel: the unsaved-changes question.
    BoxSaveDiscardCancel = 0x100000,
    // Restore and Discard: the offer of a lost session's layout.
    BoxRestoreDiscard = 0x200000,
};

enum class BoxAnswer { Ok, Yes, No, Save, Discard, Cancel, Restore };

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
                                 unsigned style) = 0;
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

// An error box: no owner, the default caption, OK, topmost.
void showErrorBox(const std::string& text);
