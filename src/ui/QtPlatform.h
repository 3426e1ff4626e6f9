#pragma once

#include "platform/Platform.h"

#include <QObject>

#include <array>
#include <optional>

// The Qt side of the platform layer. An application-wide event filter keeps
// the "down now" state of the mouse buttons and keys.
class QtPlatform : public QObject, public Platform {
public:
    QtPlatform();

    bool isDown(InputKey key) override;
    ScreenPoint cursorPos() override;
    std::uint32_t tickMs() override;
    BoxAnswer messageBox(const std::string& text, const std::string& caption, BoxButtons buttons,
                         BoxLook look) override;
    bool fileDialog(const FileDialogRequest& request, std::string& path) override;
    bool launch(const std::string& program, const std::vector<std::string>& args) override;
    void openDocument(const std::string& path, std::function<void()> unopened) override;
    void postQuit() override { quitPosted = true; }

    // True once a quit was posted; the loop ends after its current pass.
    bool quitWasPosted() const { return quitPosted; }
    // Where a file dialog that names no folder starts (the program's home): never
    // the process's current folder, which is wherever the program was started.
    void setDefaultFolder(std::string folder) { defaultFolder = std::move(folder); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(InputKey key);
    void noteCursor(QEvent* event);
    void release(InputKey key);

    static constexpr std::size_t keyCount = 8;
    std::array<bool, keyCount> downNow{};
    std::array<bool, keyCount> pressedSinceQuery{};
    bool quitPosted = false;
    std::string defaultFolder;
    std::optional<ScreenPoint> eventCursor;
};

QtPlatform& qtPlatform();

// SIGTERM and SIGINT end the program as the Exit command does: the main loop
// stops at its next pass and the usual shutdown follows.
void quitOnTerminationSignals();
