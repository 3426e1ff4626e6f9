#pragma once

#include <QKeySequence>
#include <QList>

#include <vector>

class MainWindow;
class QAction;
class QMenu;

// One item of the main menu (menu 106): its text, the name of its action (the
// action's objectName, by which tests and accessibility find it), its keys and
// what choosing it does.
struct MenuItem {
    const char* text; // null for a separator
    const char* name = nullptr;
    // What choosing it does; null where `build` makes the action.
    void (*run)(MainWindow& window) = nullptr;
    const char* shortcut = nullptr; // in QKeySequence's portable form
    const char* otherShortcut = nullptr;
    bool checkable = false;
    // An item that is more than a command: a submenu, or the history's own action.
    QAction* (MainWindow::*build)(const MenuItem& item, QMenu* menu) = nullptr;
};

struct MenuPopup {
    const char* title;
    std::vector<MenuItem> items;
};

QList<QKeySequence> shortcutsOf(const MenuItem& item);
// The menu's item whose action has that name, or null.
const MenuItem* menuItemNamed(const char* name);
