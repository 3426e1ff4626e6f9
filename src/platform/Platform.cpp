#include "platform/Platform.h"

#include <chrono>

namespace {

// Used until a real platform is installed (and by headless tools): answers
// "nothing pressed", never blocks on a dialog.
class SilentPlatform : public Platform {
public:
    bool isDown(InputKey) override { return false; }
    ScreenPoint cursorPos() override { return {}; }
    std::uint32_t tickMs() override {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    BoxAnswer messageBox(const std::string&, const std::string&, unsigned style) override {
        return (style & BoxYesNo) ? BoxAnswer::No : BoxAnswer::Ok;
    }
    bool fileDialog(const FileDialogRequest&, std::string&) override { return false; }
    bool launch(const std::string&, const std::vector<std::string>&) override { return false; }
    void openDocument(const std::string&, std::function<void()>) override {}
    void postQuit() override {}
};

SilentPlatform silentPlatform;
Platform* current = &silentPlatform;

} // namespace

Platform& platform() {
    return *current;
}

void setPlatform(Platform* implementation) {
    current = implementation ? implementation : &silentPlatform;
}

void showErrorBox(const std::string& text) {
    platform().messageBox(text, "", BoxOk | BoxTopmost);
}
