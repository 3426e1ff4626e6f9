/*
 * Carries out the platform layer with Qt: key and cursor state, message boxes, file dialogs,
 * starting other programs, and ending on a signal. An event filter on the application notes keys
 * and mouse positions as events pass, and `isDown` and `cursorPos` answer from those notes. Once
 * `postQuit` has been called, message boxes and file dialogs return at once without being shown. A
 * termination signal reaches the event loop through a socket pair, where it posts the quit and
 * closes open dialogs. The `QApplication` must exist before the `QtPlatform` is made.
 */
#include "ui/QtPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>

#include "shell/AppPaths.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

// Information messages are below the warning level set here, so the message texts logged by
// `messageBox` appear only when logging rules turn this category on.
Q_LOGGING_CATEGORY(tarvexMessages, "tarvex.messages", QtWarningMsg)

namespace {

// Returns false for a key the program doesn't track and leaves `key` unset, so callers must check
// the result before using it.
bool keyFor(int qtKey, InputKey& key) {
    switch (qtKey) {
    case Qt::Key_Up:
        key = InputKey::Up;
        return true;
    case Qt::Key_Down:
        key = InputKey::Down;
        return true;
    case Qt::Key_Left:
        key = InputKey::Left;
        return true;
    case Qt::Key_Right:
        key = InputKey::Right;
        return true;
    case Qt::Key_Escape:
        key = InputKey::Escape;
        return true;
    case Qt::Key_Delete:
        key = InputKey::Delete;
        return true;
    default:
        return false;
    }
}

// Set by the constructor; `qtPlatform` may not be called before that.
QtPlatform* instance = nullptr;

// `messageBox` fetches some of these buttons again to rename them, so the sets here and the
// branches there must change together.
QMessageBox::StandardButtons standardButtons(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::SaveDiscardCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    case BoxButtons::RestoreDiscard:
        return QMessageBox::RestoreDefaults | QMessageBox::Discard;
    case BoxButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

QtPlatform& qtPlatform() {
    return *instance;
}

QtPlatform::QtPlatform() {
    instance = this;
    // A filter on the application object sees the events of all objects in its thread, whichever
    // widget has the focus.
    qApp->installEventFilter(this);
}

bool QtPlatform::eventFilter(QObject* watched, QEvent* event) {
    InputKey key;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a double click as this event instead of a press.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        noteCursor(event);
        break;
    case QEvent::KeyPress:
        // Qt delivers a key to the window object as well as to the widget; only the widget's copy
        // is counted.
        if (watched->isWidgetType() && keyFor(static_cast<QKeyEvent*>(event)->key(), key))
            press(key);
        break;
    case QEvent::KeyRelease:
        // A held key can send repeated releases. Ignoring them keeps the key down until it is
        // really let go.
        if (watched->isWidgetType() && !static_cast<QKeyEvent*>(event)->isAutoRepeat() &&
            keyFor(static_cast<QKeyEvent*>(event)->key(), key))
            release(key);
        break;
    default:
        break;
    }
    // The events are only observed; returning true would keep them from their widgets.
    return false;
}

// Sets two flags: one follows the key, the other remembers the press until `isDown` is asked.
void QtPlatform::press(InputKey key) {
    const auto index = static_cast<std::size_t>(key);
    downNow[index] = true;
    pressedSinceQuery[index] = true;
}

void QtPlatform::release(InputKey key) {
    downNow[static_cast<std::size_t>(key)] = false;
}

// A key tapped and let go between two queries still counts once: `downNow` is false by then but
// `pressedSinceQuery` is true, so the first query gives true and the next false. Asking uses up
// the remembered press, so a second caller in the same pass may get a different answer.
bool QtPlatform::isDown(InputKey key) {
    const auto index = static_cast<std::size_t>(key);
    const bool down = downNow[index] || pressedSinceQuery[index];
    pressedSinceQuery[index] = false;
    return down;
}

// The cast holds only for mouse events, the only ones `eventFilter` passes here.
void QtPlatform::noteCursor(QEvent* event) {
    const QPoint position = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    eventCursor = ScreenPoint{position.x(), position.y()};
}

ScreenPoint QtPlatform::cursorPos() {
    // Where the cursor was for the event being handled: when events queue up
    // behind a slow frame, the live position is already further on.
    if (eventCursor)
        return *eventCursor;
    // Reached only until the first mouse event has been seen, as `eventCursor` stays set from then
    // on.
    const QPoint position = QCursor::pos();
    return {position.x(), position.y()};
}

// Milliseconds since the first call, which starts the clock. The 32-bit value wraps after about
// 49.7 days; an unsigned difference of two readings stays right across one wrap.
std::uint32_t QtPlatform::tickMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return static_cast<std::uint32_t>(clock.elapsed());
}

