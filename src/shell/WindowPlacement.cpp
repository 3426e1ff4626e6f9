/*
 * Holds the shared window placements and converts the platform's cursor position for the edit
 * window.
 */
#include "shell/WindowPlacement.h"

#include "platform/Platform.h"

WindowPlacement mainPlacement{0, 0, 800, 600};
WindowPlacement editPlacement{170, 32, 650, 600};
WindowPlacement palettePlacement{0, 32, 168, 600};

float cursorX = 0;
float cursorY = 0;

void updateCursorPosition(bool screen) {
    const ScreenPoint cursor = platform().cursorPos();
    if (screen) {
        cursorX = static_cast<float>(cursor.x);
        cursorY = static_cast<float>(cursor.y);
        return;
    }
    // The edit pane is placed relative to the main window, so both origins are subtracted. With
    // the main window at 0, a cursor x of 495 gives (495 - 170) / 650 = 0.5.
    cursorX = static_cast<float>(cursor.x - (mainPlacement.x + editPlacement.x)) /
              static_cast<float>(editPlacement.width);
    cursorY = static_cast<float>(cursor.y - (mainPlacement.y + editPlacement.y)) /
              static_cast<float>(editPlacement.height);
}
