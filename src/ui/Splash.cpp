/*
 * Puts up a borderless picture window, centred on the primary screen, and returns to the caller
 * once the wait is over; the window lives on the stack, so it goes away on return.
 */
#include "ui/Splash.h"

#include "shell/Waits.h"
#include "ui/Artwork.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>

namespace {
// Dialog 110 is 414 by 167 dialog units; the picture's frame 400 by 154 at 7, 7
// (8-point dialog font: 1.5 pixels across and 1.625 down per unit).
constexpr QSize splashSize(621, 271);
// The corner is cut to whole pixels: 7 units give 10.5 across and 11.375 down, hence 10 and 11.
constexpr QRect pictureFrame(10, 11, 600, 250);
} // namespace

void showSplash(const AppPaths& paths, std::uint32_t ms) {
    QFrame splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.setObjectName(QStringLiteral("110"));
    splash.setFrameStyle(QFrame::Panel | QFrame::Raised);
    splash.setLineWidth(2);
    splash.setFixedSize(splashSize);
    QLabel picture(&splash);
    picture.setGeometry(pictureFrame);
    picture.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture.setPixmap(artwork(paths, QStringLiteral("splash.png")));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        splash.move(screen->geometry().center() - splash.rect().center());
    splash.show();
    // Painted before the wait begins, so the picture is up from the start.
    splash.repaint();
    QApplication::processEvents();
    waitMilliseconds(ms);
}
