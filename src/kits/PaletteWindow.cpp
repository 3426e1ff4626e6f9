#include "kits/PaletteWindow.h"

#include "platform/Platform.h"

std::intptr_t paletteWindowProc(const Message& message) {
    switch (message.id) {
    case msg::Close:
        platform().postQuit();
        break;
    default:
        break;
    }
    return 0;
}
