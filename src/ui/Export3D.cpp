/*
 * Asks for a target file, builds a model of the scene and writes it as glTF. Cancelling ends
 * quietly, a failed write ends in an error box, and a successful one is logged. Models that no kit
 * has do not stop the export; they are named in a box afterwards.
 */
#include "ui/Export3D.h"

#include "editor/EditorParts.h"
#include "editor/SceneModel.h"
#include "export3d/GltfFile.h"
#include "plan/BunkerNumbers.h"
#include "platform/Platform.h"
#include "ui/LayoutFiles.h"

#include <filesystem>

namespace {

// Each bunker's node: its number on the sheet and its code, else its model.
std::vector<std::string> bunkerNodeNames(const EditorParts& editor) {
    const Layout& layout = editor.document.layout();
    // Read by index beside bunkers(), so it must hold a number for each bunker in the same order.
    const std::vector<std::size_t> numbers = bunkerNumbers(layout);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < layout.bunkers().size(); ++i) {
        const std::string& mesh = layout.bunkers()[i].mesh;
        std::string code = modelCode(editor.kits, mesh);
        // A mesh "props/can.mesh" without a code gives "can", so bunker 4 is named "4 can".
        if (code.empty())
            code = std::filesystem::path(mesh).stem().string();
        names.push_back(std::to_string(numbers[i]) + " " + code);
    }
    return names;
}

} // namespace

void export3D(EditorParts& editor) {
    const std::string suggested = suggestedFileName(editor.document.path(), ".glb");
    std::string path;
    if (!platform().fileDialog(
            {"Export 3D", "glTF", "*.glb *.gltf", true, true, layoutFolder(), suggested}, path))
        return;
    // The extension is added, not swapped: a name of unknown format keeps all its text before
    // ".glb".
    if (gltfFormatFor(path) == GltfFormat::Unknown)
        path += ".glb";
    const SceneModel scene =
        sceneModelOf(editor.scene, bunkerNodeNames(editor),
                     std::filesystem::path(editor.document.displayName()).stem().string());
    const GltfWritten written = writeGltf(scene.field, path);
    if (!written.written) {
        showErrorBox("Failed To Export 3D: " + path + " (" + written.error + ")");
        return;
    }
    editor.log("Exported The Field In 3D");
    if (!scene.missingModels.empty())
        showErrorBox("The 3D file holds the field without the bunkers of these models, no field "
                     "kit has them: " +
                     joinedNames(scene.missingModels));
}
