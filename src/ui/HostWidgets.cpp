/*
 * Turns what Qt reports into messages for the AppWindow procedures: an event or a triggered action
 * is packed into integers and passed to owner.send. A few paths go straight to the global
 * editorApp instead, such as wheel zoom, snap steps and resizing the engine's picture. In the
 * other direction the main host hangs callbacks on editorApp that refresh warnings, status bar,
 * properties and labels, and clears them in its destructor. The palette host registers itself as
 * the palette's surface and lends out a painter for the length of one Paint message.
 */
#include "ui/HostWidgets.h"

#include "model/Units.h"
#include "plan/EngineSolids.h"
#include "shell/ShellState.h"
#include "ui/AppWindow.h"
#include "ui/Artwork.h"
#include "ui/LayoutFiles.h"
#include "ui/MainMenu.h"
#include "ui/PropertiesPanel.h"
#include "ui/StatusBar.h"
#include "ui/ViewLabels.h"
#include "ui/Warnings.h"
#include "view/EditorApp.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int toolbarBand = 32;
// Side of one square picture in the toolbar strip as well as of the icon shown, so the strip is
// cut without scaling.
constexpr int toolbarImageSize = 20;

// The caller picks the coordinates: mouse messages pass points within the widget, reportMove
// passes a screen point.
std::intptr_t pointParam(const QPoint& point) {
    return packPoint(point.x(), point.y());
}

// Reports Shift and Control alone; held mouse buttons are not part of the flags.
std::uintptr_t modifierFlags(const QInputEvent& event) {
    std::uintptr_t flags = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= mk::Shift;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= mk::Control;
    return flags;
}

} // namespace

// keyPressEvent takes 0 as nothing to send, so a new key has to be added here before a procedure
// can see it.
unsigned virtualKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Delete:
        return vk::Delete;
    default:
        return 0;
    }
}

// The event filter goes on the client area before the toolbar exists, and its Resize branch uses
// the toolbar without a null check. The toolbar must therefore be built before the client area
// receives its first resize event.
MainHost::MainHost(AppWindow& owner) : owner(owner) {
    setObjectName(owner.className);
    setWindowTitle(QString::fromUtf8(owner.title));
    setWindowIcon(QIcon(artwork(QStringLiteral("icon.png"))));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("client"));
    clientArea->setAutoFillBackground(true);
    clientArea->setBackgroundRole(QPalette::Button);
    clientArea->installEventFilter(this);
    layout->addWidget(clientArea);
    status = new StatusBar(clientArea);
    propertiesPanel = new PropertiesPanel(clientArea);
    propertiesPanel->hide();
    // The status bar is already there, so the showStance call made while the eye-height menu is
    // built can reach it.
    buildMenu();
    buildToolBar();
    resize(owner.width, owner.height);
    // Readouts follow every change; none of them draws a frame.
    editorApp.modelTriangles = [](const std::string& mesh) -> const std::vector<Triangle>* {
        // Without an engine no model can be read.
        return editorApp.engineRoot() ? editorSolids().triangles(mesh) : nullptr;
    };
    // This hook, onReadoutChanged and onFrameDrawn capture this, so the destructor has to clear
    // all three.
    editorApp.document.onChanged = [this] {
        refreshWarnings();
        editorApp.refreshLanes();
        status->refresh();
        propertiesPanel->refresh();
    };
    editorApp.onReadoutChanged = [this] { status->refresh(); };
    viewLabels = new ViewLabels(clientArea);
    editorApp.onFrameDrawn = [this] { viewLabels->update(editWindow.widget()); };
    status->refresh();
    editorApp.document.onFileChanged = updateMainWindowTitle;
    // QUndoStack emits this when its clean state flips, not at every edit. Passing this as context
    // ends the connection with the host.
    connect(&editorApp.document.undoStack(), &QUndoStack::cleanChanged, this,
            [] { updateMainWindowTitle(); });
}

// The hooks go first, so that no later change or frame calls into a destroyed host. The labels are
// deleted here while the client area they were built on still exists; the child widgets follow in
// QWidget's own destructor.
MainHost::~MainHost() {
    editorApp.onFrameDrawn = nullptr;
    editorApp.onReadoutChanged = nullptr;
    editorApp.document.onChanged = nullptr;
    delete viewLabels;
}

