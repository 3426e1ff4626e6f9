#pragma once

#include "model/Layout.h"
#include "publish/PublishedViews.h"

#include <string>
#include <utility>
#include <vector>

class SceneView;

// The sizes a published view may have, in pixels.
constexpr unsigned smallestPublishedWidth = 320, smallestPublishedHeight = 240;
constexpr unsigned largestPublishedWidth = 3840, largestPublishedHeight = 2160;

// What File > Publish Views writes: which views, at what size, where, and the
// name floated over each bunker (none: no names).
struct PublishRequest {
    unsigned width = 1920, height = 1080;
    std::vector<PublishedView> views{allPublishedViews.begin(), allPublishedViews.end()};
    std::string folder;
    std::string layoutName;
    SidelineNames sides;
    std::vector<std::pair<BunkerId, std::string>> names;
};

// The files a request writes, in its views' order.
std::vector<std::string> publishedPaths(const PublishRequest& request);

// Renders each view off screen and writes it as a PNG, every file or none: a
// folder or file that cannot be written, a picture the engine cannot make or a
// full disk leaves the folder as it was. Empty, or why nothing was written.
std::string publishViews(SceneView& scene, const PublishRequest& request);
