/*
 * Builds a working dialog from a table of controls and passes its events to a set of callbacks.
 * The constructor creates the widgets and files them by id; open() then lets the behaviour fill
 * them before the dialog is shown. Clicks, list choices, Escape and Return all meet in command(),
 * which passes on the control's id. The behaviour reads and writes controls through the id-based
 * methods and finishes with end(). After that, command() and closeEvent() pass nothing more on.
 */
#include "ui/TemplateDialog.h"

#include "ui/Artwork.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace {

// Dialog resources are laid out in units of an 8-point dialog font: 1.5 pixels
// across, 1.625 down. The desktop's sans font is wider, so 7 points fill the same boxes.
constexpr int dialogFontPoints = 7;
// Each value is rounded by itself: 7, 7, 50, 14 in units become 11, 11, 75, 23 in pixels, from
// 10.5, 11.375, 75 and 22.75.
QRect toPixels(int x, int y, int width, int height) {
    return QRect(qRound(x * 1.5), qRound(y * 1.625), qRound(width * 1.5), qRound(height * 1.625));
}

// A main window's client area lies below its menu bar.
const QWidget* clientAreaOf(const QWidget* owner) {
    // An owner that is not a main window, or has no central widget yet, stands for its own client
    // area; a null owner comes back as null.
    const auto* main = qobject_cast<const QMainWindow*>(owner);
    return main && main->centralWidget() ? main->centralWidget() : owner;
}

} // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& resource, DialogBehaviour behaviour,
                               QWidget* owner, const AppPaths& paths)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                         Qt::WindowTitleHint),
      behaviour(std::move(behaviour)) {
    setObjectName(QString::number(resource.id));
    setWindowTitle(QString::fromUtf8(resource.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The font is set before build(), because the controls inherit it and build() measures some of
    // them by their size hints.
    QFont dialogFont = font();
    dialogFont.setPointSize(dialogFontPoints);
    setFont(dialogFont);
    build(resource, paths);
    const QRect frame = toPixels(0, 0, resource.width, resource.height);
    setFixedSize(frame.size());
    // A template placed at the owner's client area still needs an owner; without one it is centred
    // on the primary screen like the others.
    if (resource.placement == DialogPlacement::OwnerClientTopLeft && owner)
        move(clientAreaOf(owner)->mapToGlobal(QPoint(0, 0)));
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TemplateDialog::build(const DialogTemplate& resource, const AppPaths& paths) {
    for (const ControlTemplate& control : resource.controls) {
        const QString text = QString::fromUtf8(control.text);
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::GroupBox:
            widget = new QGroupBox(text, this);
            break;
        case ControlKind::Label:
            widget = new QLabel(text, this);
            break;
        case ControlKind::Picture: {
            auto* picture = new QLabel(this);
            // For a picture the template's text is the name of the artwork, not a caption.
            picture->setPixmap(artwork(paths, text));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = picture;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(text, this);
            // The id is copied for the lambda, since the template need not outlive the
            // constructor. The clicked signal comes from the user and not from setChecked(), so a
            // behaviour that sets a box is not called back for it.
            const int id = control.id;
            connect(box, &QCheckBox::clicked, this, [this, id] { command(id); });
            widget = box;
            break;
        }
        case ControlKind::DigitsEdit: {
            auto* edit = new QLineEdit(this);
            // The pattern also accepts an empty field, so a behaviour that reads the text as a
            // number must expect "".
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
            widget = edit;
            break;
        }
        case ControlKind::Combo: {
            auto* combo = new QComboBox(this);
            combo->setEditable(true);
            // Text typed by the user is not added to the list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            const int id = control.id;
            // A choice from the list is told to the behaviour; typing is read at OK.
            connect(combo, &QComboBox::activated, this, [this, id] { command(id); });
            widget = combo;
            break;
        }
        case ControlKind::Button:
        case ControlKind::DefaultButton: {
            auto* button = new QPushButton(text, this);
            // Push buttons in a QDialog are auto-default to begin with, and would take Return
            // whenever they had the focus. With this off, Return on another button reaches
            // keyPressEvent() and stands for the default button.
            button->setAutoDefault(false);
            if (control.kind == ControlKind::DefaultButton) {
                button->setDefault(true);
                defaultButton = control.id;
            }
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] { command(id); });
            widget = button;
            break;
        }
        }
        // Check boxes and labels may grow past the template's height: 8 units are 13 pixels, and a
        // taller size hint wins so the text is not cut off. Widths stay as given.
        QRect geometry = toPixels(control.x, control.y, control.width, control.height);
        // A drop-down's height counts its open list; the closed box is one line.
        if (control.kind == ControlKind::Combo)
            geometry.setHeight(widget->sizeHint().height());
        else if (control.kind == ControlKind::CheckBox || control.kind == ControlKind::Label)
            geometry.setHeight(std::max(geometry.height(), widget->sizeHint().height()));
        widget->setGeometry(geometry);
        widget->setEnabled(!control.disabled);
        // Controls with id 0 are shown but cannot be looked up. If an id comes twice, the later
        // control takes its place in the table.
        if (control.id) {
            widget->setObjectName(QString::number(control.id));
            controls.insert(control.id, widget);
        }
    }
}

