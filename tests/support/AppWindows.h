/*
 * Shows the main window for a test, finds its visible dialogs by object name, and takes it all
 * down again.
 */
#pragma once

#include "ui/MainWindow.h"
#include "ui/TemplateDialog.h"

#include <QApplication>

#include <memory>

// The program's window, created and shown as start-up does.
inline std::unique_ptr<MainWindow> createAppWindows(EditorParts& editor) {
    auto window = std::make_unique<MainWindow>(editor);
    window->present();
    QApplication::processEvents();
    return window;
}

inline void destroyAppWindows(std::unique_ptr<MainWindow>& window) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<TemplateDialog*>(widget))
            widget->deleteLater();
    // deleteLater only posts an event, so the posted deletions are sent here by hand. The template
    // dialogs are thus gone before the window is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.reset();
}

// The visible top-level dialogs with this id.
inline std::vector<QWidget*> dialogsNamed(const char* id) {
    std::vector<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == id && widget->isVisible())
            found.push_back(widget);
    return found;
}
