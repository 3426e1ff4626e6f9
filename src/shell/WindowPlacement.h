#pragma once

// Where the three windows stand: for the panes, relative to the main window's
// client area; for the main window, the screen position of its client area
// (kept on every move) and its requested size. The windows keep these up to
// date; cursor conversions read them.
struct WindowPlacement {
    int x;
    int y;
    int width;
    int height;
};

extern WindowPlacement mainPlacement;
extern WindowPlacement editPlacement;
extern WindowPlacement palettePlacement;

// The cursor, normalised to the edit window (0 to 1 across it), or in screen
// pixels after a raw update.
extern float cursorX;
extern float cursorY;

// Reads the cursor: screen pixels when `screen`, else normalised to the edit window.
void updateCursorPosition(bool screen);
