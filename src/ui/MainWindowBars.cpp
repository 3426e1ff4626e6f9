#include "ui/MainWindow.h"

#include "model/Units.h"
#include "ui/Artwork.h"
#include "ui/LayoutFiles.h"
#include "ui/MainMenu.h"
#include "ui/StatusBar.h"
#include "view/EditorApp.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>

namespace {

constexpr int toolbarImageSize = 20;

} // namespace

void MainWindow::buildMenu() {
    for (const MenuPopup& popup : mainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        // Checks that follow the editor's state are read when the menu opens.
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::showStance);
        for (const MenuItem& item : popup.items) {
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(menuAction(item, menu));
        }
    }
}

QAction* MainWindow::menuAction(const MenuItem& item, QMenu* menu) {
    QAction* action = nullptr;
    const std::uint32_t id = item.id;
    QUndoStack& history = editor.document.undoStack();
    if (id == command::Snap) {
        action = snapMenu(item, menu);
    } else if (id == command::EyeHeight) {
        action = eyeHeightMenu(item, menu);
    } else if (id == command::OpenRecent) {
        auto* recent = new QMenu(QString::fromUtf8(item.text), menu);
        connect(recent, &QMenu::aboutToShow, recent,
                [this, recent] { fillRecentMenu(editor, recent); });
        fillRecentMenu(editor, recent);
        action = recent->menuAction();
    } else if (id == command::Undo || id == command::Redo) {
        // The history names the action ("Undo Move") and greys it when empty.
        action = id == command::Undo ? history.createUndoAction(menu)
                                     : history.createRedoAction(menu);
    } else {
        action = new QAction(QString::fromUtf8(item.text), menu);
        if (id == command::Properties) {
            action->setCheckable(true);
            propertiesAction = action;
        } else if (id == command::ShowSeen) {
            action->setCheckable(true);
            seenAction = action;
        }
        connect(action, &QAction::triggered, this,
                [this, id] { runCommand(id); });
    }
    action->setData(id);
    QList<QKeySequence> keys;
    for (const char* shortcut : {item.shortcut, item.otherShortcut})
        if (shortcut)
            keys << QKeySequence(QString::fromUtf8(shortcut));
    action->setShortcuts(keys);
    return action;
}

QAction* MainWindow::snapMenu(const MenuItem& item, QMenu* menu) {
    auto* steps = new QMenu(QString::fromUtf8(item.text), menu);
    auto* group = new QActionGroup(steps);
    const double choices[] = {0, 0.5, 1, 5};
    for (double step : choices) {
        QAction* choice = steps->addAction(QString());
        choice->setCheckable(true);
        choice->setChecked(editor.snapStep == step);
        choice->setData(step);
        group->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, step] { editor.snapStep = step; });
    }
    // Named in the layout's unit, which New and Open may change.
    auto name = [this, steps] {
        const FieldUnit* unit = fieldUnitOf(editor.document.layout().dimensions.unitScale);
        for (QAction* choice : steps->actions()) {
            const double step = choice->data().toDouble();
            choice->setText(step == 0 ? QStringLiteral("Off")
                                      : QStringLiteral("%1 %2").arg(step).arg(
                                            QString::fromUtf8(unit ? unit->abbreviation : "units")));
        }
    };
    name();
    connect(steps, &QMenu::aboutToShow, steps, name);
    return steps->menuAction();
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
        choice->setShortcut(QKeySequence(QString::number(i + 1)));
        group->addAction(choice);
        const std::uint32_t id = command::Standing + static_cast<std::uint32_t>(i);
        choice->setData(id);
        connect(choice, &QAction::triggered, this, [this, id] { runCommand(id); });
        stanceActions << choice;
    }
    showStance();
    return choices->menuAction();
}

void MainWindow::showStance() {
    const int chosen = static_cast<int>(editor.stance);
    for (int i = 0; i < stanceActions.size(); ++i)
        stanceActions[i]->setChecked(i == chosen);
    if (seenAction)
        seenAction->setChecked(editor.seenFrom().has_value());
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
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.image < 0) {
            toolbar->addSeparator();
            continue;
        }
        QAction* action = toolbar->addAction(QIcon(strip.copy(button.image * toolbarImageSize, 0,
                                                              toolbarImageSize, toolbarImageSize)),
                                             QString());
        action->setCheckable(true);
        action->setData(button.command);
        action->setToolTip(QString::fromUtf8(toolName(button.command)));
        const std::uint32_t id = button.command;
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
}

QAction* MainWindow::toolButton(std::uint32_t commandId) const {
    for (QAction* action : toolbar->actions())
        if (action->isCheckable() && action->data().toUInt() == commandId)
            return action;
    return nullptr;
}

void MainWindow::selectTool(std::uint32_t commandId) {
    if (QAction* previous = toolButton(static_cast<std::uint32_t>(editGestures.tool())))
        previous->setChecked(false);
    editGestures.setTool(static_cast<std::int32_t>(commandId));
    if (QAction* chosen = toolButton(commandId))
        chosen->setChecked(true);
    toolbar->update();
    status->refresh();
}
