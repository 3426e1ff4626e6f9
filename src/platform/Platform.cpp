/*
 * Keeps the one platform that platform() hands out, starting with a built-in silent one that
 * answers at once. setPlatform swaps the pointer without taking ownership, so an installed
 * implementation must be replaced before it is destroyed. The error box goes through whichever
 * platform is current when it is called.
 */
#include "platform/Platform.h"

#include <chrono>

namespace {

// Used until a real platform is installed (and by headless tools): answers
// "nothing pressed", never blocks on a dialog.
class SilentPlatform : public Platform {
public:
    bool isDown(InputKey) override { return false; }
    ScreenPoint cursorPos() override { return {}; }
    // Steady, so a change of the system time does not move it. Cut to 32 bits, the count wraps
    // after about 49.7 days.
    std::uint32_t tickMs() override {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    BoxAnswer messageBox(const std::string&, const std::string&, BoxButtons buttons,
                         BoxLook) override {
        return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    }
    bool fileDialog(const FileDialogRequest&, std::string&) override { return false; }
    bool launch(const std::string&, const std::vector<std::string>&) override { return false; }
    void openDocument(const std::string&, std::function<void()>) override {}
    void postQuit() override {}
};

SilentPlatform silentPlatform;
// Never null, since setPlatform turns null into the silent platform; platform() therefore
// dereferences it unchecked.
Platform* current = &silentPlatform;

} // namespace

Platform& platform() {
    return *current;
}

void setPlatform(Platform* implementation) {
    current = implementation ? implementation : &silentPlatform;
}

BoxAnswer declinedAnswer(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::YesNo:
        return BoxAnswer::No;
    case BoxButtons::SaveDiscardCancel:
        return BoxAnswer::Cancel;
    case BoxButtons::RestoreDiscard:
        return BoxAnswer::Discard;
    case BoxButtons::Ok:
        break;
    }
    return BoxAnswer::Ok;
}

void showErrorBox(const std::string& text) {
    platform().messageBox(text, "", BoxButtons::Ok, BoxLook::InFront);
}

std::string joinedNames(const std::vector<std::string>& names, const char* separator) {
    std::string text;
    // The separator goes in only once the text holds something, so empty names at the front leave
    // no stray separator.
    for (const std::string& name : names)
        text += (text.empty() ? "" : separator) + name;
    return text;
}
