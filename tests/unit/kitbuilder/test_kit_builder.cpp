// tarvex-kit run as a user runs it, on models that the tests write, and its
// kits loaded and placed by the editor's own code.

#include "KitBuilderFixture.h"
#include "kits/PaletteColumn.h"
#include "model/FieldCoordinates.h"
#include "model/Units.h"
#include "shapes/EngineFootprints.h"

#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace {

using namespace kitbuilder_test;

// Packs one model of each format and follows the result through three readers: the tool's own
// messages, its check command, and the editor's kit loader with Ogre. OBJ and STL carry no unit,
// so they alone draw a notice; the glTF pair must stay out of the output.
TEST_F(KitBuilder, ObjGltfGlbAndStlPackIntoAKitThatChecksAndDrawsTheirMaterials) {
    put("crate.obj", objBox({0, 0, 0}, {1, 1, 1}, "crate.mtl"));
    // The map path is written with a backslash while the picture is stored as textures/wood.png.
    // Where a backslash is an ordinary character in file names, the two meet only if the builder
    // reads it as a separator.
    put("crate.mtl", "newmtl painted\nKd 0.8 0.5 0.2\nmap_Kd textures\\wood.png\n");
    fs::create_directory(folder() / "textures");
    put("textures/wood.png", png());
    put("flag.gltf", gltfBox({0, 0, 0}, {2, 3, 0.5}));
    put("leaf.glb", glbTriangle(png()));
    put("pyramid.stl", stlBox({0, 0, 0}, {1, 1, 1}));
    const std::string kit = home.file("models.tvk");

    const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_NE(pack.out.find("crate.obj gives no unit: taken as meters"), std::string::npos);
    EXPECT_NE(pack.out.find("pyramid.stl gives no unit"), std::string::npos);
    EXPECT_EQ(pack.out.find("flag.gltf"), std::string::npos) << "glTF is in meters";
    EXPECT_EQ(pack.out.find("leaf.glb"), std::string::npos) << "glTF is in meters";

    const ToolRun check = tarvexKit(scratch, {"check", kit});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("4 items, no errors"), std::string::npos) << check.out;
    // The box is 2 wide, 3 high and 0.5 deep with Y up, but the check prints width, depth, height,
    // so the last two swap. In feet that is 2 / 0.3048 = 6.56, 0.5 / 0.3048 = 1.64 and 3 / 0.3048
    // = 9.84.
    EXPECT_NE(check.out.find("flag: 2.00 x 0.500 x 3.00 m, 6.56 x 1.64 x 9.84 ft"),
              std::string::npos)
        << check.out;

    // The texture travels with the kit, the colours with the materials.
    ASSERT_TRUE(fieldKit.load(kit));
    // An assert rather than an expectation, because items[1] is indexed further down and a shorter
    // kit would be read past its end.
    ASSERT_EQ(fieldKit.itemCount(), 4u);
    std::vector<std::string> labels;
    for (const KitItem& item : fieldKit.items)
        labels.push_back(item.label);
    // The order matters as well as the names: the thumbnail test at the end takes items[1] to be
    // the flag.
    EXPECT_EQ(labels, (std::vector<std::string>{"crate", "flag", "leaf", "pyramid"}));
    // Goes from the mesh to its material by the name stored in the first submesh, as the engine
    // does when it draws. A material that no loaded script defines gives null, which the callers
    // assert on before they read the pass.
    auto firstPass = [](const std::string& model) {
        const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(model, Ogre::RGN_DEFAULT);
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(
            mesh->getSubMesh(0)->getMaterialName(), Ogre::RGN_DEFAULT);
        return material ? material->getTechnique(0)->getPass(0) : nullptr;
    };
    const Ogre::Pass* crate = firstPass("crate.mesh");
    ASSERT_NE(crate, nullptr);
    // ColourValue compares its floats exactly, so the colour has to survive being written to the
    // kit's script and parsed again without any rounding loss.
    EXPECT_EQ(crate->getDiffuse(), Ogre::ColourValue(0.8f, 0.5f, 0.2f));
    ASSERT_EQ(crate->getNumTextureUnitStates(), 1u);
    // The texture name in the material doubles as the entry name in the kit, and the entry must
    // hold the picture's bytes unchanged.
    EXPECT_EQ(entryOf(kit, crate->getTextureUnitState(0)->getTextureName()), png());
    const Ogre::Pass* flag = firstPass("flag.mesh");
    ASSERT_NE(flag, nullptr);
    // No colour is set in this test: 0.1, 0.2, 0.9 is what gltfBox writes into its material, so a
    // change there must be followed here.
    EXPECT_EQ(flag->getDiffuse(), Ogre::ColourValue(0.1f, 0.2f, 0.9f));
    EXPECT_EQ(flag->getNumTextureUnitStates(), 0u);
    const Ogre::Pass* leaf = firstPass("leaf.mesh");
    ASSERT_NE(leaf, nullptr);
    ASSERT_EQ(leaf->getNumTextureUnitStates(), 1u);
    EXPECT_EQ(entryOf(kit, leaf->getTextureUnitState(0)->getTextureName()), png());

    // Thumbnails show a model's colour, not grey: the flag's blue at the picture's middle.
    const QColor middle = fieldKit.items[1].thumbnail.pixelColor(64, 64);
    // A ratio is tested instead of an exact colour, since lighting changes the brightness. The
    // material's blue is 4.5 times its green and 9 times its red, so a factor of 2 leaves room,
    // while a grey model has equal channels and fails.
    EXPECT_GT(middle.blue(), 2 * middle.red()) << middle.name().toStdString();
    EXPECT_GT(middle.blue(), 2 * middle.green()) << middle.name().toStdString();
}