void MainHost::buildMenu() {
    for (const MenuPopup& popup : mainMenu()) {
        QMenu* menu = menuBar->addMenu(QString::fromUtf8(popup.title));
        // Checks that follow the editor's state are read when the menu opens.
        connect(menu, &QMenu::aboutToShow, this, &MainHost::showStance);
        for (const MenuItem& item : popup.items) {
            // A null text marks a separator.
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(menuAction(item, menu));
        }
    }
}

// Chooses the action by command: Snap, EyeHeight and OpenRecent open submenus, Undo and Redo come
// from the history, and the rest send their id as a Command message. Data and shortcuts are then
// set alike for all of them.
QAction* MainHost::menuAction(const MenuItem& item, QMenu* menu) {
    QAction* action = nullptr;
    const std::uint32_t id = item.id;
    QUndoStack& history = editorApp.document.undoStack();
    if (id == command::Snap) {
        action = snapMenu(item, menu);
    } else if (id == command::EyeHeight) {
        action = eyeHeightMenu(item, menu);
    } else if (id == command::OpenRecent) {
        auto* recent = new QMenu(QString::fromUtf8(item.text), menu);
        // Filled now and again before each opening, so the list does not go stale while the
        // program runs.
        connect(recent, &QMenu::aboutToShow, recent, [recent] { fillRecentMenu(recent); });
        fillRecentMenu(recent);
        action = recent->menuAction();
    } else if (id == command::Undo || id == command::Redo) {
        // The history names the action ("Undo Move") and greys it when empty.
        action = id == command::Undo ? history.createUndoAction(menu)
                                     : history.createRedoAction(menu);
        connect(action, &QAction::triggered, this, [] { editorApp.redrawIfEnabled(); });
    } else {
        action = new QAction(QString::fromUtf8(item.text), menu);
        // The two checkable actions are kept, because a click flips the check by itself and
        // showProperties and showStance later set it from the real state. setChecked does not emit
        // triggered, so that correction sends no command.
        if (id == command::Properties) {
            action->setCheckable(true);
            propertiesAction = action;
        } else if (id == command::ShowSeen) {
            action->setCheckable(true);
            seenAction = action;
        }
        connect(action, &QAction::triggered, this,
                [this, id] { owner.send(msg::Command, id); });
    }
    action->setData(id);
    // Either shortcut may be null; an empty list leaves the action without one.
    QList<QKeySequence> keys;
    for (const char* shortcut : {item.shortcut, item.otherShortcut})
        if (shortcut)
            keys << QKeySequence(QString::fromUtf8(shortcut));
    action->setShortcuts(keys);
    return action;
}

QAction* MainHost::snapMenu(const MenuItem& item, QMenu* menu) {
    auto* steps = new QMenu(QString::fromUtf8(item.text), menu);
    auto* group = new QActionGroup(steps);
    const double choices[] = {0, 0.5, 1, 5};
    for (double step : choices) {
        QAction* choice = steps->addAction(QString());
        choice->setCheckable(true);
        // Exact comparison works because 0, 0.5, 1 and 5 have exact binary values. Any other step
        // leaves every choice unchecked.
        choice->setChecked(editorApp.snapStep == step);
        choice->setData(step);
        group->addAction(choice);
        connect(choice, &QAction::triggered, this, [step] { editorApp.snapStep = step; });
    }
    // Named in the layout's unit, which New and Open may change.
    auto name = [steps] {
        // A scale that matches no known unit gives a null pointer, and the choice then reads "0.5
        // units".
        const FieldUnit* unit = fieldUnitOf(editorApp.document.layout().dimensions.unitScale);
        for (QAction* choice : steps->actions()) {
            const double step = choice->data().toDouble();
            choice->setText(step == 0 ? QStringLiteral("Off")
                                      : QStringLiteral("%1 %2").arg(step).arg(
                                            QString::fromUtf8(unit ? unit->abbreviation : "units")));
        }
    };
    // The choices were added with empty texts, so they are named once here as well as before each
    // opening.
    name();
    connect(steps, &QMenu::aboutToShow, steps, name);
    return steps->menuAction();
}

