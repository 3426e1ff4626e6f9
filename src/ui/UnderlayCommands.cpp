/*
 * Carries out what a user does to a layout's underlay: import, calibrate, fade, hide, lock and
 * remove. The opacity and switch commands copy the document's underlay, change the copy and hand
 * it back through setUnderlay with a name for the change; import builds a fresh one and removal
 * hands over nothing. The menu's items are made once, and their enabled and ticked states are read
 * from the document each time the menu is about to show.
 */
#include "ui/UnderlayCommands.h"

#include "editor/EditorParts.h"
#include "platform/Platform.h"
#include "ui/UnderlayDialog.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QTimer>

#include <cmath>

namespace {

// "Hide Underlay", "Lock Underlay": a checkable item that sets one switch of the
// underlay as one change, named for what it does ("Show Underlay" when unchecked).
QAction* addSwitch(EditorParts& editor, QMenu* menu, const char* on, const char* off,
                   bool Underlay::*field) {
    QAction* action = menu->addAction(QStringLiteral("%1 Underlay").arg(QLatin1String(on)));
    action->setObjectName(QStringLiteral("action%1Underlay").arg(QLatin1String(on)));
    action->setCheckable(true);
    // The lambda keeps the two text pointers and a reference to the editor, so the texts must be
    // literals and the editor must outlive the menu. It listens to triggered, which setChecked
    // does not emit: ticking the item in code as the menu opens records no change.
    QObject::connect(action, &QAction::triggered, menu, [&editor, on, off, field](bool checked) {
        std::optional<Underlay> underlay = editor.document.underlay();
        if (!underlay)
            return;
        (*underlay).*field = checked;
        // The state here is the one after the click: ticking the first switch gives "Hide
        // Underlay", unticking it "Show Underlay".
        editor.document.setUnderlay(
            QStringLiteral("%1 Underlay").arg(QLatin1String(checked ? on : off)), underlay);
    });
    return action;
}

void askOpacity(EditorParts& editor, QWidget* parent) {
    std::optional<Underlay> underlay = editor.document.underlay();
    if (!underlay)
        return;
    bool chosen = false;
    // Opacity is held as a fraction and asked for in percent. Rounding matters: 0.29 * 100 falls
    // just under 29 in a double, and plain truncation would offer 28.
    const int percent = QInputDialog::getInt(
        parent, QStringLiteral("Underlay Opacity"), QStringLiteral("Opacity (%):"),
        int(std::lround(underlay->opacity * 100)), 5, 100, 5, &chosen);
    if (!chosen)
        return;
    underlay->opacity = percent / 100.0;
    editor.document.setUnderlay(QStringLiteral("Underlay Opacity"), underlay);
}

} // namespace

// The document is touched only in the last step, so a cancelled dialog or a failed read on the way
// leaves the present underlay as it was.
void importUnderlay(EditorParts& editor, QWidget* parent) {
    std::string path;
    if (!platform().fileDialog({"Import Underlay",
                                "Pictures and PDF pages",
                                "*.png *.jpg *.jpeg *.pdf *.PNG *.JPG *.JPEG *.PDF",
                                false,
                                false,
                                {},
                                {}},
                               path))
        return;
    std::string error;
    // The first page is read before anything is asked, since the number of pages comes with the
    // picture.
    auto picture = editor.underlay.read(path, 0, error);
    if (!picture) {
        showErrorBox(error);
        return;
    }
    int page = 0;
    if (picture->pages > 1) {
        bool chosen = false;
        // People count pages from 1 and the reader from 0: typing 3 reads page 2.
        page = QInputDialog::getInt(parent, QStringLiteral("Import Underlay"),
                                    QStringLiteral("Page (1 to %1):").arg(picture->pages), 1, 1,
                                    picture->pages, 1, &chosen) -
               1;
        if (!chosen)
            return;
        // Pages can differ in size, so the chosen one is read for its own width and height.
        picture = editor.underlay.read(path, page, error);
        if (!picture) {
            showErrorBox(error);
            return;
        }
    }
    Underlay underlay;
    underlay.image = path;
    underlay.page = page;
    underlay.imageWidth = picture->width;
    underlay.imageHeight = picture->height;
    // A picture imported again over one keeps how the old one was shown, and
    // its pins when it is the same size (the same picture found in a new place).
    if (const auto& before = editor.document.underlay()) {
        underlay.opacity = before->opacity;
        // Pins mark pixels of the image: one at (400, 300) is the centre of an 800 by 600 picture
        // but a quarter of the way into one of 1600 by 1200.
        if (before->imageWidth == underlay.imageWidth &&
            before->imageHeight == underlay.imageHeight)
            underlay.pins = before->pins;
    }
    editor.document.setUnderlay(QStringLiteral("Import Underlay"), underlay);
}

void fillUnderlayMenu(EditorParts& editor, QWidget* parent, QMenu* menu) {
    QAction* calibrate = menu->addAction(QStringLiteral("Calibrate Underlay..."));
    calibrate->setObjectName(QStringLiteral("actionCalibrateUnderlay"));
    QObject::connect(calibrate, &QAction::triggered, menu,
                     [&editor, parent] { calibrateUnderlay(editor, parent); });
    QAction* opacity = menu->addAction(QStringLiteral("Underlay Opacity..."));
    opacity->setObjectName(QStringLiteral("actionUnderlayOpacity"));
    QObject::connect(opacity, &QAction::triggered, menu,
                     [&editor, parent] { askOpacity(editor, parent); });
    QAction* hide = addSwitch(editor, menu, "Hide", "Show", &Underlay::hidden);
    QAction* lock = addSwitch(editor, menu, "Lock", "Unlock", &Underlay::locked);
    menu->addSeparator();
    QAction* remove = menu->addAction(QStringLiteral("Remove Underlay"));
    remove->setObjectName(QStringLiteral("actionRemoveUnderlay"));
    QObject::connect(remove, &QAction::triggered, menu, [&editor] {
        editor.document.setUnderlay(QStringLiteral("Remove Underlay"), std::nullopt);
    });
    // Each follows the layout's underlay as the menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&editor, menu, hide, lock] {
        const std::optional<Underlay>& underlay = editor.document.underlay();
        // This covers whatever is in the menu, so an item that should work without an underlay
        // would need an exception here.
        for (QAction* action : menu->actions())
            action->setEnabled(underlay.has_value());
        hide->setChecked(underlay && underlay->hidden);
        lock->setChecked(underlay && underlay->locked);
    });
}

void tellUnderlayProblems(EditorParts& editor) {
    // Told while a layout opens: shown once the opening is done.
    editor.underlay.onProblem = [](const std::string& problem) {
        // A zero timer fires once control is back in the event loop. The text is captured by value
        // because the reference may be gone by then.
        QTimer::singleShot(0, [problem] { showErrorBox(problem); });
    };
}