// Gets an engine mesh without keeping one as test data: a first pack converts a box, and its mesh
// and script are then put back into the folder under another name, next to an STL that still needs
// importing.
TEST_F(KitBuilder, EngineMeshesAndImportedModelsShareAKit) {
    put("crate.obj", objBox({0, 0, 0}, {1, 1, 1}));
    const std::string first = home.file("first.tvk");
    ASSERT_EQ(tarvexKit(scratch, {"pack", folder().string(), first}).status, 0);
    // With the OBJ still there, the second kit would hold a crate beside old and pyramid, three
    // items instead of the two expected below.
    fs::remove(folder() / "crate.obj");
    // The imported mesh, now an engine mesh of the folder with a script of its own.
    put("old.mesh", entryOf(first, "crate.mesh"));
    // Renaming the files does not break the link between them, because the mesh refers to its
    // material by the name inside the script and not by the script's file name.
    put("old.material", entryOf(first, "crate.material"));
    put("pyramid.stl", stlBox({0, 0, 0}, {1, 1, 1}));
    const std::string kit = home.file("mixed.tvk");
    const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
    ASSERT_EQ(pack.status, 0) << pack.err;
    // Equal bytes show that an engine mesh is copied as it is, neither rescaled nor written anew.
    EXPECT_EQ(entryOf(kit, "old.mesh"), entryOf(first, "crate.mesh"));
    EXPECT_NE(entryOf(kit, "info.txt").find("<old,old.bmp,old.mesh,old.material>"),
              std::string::npos);
    const ToolRun check = tarvexKit(scratch, {"check", kit});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("2 items, no errors"), std::string::npos) << check.out;
}

