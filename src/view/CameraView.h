#pragma once

#include <cstddef>

// The views of the field; each keeps its own camera pose.
enum class CameraView { Top, FirstPerson, Perspective, Plan };

constexpr std::size_t cameraViewCount = 4;

constexpr std::size_t indexOf(CameraView view) {
    return static_cast<std::size_t>(view);
}