BoxAnswer QtPlatform::messageBox(const std::string& text, const std::string& caption,
                                 BoxButtons buttons, BoxLook look) {
    const QString shownCaption =
        caption.empty() ? QStringLiteral("Error") : QString::fromStdString(caption);
    // Logged before the quit check, so that questions answered without being shown are recorded
    // too.
    qCInfo(tarvexMessages).noquote()
        << QStringLiteral("[%1] %2").arg(shownCaption, QString::fromStdString(text));
    // Ending: nothing more is asked, and the answer is the one that changes nothing.
    if (quitPosted)
        return declinedAnswer(buttons);
    QMessageBox box(look == BoxLook::ErrorIcon ? QMessageBox::Critical : QMessageBox::NoIcon,
                    shownCaption, QString::fromStdString(text), standardButtons(buttons));
    // Mnemonics, so that the keyboard reaches every answer.
    if (buttons == BoxButtons::SaveDiscardCancel) {
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
        box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
        box.setDefaultButton(QMessageBox::Save);
    } else if (buttons == BoxButtons::RestoreDiscard) {
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
        box.button(QMessageBox::RestoreDefaults)->setText(QStringLiteral("&Restore"));
        box.setDefaultButton(QMessageBox::RestoreDefaults);
        // Neither button has a role Qt takes for cancelling, so without this Escape and the close
        // button would do nothing.
        box.setEscapeButton(QMessageBox::Discard);
    }
    if (look == BoxLook::InFront)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int answer = box.exec();
    // A result that is none of the named buttons, such as the 0 left when a termination signal
    // closes the box, falls through to Discard, Cancel or No.
    switch (buttons) {
    case BoxButtons::RestoreDiscard:
        return answer == QMessageBox::RestoreDefaults ? BoxAnswer::Restore : BoxAnswer::Discard;
    case BoxButtons::SaveDiscardCancel:
        // Closing the question is Cancel.
        if (answer == QMessageBox::Save)
            return BoxAnswer::Save;
        return answer == QMessageBox::Discard ? BoxAnswer::Discard : BoxAnswer::Cancel;
    case BoxButtons::YesNo:
        return answer == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
    case BoxButtons::Ok:
        break;
    }
    return BoxAnswer::Ok;
}

// Returns false when cancelled or when quitting, leaving `path` as it was.
bool QtPlatform::fileDialog(const FileDialogRequest& request, std::string& path) {
    if (quitPosted)
        return false;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title));
    dialog.setNameFilter(
        QStringLiteral("%1 (%2)").arg(QString::fromStdString(request.filterDescription),
                                      QString::fromStdString(request.filterPattern)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const std::string& folder = request.folder.empty() ? defaultFolder : request.folder;
    if (!folder.empty())
        dialog.setDirectory(QString::fromStdString(folder));
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        // The name the file will have is the one asked about: "plan" is "plan.field".
        const QString pattern = QString::fromStdString(request.filterPattern).section(' ', 0, 0);
        // Only the first pattern counts: "*.field *.txt" gives the ending "field". When
        // overwriting isn't confirmed here, no ending is added and the name comes back as typed.
        if (request.confirmOverwrite && pattern.startsWith(QStringLiteral("*.")))
            dialog.setDefaultSuffix(pattern.mid(2));
        if (!request.suggestedName.empty())
            dialog.selectFile(QString::fromStdString(request.suggestedName));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first().toStdString();
    return true;
}

// The arguments go to the program as they are, with no shell between, so spaces need no quoting.
// True means that it started, not that it succeeded.
bool QtPlatform::launch(const std::string& program, const std::vector<std::string>& args) {
    QStringList arguments;
    for (const std::string& argument : args)
        arguments << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program), arguments);
}

void QtPlatform::openDocument(const std::string& path, std::function<void()> unopened) {
    // The desktop's opener hands the file over and ends; it fails when no
    // program on this machine shows such files.
    auto* opener = new QProcess(QCoreApplication::instance());
    // Both signals are connected before `start`, so that an early failure isn't missed. `unopened`
    // is captured by copy, as it may be called long after this function has returned.
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, unopened](QProcess::ProcessError error) {
                         // Only a failed start is handled here, since `finished` doesn't follow
                         // it. A crash sends both signals and is left to the handler below, so
                         // `unopened` is called once.
                         if (error != QProcess::FailedToStart)
                             return;
                         unopened();
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, unopened](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             unopened();
                         // Deleted later rather than at once, because the process is still sending
                         // this signal.
                         opener->deleteLater();
                     });
    opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    opener->start(QStringLiteral("xdg-open"), {QString::fromStdString(path)});
}

namespace {
// The handler writes to end 1 and the event loop reads from end 0. They are global because a
// signal handler can't be given data of its own.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    (void)!write(signalPipe[1], &byte, 1);
}
} // namespace

void quitOnTerminationSignals() {
    // If no pair can be made, no handlers are installed and the signals keep the action they had.
    // `SOCK_CLOEXEC` keeps programs started from here from inheriting the sockets.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        // The byte has to be read, or the notifier would fire again and again. A second signal's
        // byte stays in the socket and sets it off once more.
        char byte;
        (void)!read(signalPipe[0], &byte, 1);
        // Posted before the dialogs close, so that a question raised by one of them closing is
        // answered without being shown.
        platform().postQuit();
        // A question or dialog open waits for no one: each closes as if cancelled,
        // and the loop then ends as it would without one.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
    });
    // Installed last, once the sockets and the notifier are ready for the first byte. `SA_RESTART`
    // lets many interrupted system calls carry on instead of failing.
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
