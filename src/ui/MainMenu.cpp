/*
 * Answers questions about the main window's menu table: which keys a row has, and which row
 * carries a given action name.
 */
#include "ui/MainMenu.h"

#include "ui/MainWindow.h"

#include <cstring>

QList<QKeySequence> shortcutsOf(const MenuItem& item) {
    QList<QKeySequence> keys;
    for (const char* shortcut : {item.shortcut, item.otherShortcut})
        if (shortcut)
            keys << QKeySequence(QString::fromUtf8(shortcut));
    return keys;
}

const MenuItem* menuItemNamed(const char* name) {
    // Separators have no name, and strcmp needs two real strings, so the name is tested first.
    for (const MenuPopup& popup : MainWindow::menuTable())
        for (const MenuItem& item : popup.items)
            if (item.name && std::strcmp(item.name, name) == 0)
                return &item;
    return nullptr;
}