// Each row writes a box in one format, packs it, places it as the editor would and measures the
// result in the world. The row also fixes which of the two notices about units the tool must
// print.
TEST_F(KitBuilder, ModelsStandAtTheirTrueSizeOnTheField) {
    // Each file holds a box measuring `size` of its own lengths, away from its origin.
    struct Case {
        const char* file;
        std::vector<std::string> options;
        // In the file's own unit and axes, whereas meters is the result after both the unit and
        // the up axis have been applied.
        Corner size;
        Ogre::Vector3 meters; // width (x), height (y), depth (z) on the field
        const char* fbxScaling = "1";
    };
    // How many of each unit go into one meter, for example 1 / 0.3048 = 3.28 feet, so a box of
    // that many units on a side must come out 1 m long.
    const double foot = 1 / 0.3048, inch = 1 / 0.0254, yard = 1 / 0.9144;
    // Where the up axis is Z, the file's third length becomes the height: an STL of 1, 2, 3 with
    // --up z stands 1 wide, 3 high and 2 deep. The three sides differ in those rows so that
    // swapped axes cannot pass unnoticed. In the last row 2 units times the node's 100 make 200
    // cm, which is 2 m.
    const Case cases[] = {
        {"box.obj", {"--units", "m"}, {1, 1, 1}, {1, 1, 1}},
        {"box.obj", {"--units", "cm"}, {100, 100, 100}, {1, 1, 1}},
        {"box.stl", {"--units", "mm"}, {1000, 1000, 1000}, {1, 1, 1}},
        {"box.obj", {"--units", "ft"}, {foot, foot, foot}, {1, 1, 1}},
        {"box.obj", {"--units", "in"}, {inch, inch, inch}, {1, 1, 1}},
        {"box.obj", {"--units", "yd"}, {yard, yard, yard}, {1, 1, 1}},
        {"box.obj", {}, {1, 1, 1}, {1, 1, 1}},
        {"box.gltf", {}, {1, 1, 1}, {1, 1, 1}},
        // A file with a unit of its own keeps it whatever --units says.
        {"box.gltf", {"--units", "cm"}, {1, 2, 3}, {1, 2, 3}},
        {"box.obj", {"--up", "y"}, {1, 2, 3}, {1, 2, 3}},
        {"box.stl", {"--up", "z"}, {1, 2, 3}, {1, 3, 2}},
        // Collada says its own unit (centimeters here) and up axis (Z).
        {"box.dae", {}, {100, 200, 300}, {1, 3, 2}},
        {"box.dae", {"--units", "ft"}, {100, 200, 300}, {1, 3, 2}},
        // FBX's unit is its header's UnitScaleFactor centimeters.
        {"box.fbx", {}, {100, 200, 300}, {1, 2, 3}},
        {"box.fbx", {"--units", "in"}, {100, 200, 300}, {1, 2, 3}},
        // Blender's default cube: 2 long, its node scaled by 100, in centimeters.
        {"cube.fbx", {}, {2, 2, 2}, {2, 2, 2}, "100"},
    };
    for (const Case& row : cases) {
        // Rows reuse the kit's name and mostly the item's too, and Ogre keeps loaded resources by
        // name. Each row therefore begins anew before its own kit is placed.
        restart();
        // Makes a trace name such as "box.obj --units cm". It reads options[1] whenever options is
        // not empty, so a row gives either no options or a flag with its value.
        const std::string name = std::string(row.file) + (row.options.empty() ? "" : " ") +
                                 (row.options.empty() ? "" : row.options[0] + " " + row.options[1]);
        SCOPED_TRACE(name);
        fs::remove_all(folder());
        fs::create_directory(folder());
        // Puts the box several of its own sizes away from the origin: a side of 1 spans x from -7
        // to -6 and y from 5 to 6. The checks on ground and centre at the end of the loop would
        // prove little for a box that already stood at the origin.
        const Corner low{-7 * row.size[0], 5 * row.size[1], 3 * row.size[2]};
        const std::string extension = fs::path(row.file).extension().string();
        // The last branch takes whatever extension is left, so a row with a new format needs a
        // branch of its own or it would be written as glTF.
        put(row.file, extension == ".obj"   ? objBox(low, row.size)
                      : extension == ".stl" ? stlBox(low, row.size)
                      : extension == ".dae" ? daeBox(low, row.size)
                      : extension == ".fbx" ? fbxBox(low, row.size, "1", row.fbxScaling)
                                            : gltfBox(low, row.size));
        std::vector<std::string> arguments{"pack"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        const std::string kit = home.file("box.tvk");
        arguments.insert(arguments.end(), {folder().string(), kit});
        const ToolRun pack = tarvexKit(scratch, arguments);
        ASSERT_EQ(pack.status, 0) << pack.err;
        const bool unitGiven = !row.options.empty() && row.options[0] == "--units";
        const bool ownUnit = extension == ".gltf" || extension == ".dae" || extension == ".fbx";
        // Compares two truths, so it fails both when the notice is missing and when it appears
        // without cause. "box.obj --up y" has an option but no unit, and so must still draw the
        // notice.
        EXPECT_EQ(pack.out.find("gives no unit") == std::string::npos, unitGiven || ownUnit)
            << pack.out;
        // This notice needs both halves: a unit on the command line and a format that states its
        // own. "box.dae --units ft" draws it, while plain "box.dae" and "box.obj --units ft" do
        // not.
        EXPECT_EQ(pack.out.find("gives its own unit: --units is not applied to it") !=
                      std::string::npos,
                  unitGiven && ownUnit)
            << pack.out;

        Ogre::SceneNode* node = placeFirstItem(kit);
        ASSERT_NE(node, nullptr);
        const Ogre::AxisAlignedBox box = placedCorners(*node);
        const Ogre::Vector3 expected = row.meters * worldPerMeter;
        // The tolerance is one percent of the expected side, far below the error that a wrong unit
        // would cause; even yards taken for meters are off by more than eight percent.
        EXPECT_NEAR(box.getSize().x, expected.x, expected.x / 100);
        EXPECT_NEAR(box.getSize().y, expected.y, expected.y / 100);
        EXPECT_NEAR(box.getSize().z, expected.z, expected.z / 100);
        // On the ground, centred where it was dropped.
        EXPECT_NEAR(box.getMinimum().y, 0, 1e-3);
        // The file's own offset must be gone: a 1 m box is centred at x = -6.5 in its file, yet
        // has to be centred on 1250 in the world.
        EXPECT_NEAR(box.getCenter().x, 1250, 1e-2);
        EXPECT_NEAR(box.getCenter().z, 1250, 1e-2);
    }
}

// Reads one length, 1.2 / 0.3048 = 3.937 ft, by four separate routes: the tool's check, the
// palette's tool tip, the measuring tape and the outline drawn on the sheet. A conversion changed
// in one of them alone shows up here.
TEST_F(KitBuilder, TheCheckTheToolTipTheTapeAndTheSheetAgreeOnAModelsSizeInFeet) {
    // A box 1.2 m long, 0.6 m wide and 1 m high: 3.94 x 1.97 x 3.28 ft.
    put("box.obj", objBox({-0.6, 0, -0.3}, {1.2, 1, 0.6}));
    const std::string kit = home.file("box.tvk");
    ASSERT_EQ(tarvexKit(scratch, {"pack", "--units", "m", folder().string(), kit}).status, 0);
    const ToolRun check = tarvexKit(scratch, {"check", kit});
    EXPECT_NE(check.out.find("1.20 x 0.600 x 1.00 m, 3.94 x 1.97 x 3.28 ft"), std::string::npos)
        << check.out;

    Ogre::SceneNode* node = placeFirstItem(kit);
    ASSERT_NE(node, nullptr);
    FieldDimensions feet;
    // The local variable hides the function of the same name, so the call needs the leading colons
    // to reach it.
    feet.unitScale = ::feet().scale;
    // Cutting off the label leaves the line break and the sizes. They are rounded to one decimal
    // here, so 3.94, 1.97 and 3.28 become 3.9, 2.0 and 3.3; the two escaped bytes are the UTF-8
    // multiplication sign.
    EXPECT_EQ(paletteToolTip(fieldKit, 0, feet).substr(fieldKit.item(0)->label.size()),
              "\n3.9 \xC3\x97 2.0 \xC3\x97 3.3 ft (length \xC3\x97 width \xC3\x97 height)");

    // The tape from one end of the placed box to the other.
    const Ogre::AxisAlignedBox box = placedCorners(*node);
    // Both points share the same y and z, which leaves the box's extent along x as the whole
    // distance.
    const Vec3 low{box.getMinimum().x, 0, 1250}, high{box.getMaximum().x, 0, 1250};
    EXPECT_NEAR(groundDistance(low, high, feet), 3.937, 0.01);

    // The sheet's outline of the model, in scene lengths, read in feet.
    EngineFootprints footprints{Ogre::RGN_DEFAULT};
    const Footprint* footprint = footprints.footprint(fieldKit.item(0)->modelName);
    ASSERT_NE(footprint, nullptr);
    // The start values lie beyond any real corner, so the first one replaces both. An outline
    // without corners would leave a hugely negative width, which fails the comparison below.
    float least = 1e9f, most = -1e9f;
    for (const Vec3& corner : footprint->outline) {
        least = std::min(least, corner.x);
        most = std::max(most, corner.x);
    }
    // The outline is in scene lengths, so dividing by the scene length of one foot gives feet.
    EXPECT_NEAR((most - least) / sceneLengthOfUnit(feet), 3.937, 0.01);
}

// Packs a sound kit once and then spoils one entry of a copy per row. The pyramid has no part in
// the damage, so it shows whether the check blames the right item.
TEST_F(KitBuilder, CheckNamesTheItemWhoseMaterialOrTextureTheKitLacks) {
    put("crate.obj", objBox({0, 0, 0}, {1, 1, 1}, "crate.mtl"));
    put("crate.mtl", "newmtl painted\nKd 1 1 1\nmap_Kd wood.png\n");
    put("wood.png", png());
    put("pyramid.stl", stlBox({0, 0, 0}, {1, 1, 1}));
    const std::string packed = home.file("packed.tvk");
    ASSERT_EQ(tarvexKit(scratch, {"pack", folder().string(), packed}).status, 0);
    const std::string script = entryOf(packed, "crate.material");
    // Swaps the script's first line for another material name and keeps the body from the line
    // break on. The script is still present and readable, but it no longer defines the material
    // that the mesh asks for.
    const std::string renamed = "material Elsewhere" + script.substr(script.find('\n'));
    struct Case {
        const char* entry;
        const std::string* bytes; // none: the entry is dropped
        const char* expected;
    };
    const Case cases[] = {
        {"crate-wood.png", nullptr, "crate: the texture crate-wood.png of the material "},
        {"crate.material", nullptr, "crate: the material script crate.material is not in the kit"},
        {"crate.material", &renamed, "crate: the material models/crate/"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.expected);
        const std::string kit = home.file("broken.tvk");
        // Starts each row from the whole kit again; otherwise the texture dropped in the first row
        // would still be missing in the later ones.
        fs::copy_file(packed, kit, fs::copy_options::overwrite_existing);
        editEntry(kit, row.entry, row.bytes);
        const ToolRun check = tarvexKit(scratch, {"check", kit});
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.out.find(row.expected), std::string::npos) << check.out;
        // Looks for an error about the pyramid, not for its name: its size line also starts with
        // "pyramid:" but goes on with a number.
        EXPECT_EQ(check.out.find("pyramid: the"), std::string::npos) << check.out;
    }
}

