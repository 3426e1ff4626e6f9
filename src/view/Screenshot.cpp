#include "view/EditorApp.h"

#include "platform/Platform.h"
#include "shell/ShellState.h"
#include "shell/Waits.h"

#include <OgreException.h>
#include <OgreRenderWindow.h>

void EditorApp::saveScreenshot(std::string path) {
    if (rendererChoice != renderer::Shader) {
        logFile.reportError("Cannot Take Screenshot In OpenGL Mode, Change To Direct3D9c Mode "
                            "Under The View Options");
        return;
    }
    waitMilliseconds(deliberateWaits.screenshotMs);
    redrawIfEnabled();
    try {
        renderWindow->writeContentsToFile(path);
    } catch (const Ogre::Exception& failure) {
        // A folder that cannot be written to, a full disk: the user hears of it.
        showErrorBox("Failed To Save Screenshot: " + failure.getDescription());
    }
}
