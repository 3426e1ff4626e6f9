/*
 * Puts the palette column on screen as a Qt widget. Mouse, wheel, tooltip, filter and scroll bar
 * events are turned into calls on the column, the kit shelf or the gestures, and the column in
 * turn paints and sets the scroll bar through the PaletteSurface overrides. The column has its own
 * coordinates, starting below the filter: points go in through inColumn() and painting is moved
 * down by columnTop(), so the two shifts must stay equal. Scroll bar updates that come from the
 * column are made with signals blocked, so they do not come back as user input.
 */
#include "ui/PaletteView.h"

#include "editor/EditorParts.h"
#include "kits/KitShelf.h"
#include "platform/Platform.h"
#include "tools/EditGestures.h"
#include "ui/EditView.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

namespace {
// A fixed height: the column's items stand where they always stand, whatever the font.
constexpr int filterHeight = 26;
} // namespace

// The header declares paletteColumn before filter, scrollBar and painter, so the column is
// constructed while those pointers are still unset. Its constructor may keep the surface it is
// given but must not call the scroll or paint functions on it.
PaletteView::PaletteView(EditorParts& editor, KitShelf& kits, EditGestures& gestures,
                         EditView& view, QWidget* parent)
    : QWidget(parent), editor(editor), kits(kits), gestures(gestures), view(view),
      filter(new QLineEdit(this)), scrollBar(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("TVDToolClass"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::NoFocus);
    scrollBar->setObjectName(QStringLiteral("paletteScrollBar"));
    scrollBar->setFocusPolicy(Qt::NoFocus);
    connect(scrollBar, &QScrollBar::actionTriggered, this,
            [this](int action) { scrolled(action); });
    connect(scrollBar, &QScrollBar::sliderReleased, this,
            [this] { paletteColumn.scroll(PaletteScroll::ThumbReleased); });
    filter->setObjectName(QStringLiteral("paletteFilter"));
    filter->setAccessibleName(QStringLiteral("Filter"));
    filter->setPlaceholderText(QStringLiteral("Filter"));
    filter->setClearButtonEnabled(true);
    filter->setFixedHeight(filterHeight);
    connect(filter, &QLineEdit::textChanged, this,
            [this](const QString& text) { paletteColumn.setFilter(text.toStdString()); });
    // The column follows the shelf first and onKitsChanged runs last, so a listener that asks the
    // palette finds the new kits in it. The callback is optional and is tested before the call.
    connect(&kits, &KitShelf::contentsChanged, this, [this] {
        paletteColumn.showChosen();
        update();
        if (onKitsChanged)
            onKitsChanged();
    });
}

// 26 + 2 = 28: the filter field stands from 1 to 27, with one pixel free above and below it.
// resizeEvent() takes the 2 off again, which gives the field its fixed height.
int PaletteView::columnTop() const {
    return filterHeight + 2;
}

bool PaletteView::event(QEvent* event) {
    // Everything but a tooltip request must reach QWidget::event(), which dispatches to the paint,
    // mouse and wheel handlers below.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPointF at = inColumn(help->pos());
    const auto item = paletteColumn.itemAt(static_cast<float>(at.x()), static_cast<float>(at.y()));
    // The item found under the cursor is looked up in the shelf before its kit is read for the
    // text. Over anything else a tooltip still showing is taken down.
    if (item && kits.item(*item))
        QToolTip::showText(
            help->globalPos(),
            QString::fromStdString(paletteToolTip(kits.kit(item->kit), item->item,
                                                  editor.document.layout().dimensions)),
            this);
    else
        QToolTip::hideText();
    return true;
}

