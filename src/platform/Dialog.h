#pragma once

#include <functional>
#include <string>

// What a dialog's behaviour may do with its open dialog, whatever toolkit draws it.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    virtual std::string controlText(int id) = 0;
    virtual void setControlText(int id, const std::string& text) = 0;
    virtual bool isChecked(int id) = 0;
    virtual void setChecked(int id, bool checked) = 0;
    virtual void addComboItem(int id, const std::string& text, int data) = 0;
    virtual void selectComboItem(int id, int index) = 0;
    // Closes the dialog; it is destroyed once the event that ended it has been handled.
    virtual void end() = 0;
};

// What a dialog does when it opens, when one of its controls is used (Escape
// stands for Cancel, Return for the default button) and when its close box is
// pressed. A dialog that ends itself hears nothing more.
struct DialogBehaviour {
    std::function<void(DialogWindow& dialog)> opened;
    std::function<void(DialogWindow& dialog, int control)> command;
    std::function<void(DialogWindow& dialog)> closed;
};

namespace dialogCommand {
constexpr int Ok = 1;
constexpr int Cancel = 2;
} // namespace dialogCommand
