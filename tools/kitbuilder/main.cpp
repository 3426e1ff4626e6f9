// tarvex-kit: makes and checks field kits.
//   tarvex-kit pack FOLDER OUT.tvk
//   tarvex-kit check KIT.tvk

#include "HeadlessRoot.h"
#include "KitCheck.h"
#include "KitPack.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Drawing thumbnails needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "pack") == 0) {
        HeadlessRoot engine;
        return packKit(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return checkKit(argv[2]) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: tarvex-kit pack FOLDER OUT.tvk\n       tarvex-kit check KIT.tvk\n");
    return 2;
}