void PaletteView::scrolled(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        paletteColumn.scroll(PaletteScroll::LineUp);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        paletteColumn.scroll(PaletteScroll::LineDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        paletteColumn.scroll(PaletteScroll::PageUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        paletteColumn.scroll(PaletteScroll::PageDown);
        break;
    default:
        // The thumb's own moves count once it is let go.
        break;
    }
}

void PaletteView::setScrollInfo(int minimum, int maximum, int page, int position) {
    // The column's range includes the page; Qt's ends where the last page begins.
    const QSignalBlocker quiet(scrollBar);
    // For a range of 0 to 999 and a page of 200, Qt's range becomes 0 to 800, and position 800
    // shows 800 to 999. With a content shorter than the page, such as 0 to 99, the end would be
    // -100, so it is held at the minimum. The range is set before the value because Qt clamps a
    // value to the range in force.
    scrollBar->setRange(minimum, std::max(minimum, maximum - page + 1));
    scrollBar->setPageStep(page);
    scrollBar->setSingleStep(10);
    scrollBar->setValue(position);
    scrollBar->setSliderPosition(position);
    // Both ends count, hence the + 1: 0 to 199 is 200 long and fits a page of 200, so the bar is
    // disabled; 0 to 200 enables it.
    scrollBar->setEnabled(maximum - minimum + 1 > page);
}

void PaletteView::setScrollPosition(int position) {
    const QSignalBlocker quiet(scrollBar);
    scrollBar->setValue(position);
}

// The slider position, not the value: while actionTriggered is being handled Qt has already moved
// the first and not yet the second.
int PaletteView::scrollTrackPosition() {
    return scrollBar->sliderPosition();
}

void PaletteView::paintEvent(QPaintEvent*) {
    QPainter active(this);
    // The item names stand on the Button background, so they take its text colour.
    active.setPen(palette().color(QPalette::ButtonText));
    // The clip is set in widget coordinates, so it comes before the translation; after it, the
    // clip would start 28 pixels too low. It keeps items scrolled partly out at the top from being
    // drawn behind the filter.
    active.setClipRect(0, columnTop(), width(), height() - columnTop());
    active.translate(0, columnTop());
    // The column draws through activePainter(), which returns this pointer. It points to a local,
    // so it is set only while paint() runs and is null at other times.
    painter = &active;
    paletteColumn.paint();
    painter = nullptr;
}

void PaletteView::resizeEvent(QResizeEvent*) {
    const int barWidth = scrollBar->sizeHint().width();
    filter->setGeometry(2, 1, width() - 4, columnTop() - 2);
    scrollBar->setGeometry(width() - barWidth, columnTop(), barWidth, height() - columnTop());
    // Told last: visibleHeight() already gives the new height, and the scroll bar stands in its
    // new place.
    paletteColumn.resized();
}

void PaletteView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The gestures are asked before the press is looked up, and a refusal drops the press whole.
    // Since a press that was taken may start a placing drag, the fold and remove cases end the
    // placing before they change the column or the shelf.
    if (!gestures.takePalettePress())
        return;
    const QPointF at = inColumn(event->position());
    const auto hit = paletteColumn.hitAt(static_cast<float>(at.x()), static_cast<float>(at.y()));
    if (!hit)
        return;
    switch (hit->kind) {
    case PaletteHit::Kind::Item:
        kits.chosen = hit->ref;
        update();
        break;
    case PaletteHit::Kind::Fold:
        gestures.endPlacing();
        paletteColumn.toggleFolded(hit->ref.kit);
        break;
    case PaletteHit::Kind::Remove:
        gestures.endPlacing();
        kits.remove(hit->ref.kit);
        break;
    }
}

void PaletteView::wheelEvent(QWheelEvent* event) {
    // A notch (120 eighths of a degree) scrolls one item.
    constexpr int notch = 120;
    // Parts of a notch add up over events: three turns of 50 make 150, which scrolls one item up
    // and leaves 30 for the next event. A turn of -240 from rest scrolls two items down and leaves
    // 0.
    wheelRest += event->angleDelta().y();
    for (; wheelRest >= notch; wheelRest -= notch)
        paletteColumn.scroll(PaletteScroll::ItemUp);
    for (; wheelRest <= -notch; wheelRest += notch)
        paletteColumn.scroll(PaletteScroll::ItemDown);
    event->accept();
}

void PaletteView::mouseMoveEvent(QMouseEvent* event) {
    // Qt gives a drag's moves to the widget that took the press; a drag that
    // left the palette belongs to the edit view below the cursor.
    if (event->buttons() & (Qt::LeftButton | Qt::RightButton))
        view.dragPassesOver(event->globalPosition().toPoint(), event->buttons(),
                            event->modifiers());
}

void PaletteView::mouseReleaseEvent(QMouseEvent* event) {
    // The palette took the press of a placing drag: its release ends it.
    if (event->button() == Qt::LeftButton)
        gestures.leftRelease({});
}
