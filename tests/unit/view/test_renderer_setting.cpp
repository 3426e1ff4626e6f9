/*
 * Checks how the renderer choice is read from and written to info.tvxs, and what changing it does.
 * The tests drive the scene part of an EditorParts whose paths lead into a temporary folder, with
 * a scripted platform that counts the posted quits. A change goes through the restart question
 * and, if given, the unsaved-changes question, and the tests then compare the stored byte, the
 * running choice and the restart request.
 */
#include "shell/AppPaths.h"
#include "editor/EditorParts.h"

#include "ScriptedPlatform.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

struct RendererSettingTest : ::testing::Test {
    TempDir dir;
    ScriptedPlatform platform;
    EditorParts parts;
    // A reference into parts, so parts has to be declared before it.
    SceneView& app = parts.scene;

    void SetUp() override {
        app.paths.home = app.paths.writable = app.paths.settings = dir.path.string();
    }
    std::string log() const { return dir.read("Tarvex.log"); }
    // The restart question, answered; how often it was asked.
    std::function<bool()> answering(bool restart) {
        // The answer is captured by value, because the returned function is called after this one
        // has returned.
        return [this, restart] {
            ++asked;
            return restart;
        };
    }
    int asked = 0;
};

struct ReadCase {
    const char* name;
    std::optional<std::string> file; // nullopt: no file
    std::uint8_t expected;
    bool logsFailure;
};

// Any byte other than 0 reads as 1. An empty file gives 0 without a log entry, whereas a missing
// one is logged.
TEST_F(RendererSettingTest, ReadsTheFirstByte) {
    const ReadCase cases[] = {
        {"no file", std::nullopt, 0, true},
        {"empty file", std::string(), 0, false},
        {"byte 0", std::string(1, '\0'), 0, false},
        {"byte 1", std::string(1, '\1'), 1, false},
        {"byte 5", std::string(1, '\5'), 1, false},
        {"byte 200", std::string(1, '\xC8'), 1, false},
        {"longer file", std::string("\0\1", 2), 0, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the files of the case before must go first.
        std::filesystem::remove(dir.file("info.tvxs"));
        std::filesystem::remove(dir.file("Tarvex.log"));
        if (c.file)
            dir.write("info.tvxs", *c.file);
        app.rendererChoice = 0;
        app.readRendererSetting();
        EXPECT_EQ(app.rendererChoice, c.expected);
        EXPECT_EQ(log().find("Failed To Read Renderer") != std::string::npos, c.logsFailure);
    }
}

TEST_F(RendererSettingTest, WriteFailureIsLogged) {
    // A folder under the file's name makes opening it for writing fail.
    std::filesystem::create_directory(dir.path / "info.tvxs");
    app.rendererChoice = 1;
    app.writeRendererSetting();
    EXPECT_NE(log().find("Failed To Write Renderer"), std::string::npos);
}

TEST_F(RendererSettingTest, ChoosingTheRunningSystemAsksNothing) {
    app.rendererChoice = 0;
    // The answer would be yes, so the untouched file and quit count show that the question was
    // never reached.
    app.changeRenderSystem(0, answering(true));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(dir.exists("info.tvxs"));
    EXPECT_EQ(platform.quitsPosted, 0);
}

TEST_F(RendererSettingTest, YesStoresTheChoiceAndRestarts) {
    app.changeRenderSystem(1, answering(true));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.read("info.tvxs"), std::string(1, '\1'));
    EXPECT_EQ(app.rendererChoice, 1);
    EXPECT_EQ(platform.quitsPosted, 1);
    EXPECT_TRUE(app.restartRequested);
}

TEST_F(RendererSettingTest, YesThenCancelledUnsavedChangesChangeNothing) {
    bool unsavedAsked = false;
    // The third argument is asked after a yes and can still stop the change before anything is
    // stored.
    app.changeRenderSystem(1, answering(true), [&] {
        unsavedAsked = true;
        return false; // the unsaved-changes question was cancelled
    });
    EXPECT_TRUE(unsavedAsked);
    EXPECT_FALSE(dir.exists("info.tvxs"));
    EXPECT_EQ(app.rendererChoice, 0);
    EXPECT_EQ(platform.quitsPosted, 0);
    EXPECT_FALSE(app.restartRequested);
}

// The file now holds 1 while rendererChoice stays 0, so the stored and the running choice may
// differ until the next start.
TEST_F(RendererSettingTest, NoStoresTheChoiceButKeepsTheRunningOne) {
    app.changeRenderSystem(1, answering(false));
    EXPECT_EQ(dir.read("info.tvxs"), std::string(1, '\1'));
    EXPECT_EQ(app.rendererChoice, 0);
    EXPECT_EQ(platform.quitsPosted, 0);
    EXPECT_FALSE(app.restartRequested);
}

} // namespace
