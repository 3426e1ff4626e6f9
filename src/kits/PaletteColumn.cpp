#include "kits/PaletteColumn.h"

#include "view/MeshVertices.h"

#include "kits/FieldKit.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"

#include <OgreMesh.h>
#include <OgreMeshManager.h>

#include <QPainter>

#include <cstdio>

namespace {

constexpr int highlightInset = 6;
constexpr int highlightSize = 136;
constexpr int thumbnailInset = 10;
constexpr int thumbnailSize = 128;
// The name sits below the highlight's frame, as wide as the thumbnail; a fixed
// pixel size keeps it inside its band whatever font the desktop sets.
constexpr int nameTop = highlightInset + highlightSize + 2;
constexpr int nameHeight = 16;
constexpr int namePixelSize = 12;
constexpr int slotHeight = nameTop + nameHeight;
constexpr int hitRight = 148;
constexpr int lineStep = 10;
constexpr int pageStep = 20;

std::int64_t contentHeight(const FieldKit& kit) {
    return std::int64_t(slotHeight) * kit.itemCount() + 10;
}

void drawName(QPainter& painter, int top, const std::string& name) {
    const QString elided = painter.fontMetrics().elidedText(QString::fromStdString(name),
                                                            Qt::ElideRight, thumbnailSize);
    painter.drawText(QRect(thumbnailInset, top + nameTop, thumbnailSize, nameHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

} // namespace

void PaletteColumn::clampOffset() {
    const std::int64_t lowest = surface.visibleHeight() - contentHeight(kit);
    std::int64_t clamped = offset;
    if (clamped <= lowest)
        clamped = lowest;
    if (clamped >= 1)
        clamped = 1;
    offset = static_cast<std::int32_t>(clamped);
}

void PaletteColumn::draw(QPainter& painter) const {
    QFont font = painter.font();
    font.setPixelSize(namePixelSize);
    painter.setFont(font);
    for (std::uint32_t i = 0; i < kit.itemCount(); ++i) {
        const int top = offset + slotHeight * static_cast<int>(i);
        if (static_cast<std::int64_t>(i) == kit.chosenItem)
            painter.fillRect(highlightInset, top + highlightInset, highlightSize, highlightSize,
                             Qt::black);
        const KitItem* item = kit.item(i);
        if (!item)
            continue;
        if (!item->thumbnail.isNull())
            painter.drawImage(QPoint(thumbnailInset, top + thumbnailInset), item->thumbnail,
                              QRect(0, 0, thumbnailSize, thumbnailSize));
        drawName(painter, top, item->label);
    }
}

void PaletteColumn::paint() {
    if (QPainter* painter = surface.activePainter())
        draw(*painter);
    else
        surface.repaint();
}

void PaletteColumn::scrollBy(int delta) {
    offset += delta;
    updateScrollBar();
    paint();
}

void PaletteColumn::scroll(PaletteScroll step) {
    switch (step) {
    case PaletteScroll::LineUp:
        scrollBy(lineStep);
        break;
    case PaletteScroll::LineDown:
        scrollBy(-lineStep);
        break;
    case PaletteScroll::PageUp:
        scrollBy(pageStep);
        break;
    case PaletteScroll::PageDown:
        scrollBy(-pageStep);
        break;
    case PaletteScroll::ThumbReleased:
        applyThumbPosition();
        paint();
        break;
    }
}

void PaletteColumn::resized() {
    offset = 1;
    updateScrollBar();
}

void PaletteColumn::updateScrollBar() {
    clampOffset();
    surface.setScrollInfo(1, static_cast<int>(contentHeight(kit)), surface.visibleHeight(),
                          -offset);
}

void PaletteColumn::applyThumbPosition() {
    const int track = surface.scrollTrackPosition();
    surface.setScrollPosition(track);
    offset = -track;
    clampOffset();
}

std::optional<std::uint32_t> PaletteColumn::itemAt(float x, float y) const {
    if (!(y > thumbnailInset && x > thumbnailInset && x < hitRight))
        return std::nullopt;
    for (std::uint32_t i = 0; i < kit.itemCount(); ++i) {
        const float top = static_cast<float>(offset + slotHeight * std::int64_t(i));
        if (y > top + thumbnailInset && y < top + slotHeight)
            return i;
    }
    return std::nullopt;
}

std::string paletteToolTip(const FieldKit& kit, std::uint32_t index, const FieldDimensions& d) {
    const KitItem* item = kit.item(index);
    if (!item)
        return {};
    std::string tip = item->label;
    try {
        const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(
            item->modelName, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        // As it stands on the field: its vertices at the bunkers' scale, in the layout's unit.
        const auto bounds = vertexBoundsOf(*mesh);
        if (!bounds)
            return tip;
        const double toUnits = 1 / sceneLengthOfUnit(d);
        const Vec3 extent = bounds->second - bounds->first;
        const Ogre::Vector3 size =
            Ogre::Vector3(extent.x, extent.y, extent.z) * static_cast<float>(toUnits);
        char text[96];
        std::snprintf(text, sizeof text, "%.1f \xC3\x97 %.1f \xC3\x97 ", size.x, size.z);
        tip += "\n" + std::string(text) + lengthText(size.y, d) +
               " (length \xC3\x97 width \xC3\x97 height)";
    } catch (const Ogre::Exception&) {
        // A model the engine cannot read: its name is all there is to say.
    }
    return tip;
}