// The check loads the kit on an engine of its own, with no editor: the kit the
// build ships measures every item and has nothing to say.
TEST(KitCheck, TheDefaultKitMeasuresEachModelAndIsClean) {
    const TempDir scratch;
    const std::string kit = std::string(TARVEX_STAGE_BIN) + "/../fieldkits/default.tvk";
    int error = 0;
    zip_t* archive = zip_open(kit.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << kit;
    std::size_t models = 0;
    // The comparison gives 0 or 1, so the sum is the number of mesh entries, taken straight from
    // the archive as a count that does not depend on the tool.
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        models +=
            fs::path(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)).extension() == ".mesh";
    // Closes the archive without writing anything back.
    zip_discard(archive);
    // Without a mesh in the archive, the comparison of sizes and models below could hold as 0 == 0
    // and prove nothing.
    ASSERT_GT(models, 0u);

    const ToolRun check = tarvexKit(scratch, {"check", kit});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    std::size_t sizes = 0;
    // The position is set inside the condition, and the step of one moves past the start of the
    // last match. At the end find gives npos and the loop stops before the step.
    for (std::size_t at = 0;
         (at = check.out.find(" ft (width x depth x height)\n", at)) != std::string::npos; ++at)
        ++sizes;
    EXPECT_EQ(sizes, models) << check.out;
    const std::string clean = kit + ": " + std::to_string(models) + " items, no errors\n";
    // Guards the subtraction below: the sizes are unsigned, so a shorter output would wrap round
    // and make substr throw.
    ASSERT_GE(check.out.size(), clean.size());
    // Compares the end of the output, so the summary has to be the last line with nothing after
    // it.
    EXPECT_EQ(check.out.substr(check.out.size() - clean.size()), clean) << check.out;
}

