/*
 * Builds the menu bar and the toolbar from tables and keeps their check marks in step with the
 * editor. buildMenu walks menuTable() and lets menuAction turn each item into an action: a plain
 * one that runs the item's function, or one from the item's own builder, which may stand for a
 * whole submenu. Choices of snap step and stance are written to the editor, and showStance reads
 * the stance back into the menu and the status bar. The toolbar has one checkable button for each
 * registry entry, and selectTool finds a button again by the entry's index. It needs the toolbar
 * and the status bar to exist, while showStance can run before the status bar is made.
 */
#include "ui/MainWindow.h"

#include "editor/EditorParts.h"
#include "model/Units.h"
#include "tools/ToolRegistry.h"
#include "ui/Artwork.h"
#include "ui/LayoutFiles.h"
#include "ui/MainMenu.h"
#include "ui/PlayCommands.h"
#include "ui/StatusBar.h"
#include "ui/UnderlayCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>

#include <cstring>

namespace {

// Pixels along each side of a button's picture, both as cut from the strip and as shown; image 3
// of the strip starts at x = 60.
constexpr int toolbarImageSize = 20;

} // namespace

void MainWindow::buildMenu() {
    for (const MenuPopup& popup : menuTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        // Checks that follow the editor's state are read when the menu opens.
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::showStance);
        for (const MenuItem& item : popup.items) {
            // An item without text stands for a separator and must be caught here, since
            // menuAction reads the text and the name.
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(menuAction(item, menu));
        }
    }
}

// When an item has a builder, its run function and checkable flag are not looked at. The name and
// shortcuts are set last for both kinds, so they replace whatever a builder gave its action.
QAction* MainWindow::menuAction(const MenuItem& item, QMenu* menu) {
    QAction* action = nullptr;
    if (item.build) {
        action = (this->*item.build)(item, menu);
    } else {
        action = new QAction(QString::fromUtf8(item.text), menu);
        action->setCheckable(item.checkable);
        const auto run = item.run;
        connect(action, &QAction::triggered, this, [this, run] { run(*this); });
    }
    action->setObjectName(QString::fromUtf8(item.name));
    action->setShortcuts(shortcutsOf(item));
    return action;
}

QAction* MainWindow::recentMenu(const MenuItem& item, QMenu* menu) {
    auto* recent = new QMenu(QString::fromUtf8(item.text), menu);
    // Refilled at each opening, so that the list follows the files used since the menu was built.
    connect(recent, &QMenu::aboutToShow, recent,
            [this, recent] { fillRecentMenu(editor, layoutFiles, recent); });
    fillRecentMenu(editor, layoutFiles, recent);
    return recent->menuAction();
}

// The history names the action ("Undo Move") and greys it when empty.
QAction* MainWindow::historyAction(const MenuItem& item, QMenu* menu) {
    QUndoStack& history = editor.document.undoStack();
    // Every name but "actionUndo" gives the redo action, so a table item that uses this builder
    // depends on its exact name.
    QAction* action = std::strcmp(item.name, "actionUndo") == 0 ? history.createUndoAction(menu)
                                                                : history.createRedoAction(menu);
    return action;
}

QAction* MainWindow::snapMenu(const MenuItem& item, QMenu* menu) {
    auto* steps = new QMenu(QString::fromUtf8(item.text), menu);
    auto* group = new QActionGroup(steps);
    const double choices[] = {0, 0.5, 1, 5};
    for (double step : choices) {
        QAction* choice = steps->addAction(QString());
        choice->setCheckable(true);
        // The exact comparison of doubles holds because the menu stores these same literals. A
        // step set to some other value leaves all four choices unchecked.
        choice->setChecked(editor.edits.settings.snapStep == step);
        choice->setData(step);
        group->addAction(choice);
        connect(choice, &QAction::triggered, this,
                [this, step] { editor.edits.settings.snapStep = step; });
    }
    // Named in the layout's unit, which New and Open may change.
    auto name = [this, steps] {
        // A scale that matches no unit gives null, and a step of 0.5 then reads "0.5 units". The
        // step comes from the action's data, so the text can be rewritten at will.
        const FieldUnit* unit = fieldUnitOf(editor.document.layout().dimensions.unitScale);
        for (QAction* choice : steps->actions()) {
            const double step = choice->data().toDouble();
            choice->setText(step == 0 ? QStringLiteral("Off")
                                      : QStringLiteral("%1 %2").arg(step).arg(QString::fromUtf8(
                                            unit ? unit->abbreviation : "units")));
        }
    };
    name();
    connect(steps, &QMenu::aboutToShow, steps, name);
    return steps->menuAction();
}

