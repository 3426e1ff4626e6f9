#include "ui/PaletteView.h"

#include "editor/EditGestures.h"
#include "kits/FieldKit.h"
#include "platform/Platform.h"
#include "ui/EditView.h"
#include "view/EditorApp.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

PaletteView::PaletteView(EditorApp& editor, FieldKit& kit, EditGestures& gestures, EditView& view,
                         QWidget* parent)
    : QWidget(parent), editor(editor), kit(kit), gestures(gestures), view(view),
      scrollBar(new QScrollBar(Qt::Vertical, this)) {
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
    kit.onContentsChanged = [this] {
        paletteColumn.updateScrollBar();
        update();
    };
}

PaletteView::~PaletteView() {
    kit.onContentsChanged = nullptr;
}

bool PaletteView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const auto item = paletteColumn.itemAt(static_cast<float>(help->pos().x()),
                                           static_cast<float>(help->pos().y()));
    if (item)
        QToolTip::showText(help->globalPos(),
                           QString::fromStdString(paletteToolTip(
                               kit, *item, editor.document.layout().dimensions)),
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
    scrollBar->setRange(minimum, std::max(minimum, maximum - page + 1));
    scrollBar->setPageStep(page);
    scrollBar->setSingleStep(10);
    scrollBar->setValue(position);
    scrollBar->setSliderPosition(position);
    scrollBar->setEnabled(maximum - minimum + 1 > page);
}

void PaletteView::setScrollPosition(int position) {
    const QSignalBlocker quiet(scrollBar);
    scrollBar->setValue(position);
}

int PaletteView::scrollTrackPosition() {
    return scrollBar->sliderPosition();
}

void PaletteView::paintEvent(QPaintEvent*) {
    QPainter active(this);
    // The item names stand on the Button background, so they take its text colour.
    active.setPen(palette().color(QPalette::ButtonText));
    painter = &active;
    paletteColumn.paint();
    painter = nullptr;
}

void PaletteView::resizeEvent(QResizeEvent*) {
    const int barWidth = scrollBar->sizeHint().width();
    scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    paletteColumn.resized();
}

void PaletteView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (!platform().isDown(InputKey::LeftButton)) {
        gestures.cancelPlacing();
        return;
    }
    if (!gestures.takePalettePress())
        return;
    const QPointF at = event->position();
    if (const auto item =
            paletteColumn.itemAt(static_cast<float>(at.x()), static_cast<float>(at.y()))) {
        kit.chosenItem = static_cast<std::int32_t>(*item);
        update();
    }
}

void PaletteView::wheelEvent(QWheelEvent* event) {
    // A notch (120 eighths of a degree) scrolls three of the bar's arrow steps.
    constexpr int notch = 120, linesPerNotch = 3;
    wheelRest += event->angleDelta().y();
    for (; wheelRest >= notch / linesPerNotch; wheelRest -= notch / linesPerNotch)
        paletteColumn.scroll(PaletteScroll::LineUp);
    for (; wheelRest <= -notch / linesPerNotch; wheelRest += notch / linesPerNotch)
        paletteColumn.scroll(PaletteScroll::LineDown);
    event->accept();
}

void PaletteView::mouseMoveEvent(QMouseEvent* event) {
    // Qt gives a drag's moves to the widget that took the press; a drag that
    // left the palette belongs to the edit view below the cursor.
    if (event->buttons() & (Qt::LeftButton | Qt::RightButton))
        view.dragPassesOver(event->globalPosition().toPoint(), event->modifiers());
}