// A Collada triangle whose list of indices has a "*" in it.
std::string endlessCollada() {
    // Steps over the three characters of the opening tag and puts new text in place of the whole
    // list, giving "<p>0 1*2</p>" in an otherwise sound file.
    const std::string box = daeBox({0, 0, 0}, {1, 1, 1});
    const std::size_t list = box.find("<p>") + 3;
    return box.substr(0, list) + "0 1*2" + box.substr(box.find("</p>"));
}

// The comma before the key goes with it, so the JSON stays valid. The text must match what
// gltfSkinnedBox writes to the letter: if it is not found, erase throws.
std::string withoutInverseBind(std::string gltf) {
    const std::string matrices = R"(,"inverseBindMatrices":4)";
    return gltf.erase(gltf.find(matrices), matrices.size());
}

// A glTF triangle whose mesh needs the named compression.
std::string compressedGltf(const std::string& compression) {
    // The extension is named as used, as required and on the primitive itself. The accessor refers
    // to no buffer view, so the file gives no positions outside the compressed data.
    return R"({"asset":{"version":"2.0"},"extensionsUsed":[")" + compression +
           R"("],"extensionsRequired":[")" + compression +
           R"("],"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
           R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"extensions":{")" +
           compression +
           R"(":{"bufferView":0,"attributes":{"POSITION":0}}}}]}],)"
           R"("buffers":[{"byteLength":4,"uri":"data:application/octet-stream;base64,AAAAAA=="}],)"
           R"("bufferViews":[{"buffer":0,"byteLength":4}],)"
           R"("accessors":[{"componentType":5126,"count":3,"type":"VEC3"}]})";
}