QAction* MainWindow::underlayMenu(const MenuItem& item, QMenu* menu) {
    auto* commands = new QMenu(QString::fromUtf8(item.text), menu);
    fillUnderlayMenu(editor, this, commands);
    return commands->menuAction();
}

QAction* MainWindow::placePlayersMenu(const MenuItem& item, QMenu* menu) {
    auto* choices = new QMenu(QString::fromUtf8(item.text), menu);
    fillPlacePlayersMenu(editor, choices);
    return choices->menuAction();
}

QAction* MainWindow::eyeHeightMenu(const MenuItem& item, QMenu* menu) {
    auto* choices = new QMenu(QString::fromUtf8(item.text), menu);
    auto* group = new QActionGroup(choices);
    for (int i = 0; i < stanceCount; ++i) {
        const auto stance = static_cast<Stance>(i);
        QAction* choice = choices->addAction(QStringLiteral("%1 (%2 m)")
                                                 .arg(QString::fromUtf8(stanceName(stance)))
                                                 .arg(eyeHeightMeters(stance), 0, 'f', 1));
        choice->setCheckable(true);
        // Keys count from 1 and stances from 0: stance 0 is chosen with "1" and named
        // actionStance1.
        choice->setShortcut(QKeySequence(QString::number(i + 1)));
        group->addAction(choice);
        choice->setObjectName(QStringLiteral("actionStance%1").arg(i + 1));
        connect(choice, &QAction::triggered, this, [this, i] { chooseStance(i); });
        // Appended in stance order, so an action's index in the list is its stance; showStance
        // relies on that.
        stanceActions << choice;
    }
    showStance();
    return choices->menuAction();
}

void MainWindow::chooseStance(int stance) {
    ::chooseStance(editor.document, editor.edits.lanes, static_cast<Stance>(stance));
    showStance();
}

// Reads everything from the editor, so it can be called at any time to bring the marks up to date.
// setChecked does not emit triggered, so setting a mark here does not lead back into chooseStance.
void MainWindow::showStance() {
    const int chosen = static_cast<int>(editor.edits.lanes.stance());
    for (int i = 0; i < stanceActions.size(); ++i)
        stanceActions[i]->setChecked(i == chosen);
    // Looked up by object name, because the item comes from the menu's table and may not be made
    // yet when eyeHeightMenu calls this.
    if (auto* seenAction = findChild<QAction*>(QStringLiteral("actionShowSeen")))
        seenAction->setChecked(editor.edits.lanes.seenFrom().has_value());
    if (status)
        status->showStance(chosen);
}

void MainWindow::buildToolBar() {
    toolbar = new QToolBar(client);
    toolbar->setObjectName(QStringLiteral("107"));
    toolbar->setIconSize(QSize(toolbarImageSize, toolbarImageSize));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setFocusPolicy(Qt::NoFocus);
    // The active tool's button looks pressed in, whatever the desktop's style.
    toolbar->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
        "QToolButton:hover { border-color: palette(mid); }"
        "QToolButton:checked { background: palette(mid); border-color: palette(shadow); }"));
    const QPixmap strip = artwork(editor.paths, QStringLiteral("toolbar.png"));
    toolGroup = new QActionGroup(toolbar);
    const std::vector<ToolEntry>& tools = toolRegistry();
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const ToolEntry& entry = tools[i];
        // A separator goes wherever the group changes from one entry to the next, so tools of one
        // group must stand together in the registry.
        if (i > 0 && tools[i - 1].group != entry.group)
            toolbar->addSeparator();
        QAction* action = toolbar->addAction(QIcon(strip.copy(entry.image * toolbarImageSize, 0,
                                                              toolbarImageSize, toolbarImageSize)),
                                             QString());
        action->setObjectName(QStringLiteral("tool") +
                              QString::fromUtf8(entry.name).remove(QLatin1Char(' ')));
        action->setCheckable(true);
        action->setData(static_cast<qulonglong>(i));
        action->setToolTip(QString::fromUtf8(entry.name));
        toolGroup->addAction(action);
        // The entry is held by reference and selectTool works out its index from its address, so
        // it must be the registry's own element and not a copy.
        connect(action, &QAction::triggered, this, [this, &entry] { selectTool(entry); });
    }
}

void MainWindow::selectTool(const ToolEntry& entry) {
    editGestures.setTool(entry);
    const auto index = static_cast<qulonglong>(&entry - toolRegistry().data());
    // Only the group's actions are searched: a separator on the toolbar has no data, which would
    // read as index 0. The group is exclusive, so checking one button releases the one before.
    for (QAction* action : toolGroup->actions())
        if (action->data().toULongLong() == index)
            action->setChecked(true);
    toolbar->update();
    status->refresh();
}
