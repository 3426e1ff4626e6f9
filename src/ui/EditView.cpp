/*
 * Turns Qt mouse, wheel and resize events into calls on EditGestures, and paint and resize events
 * into redraws of the editor's scene. Pointer events are first packed into a ViewPointer holding
 * the position in the view, the modifiers and the buttons held. Neither the editor nor the
 * gestures are owned here, so both must outlive the widget.
 */
#include "ui/EditView.h"

#include "editor/EditorParts.h"
#include "tools/EditGestures.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace {

ViewPointer pointerOf(const QPoint& point, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers) {
    return {point.x(),
            point.y(),
            (modifiers & Qt::ShiftModifier) != 0,
            (modifiers & Qt::ControlModifier) != 0,
            (buttons & Qt::LeftButton) != 0,
            (buttons & Qt::RightButton) != 0};
}

ViewPointer pointerOf(const QMouseEvent& event) {
    return pointerOf(event.position().toPoint(), event.buttons(), event.modifiers());
}

} // namespace

EditView::EditView(EditorParts& editor, EditGestures& gestures, QWidget* parent)
    : QWidget(parent), editor(editor), gestures(gestures) {
    setObjectName(QStringLiteral("TVDEditClass"));
    // The scene draws straight to this native window. These attributes, with the null
    // paintEngine(), keep Qt from painting or clearing over the frame.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Moves arrive with no button held too.
    setMouseTracking(true);
}

void EditView::paintEvent(QPaintEvent*) {
    // The window's painting is a fresh frame of the engine's view.
    if (editor.scene.renderingEnabled)
        editor.scene.redraw();
}

void EditView::resizeEvent(QResizeEvent*) {
    gestures.setViewSize(width(), height());
    editor.scene.resizeRenderWindow(width(), height());
    if (editor.scene.renderingEnabled)
        editor.scene.redraw();
}

void EditView::mousePressEvent(QMouseEvent* event) {
    const ViewPointer at = pointerOf(*event);
    if (event->button() == Qt::LeftButton)
        gestures.leftPress(at);
    else if (event->button() == Qt::RightButton)
        gestures.rightPress(at);
}

void EditView::mouseMoveEvent(QMouseEvent* event) {
    gestures.move(pointerOf(*event));
}

// buttons() no longer holds the released button, so leftRelease gets a pointer with the left flag
// off.
void EditView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        gestures.leftRelease(pointerOf(*event));
}

void EditView::dragPassesOver(const QPoint& globalPoint, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers) {
    // The position comes in screen coordinates, so it is mapped before the bounds test.
    const QPoint inView = mapFromGlobal(globalPoint);
    if (rect().contains(inView))
        gestures.move(pointerOf(inView, buttons, modifiers));
}

void EditView::wheelEvent(QWheelEvent* event) {
    // One notch is 120 eighths of a degree; touchpads send parts of notches.
    const float notches = static_cast<float>(event->angleDelta().y()) / 120.0f;
    // A delta of 120 gives 1.0 and one of 30 gives 0.25; the fraction is passed on unrounded.
    gestures.wheel(pointerOf(event->position().toPoint(), event->buttons(), event->modifiers()),
                   notches);
    event->accept();
}
