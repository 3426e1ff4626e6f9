#include "shell/AppPaths.h"
#include "view/EditorApp.h"

#include "ScriptedPlatform.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct RendererSettingTest : ::testing::Test {
    TempDir dir;
    ScriptedPlatform platform;
    EditorApp app;

    void SetUp() override { app.paths.home = dir.path.string(); }
    std::string log() const { return dir.read("Tarvex.log"); }
};

struct ReadCase {
    const char* name;
    std::optional<std::string> file; // nullopt: no file
    std::uint8_t expected;
    bool logsFailure;
};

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
    std::filesystem::create_directory(dir.path / "info.tvxs");
    app.rendererChoice = 1;
    app.writeRendererSetting();
    EXPECT_NE(log().find("Failed To Write Renderer"), std::string::npos);
}

TEST_F(RendererSettingTest, ChoosingTheRunningSystemAsksNothing) {
    app.rendererChoice = 0;
    app.changeRenderSystem(0);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_FALSE(dir.exists("info.tvxs"));
    EXPECT_EQ(platform.quitsPosted, 0);
}

TEST_F(RendererSettingTest, YesStoresTheChoiceAndRestarts) {
    platform.answers.push_back(BoxAnswer::Yes);
    app.changeRenderSystem(1);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Tarvex");
    EXPECT_EQ(platform.boxes[0].text,
              "You Selected A Different Rendering API That Will Take "
              "Effect When You Restart TVX, Would You Like To Restart TVX?");
    EXPECT_EQ(dir.read("info.tvxs"), std::string(1, '\1'));
    EXPECT_EQ(app.rendererChoice, 1);
    EXPECT_EQ(platform.quitsPosted, 1);
    EXPECT_TRUE(app.restartRequested);
}

TEST_F(RendererSettingTest, YesThenCancelledUnsavedChangesChangeNothing) {
    platform.answers.push_back(BoxAnswer::Yes);
    bool asked = false;
    app.changeRenderSystem(1, [&] {
        asked = true;
        return false; // the unsaved-changes question was cancelled
    });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(dir.exists("info.tvxs"));
    EXPECT_EQ(app.rendererChoice, 0);
    EXPECT_EQ(platform.quitsPosted, 0);
    EXPECT_FALSE(app.restartRequested);
}

TEST_F(RendererSettingTest, NoStoresTheChoiceButKeepsTheRunningOne) {
    platform.answers.push_back(BoxAnswer::No);
    app.changeRenderSystem(1);
    EXPECT_EQ(dir.read("info.tvxs"), std::string(1, '\1'));
    EXPECT_EQ(app.rendererChoice, 0);
    EXPECT_EQ(platform.quitsPosted, 0);
    EXPECT_FALSE(app.restartRequested);
}

} // namespace
