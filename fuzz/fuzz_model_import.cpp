// The kit builder's model import from a file's bytes: Assimp's reading, then
// our walk of its scene into an engine mesh and materials. The first byte
// chooses the format the rest is read as.
#include "ModelImport.h"
#include "engine/HeadlessEngine.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

const char* const formats[] = {"obj", "stl", "gltf", "glb", "dae", "fbx"};

struct Engine {
    Engine() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_model_import";
        static char* argv[] = {name, nullptr};
        application = new QGuiApplication(argc, argv);
        root = new HeadlessEngine;
    }
    QGuiApplication* application;
    HeadlessEngine* root;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine engine;
    if (size == 0)
        return 0;
    const char* format = formats[data[0] % std::size(formats)];
    const ImportedModel model = importModelFromMemory(data + 1, size - 1, format, {});
    // A model is either refused with a reason or whole, within the limits.
    if (model.problem.empty() && (!model.mesh || model.triangles == 0 ||
                                  model.triangles > maxModelTriangles || model.materials.empty()))
        std::abort();
    if (!model.problem.empty() && model.mesh)
        std::abort();
    materialScript(model);
    return 0;
}
