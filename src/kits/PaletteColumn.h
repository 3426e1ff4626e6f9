#pragma once

#include "model/FieldDimensions.h"

#include <cstdint>
#include <optional>
#include <string>

class FieldKit;
class QPainter;

// What the palette's column needs of the widget that shows it.
class PaletteSurface {
public:
    virtual ~PaletteSurface() = default;
    // Paints the whole widget now; its paint handling calls back with a painter.
    virtual void repaint() = 0;
    // The painter of the paint under way, or null outside one.
    virtual QPainter* activePainter() = 0;
    virtual int visibleHeight() const = 0;
    // The vertical bar: range, page and position; disabled (still shown) when not needed.
    virtual void setScrollInfo(int minimum, int maximum, int page, int position) = 0;
    virtual void setScrollPosition(int position) = 0;
    virtual int scrollTrackPosition() = 0;
};

enum class PaletteScroll { LineUp, LineDown, PageUp, PageDown, ThumbReleased };

// The current kit's items as a column of thumbnails with their names, the
// chosen one framed, scrolled by a vertical bar.
class PaletteColumn {
public:
    PaletteColumn(PaletteSurface& surface, FieldKit& kit) : surface(surface), kit(kit) {}

    // Draws into the paint under way, or has the surface paint itself.
    void paint();
    void scroll(PaletteScroll step);
    // Back at the top, the bar fitted to the new height.
    void resized();
    // After the kit changed: the bar fitted to its items.
    void updateScrollBar();
    // The item whose picture or name is at a point of the column.
    std::optional<std::uint32_t> itemAt(float x, float y) const;
    // The column's vertical offset; 1 shows the top.
    std::int32_t scrollOffset() const { return offset; }

private:
    void draw(QPainter& painter) const;
    void clampOffset();
    void scrollBy(int delta);
    void applyThumbPosition();

    PaletteSurface& surface;
    FieldKit& kit;
    std::int32_t offset = 1;
};

// An item's name and its size on the field in the layout's unit.
std::string paletteToolTip(const FieldKit& kit, std::uint32_t index,
                           const FieldDimensions& dimensions);
