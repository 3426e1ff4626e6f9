#include "ui/MessagePump.h"

#include <QCoreApplication>

void pumpDialogMessage(DialogHandle dialog) {
    if (!dialog)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Closed dialogs are deleted here: this loop is not Qt's own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
