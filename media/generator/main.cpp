// tarvex-mediagen: writes the media the program needs.
//   tarvex-mediagen artwork FOLDER
//   tarvex-mediagen field MEDIA_FOLDER
//   tarvex-mediagen bunkers KIT_SOURCE_FOLDER

#include "Artwork.h"
#include "Bunkers.h"
#include "FieldMedia.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "artwork") == 0)
        return writeArtwork(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "field") == 0)
        return writeFieldMedia(argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "bunkers") == 0)
        return writeBunkerModels(argv[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: tarvex-mediagen artwork|field|bunkers FOLDER\n");
    return 2;
}
