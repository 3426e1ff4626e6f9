#pragma once

#include "kits/PaletteColumn.h"

#include <QWidget>

class EditGestures;
class EditorApp;
class FieldKit;
class EditView;
class QScrollBar;

// The palette: the kit's column of items and a vertical scroll bar. A left
// press on an item chooses it and starts the drag that places it in the view.
class PaletteView : public QWidget, public PaletteSurface {
public:
    PaletteView(EditorApp& editor, FieldKit& kit, EditGestures& gestures, EditView& view,
                QWidget* parent);
    ~PaletteView() override;

    PaletteColumn& column() { return paletteColumn; }

    void repaint() override { QWidget::repaint(); }
    QPainter* activePainter() override { return painter; }
    int visibleHeight() const override { return height(); }
    void setScrollInfo(int minimum, int maximum, int page, int position) override;
    void setScrollPosition(int position) override;
    int scrollTrackPosition() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void scrolled(int action);

    EditorApp& editor;
    FieldKit& kit;
    EditGestures& gestures;
    EditView& view;
    // Eighths of a degree turned but not yet scrolled (touchpads send parts of notches).
    int wheelRest = 0;
    PaletteColumn paletteColumn{*this, kit};
    QScrollBar* scrollBar;
    QPainter* painter = nullptr;
};
