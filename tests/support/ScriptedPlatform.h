/*
 * Stands in for the platform so that no test waits for a user or starts a program. Tests fill the
 * queues and set the plain fields beforehand; calls consume the queues from the front and append
 * what was asked to the record vectors, which are read afterwards. Constructing the object
 * installs it and destroying it leaves no platform set, so only one should live at a time.
 */
#pragma once

#include "platform/Platform.h"

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A platform whose input, clock and answers the test scripts, and which
// records every message box shown.
class ScriptedPlatform : public Platform {
public:
    struct Box {
        std::string caption;
        std::string text;
        BoxButtons buttons;
        BoxLook look;
    };

    ScriptedPlatform() { setPlatform(this); }
    ~ScriptedPlatform() override { setPlatform(nullptr); }

    bool isDown(InputKey key) override { return down.count(key) != 0; }
    ScreenPoint cursorPos() override { return cursor; }
    std::uint32_t tickMs() override { return tick; }
    BoxAnswer messageBox(const std::string& text, const std::string& caption, BoxButtons buttons,
                         BoxLook look) override {
        boxes.push_back({caption, text, buttons, look});
        // With no answer scripted the box counts as declined, so a test needs to queue only the
        // answers that matter to it.
        if (answers.empty())
            return declinedAnswer(buttons);
        const BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool fileDialog(const FileDialogRequest& request, std::string& path) override {
        dialogs.push_back(request);
        // An empty queue acts as a cancelled dialog: the request is still recorded and `path`
        // stays untouched.
        if (chosenPaths.empty())
            return false;
        path = chosenPaths.front();
        chosenPaths.pop_front();
        return true;
    }
    bool launch(const std::string& program, const std::vector<std::string>& args) override {
        launched.emplace_back(program, args);
        return true;
    }
    void openDocument(const std::string& path, std::function<void()> unopened) override {
        opened.push_back(path);
        // The failure callback runs at once, inside this call, after the path has been recorded.
        if (noDocumentHandler)
            unopened();
    }
    void postQuit() override { ++quitsPosted; }

    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const Box& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::set<InputKey> down;
    ScreenPoint cursor;
    // Time moves only when a test changes this.
    std::uint32_t tick = 0;
    std::deque<BoxAnswer> answers;
    std::deque<std::string> chosenPaths;
    std::vector<Box> boxes;
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::pair<std::string, std::vector<std::string>>> launched;
    int quitsPosted = 0;
    std::vector<std::string> opened;
    bool noDocumentHandler = false;
};