QAction* MainHost::eyeHeightMenu(const MenuItem& item, QMenu* menu) {
    auto* choices = new QMenu(QString::fromUtf8(item.text), menu);
    auto* group = new QActionGroup(choices);
    for (int i = 0; i < stanceCount; ++i) {
        const auto stance = static_cast<Stance>(i);
        QAction* choice = choices->addAction(QStringLiteral("%1 (%2 m)")
                                                 .arg(QString::fromUtf8(stanceName(stance)))
                                                 .arg(eyeHeightMeters(stance), 0, 'f', 1));
        choice->setCheckable(true);
        // Stance 0 gets the key 1, stance 1 the key 2, and so on.
        choice->setShortcut(QKeySequence(QString::number(i + 1)));
        group->addAction(choice);
        // The stance commands must run on from Standing in the order of the Stance values: stance
        // 2 sends Standing + 2.
        const std::uint32_t id = command::Standing + static_cast<std::uint32_t>(i);
        choice->setData(id);
        connect(choice, &QAction::triggered, this, [this, id] { owner.send(msg::Command, id); });
        // The position in this list equals the stance's number, which showStance relies on to find
        // the one to check.
        stanceActions << choice;
    }
    showStance();
    return choices->menuAction();
}

// Runs whenever a menu from the menu bar opens and also while the menus are being built, when
// seenAction may still be null.
void MainHost::showStance() {
    const int chosen = static_cast<int>(editorApp.stance);
    for (int i = 0; i < stanceActions.size(); ++i)
        stanceActions[i]->setChecked(i == chosen);
    if (seenAction)
        seenAction->setChecked(editorApp.seenFrom().has_value());
    if (status)
        status->showStance(chosen);
}

bool MainHost::propertiesShown() const {
    // Asks isHidden and not isVisible, so a panel that is switched on counts as shown even while
    // the main window itself is not visible.
    return propertiesPanel && !propertiesPanel->isHidden();
}

// Closing the panel gives the focus back to this widget, so that keys reach keyPressEvent again.
void MainHost::showProperties(bool shown) {
    propertiesPanel->setVisible(shown);
    if (shown) {
        propertiesPanel->refresh();
        propertiesPanel->focusFirstField();
    }
    else
        setFocus();
    if (propertiesAction)
        propertiesAction->setChecked(shown);
    const QSize size = clientArea->size();
    // The client area has not changed size, but the panes have to be laid out anew with or without
    // the panel, so the same Size message is sent once more.
    owner.send(msg::Size, 0, packPoint(size.width(), size.height()));
}

// The status bar takes whatever height is left under the panes. With a client area 700 high,
// paneTop 32 and paneHeight 640, it starts at 672 and is 28 high. The properties begin 2 pixels
// right of the edit window.
void MainHost::placePanels(int editRight, int paneTop, int paneHeight) {
    const QSize size = clientArea->size();
    status->setGeometry(0, paneTop + paneHeight, size.width(), size.height() - paneTop - paneHeight);
    propertiesPanel->setGeometry(editRight + 2, paneTop, PropertiesPanel::width, paneHeight);
}

void MainHost::buildToolBar() {
    toolbar = new QToolBar(clientArea);
    toolbar->setObjectName(QStringLiteral("107"));
    toolbar->setIconSize(QSize(toolbarImageSize, toolbarImageSize));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // A click on the toolbar must not take the keyboard focus from the main host, which turns keys
    // into messages.
    toolbar->setFocusPolicy(Qt::NoFocus);
    // The active tool's button looks pressed in, whatever the desktop's style.
    toolbar->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
        "QToolButton:hover { border-color: palette(mid); }"
        "QToolButton:checked { background: palette(mid); border-color: palette(shadow); }"));
    const QPixmap strip = artwork(QStringLiteral("toolbar.png"));
    for (const ToolbarButton& button : toolbarButtons()) {
        // A negative image number marks a separator.
        if (button.image < 0) {
            toolbar->addSeparator();
            continue;
        }
        // The pictures lie side by side in one strip: image 3 is cut from x = 60 to 79.
        QAction* action = toolbar->addAction(QIcon(strip.copy(button.image * toolbarImageSize, 0,
                                                              toolbarImageSize, toolbarImageSize)),
                                             QString());
        // No action group joins the buttons, so checking one does not release the others here.
        action->setCheckable(true);
        action->setData(button.command);
        action->setToolTip(QString::fromUtf8(toolName(button.command)));
        const std::uint32_t id = button.command;
        connect(action, &QAction::triggered, this, [this, id] { owner.send(msg::Command, id); });
    }
}

