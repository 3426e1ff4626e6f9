#include "view/EditorApp.h"

#include "shell/ShellState.h"

#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>

void EditorApp::buildScene() {
    logFile.writeEntry("Creating Terrain", true);
    logFile.writeEntry("Turn Off Terrain", true);
    logFile.writeEntry("Create Basic", true);
    logFile.writeEntry("Set Viewport Color", true);
    renderWindow->getViewport(0)->setBackgroundColour(sceneBackgroundColour);
    logFile.writeEntry("Set Fog Color", true);
    sceneManager->setFog(Ogre::FOG_LINEAR, Ogre::ColourValue(1, 1, 1, 1), 0.09f, 2000, 4000);
    logFile.writeEntry("Done Creating Basic Scene", true);
    if (renderingEnabled)
        redraw();
    logFile.writeEntry("Rendered Scene", true);
    if (renderingEnabled)
        redraw();
}
