// The least a Qt program must do to show an engine window: the reference the
// editor's start-up is measured against. A maximized main window with a native
// child widget, the engine rooted at the same plugins.cfg with the same render
// system drawing into that child, one frame, then a ready line on standard
// output; then Qt's loop until it is ended (SIGTERM), as the editor is timed.
// Its engine log is written in the current folder.
// Usage: bare_engine_window STAGE_BIN_DIR [opengl|shader]

#include <OgreCamera.h>
#include <OgreLogManager.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The editor's own names for its two render choices (its renderer setting).
const char* renderSystemNamed(const char* choice) {
    return std::strcmp(choice, "shader") == 0 ? "OpenGL 3+ Rendering Subsystem"
                                              : "OpenGL Rendering Subsystem";
}

class EngineWidget : public QWidget {
public:
    EngineWidget() {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPaintEngine* paintEngine() const override { return nullptr; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s STAGE_BIN_DIR [opengl|shader]\n", argv[0]);
        return 2;
    }
    const std::string home = argv[1];
    const char* renderSystemName = renderSystemNamed(argc > 2 ? argv[2] : "opengl");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);

    QMainWindow window;
    auto* view = new EngineWidget;
    window.setCentralWidget(view);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();

    auto* log = new Ogre::LogManager;
    log->createLog("Ogre.log", true, false, false);
    auto* root = new Ogre::Root(home + "/plugins.cfg", "", "Ogre.log");
    Ogre::RenderSystem* renderSystem = root->getRenderSystemByName(renderSystemName);
    if (!renderSystem) {
        std::fprintf(stderr, "no render system \"%s\"\n", renderSystemName);
        return 1;
    }
    root->setRenderSystem(renderSystem);
    root->initialise(false);
    Ogre::NameValuePairList parameters;
    parameters["externalWindowHandle"] = std::to_string(view->winId());
    Ogre::RenderWindow* target =
        root->createRenderWindow("Bare", static_cast<unsigned>(view->width()),
                                 static_cast<unsigned>(view->height()), false, &parameters);
    Ogre::SceneManager* scene = root->createSceneManager();
    Ogre::Camera* camera = scene->createCamera("Camera");
    scene->getRootSceneNode()->createChildSceneNode()->attachObject(camera);
    camera->setNearClipDistance(5);
    target->addViewport(camera)->setBackgroundColour(Ogre::ColourValue::White);
    root->renderOneFrame();
    std::printf("BARE Ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
