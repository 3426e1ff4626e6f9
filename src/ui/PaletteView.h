#pragma once

#include "kits/PaletteColumn.h"

#include <QWidget>

#include <functional>

class EditGestures;
struct EditorParts;
class KitShelf;
class QLineEdit;
class EditView;
class QScrollBar;

// The palette: a filter field over the kits' column of sections and a vertical
// scroll bar. A left press on an item chooses it and starts the drag that places
// it in the view; on a kit's header it folds the section or, on its mark at the
// right, takes the kit off the palette.
class PaletteView : public QWidget, public PaletteSurface {
public:
    PaletteView(EditorParts& editor, KitShelf& kits, EditGestures& gestures, EditView& view,
                QWidget* parent);

    PaletteColumn& column() { return paletteColumn; }
    // Where the column starts, below the filter field.
    int columnTop() const;
    // After kits were added or removed, once the palette follows.
    std::function<void()> onKitsChanged;

    void repaint() override { QWidget::repaint(); }
    QPainter* activePainter() override { return painter; }
    int visibleHeight() const override { return height() - columnTop(); }
    void setScrollInfo(int minimum, int maximum, int page, int position) override;
    void setScrollPosition(int position) override;
    int scrollTrackPosition() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void scrolled(int action);
    // A point of the widget as a point of the column.
    QPointF inColumn(const QPointF& point) const { return point - QPointF(0, columnTop()); }

    EditorParts& editor;
    KitShelf& kits;
    EditGestures& gestures;
    EditView& view;
    // Eighths of a degree turned but not yet scrolled (touchpads send parts of notches).
    int wheelRest = 0;
    PaletteColumn paletteColumn{*this, kits};
    QLineEdit* filter;
    QScrollBar* scrollBar;
    QPainter* painter = nullptr;
};
