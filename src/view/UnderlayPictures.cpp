/*
 * Redraws the document's ground picture when its underlay, layout or dimensions change. One
 * decoded picture is cached under its path and page, so a change of placement alone does not read
 * the file again.
 */
#include "view/UnderlayPictures.h"

#include "underlay/UnderlayPicture.h"
#include "view/SceneView.h"

UnderlayPictures::UnderlayPictures(LayoutDocument& document, SceneView& scene)
    : document(document), scene(scene) {
    connect(&document, &LayoutDocument::underlayChanged, this, &UnderlayPictures::showCurrent);
    connect(&document, &LayoutDocument::layoutReplaced, this, [this] {
        // Cleared before drawing, so a replaced layout naming the same unreadable file reports it
        // afresh.
        toldPath.clear();
        showCurrent();
    });
    connect(&document, &LayoutDocument::dimensionsChanged, this, &UnderlayPictures::showCurrent);
}

std::optional<ShownPicture> UnderlayPictures::read(const std::string& path, int page,
                                                   std::string& error) {
    if (picture && path == readPath && page == readPage)
        return picture;
    const UnderlayPicture read = readUnderlayPicture(path, page, underlayReading::drawingSide);
    if (!read.read()) {
        error = read.error;
        return std::nullopt;
    }
    // Reached only on success: a failed read leaves the last good picture and its path and page in
    // place.
    picture = ShownPicture{read.pixels, double(read.fullSize.width()),
                           double(read.fullSize.height()), read.pageCount};
    readPath = path;
    readPage = page;
    return picture;
}

void UnderlayPictures::showCurrent() {
    const std::optional<Underlay>& underlay = document.underlay();
    if (!underlay) {
        scene.showUnderlay(std::nullopt, {});
        return;
    }
    std::string error;
    const auto shown = read(underlay->image, underlay->page, error);
    // Compared by path alone: another failing page of the file already told stays quiet.
    if (!shown && toldPath != underlay->image) {
        toldPath = underlay->image;
        if (onProblem)
            onProblem(error +
                      " The layout keeps its underlay; import the picture again to show it.");
    }
    // After a failure the underlay still goes to the scene, with a null image that shows nothing.
    scene.showUnderlay(underlay, shown ? shown->pixels : QImage());
}