// Runs each bad folder twice. The plain pack must fail, name the cause and leave the earlier kit
// alone; with --skip-bad the same message must appear, but the rest is packed unless the fault is
// in an item's name.
TEST_F(KitBuilder, BadModelsAreNamedAndNoKitIsWritten) {
    std::string tooMany(84, '\0'); // a binary STL of one triangle, repeated
    // One more than the limit named in the expected message. At 50 bytes a triangle the file comes
    // to 84 + 500001 * 50 = 25,000,134 bytes, well under the separate limit on file size.
    const std::uint32_t count = 500001;
    tooMany.replace(80, 4, reinterpret_cast<const char*>(&count), 4);
    std::string facet(50, '\0');
    // The normal comes first, then three corners: 12 floats, 48 bytes. The last 2 of the facet's
    // 50 bytes are its attribute field and stay zero.
    const float triangle[12] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    facet.replace(0, sizeof triangle, reinterpret_cast<const char*>(triangle), sizeof triangle);
    for (std::uint32_t i = 0; i < count; ++i)
        tooMany += facet;
    const std::array<float, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    struct Case {
        // The model at fault comes first, since the end of the loop takes its name from files[0];
        // files it refers to or clashes with follow.
        std::vector<std::pair<std::string, std::string>> files;
        const char* expected;
        // False where the fault lies in the item's name, a clash or a comma, which --skip-bad does
        // not get past.
        bool skippable;
    };
    // Some messages hold worked values. For vast.fbx one unit is 1e30 cm, so a side of 1 is 1e28
    // m. In cycle.gltf nodes 1 and 2 name each other as children. The comma in "a,b" is refused
    // because commas separate the fields of an item in info.txt.
    const Case cases[] = {
        {{{"broken.glb", "glTF this is no binary glTF"}},
         "the model broken.glb is a binary glTF whose lengths pass its end: it is cut short or "
         "damaged",
         true},
        {{{"points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\np 1 2 3\n"}},
         "the model points.obj has no triangles",
         true},
        {{{"lines.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2\nl 2 3\n"}},
         "the model lines.obj has no triangles",
         true},
        {{{"crowd.stl", tooMany}}, "the model crowd.stl has more than 500000 triangles", true},
        {{{"untextured.obj", objBox({0, 0, 0}, {1, 1, 1}, "u.mtl")},
          {"u.mtl", "newmtl painted\nmap_Kd lost.png\n"}},
         "the model untextured.obj names the texture lost.png, which is not in the folder",
         true},
        // A texture outside the folder is never packed, whatever the material says.
        {{{"peek.obj", objBox({0, 0, 0}, {1, 1, 1}, "p.mtl")},
          {"p.mtl", "newmtl painted\nmap_Kd ../secret.png\n"}},
         "the model peek.obj names the texture ../secret.png, which is not in the folder",
         true},
        // Assimp 5.2 reads "1*2" in a list of indices without end, allocating as it goes.
        {{{"endless.dae", endlessCollada()}},
         "the model endless.dae has a list of indices (<p>) with a \"*\" in it, which the model "
         "reader cannot take: it is damaged",
         true},
        // Assimp 5.2 crashes on material statements before a library's first newmtl.
        {{{"crash.obj", "mtllib crash.mtl\n" + objBox({0, 0, 0}, {1, 1, 1})},
          {"crash.mtl", "map_Kd wood.png\na 1\nnewmtl painted\n"}},
         "the model crash.obj made the model reader fail (it is damaged)",
         true},
        {{{"flat.fbx", fbxBox({0, 0, 0}, {1, 1, 1}, "0")}},
         "the model flat.fbx cannot be read: FBX: The UnitScaleFactor must be non-zero",
         true},
        {{{"inverted.fbx", fbxBox({0, 0, 0}, {1, 1, 1}, "-100")}},
         "the model inverted.fbx gives its unit as -100 cm, which no model is measured in",
         true},
        {{{"vast.fbx", fbxBox({0, 0, 0}, {1, 1, 1}, "1e30")}},
         "the model vast.fbx measures 1e+28 m across, larger than any field: check its unit",
         true},
        {{{"unbound.gltf", gltfSkinnedBox("{}", {})}},
         "the model unbound.gltf has a skin without a bind pose for its joint",
         true},
        // glTF allows a skin without them; Assimp 5.2 crashes on it.
        {{{"nobind.gltf", withoutInverseBind(gltfSkinnedBox("{}", identity))}},
         "the model nobind.gltf has a skin without a bind pose (its inverse bind matrices)",
         true},
        {{{"cycle.gltf", gltfSkinnedBox(R"({"children":[2]},{"children":[1]})", identity)}},
         "the model cycle.gltf cannot be read: GLTF: Object at index 1 in array \"nodes\" has "
         "recursive reference to itself",
         true},
        {{{"draco.gltf", compressedGltf("KHR_draco_mesh_compression")}},
         "the model draco.gltf is compressed with Draco, which the kit builder cannot read: export "
         "it again without mesh compression",
         true},
        {{{"meshopt.gltf", compressedGltf("EXT_meshopt_compression")}},
         "the model meshopt.gltf is compressed with meshopt, which the kit builder cannot read",
         true},
        {{{"twin.obj", objBox({0, 0, 0}, {1, 1, 1})}, {"twin.stl", stlBox({0, 0, 0}, {1, 1, 1})}},
         "twin.obj and twin.stl would both be the item twin",
         false},
        {{{"a,b.obj", objBox({0, 0, 0}, {1, 1, 1})}}, "a,b.obj cannot name an item", false},
    };
    // Makes the path in peek.obj lead to a real file, so the refusal comes from where the picture
    // lies and not from its absence. It is written once, as the loop clears only the folder.
    home.write("secret.png", "beside the folder, not in it");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.expected);
        fs::remove_all(folder());
        fs::create_directory(folder());
        // Gives every run one sound model, so a skipping run still has something to pack and must
        // show that it dropped no more than the bad one.
        put("good.stl", stlBox({0, 0, 0}, {1, 1, 1}));
        for (const auto& [name, bytes] : row.files)
            put(name, bytes);
        // A kit from before stays as it was.
        const std::string kit = home.file("bad.tvk");
        // Needed anew in each row, because a successful skipping run has replaced the file with a
        // real kit.
        home.write("bad.tvk", "the previous kit");
        const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
        EXPECT_EQ(pack.status, 1);
        EXPECT_NE(pack.err.find(row.expected), std::string::npos) << pack.err;
        EXPECT_EQ(home.read("bad.tvk"), "the previous kit");
        // No half-written file may stay beside the kit after a failure.
        EXPECT_FALSE(home.exists("bad.tvk.partial"));

        const ToolRun skipping = tarvexKit(scratch, {"pack", "--skip-bad", folder().string(), kit});
        EXPECT_EQ(skipping.status, row.skippable ? 0 : 1) << skipping.err;
        EXPECT_NE(skipping.err.find(row.expected), std::string::npos) << skipping.err;
        if (row.skippable) {
            EXPECT_NE(skipping.err.find("left out of the kit"), std::string::npos);
            const std::string info = entryOf(kit, "info.txt");
            EXPECT_NE(info.find("<good,"), std::string::npos) << info;
            // Searches for the stem with the comma that would follow it in an item's entry, such
            // as "broken,".
            EXPECT_EQ(info.find(fs::path(row.files[0].first).stem().string() + ","),
                      std::string::npos)
                << info;
        }
    }
}

TEST_F(KitBuilder, ModelsOverTheSizeLimitAreRefusedBeforeReading) {
    put("huge.obj", "");
    // 64u << 20 is 67,108,864 bytes, so the file is a single byte over the limit. It holds nothing
    // but zeros, and a message about its size shows that the limit was applied before any parsing.
    fs::resize_file(folder() / "huge.obj", (64u << 20) + 1); // sparse: no 64 MiB written
    const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), home.file("huge.tvk")});
    EXPECT_EQ(pack.status, 1);
    EXPECT_NE(pack.err.find("the model huge.obj is larger than 64 MiB"), std::string::npos)
        << pack.err;
    EXPECT_FALSE(home.exists("huge.tvk"));
}

} // namespace
