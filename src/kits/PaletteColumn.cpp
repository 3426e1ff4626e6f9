#include "kits/PaletteColumn.h"

#include "shapes/MeshVertices.h"

#include "kits/FieldKit.h"
#include "kits/ItemNames.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"

#include <OgreMesh.h>
#include <OgreMeshManager.h>

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <utility>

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
constexpr int headerHeight = 24;
constexpr int hitRight = 148;
constexpr int removeLeft = 128; // the header's remove mark, up to hitRight
constexpr int lineStep = 10;
constexpr int pageStep = 20;

void drawName(QPainter& painter, int top, const std::string& name) {
    const QString elided = painter.fontMetrics().elidedText(QString::fromStdString(name),
                                                            Qt::ElideRight, thumbnailSize);
    painter.drawText(QRect(thumbnailInset, top + nameTop, thumbnailSize, nameHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

// Whether the item's name, code or family holds the filter's text.
bool holdsText(const FieldKit& kit, std::size_t index, const std::string& filter) {
    if (filter.empty())
        return true;
    const QString wanted = QString::fromStdString(filter).trimmed();
    const KitItem& item = kit.items[index];
    for (const std::string* text : {&item.label, &item.facts.code, &item.facts.family})
        if (QString::fromStdString(*text).contains(wanted, Qt::CaseInsensitive))
            return true;
    return false;
}

// Whether the filter is the item's code or name itself: typing "C" puts the
// cylinder before the bricks and cakes that also hold a "c".
bool isNamedBy(const FieldKit& kit, std::size_t index, const std::string& filter) {
    const QString wanted = QString::fromStdString(filter).trimmed();
    const KitItem& item = kit.items[index];
    return !wanted.isEmpty() &&
           (QString::fromStdString(item.facts.code).compare(wanted, Qt::CaseInsensitive) == 0 ||
            QString::fromStdString(item.label).compare(wanted, Qt::CaseInsensitive) == 0);
}

} // namespace

std::vector<PaletteColumn::Row> PaletteColumn::rows() const {
    std::vector<Row> found;
    int top = 0;
    for (std::size_t k = 0; k < kits.size(); ++k) {
        found.push_back({true, {k, 0}, top, headerHeight});
        top += headerHeight;
        if (isFolded(k))
            continue;
        std::vector<std::size_t> order = familyOrder(kits.kit(k));
        std::stable_partition(order.begin(), order.end(),
                              [&](std::size_t i) { return isNamedBy(kits.kit(k), i, filterText); });
        for (std::size_t i : order) {
            if (!holdsText(kits.kit(k), i, filterText))
                continue;
            found.push_back({false, {k, i}, top, slotHeight});
            top += slotHeight;
        }
    }
    return found;
}

std::int64_t PaletteColumn::contentHeight() const {
    const std::vector<Row> all = rows();
    return (all.empty() ? 0 : std::int64_t(all.back().top) + all.back().height) + 10;
}

bool PaletteColumn::isFolded(std::size_t kit) const {
    return kit < kits.size() && folded.count(kits.kit(kit).path) > 0;
}

void PaletteColumn::toggleFolded(std::size_t kit) {
    if (kit >= kits.size())
        return;
    const std::string& key = kits.kit(kit).path;
    if (!folded.erase(key))
        folded.insert(key);
    updateScrollBar();
    paint();
}

void PaletteColumn::showChosen() {
    if (!kits.chosen)
        return;
    folded.erase(kits.kit(kits.chosen->kit).path);
    for (const Row& row : rows())
        if (!row.header && row.ref == *kits.chosen) {
            const int top = offset + row.top;
            if (top < 0 || top + row.height > surface.visibleHeight())
                offset = 1 - row.top + headerHeight;
            break;
        }
    updateScrollBar();
}

void PaletteColumn::setFilter(const std::string& text) {
    filterText = text;
    offset = 1;
    updateScrollBar();
    paint();
}

void PaletteColumn::clampOffset() {
    const std::int64_t lowest = surface.visibleHeight() - contentHeight();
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
    const QColor text = painter.pen().color();
    for (const Row& row : rows()) {
        const int top = offset + row.top;
        if (top + row.height < 0 || top > surface.visibleHeight())
            continue;
        if (row.header) {
            const FieldKit& kit = kits.kit(row.ref.kit);
            painter.fillRect(0, top + 1, hitRight + 4, headerHeight - 2, QColor(90, 90, 90));
            painter.setPen(Qt::white);
            const QString name = QString::fromStdString(
                (isFolded(row.ref.kit) ? "\u25B8 " : "\u25BE ") +
                (kit.headerText2.empty() ? std::string("Kit") : kit.headerText2));
            painter.drawText(
                QRect(4, top, removeLeft - 6, headerHeight),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                painter.fontMetrics().elidedText(name, Qt::ElideRight, removeLeft - 6));
            painter.drawText(QRect(removeLeft, top, hitRight - removeLeft, headerHeight),
                             Qt::AlignCenter, QStringLiteral("\u2715"));
            painter.setPen(text);
            continue;
        }
        if (kits.chosen && *kits.chosen == row.ref)
            painter.fillRect(highlightInset, top + highlightInset, highlightSize, highlightSize,
                             Qt::black);
        const KitItem* item = kits.item(row.ref);
        if (!item)
            continue;
        if (!item->thumbnail.isNull())
            painter.drawImage(QPoint(thumbnailInset, top + thumbnailInset), item->thumbnail,
                              QRect(0, 0, thumbnailSize, thumbnailSize));
        drawName(painter, top, caption(kits.kit(row.ref.kit), row.ref.item));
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
    if (step == PaletteScroll::ThumbReleased) {
        applyThumbPosition();
        paint();
        return;
    }
    // Up moves the column down: a positive offset step.
    const std::pair<PaletteScroll, int> steps[] = {
        {PaletteScroll::LineUp, lineStep},   {PaletteScroll::LineDown, -lineStep},
        {PaletteScroll::PageUp, pageStep},   {PaletteScroll::PageDown, -pageStep},
        {PaletteScroll::ItemUp, slotHeight}, {PaletteScroll::ItemDown, -slotHeight}};
    for (const auto& [kind, delta] : steps)
        if (kind == step)
            scrollBy(delta);
}

void PaletteColumn::resized() {
    offset = 1;
    updateScrollBar();
}

void PaletteColumn::updateScrollBar() {
    clampOffset();
    surface.setScrollInfo(1, static_cast<int>(contentHeight()), surface.visibleHeight(), -offset);
}

void PaletteColumn::applyThumbPosition() {
    const int track = surface.scrollTrackPosition();
    surface.setScrollPosition(track);
    offset = -track;
    clampOffset();
}

std::optional<PaletteHit> PaletteColumn::hitAt(float x, float y) const {
    if (!(x > 0 && x < hitRight))
        return std::nullopt;
    for (const Row& row : rows()) {
        const float top = static_cast<float>(offset + row.top);
        if (row.header) {
            if (y >= top && y < top + headerHeight)
                return PaletteHit{
                    x >= removeLeft ? PaletteHit::Kind::Remove : PaletteHit::Kind::Fold, row.ref};
        } else if (x > thumbnailInset && y > top + thumbnailInset && y < top + slotHeight) {
            return PaletteHit{PaletteHit::Kind::Item, row.ref};
        }
    }
    return std::nullopt;
}

std::optional<KitItemRef> PaletteColumn::itemAt(float x, float y) const {
    const auto hit = hitAt(x, y);
    if (!hit || hit->kind != PaletteHit::Kind::Item)
        return std::nullopt;
    return hit->ref;
}

std::string paletteToolTip(const FieldKit& kit, std::size_t index, const FieldDimensions& d) {
    const KitItem& item = kit.items[index];
    std::string tip = caption(kit, index);
    const std::string trueSize = trueSizeText(item.facts, d);
    if (!trueSize.empty())
        tip += "\nTrue size: " + trueSize;
    // The model's own size, named when the item goes by its family.
    const std::string model = item.facts.known() ? "\nModel " + item.label + ": " : "\n";
    try {
        const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(
            item.modelName, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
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
        tip += model + text + lengthText(size.y, d) + " (length \xC3\x97 width \xC3\x97 height)";
    } catch (const Ogre::Exception&) {
        // A model the engine cannot read: its name is all there is to say.
    }
    return tip;
}
