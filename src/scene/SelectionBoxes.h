#pragma once

#include <OgreAxisAlignedBox.h>

#include <cstdint>
#include <vector>

namespace Ogre {
class ManualObject;
class SceneManager;
} // namespace Ogre

// The selected bunkers' bounding boxes, drawn as one object of lines, so a
// thousand selected bunkers cost one draw call rather than a thousand.
class SelectionBoxes {
public:
    // `markFlag`: the visibility flag of what is drawn for editing only.
    SelectionBoxes(Ogre::SceneManager& scene, std::uint32_t markFlag);
    ~SelectionBoxes();
    SelectionBoxes(const SelectionBoxes&) = delete;
    SelectionBoxes& operator=(const SelectionBoxes&) = delete;

    void show(std::vector<Ogre::AxisAlignedBox> boxes);
    // The boxes drawn, in world space.
    const std::vector<Ogre::AxisAlignedBox>& shown() const { return shown_; }

private:
    Ogre::SceneManager& scene;
    Ogre::ManualObject* lines;
    std::vector<Ogre::AxisAlignedBox> shown_;
};
