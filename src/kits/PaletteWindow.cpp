#include "kits/PaletteWindow.h"

#include "kits/FieldKit.h"
#include "platform/Platform.h"
#include "shell/ShellState.h"
#include "shell/WindowPlacement.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"

#include <OgreMesh.h>
#include <OgreMeshManager.h>

#include <QPainter>

#include <cstdio>

std::int32_t paletteScrollOffset = 1;

namespace {

PaletteSurface* surface = nullptr;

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

std::int64_t contentHeight() {
    return std::int64_t(slotHeight) * fieldKit.itemCount() + 10;
}

void clampScrollOffset() {
    const std::int64_t lowest = palettePlacement.height - contentHeight();
    std::int64_t offset = paletteScrollOffset;
    if (offset <= lowest)
        offset = lowest;
    if (offset >= 1)
        offset = 1;
    paletteScrollOffset = static_cast<std::int32_t>(offset);
}

void drawName(QPainter& painter, int top, const std::string& name) {
    const QString elided = painter.fontMetrics().elidedText(QString::fromStdString(name),
                                                            Qt::ElideRight, thumbnailSize);
    painter.drawText(QRect(thumbnailInset, top + nameTop, thumbnailSize, nameHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

void drawPalette(QPainter& painter) {
    QFont font = painter.font();
    font.setPixelSize(namePixelSize);
    painter.setFont(font);
    for (std::uint32_t i = 0; i < fieldKit.itemCount(); ++i) {
        const int top = paletteScrollOffset + slotHeight * static_cast<int>(i);
        if (static_cast<std::int64_t>(i) == currentKitItem)
            painter.fillRect(highlightInset, top + highlightInset, highlightSize, highlightSize,
                             Qt::black);
        const KitItem* item = fieldKit.item(i);
        if (!item)
            continue;
        if (!item->thumbnail.isNull())
            painter.drawImage(QPoint(thumbnailInset, top + thumbnailInset), item->thumbnail,
                              QRect(0, 0, thumbnailSize, thumbnailSize));
        drawName(painter, top, item->label);
    }
}

void scrollBy(int delta) {
    paletteScrollOffset += delta;
    updatePaletteScrollBar();
    paintPalette();
}

void onScroll(std::uintptr_t code) {
    switch (code) {
    case scrollCode::LineUp:
        scrollBy(lineStep);
        break;
    case scrollCode::LineDown:
        scrollBy(-lineStep);
        break;
    case scrollCode::PageUp:
        scrollBy(pageStep);
        break;
    case scrollCode::PageDown:
        scrollBy(-pageStep);
        break;
    case scrollCode::ThumbPosition:
        applyPaletteThumbPosition();
        paintPalette();
        break;
    default:
        break;
    }
}

} // namespace

std::optional<std::uint32_t> paletteItemAt(float x, float y) {
    if (!(y > thumbnailInset && x > thumbnailInset && x < hitRight))
        return std::nullopt;
    for (std::uint32_t i = 0; i < fieldKit.itemCount(); ++i) {
        const float top = static_cast<float>(paletteScrollOffset + slotHeight * std::int64_t(i));
        if (y > top + thumbnailInset && y < top + slotHeight)
            return i;
    }
    return std::nullopt;
}

std::string paletteToolTip(std::uint32_t index, const FieldDimensions& d) {
    const KitItem* item = fieldKit.item(index);
    if (!item)
        return {};
    std::string tip = item->label;
    try {
        const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(
            item->modelName, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        // As it stands on the field: at the bunkers' scale, in the layout's unit.
        const double toUnits = fieldSpace::sceneScale / sceneLengthOfUnit(d);
        const Ogre::Vector3 size = mesh->getBounds().getSize() * static_cast<float>(toUnits);
        char text[96];
        std::snprintf(text, sizeof text, "%.1f \xC3\x97 %.1f \xC3\x97 ", size.x, size.z);
        tip += "\n" + std::string(text) + lengthText(size.y, d) + " (length \xC3\x97 width \xC3\x97 height)";
    } catch (const Ogre::Exception&) {
        // A model the engine cannot read: its name is all there is to say.
    }
    return tip;
}

namespace {

void onLeftButtonDown() {
    if (!platform().isDown(InputKey::LeftButton)) {
        dragState = 0;
        return;
    }
    if (!clickArmed)
        return;
    // Measured from the palette's outer corner, from the positions the windows keep.
    updateCursorPosition(true);
    cursorX -= static_cast<float>(mainPlacement.x + palettePlacement.x);
    cursorY -= static_cast<float>(mainPlacement.y + palettePlacement.y);
    if (const auto item = paletteItemAt(cursorX, cursorY)) {
        currentKitItem = static_cast<std::int32_t>(*item);
        paintPalette();
    }
    dragState = 1;
    clickArmed = false;
}

} // namespace

void setPaletteSurface(PaletteSurface* newSurface) {
    surface = newSurface;
}

void paintPalette() {
    if (!surface)
        return;
    if (QPainter* painter = surface->activePainter())
        drawPalette(*painter);
    else
        surface->repaint();
}

void updatePaletteScrollBar() {
    clampScrollOffset();
    if (surface)
        surface->setScrollInfo(1, static_cast<int>(contentHeight()), palettePlacement.height,
                               -paletteScrollOffset);
}

void applyPaletteThumbPosition() {
    if (!surface)
        return;
    const int track = surface->scrollTrackPosition();
    surface->setScrollPosition(track);
    paletteScrollOffset = -track;
    clampScrollOffset();
}

std::intptr_t paletteWindowProc(const Message& message) {
    switch (message.id) {
    case msg::VScroll:
        onScroll(lowWord(static_cast<std::intptr_t>(message.wParam)));
        break;
    case msg::LButtonDown:
        onLeftButtonDown();
        break;
    case msg::Size:
        paletteScrollOffset = 1;
        updatePaletteScrollBar();
        break;
    case msg::Paint:
        paintPalette();
        break;
    case msg::Create:
        paintPalette();
        break;
    case msg::Close:
        platform().postQuit();
        break;
    default:
        break;
    }
    return 0;
}
