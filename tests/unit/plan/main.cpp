#include <QGuiApplication>

#include <gtest/gtest.h>

// Drawing needs fonts, so a GUI application, but never a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