TemplateDialog* TemplateDialog::open(const DialogTemplate& resource, DialogBehaviour behaviour,
                                     QWidget* owner, const AppPaths& paths) {
    auto* dialog = new TemplateDialog(resource, std::move(behaviour), owner, paths);
    // Called through the dialog's member, as the parameter has been moved from. It runs before
    // show(), so the controls are filled when they first appear.
    if (dialog->behaviour.opened)
        dialog->behaviour.opened(*dialog);
    dialog->show();
    // Keys (Escape, Return) go to the dialog just opened.
    dialog->activateWindow();
    return dialog;
}

// The single way to the behaviour for controls and keys; nothing passes once the dialog has ended.
void TemplateDialog::command(int control) {
    if (!ended && behaviour.command)
        behaviour.command(*this, control);
}

std::string TemplateDialog::controlText(int id) {
    // An unknown id gives a null widget, which fails each cast below and ends in an empty string.
    // The other accessors let unknown ids pass in the same way.
    QWidget* widget = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().toStdString();
    return {};
}

void TemplateDialog::setControlText(int id, const std::string& text) {
    QWidget* widget = control(id);
    const QString value = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setEditText(value);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(value);
}

// False for an unchecked box, and also for an id that is not a check box.
bool TemplateDialog::isChecked(int id) {
    auto* box = qobject_cast<QCheckBox*>(control(id));
    return box && box->isChecked();
}

void TemplateDialog::setChecked(int id, bool checked) {
    if (auto* box = qobject_cast<QCheckBox*>(control(id)))
        box->setChecked(checked);
}

void TemplateDialog::addComboItem(int id, const std::string& text, int data) {
    if (auto* combo = qobject_cast<QComboBox*>(control(id)))
        combo->addItem(QString::fromStdString(text), data);
}

void TemplateDialog::selectComboItem(int id, int index) {
    // Does not raise activated, so the behaviour gets no command for a choice it makes itself.
    if (auto* combo = qobject_cast<QComboBox*>(control(id)))
        combo->setCurrentIndex(index);
}

void TemplateDialog::end() {
    // Set first, so that events arriving between hiding and destruction no longer reach the
    // behaviour.
    ended = true;
    // Destroyed once the event that led here has been handled.
    hide();
    deleteLater();
}

void TemplateDialog::closeEvent(QCloseEvent* event) {
    // The behaviour decides what the close box does.
    event->ignore();
    if (!ended && behaviour.closed)
        behaviour.closed(*this);
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    // Handled here so that QDialog does not reject the dialog by itself on Escape; the behaviour
    // gets Cancel and decides. Return sends the id of the template's default button, or Ok if it
    // has none.
    if (event->key() == Qt::Key_Escape)
        command(dialogCommand::Cancel);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        command(defaultButton);
    else
        QDialog::keyPressEvent(event);
}
