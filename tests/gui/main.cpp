#include <QApplication>

#include <gtest/gtest.h>

// The GUI tests need a QApplication on the display that test.sh provides.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
