#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The GUI tests need a QApplication on the display that test.sh provides.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Settings (recent layouts, folders) go to a test location, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