// The client area is a plain QWidget, so its resize and paint are caught from outside. The filter
// runs before the widget handles the event, and the base call lets the event go on to it.
bool MainHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clientArea) {
        if (event->type() == QEvent::Resize) {
            const QSize size = clientArea->size();
            toolbar->setGeometry(0, 0, size.width(), toolbarBand);
            owner.send(msg::Size, 0, packPoint(size.width(), size.height()));
            // A new size can come with a new screen position, for instance when the left or top
            // edge is dragged.
            reportMove();
        } else if (event->type() == QEvent::Paint) {
            owner.send(msg::Paint);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Sends the screen position of the client area's top left corner, below the menu bar, not that of
// the window frame.
void MainHost::reportMove() {
    owner.send(msg::Move, 0, pointParam(clientArea->mapToGlobal(QPoint(0, 0))));
}

void MainHost::closeEvent(QCloseEvent* event) {
    // The procedure decides; the window itself goes at shutdown.
    event->ignore();
    owner.send(msg::Close);
}

void MainHost::moveEvent(QMoveEvent*) {
    reportMove();
}

// Auto-repeat is not filtered out, so a held arrow key sends a stream of KeyDown messages.
void MainHost::keyPressEvent(QKeyEvent* event) {
    if (const unsigned key = virtualKeyOf(event->key()))
        owner.send(msg::KeyDown, key);
}

void MainHost::showEvent(QShowEvent*) {
    owner.send(msg::ShowWindow, 1);
}

// The engine needs a native window that Qt leaves alone: painting on screen together with the null
// paintEngine keeps Qt's drawing out, and without a system background Qt does not erase the
// picture. Mouse tracking delivers moves with no button held, and refusing focus leaves the keys
// to the main host.
EditHost::EditHost(AppWindow& owner, QWidget* parent) : QWidget(parent), owner(owner) {
    setObjectName(owner.className);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void EditHost::paintEvent(QPaintEvent*) {
    owner.send(msg::Paint);
    // The window's default painting is a fresh frame of the engine's view.
    if (editorApp.renderingEnabled)
        editorApp.redraw();
}

void EditHost::resizeEvent(QResizeEvent*) {
    // The render window takes the new size before the redraw, so the frame is drawn to fit.
    editorApp.resizeRenderWindow(width(), height());
    if (editorApp.renderingEnabled)
        editorApp.redraw();
}

// Buttons other than left and right are dropped. Qt's default double-click handler calls this
// method, so the second press of a double click arrives as another button-down.
void EditHost::mousePressEvent(QMouseEvent* event) {
    const std::intptr_t where = pointParam(event->position().toPoint());
    const std::uintptr_t modifiers = modifierFlags(*event);
    if (event->button() == Qt::LeftButton)
        owner.send(msg::LButtonDown, modifiers, where);
    else if (event->button() == Qt::RightButton)
        owner.send(msg::RButtonDown, modifiers, where);
}

void EditHost::wheelEvent(QWheelEvent* event) {
    // One notch is 120 eighths of a degree; touchpads send parts of notches.
    const float notches = static_cast<float>(event->angleDelta().y()) / 120.0f;
    const QPointF at = event->position();
    // The zoom point is a fraction of the window: x = 200 in a width of 800 is 0.25. An empty
    // window would divide by zero.
    if (width() > 0 && height() > 0)
        editorApp.zoomAt(static_cast<float>(at.x() / width()),
                         static_cast<float>(at.y() / height()), notches);
    event->accept();
}

void EditHost::mouseMoveEvent(QMouseEvent* event) {
    owner.send(msg::MouseMove, modifierFlags(*event), pointParam(event->position().toPoint()));
}

void EditHost::closeEvent(QCloseEvent* event) {
    event->ignore();
    owner.send(msg::Close);
}

PaletteHost::PaletteHost(AppWindow& owner, QWidget* parent)
    : QWidget(parent), owner(owner), scrollBar(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(owner.className);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::NoFocus);
    scrollBar->setObjectName(QStringLiteral("paletteScrollBar"));
    scrollBar->setFocusPolicy(Qt::NoFocus);
    // actionTriggered comes from the user's handling of the bar and not from setValue, so
    // positions set by the program are not reported back as scrolling.
    connect(scrollBar, &QScrollBar::actionTriggered, this,
            [this](int action) { scrolled(action); });
    // The constructor's parameter hides the member of the same name, hence this->owner in the
    // lambda.
    connect(scrollBar, &QScrollBar::sliderReleased, this,
            [this] { this->owner.send(msg::VScroll, scrollCode::ThumbPosition); });
    // Registered last, when the scroll bar that the surface's methods use is ready.
    setPaletteSurface(this);
}

bool PaletteHost::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The help position is in this widget's coordinates. Off any item the old tip is hidden, and
    // the event counts as handled either way.
    const auto item = paletteItemAt(static_cast<float>(help->pos().x()),
                                    static_cast<float>(help->pos().y()));
    if (item)
        QToolTip::showText(help->globalPos(), QString::fromStdString(paletteToolTip(*item, editorApp.document.layout().dimensions)), this);
    else
        QToolTip::hideText();
    return true;
}

PaletteHost::~PaletteHost() {
    // Without this the palette would keep a pointer to a destroyed widget.
    setPaletteSurface(nullptr);
}

// Translates Qt's slider actions to Win32-style scroll codes. A drag sends ThumbTrack for each
// move, and the release connection in the constructor ends it with ThumbPosition.
void PaletteHost::scrolled(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        owner.send(msg::VScroll, scrollCode::LineUp);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        owner.send(msg::VScroll, scrollCode::LineDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        owner.send(msg::VScroll, scrollCode::PageUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        owner.send(msg::VScroll, scrollCode::PageDown);
        break;
    case QAbstractSlider::SliderMove:
        owner.send(msg::VScroll, scrollCode::ThumbTrack);
        break;
    default:
        break;
    }
}

// For a range of 0 to 999 and a page of 200, Qt's maximum becomes 800. When the page is larger
// than the range, the maximum falls back to the minimum and the bar is disabled, since there is
// nothing to scroll.
void PaletteHost::setScrollInfo(int minimum, int maximum, int page, int position) {
    // Win32 ranges include the page; Qt's end where the last page begins.
    const QSignalBlocker quiet(scrollBar);
    scrollBar->setRange(minimum, std::max(minimum, maximum - page + 1));
    scrollBar->setPageStep(page);
    scrollBar->setSingleStep(10);
    scrollBar->setValue(position);
    scrollBar->setSliderPosition(position);
    scrollBar->setEnabled(maximum - minimum + 1 > page);
}

void PaletteHost::setScrollPosition(int position) {
    const QSignalBlocker quiet(scrollBar);
    scrollBar->setValue(position);
}

int PaletteHost::scrollTrackPosition() {
    // While actionTriggered is being handled Qt has moved the slider position but not yet the
    // value, so value() would give the old place.
    return scrollBar->sliderPosition();
}

void PaletteHost::paintEvent(QPaintEvent*) {
    QPainter active(this);
    // The item names stand on the Button background, so they take its text colour.
    active.setPen(palette().color(QPalette::ButtonText));
    // The painter lives on the stack and is lent through activePainter only during this send, so
    // the procedure must draw before it returns. Outside a paint event activePainter gives null.
    painter = &active;
    owner.send(msg::Paint);
    painter = nullptr;
}

void PaletteHost::resizeEvent(QResizeEvent*) {
    const int barWidth = scrollBar->sizeHint().width();
    scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    // The reported width includes the scroll bar's strip.
    owner.send(msg::Size, 0, packPoint(width(), height()));
}

void PaletteHost::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        owner.send(msg::LButtonDown, 0, pointParam(event->position().toPoint()));
}

void PaletteHost::mouseMoveEvent(QMouseEvent* event) {
    // Qt gives a drag's moves to the widget that took the press; a drag that
    // left the palette belongs to the edit window below the cursor.
    QWidget* edit = editWindow.widget();
    // Moves with neither button held are no drag and are not passed on.
    if (!edit || !(event->buttons() & (Qt::LeftButton | Qt::RightButton)))
        return;
    // The edit window expects its own coordinates, so the cursor goes through the screen position.
    // A point outside that window sends nothing.
    const QPoint inEdit = edit->mapFromGlobal(event->globalPosition().toPoint());
    if (edit->rect().contains(inEdit))
        editWindow.send(msg::MouseMove, 0, pointParam(inEdit));
}

void PaletteHost::closeEvent(QCloseEvent* event) {
    event->ignore();
    owner.send(msg::Close);
}
