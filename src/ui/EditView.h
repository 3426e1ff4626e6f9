#pragma once

#include <QWidget>

class EditGestures;
struct EditorParts;

// The engine's window: a native child that Qt never paints. Its mouse events
// go to the gestures; the wheel zooms about the cursor.
class EditView : public QWidget {
public:
    EditView(EditorParts& editor, EditGestures& gestures, QWidget* parent);
    QPaintEngine* paintEngine() const override { return nullptr; }
    // A drag that another widget took the press of, passing over the view.
    void dragPassesOver(const QPoint& globalPoint, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    EditorParts& editor;
    EditGestures& gestures;
};
