/*
 * Publishing runs in stages that each return early with a message, an empty string meaning
 * success. The folder and every target path are checked before the costly work starts, then one
 * off-screen target and one list of name positions serve all the views. Each view is posed,
 * rendered, lettered and encoded to PNG in memory, and the finished files are handed over for
 * writing together as the last step.
 */
#include "publish/ViewPublishing.h"

#include "plan/PngFile.h"
#include "publish/FloatingNames.h"
#include "publish/OffscreenTarget.h"
#include "shell/FileSaving.h"
#include "view/SceneView.h"

#include <OgreSceneNode.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace {

std::string folderProblem(const std::string& folder) {
    const QFileInfo info(QString::fromStdString(folder));
    if (!info.exists())
        return "the folder " + folder + " does not exist";
    if (!info.isDir())
        return folder + " is not a folder";
    if (!info.isWritable())
        return "the folder " + folder + " cannot be written";
    return {};
}

// A path that does not exist yet is no problem here, since the folder's own check covers creating
// it; an existing one must be a plain, writable file.
std::string fileProblem(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return {};
    if (!info.isFile())
        return path + " is not a file";
    if (!info.isWritable())
        return path + " is read-only";
    return {};
}

// Each named bunker's top: the middle of its box from above, at its highest point.
std::vector<FloatingName> floatingNames(SceneView& scene, const PublishRequest& request) {
    std::vector<FloatingName> names;
    for (const auto& [id, text] : request.names) {
        Ogre::SceneNode* node = scene.sceneSync.nodeOf(id);
        if (!node || text.empty())
            continue;
        // A null or infinite box has no middle to hang a name over, so such a bunker goes without
        // one.
        const Ogre::AxisAlignedBox& box = node->_getWorldAABB();
        if (box.isNull() || box.isInfinite())
            continue;
        const Ogre::Vector3 middle = box.getCenter();
        names.push_back({{middle.x, box.getMaximum().y, middle.z}, text});
    }
    return names;
}

// A PNG has at least its signature, so an empty result can only mean failure; `publishViews` tests
// for exactly that.
std::string encodedPng(const QImage& picture) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!writeRgbPng(picture, out))
        return {};
    return bytes.toStdString();
}

} // namespace

// Entry i belongs to `request.views[i]`; `publishViews` pairs the two by index.
std::vector<std::string> publishedPaths(const PublishRequest& request) {
    std::vector<std::string> paths;
    for (PublishedView view : request.views)
        paths.push_back(request.folder + "/" +
                        publishedFileName(request.layoutName, view, request.sides));
    return paths;
}

std::string publishViews(SceneView& scene, const PublishRequest& request) {
    if (std::string problem = folderProblem(request.folder); !problem.empty())
        return problem;
    const std::vector<std::string> paths = publishedPaths(request);
    for (const std::string& path : paths)
        if (std::string problem = fileProblem(path); !problem.empty())
            return problem;

    // Lives until the function returns, so every early return below frees the render texture too.
    OffscreenTarget target(scene, request.width, request.height);
    if (!target.made())
        return "a picture of " + std::to_string(request.width) + " x " +
               std::to_string(request.height) + " pixels could not be made: " + target.error();
    const std::vector<FloatingName> names = floatingNames(scene, request);
    // Every picture is made before any file is touched: all are written or none.
    std::vector<FileContents> files;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The target's own aspect is used, so the pose frames the field for the very picture it is
        // rendered into.
        const ViewPose pose =
            publishedPose(request.views[i], scene.sceneDimensions, target.aspect());
        QImage picture = target.render(pose);
        if (picture.isNull())
            return "the view could not be rendered: " + target.error();
        drawFloatingNames(picture, pose, names);
        files.push_back({paths[i], encodedPng(picture)});
        if (files.back().bytes.empty())
            return paths[i] + " (the picture could not be encoded)";
    }
    std::string error;
    if (!replaceFilesTogether(files, error))
        return request.folder + "/" + error;
    return {};
}
