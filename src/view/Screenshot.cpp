#include "view/SceneView.h"

#include "shell/FileSaving.h"
#include "shell/AppPaths.h"
#include "shell/Waits.h"

#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreImage.h>
#include <OgreRenderWindow.h>
#include <OgreStringConverter.h>

namespace {

// The image file of the window's contents, in the format the name's extension names.
std::string encodeWindow(Ogre::RenderWindow& window, const std::string& path) {
    Ogre::Image image(window.suggestPixelFormat(), window.getWidth(), window.getHeight());
    window.copyContentsToMemory(Ogre::Box(0, 0, window.getWidth(), window.getHeight()),
                                image.getPixelBox());
    const std::size_t dot = path.find_last_of('.');
    Ogre::String extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    Ogre::StringUtil::toLowerCase(extension);
    Ogre::DataStreamPtr encoded = image.encode(extension);
    return encoded->getAsString();
}

} // namespace

std::string SceneView::saveScreenshot(std::string path) {
    waitMilliseconds(waits.screenshotMs);
    // The file shows the view as it is now: the frame asked for is drawn first.
    requestFrame();
    frames.drawPending();
    // Encoded in memory and written by us: a full disk or a folder that cannot
    // be written to is reported, never left as an empty file.
    std::string error;
    try {
        if (replaceFileContents(path, encodeWindow(*renderWindow, path), error))
            return {};
    } catch (const Ogre::Exception& failure) {
        error = failure.getDescription();
    }
    return "Failed To Save Screenshot: " + path + " (" + error + ")";
}
