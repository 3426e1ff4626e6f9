#pragma once

#include "model/FieldDimensions.h"
#include "platform/Message.h"

#include <cstdint>
#include <optional>
#include <string>

class QPainter;

// What the palette's procedure needs of the window that shows it.
class PaletteSurface {
public:
    virtual ~PaletteSurface() = default;
    // Paints the whole window now; the window's paint handling calls back.
    virtual void repaint() = 0;
    // The painter of the paint under way, or null outside one.
    virtual QPainter* activePainter() = 0;
    // The vertical bar: range, page and position; disabled (still shown) when not needed.
    virtual void setScrollInfo(int minimum, int maximum, int page, int position) = 0;
    virtual void setScrollPosition(int position) = 0;
    virtual int scrollTrackPosition() = 0;
};

void setPaletteSurface(PaletteSurface* surface);

// Scroll bar codes of a VScroll message (low word of wParam).
namespace scrollCode {
constexpr std::uintptr_t LineUp = 0;
constexpr std::uintptr_t LineDown = 1;
constexpr std::uintptr_t PageUp = 2;
constexpr std::uintptr_t PageDown = 3;
constexpr std::uintptr_t ThumbPosition = 4;
constexpr std::uintptr_t ThumbTrack = 5;
} // namespace scrollCode

// Vertical offset of the thumbnail column; 1 shows the top.
extern std::int32_t paletteScrollOffset;

std::intptr_t paletteWindowProc(const Message& message);
void paintPalette();
void updatePaletteScrollBar();
void applyPaletteThumbPosition();

// The item whose picture or name is at a point of the palette.
std::optional<std::uint32_t> paletteItemAt(float x, float y);
// An item's name and its size on the field in the layout's unit.
std::string paletteToolTip(std::uint32_t index, const FieldDimensions& dimensions);
