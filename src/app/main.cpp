#include "app/Application.h"
#include "ui/QtPlatform.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // The engine's OpenGL render systems need GLX, so the program always talks X11.
    qputenv("QT_QPA_PLATFORM", "xcb");
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "tarvex: no X display (DISPLAY is not set); start it inside an "
                             "X session or under Xvfb\n");
        return 2;
    }
    QApplication application(argc, argv);
    QtPlatform qtPlatformInstance;
    setPlatform(&qtPlatformInstance);
    quitOnTerminationSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int exitCode = runApplication(arguments);
    setPlatform(nullptr);
    return exitCode;
}
