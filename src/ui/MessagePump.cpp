#include "ui/MessagePump.h"

#include <QCoreApplication>

void pumpDialogMessage(DialogHandle dialog) {
    if (dialog)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}
