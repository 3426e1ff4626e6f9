#include "app/Application.h"
#include "ui/QtPlatform.h"

#include <QApplication>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const usage =
    "Usage: tarvex [LAYOUT.field | PACKAGE.tvp | KIT.tvk]\n"
    "A 3D editor for paintball field layouts.\n"
    "\n"
    "  LAYOUT.field   open this layout\n"
    "  PACKAGE.tvp    open this layout package, its kit with it\n"
    "  KIT.tvk        add this field kit to the palette\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n";

// --help and --version answer and end the program; any other command line is
// the program's own.
bool answeredOnTheSpot(int argc, char** argv) {
    if (argc != 2)
        return false;
    const std::string argument = argv[1];
    if (argument == "--help")
        std::fputs(usage, stdout);
    else if (argument == "--version")
        std::printf("tarvex %s\n", TARVEX_VERSION);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (answeredOnTheSpot(argc, argv))
        return 0;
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
#if defined(__SANITIZE_ADDRESS__)
    // Checked here rather than after main: a run that reports leaks without failing
    // for them (exitcode=0, as the end-to-end tests ask) keeps its own exit code.
    __lsan_do_leak_check();
#endif
    return exitCode;
}
