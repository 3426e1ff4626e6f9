#pragma once

#include "kits/KitShelf.h"
#include "model/FieldDimensions.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

enum class PaletteScroll { LineUp, LineDown, PageUp, PageDown, ItemUp, ItemDown, ThumbReleased };

// What is at a point of the column: an item, or a kit's header (its fold
// mark and name, or its remove mark at the right).
struct PaletteHit {
    enum class Kind { Item, Fold, Remove } kind = Kind::Item;
    KitItemRef ref; // the item; for a header, `ref.kit` is the kit
};

// Every kit on the shelf as a section: a header with its name, which folds the
// section, and its items as thumbnails with their names, the chosen one framed.
// Items whose names do not hold the filter's text are left out. Scrolled by a
// vertical bar.
class PaletteColumn {
public:
    PaletteColumn(PaletteSurface& surface, KitShelf& kits) : surface(surface), kits(kits) {}

    // Draws into the paint under way, or has the surface paint itself.
    void paint();
    void scroll(PaletteScroll step);
    // Back at the top, the bar fitted to the new height.
    void resized();
    // After the kits changed: the bar fitted to their items.
    void updateScrollBar();
    std::optional<PaletteHit> hitAt(float x, float y) const;
    // The item whose picture or name is at a point of the column.
    std::optional<KitItemRef> itemAt(float x, float y) const;
    // The column's vertical offset; 1 shows the top.
    std::int32_t scrollOffset() const { return offset; }

    // Scrolled so that the chosen item is in sight, its section unfolded.
    void showChosen();
    void toggleFolded(std::size_t kit);
    bool isFolded(std::size_t kit) const;
    void setFilter(const std::string& text);
    const std::string& filter() const { return filterText; }

    // One row of the column: a kit's header, or an item's slot.
    struct Row {
        bool header = false;
        KitItemRef ref;
        int top = 0; // from the top of the content
        int height = 0;
    };
    std::vector<Row> rows() const;

private:
    void draw(QPainter& painter) const;
    std::int64_t contentHeight() const;
    void clampOffset();
    void scrollBy(int delta);
    void applyThumbPosition();

    PaletteSurface& surface;
    KitShelf& kits;
    std::int32_t offset = 1;
    std::set<std::string> folded; // kit files, as they were loaded
    std::string filterText;
};

// An item's code, name and family, its true size as its kit's table gives it,
// and its model's size on the field, in the layout's unit.
std::string paletteToolTip(const FieldKit& kit, std::size_t index,
                           const FieldDimensions& dimensions);
