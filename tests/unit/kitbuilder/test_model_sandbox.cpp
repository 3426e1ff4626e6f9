// A model read in a child process: what it reads comes back whole, and a
// reading that allocates without end, never ends or crashes is refused.

#include "ModelSandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Builds one triangle whose three vertices differ in position, texture coordinates and colour, so
// that swapped or lost fields show up. Its two textures cover both forms: one names a file and has
// no bytes, the other has bytes and no file.
ModelData sampleModel() {
    ModelData model;
    model.triangles = 1;
    model.materials.push_back(
        {"Kit/crate/0", Ogre::ColourValue(0.8f, 0.5f, 0.2f, 1), "crate-wood.png", true});
    ModelSection section;
    section.vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0, 0}, Ogre::ColourValue::Red});
    section.vertices.push_back({{1, 0, 0}, {0, 1, 0}, {1, 0}, Ogre::ColourValue::Blue});
    section.vertices.push_back({{0, 0, 1}, {0, 1, 0}, {0, 1}, Ogre::ColourValue::Green});
    // The order 0, 2, 1 is deliberately not ascending: rebuilt indices of 0, 1, 2 would fail the
    // comparison.
    section.indices = {0, 2, 1};
    section.textured = section.coloured = true;
    model.sections.push_back(section);
    model.textures.push_back({"crate-wood.png", "/models/wood.png", ""});
    // The explicit length of 10 keeps the zero byte inside the string: built from the literal
    // alone it would end after the four bytes before the zero.
    model.textures.push_back({"crate-0.png", "", std::string("\x89PNG\0bytes", 10)});
    return model;
}

TEST(ModelSandbox, AModelReadInTheChildComesBackWhole) {
    const ModelData sent = sampleModel();
    const ModelData model = readWithinLimits([&] { return sent; });
    EXPECT_EQ(model.problem, "");
    EXPECT_EQ(model.triangles, 1u);
    ASSERT_EQ(model.materials.size(), 1u);
    EXPECT_EQ(model.materials[0].name, "Kit/crate/0");
    EXPECT_EQ(model.materials[0].diffuse, sent.materials[0].diffuse);
    EXPECT_EQ(model.materials[0].texture, "crate-wood.png");
    EXPECT_TRUE(model.materials[0].vertexColours);
    ASSERT_EQ(model.sections.size(), 1u);
    ASSERT_EQ(model.sections[0].vertices.size(), 3u);
    EXPECT_EQ(model.sections[0].vertices[1].position, Ogre::Vector3(1, 0, 0));
    EXPECT_EQ(model.sections[0].vertices[2].colour, Ogre::ColourValue::Green);
    EXPECT_EQ(model.sections[0].indices, (std::vector<std::uint32_t>{0, 2, 1}));
    EXPECT_TRUE(model.sections[0].textured && model.sections[0].coloured);
    ASSERT_EQ(model.textures.size(), 2u);
    EXPECT_EQ(model.textures[0].file, "/models/wood.png");
    EXPECT_EQ(model.textures[1].bytes, sent.textures[1].bytes);

    // A model cut short is no model.
    ModelData cut;
    // The first 100 bytes are a valid beginning with the rest gone, so deserialise has to notice
    // the missing end and return false instead of handing back a partly filled model.
    EXPECT_FALSE(deserialise(serialise(sent).substr(0, 100), cut));
}

TEST(ModelSandbox, AReadingPastItsLimitsOrDyingIsRefusedInWords) {
#if defined(__SANITIZE_ADDRESS__)
    const bool memoryLimited = false; // the tool limits no memory under AddressSanitizer
#else
    const bool memoryLimited = true;
#endif
    struct Case {
        const char* name;
        std::function<ModelData()> read;
        ReadLimits limits;
        const char* problem;
    };
    const Case cases[] = {
        {"endless allocation",
         [] {
             std::vector<std::string> hoard;
             for (;;)
                 hoard.emplace_back(1u << 20, 'x');
             // Never reached, but it gives the lambda its return type: without it the type would
             // be void and would not convert to the std::function in Case.
             return ModelData{};
         },
         {256, 30},
         "needs more than 256 MiB of memory to read: it is damaged or too large for a kit"},
        {"endless reading",
         [] {
             // Sleeping uses next to no processor time, so the limit of 1 s has to be measured on
             // the clock.
             for (;;)
                 std::this_thread::sleep_for(std::chrono::seconds(1));
             return ModelData{};
         },
         {1024, 1},
         "takes more than 1 s to read: it is damaged or too complex for a kit"},
        {"crash",
         [] {
             // Ends the process that runs the reading; the loop below goes on because that is the
             // child and not the test itself.
             std::raise(SIGSEGV);
             return ModelData{};
         },
         {},
         // The signal's name follows, where no sanitizer reports the crash first.
         "made the model reader fail (it is damaged)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The memory row is recognised by its limit of 256 MiB, so a change to that number in the
        // table has to be made here too.
        if (!memoryLimited && row.limits.memoryMiB == 256)
            continue;
        const auto start = std::chrono::steady_clock::now();
        const ModelData model = readWithinLimits(row.read, row.limits);
        // Compares the beginning of the problem only, since the crash text goes on with the
        // signal's name.
        EXPECT_EQ(model.problem.rfind(row.problem, 0), 0u) << model.problem;
        EXPECT_TRUE(model.sections.empty());
        // Ten seconds is less than the 30 s allowed to the allocating row, so that row must end by
        // its memory limit and not by its time.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
}

} // namespace
