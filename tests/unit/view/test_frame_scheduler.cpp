#include "view/FrameScheduler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A scheduler that counts its frames and notices a frame drawn inside another.
struct CountedFrames {
    int drawn = 0;
    int told = 0;
    bool inside = false;
    bool nested = false;
    std::function<void()> duringFrame;
    FrameScheduler frames{[this] {
        nested = nested || inside;
        inside = true;
        ++drawn;
        if (duringFrame)
            duringFrame();
        inside = false;
    }};
    CountedFrames() {
        QObject::connect(&frames, &FrameScheduler::frameDrawn, &frames, [this] { ++told; });
    }
};

// With a running event loop, as in the program.
class FramesInALoop : public ::testing::Test {
protected:
    // Lets the loop run its passes for a while, timers included.
    static void runPasses() {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }

    int argc = 1;
    char name[8] = "tests";
    char* argv[1] = {name};
    std::unique_ptr<QCoreApplication> application = std::make_unique<QCoreApplication>(argc, argv);
    CountedFrames counted;
};

TEST_F(FramesInALoop, ThoseAskedForInOnePassAreOneFrameAfterIt) {
    // Five events of one pass, each asking, as views that heard a change do.
    for (int view = 0; view < 5; ++view)
        QMetaObject::invokeMethod(
            &counted.frames, [this] { counted.frames.requestFrame(); }, Qt::QueuedConnection);
    counted.frames.requestFrame();
    EXPECT_EQ(counted.drawn, 0); // not while the pass makes its changes
    runPasses();
    EXPECT_EQ(counted.drawn, 1);
    EXPECT_EQ(counted.told, 1);
    EXPECT_FALSE(counted.frames.hasPending());
    // Nothing asked for: nothing drawn, however long the loop runs.
    runPasses();
    EXPECT_EQ(counted.drawn, 1);
}

TEST_F(FramesInALoop, OneAskedForWhileDrawingIsTheNextPasses) {
    counted.duringFrame = [this] {
        if (counted.drawn == 1) {
            counted.frames.requestFrame();
            counted.frames.drawNow(); // no frame inside a frame
        }
    };
    counted.frames.requestFrame();
    counted.frames.drawPending();
    EXPECT_EQ(counted.drawn, 1);
    EXPECT_TRUE(counted.frames.hasPending());
    runPasses();
    EXPECT_EQ(counted.drawn, 2);
    EXPECT_FALSE(counted.nested);
}

// A headless test or a benchmark's loop: what is asked for waits to be drawn.
TEST(FramesWithoutALoop, WaitForDrawPendingAndAFrameDrawnNowStandsForThem) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    CountedFrames counted;
    counted.frames.drawPending();
    EXPECT_EQ(counted.drawn, 0); // nothing asked for
    counted.frames.requestFrame();
    counted.frames.requestFrame();
    EXPECT_EQ(counted.drawn, 0);
    EXPECT_TRUE(counted.frames.hasPending());
    counted.frames.drawPending();
    counted.frames.drawPending();
    EXPECT_EQ(counted.drawn, 1);

    counted.frames.requestFrame();
    counted.frames.drawNow(); // an exposed window: drawn whether asked or not
    counted.frames.drawPending();
    EXPECT_EQ(counted.drawn, 2);
    counted.frames.drawNow();
    EXPECT_EQ(counted.drawn, 3);
    EXPECT_EQ(counted.told, 3);
}

} // namespace
