#pragma once

#include "editor/EditWindowProc.h"
#include "kits/PaletteWindow.h"
#include "ui/AppWindow.h"
#include "ui/MainWindowProc.h"
#include "ui/TemplateDialog.h"

#include <QApplication>

// The program's three windows, created as start-up creates them.
inline void createAppWindows() {
    mainWindow.create(mainWindowProc);
    editWindow.parent = &mainWindow;
    editWindow.create(editWindowProc);
    paletteWindow.parent = &mainWindow;
    paletteWindow.create(paletteWindowProc);
    QApplication::processEvents();
}

inline void destroyAppWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<TemplateDialog*>(widget))
            widget->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editWindow.destroy();
    mainWindow.destroy();
    paletteWindow.destroy();
}

// The visible top-level dialogs with this id.
inline std::vector<QWidget*> dialogsNamed(const char* id) {
    std::vector<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == id && widget->isVisible())
            found.push_back(widget);
    return found;
}
