#pragma once

#include "AppWindows.h"
#include "EditorFixture.h"

// The editor of EditorFixture (the default kit current) with its main window shown.
class EditorWindow : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        window = createAppWindows(parts);
    }
    void TearDown() override {
        destroyAppWindows(window);
        EditorFixture::TearDown();
    }

    std::unique_ptr<MainWindow> window;
};
