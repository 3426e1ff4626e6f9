/*
 * Keeps the render system choice between runs as one raw byte in the settings folder. Reading and
 * writing both go through rendererChoice, so a change must set that member before saving. The new
 * choice takes effect at the next start.
 */
#include "view/SceneView.h"

#include "platform/Platform.h"
#include "shell/AppPaths.h"

#include <cstdio>

namespace {
const char* const settingFileName = "/info.tvxs";
} // namespace

void SceneView::readRendererSetting() {
    std::FILE* file = std::fopen((paths.settings + settingFileName).c_str(), "rb");
    if (!file) {
        rendererChoice = renderer::OpenGL;
        logFile.writeEntry("Failed To Read Renderer", true);
        return;
    }
    unsigned char byte = 0;
    // An empty file leaves rendererChoice at the value it already had.
    if (std::fread(&byte, 1, 1, file) == 1)
        rendererChoice = byte;
    std::fclose(file);
    // Larger bytes are clamped: a stored 7 becomes 1, Shader.
    if (rendererChoice > renderer::Shader)
        rendererChoice = renderer::Shader;
}

void SceneView::writeRendererSetting() {
    std::FILE* file = std::fopen((paths.settings + settingFileName).c_str(), "wb");
    if (!file) {
        logFile.writeEntry("Failed To Write Renderer", true);
        return;
    }
    const bool written = std::fwrite(&rendererChoice, 1, 1, file) == 1;
    // fclose stands first so that the file is closed even after a failed write; it also flushes
    // the buffer, so a full disk may show only here.
    if (std::fclose(file) != 0 || !written)
        logFile.writeEntry("Failed To Write Renderer", true);
}

void SceneView::changeRenderSystem(std::uint8_t choice, const std::function<bool()>& restartNow,
                                   const std::function<bool()>& mayRestart) {
    if (choice == rendererChoice)
        return;
    if (restartNow()) {
        // Unsaved changes are asked about first; a Cancel changes nothing.
        if (mayRestart && !mayRestart())
            return;
        rendererChoice = choice;
        writeRendererSetting();
        restartRequested = true;
        platform().postQuit();
        return;
    }
    // The file holds the new choice for the next start; this run keeps drawing
    // with the render system it started with.
    const std::uint8_t running = rendererChoice;
    // writeRendererSetting takes its byte from this member.
    rendererChoice = choice;
    writeRendererSetting();
    rendererChoice = running;
}
