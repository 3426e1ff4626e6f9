#pragma once

#include "platform/Message.h"

#include <string>

// What a dialog procedure may do with its open dialog, whatever toolkit draws it.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    virtual std::string controlText(int id) = 0;
    virtual void setControlText(int id, const std::string& text) = 0;
    virtual bool isChecked(int id) = 0;
    virtual void setChecked(int id, bool checked) = 0;
    virtual void addComboItem(int id, const std::string& text, int data) = 0;
    virtual void selectComboItem(int id, int index) = 0;
    // Closes the dialog; it is destroyed once its procedure has returned.
    virtual void end() = 0;
};

using DialogProc = std::intptr_t (*)(DialogWindow& dialog, const Message& message);

namespace dialogCommand {
constexpr std::uintptr_t Ok = 1;
constexpr std::uintptr_t Cancel = 2;
} // namespace dialogCommand
