// What tarvex-kit takes from its sources: the textures of engine material
// scripts, the kit's header, skins, vertex colours, and the sizes it prints.

#include "KitBuilderFixture.h"

#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <functional>

namespace {

using namespace kitbuilder_test;

// A texture whose left half is red and right half blue.
std::string redBluePng() {
    // Columns 0 to 7 are red and 8 to 15 blue. The colours are 190 apart in their main channels,
    // well beyond the margin of 80 that redAndBluePixels asks for.
    QImage image(16, 16, QImage::Format_RGB888);
    image.fill(QColor(220, 30, 30));
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            image.setPixelColor(x, y, QColor(30, 30, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded into bytes through the buffer, which has to be open for writing before
    // save is called.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// How many of the picture's pixels are clearly red, and clearly blue.
std::pair<int, int> redAndBluePixels(const QImage& picture) {
    int red = 0, blue = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // A pixel counts only if its channel leads both others by more than 80. Plain red at
            // 220, 30, 30 passes, but the mean of the two halves, 125, 30, 125, counts as neither,
            // which is how a blurred or averaged texture is told apart.
            red += c.red() > c.blue() + 80 && c.red() > c.green() + 80;
            blue += c.blue() > c.red() + 80 && c.blue() > c.green() + 80;
        }
    return {red, blue};
}

// The texture line ends in a comment with an apostrophe in it. A reader that took the rest of the
// line as the name, or the apostrophe as a quote, would look for the wrong file.
std::string scriptWithTexture(const std::string& material, const std::string& texture) {
    return "material " + material +
           "\n{\n technique\n {\n  pass\n  {\n   diffuse 1 1 1\n   texture_unit\n   {\n"
           "    texture " +
           texture + " // the crate's\n   }\n  }\n }\n}\n";
}

// Finds the material by the name stored in the mesh's first submesh and gives null if no loaded
// script defines it, so callers assert on the result before using it.
const Ogre::Pass* firstPass(const std::string& model) {
    const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(model, Ogre::RGN_DEFAULT);
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(
        mesh->getSubMesh(0)->getMaterialName(), Ogre::RGN_DEFAULT);
    return material ? material->getTechnique(0)->getPass(0) : nullptr;
}

class KitSources : public KitBuilder {
protected:
    // An engine mesh of the box, as "old.mesh", and the name of its material.
    std::string putEngineMesh() {
        // Lies outside the folder that the tests pack, so the crate used to make the mesh does not
        // turn up as an item. Calling this again in a later row is harmless, as an existing
        // directory is kept.
        const fs::path imports = home.path / "imports";
        fs::create_directory(imports);
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the tool reads it.
        std::ofstream(imports / "crate.obj") << objBox({0, 0, 0}, {1, 1, 1});
        const std::string first = home.file("first.tvk");
        // An expectation, because googletest's asserts return without a value and cannot be used
        // in a function that returns a string.
        EXPECT_EQ(tarvexKit(scratch, {"pack", imports.string(), first}).status, 0);
        put("old.mesh", entryOf(first, "crate.mesh"));
        const std::string script = entryOf(first, "crate.material");
        // Skips the 9 characters of "material " and stops at the line break: from "material
        // models/crate/x" it returns "models/crate/x". The mesh asks for that name, so a script
        // written for it must define the same one.
        return script.substr(9, script.find('\n') - 9);
    }
};

// Packs an engine mesh and an imported model that share one picture, first at the top of the
// folder and then in a subfolder. Both must carry the texture into the kit and show it in their
// thumbnails.
TEST_F(KitSources, EngineMeshesBringTheTexturesTheirScriptsNameAndShowThemInTheirPictures) {
    for (const std::string texture : {"wood.png", "textures/wood.png"}) {
        SCOPED_TRACE(texture);
        // Both rounds make items of the same names, and Ogre keeps resources by name, so the
        // second must not meet those of the first.
        restart();
        fs::remove_all(folder());
        fs::create_directory(folder());
        // For wood.png the parent path is empty and this names the folder itself, which exists
        // already; for textures/wood.png it makes the subfolder that the picture needs.
        fs::create_directories(folder() / fs::path(texture).parent_path());
        put(texture, redBluePng());
        put("old.material", scriptWithTexture(putEngineMesh(), texture));
        // The same texture on an imported model.
        put("crate.obj", objBox({0, 0, 0}, {1, 1, 1}, "crate.mtl"));
        // A white diffuse colour leaves the texture untinted, so red and blue stay far enough
        // apart to be counted.
        put("crate.mtl", "newmtl painted\nKd 1 1 1\nmap_Kd " + texture + "\n");
        const std::string kit = home.file("textured.tvk");

        const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
        ASSERT_EQ(pack.status, 0) << pack.err;
        // The entry keeps the path that the script uses, subfolder included, because the material
        // finds its texture by that name.
        EXPECT_EQ(entryOf(kit, texture), redBluePng());
        const ToolRun check = tarvexKit(scratch, {"check", kit});
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_NE(check.out.find("2 items, no errors"), std::string::npos) << check.out;

        // Each picture shows both halves of the texture, not their mean.
        ASSERT_TRUE(fieldKit.load(kit));
        ASSERT_EQ(fieldKit.itemCount(), 2u);
        for (const KitItem& item : fieldKit.items) {
            SCOPED_TRACE(item.label);
            const auto [red, blue] = redAndBluePixels(item.thumbnail);
            EXPECT_GT(red, 200);
            EXPECT_GT(blue, 200);
        }
    }
}

// Covers the ways a script can point outside: climbing with "..", an absolute path, a symbolic
// link, and a file that is nowhere. A plain pack refuses them; with --skip-bad the item stays and
// only its texture is dropped.
TEST_F(KitSources, TexturesThatScriptsNameOutsideTheFolderAreRefused) {
    home.write("secret.png", redBluePng());
    fs::create_directory_symlink(home.path, home.path / "link");
    struct Case {
        std::string texture;
        const char* reason;
    };
    // "shared/../../secret.png" goes down one level and up two, so it ends beside the folder
    // although it does not start with "..". "outside/secret.png" has no ".." at all and gives
    // itself away only once the link is resolved.
    const Case cases[] = {
        {"../secret.png", "which leads out of the folder through \"..\""},
        {"shared/../../secret.png", "which leads out of the folder through \"..\""},
        {(home.path / "secret.png").string(), "which is an absolute path"},
        {"outside/secret.png", "which leads out of the folder"},
        {"lost.png", "which is not in the folder"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.texture);
        // remove_all deletes the link left by the row before without following it, so the home
        // directory it points to, with secret.png in it, stays whole.
        fs::remove_all(folder());
        fs::create_directory(folder());
        fs::create_directory_symlink(home.path, folder() / "outside");
        put("old.material", scriptWithTexture(putEngineMesh(), row.texture));
        const std::string kit = home.file("kit.tvk");
        home.write("kit.tvk", "the previous kit");

        const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
        EXPECT_EQ(pack.status, 1);
        // The text after the reason is part of the match, which keeps the reasons apart: "which
        // leads out of the folder" must be followed at once by the colon, so the longer message
        // about ".." does not pass for it.
        EXPECT_NE(pack.err.find("the material script old.material names the texture " +
                                row.texture + ", " + row.reason +
                                ": a kit takes textures from its folder only"),
                  std::string::npos)
            << pack.err;
        EXPECT_EQ(home.read("kit.tvk"), "the previous kit");

        // Left out, the kit is made without it, and the check says so.
        const ToolRun skipping = tarvexKit(scratch, {"pack", "--skip-bad", folder().string(), kit});
        EXPECT_EQ(skipping.status, 0) << skipping.err;
        EXPECT_NE(skipping.err.find("; packed without it"), std::string::npos) << skipping.err;
        // Looks under both names that the picture could have been packed by: the path as the
        // script has it, and the bare file name.
        EXPECT_EQ(entryOf(kit, row.texture), "");
        EXPECT_EQ(entryOf(kit, "secret.png"), "");
        const ToolRun check = tarvexKit(scratch, {"check", kit});
        // The script still names the texture that was dropped, so the check has to report the item
        // even though the pack itself succeeded.
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.out.find("old: the texture " + row.texture), std::string::npos)
            << check.out;
    }
}

// Covers the default header, a given name and author, and values that would break the format. The
// header's fields are separated by colons and it ends with a line break, so "Half:Time" would
// shift the fields after it.
TEST_F(KitSources, TheKitsHeaderNamesItAndCreditsItsAuthor) {
    put("box.stl", stlBox({0, 0, 0}, {1, 1, 1}));
    struct Case {
        std::vector<std::string> options;
        const char* header; // none: refused
        const char* error;
    };
    const Case cases[] = {
        {{}, "Version:1:Name:models:Author:unknown:Notes:none:\r\n", ""},
        {{"--name", "Spring Bunkers", "--author", "Jo Smith"},
         "Version:1:Name:Spring Bunkers:Author:Jo Smith:Notes:none:\r\n",
         ""},
        {{"--name", "Half:Time"}, nullptr, "the kit's name holds no : or line break"},
        {{"--author", "Jo\nSmith"}, nullptr, "the kit's author holds no : or line break"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.header ? row.header : row.error);
        const std::string kit = home.file("named.tvk");
        // Clears the kit of the row before, so that finding no file after a refusal says something
        // about this row.
        fs::remove(kit);
        std::vector<std::string> arguments{"pack"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        arguments.insert(arguments.end(), {folder().string(), kit});
        const ToolRun pack = tarvexKit(scratch, arguments);
        EXPECT_EQ(pack.status, row.header ? 0 : 1);
        EXPECT_NE(pack.err.find(row.error), std::string::npos) << pack.err;
        if (row.header) {
            // rfind from position 0 can match only at the very start, so this asks whether
            // info.txt begins with the header.
            EXPECT_EQ(entryOf(kit, "info.txt").rfind(row.header, 0), 0u)
                << entryOf(kit, "info.txt");
            ASSERT_TRUE(fieldKit.load(kit));
            // The editor's loader must give back the author that the tool wrote. Just two rows are
            // accepted, so having options at all is enough to tell which author to expect.
            EXPECT_EQ(fieldKit.headerText3, row.options.empty() ? "unknown" : "Jo Smith");
        } else {
            EXPECT_FALSE(fs::exists(kit));
        }
    }
}

TEST_F(KitSources, SkinnedModelsStandInThePoseTheirJointsGive) {
    // The box is 1 long; its joint scales it by 3, after undoing its bind pose.
    const std::array<float, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Stands for a bind pose that was twice as large: the joint's 3 times this 0.5 makes 1.5,
    // while the identity leaves the full 3. A builder that ignored the bind pose would print 3.00
    // for both rows.
    const std::array<float, 16> halved{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1};
    struct Case {
        std::array<float, 16> inverseBind;
        const char* size;
    };
    const Case cases[] = {{identity, "3.00 x 3.00 x 3.00 m"}, {halved, "1.50 x 1.50 x 1.50 m"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.size);
        put("posed.gltf", gltfSkinnedBox(R"({"scale":[3,3,3]})", row.inverseBind));
        const std::string kit = home.file("posed.tvk");
        const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
        ASSERT_EQ(pack.status, 0) << pack.err;
        const ToolRun check = tarvexKit(scratch, {"check", kit});
        EXPECT_NE(check.out.find("posed: " + std::string(row.size)), std::string::npos)
            << check.out;
    }
}

// Boxes side by side along x, each of one vertex colour.
std::string colouredBoxes(const std::vector<const char*>& colours) {
    std::ostringstream obj;
    // All vertices are written before the faces. Box number n starts at x = 2n and is 1 wide,
    // which leaves a gap of 1 between neighbours, and the colour follows the position on the
    // vertex line.
    for (std::size_t box = 0; box < colours.size(); ++box)
        for (const Corner& c : corners({2.0 * box, 0, 0}, {1, 1, 1}))
            obj << "v " << c[0] << " " << c[1] << " " << c[2] << " " << colours[box] << "\n";
    // OBJ counts vertices from 1 through the whole file and each box has eight, so corner 0 of the
    // second box is vertex 0 + 1 + 8 = 9.
    for (std::size_t box = 0; box < colours.size(); ++box)
        for (const auto& t : boxTriangles)
            obj << "f " << t[0] + 1 + 8 * box << " " << t[1] + 1 + 8 * box << " "
                << t[2] + 1 + 8 * box << "\n";
    return obj.str();
}

// The mean column of the picture's pixels that `is` picks.
double meanColumn(const QImage& picture, const std::function<bool(const QColor&)>& is) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (is(picture.pixelColor(x, y)))
                sum += x, ++count;
    // Gives -1, left of every real column, when no pixel is picked. A caller that compares two
    // means must first make sure that both colours are in the picture.
    return count ? sum / count : -1;
}

TEST_F(KitSources, VertexColoursColourTheModel) {
    // One colour over the model becomes its material's; several stay on the vertices.
    put("red.obj", colouredBoxes({"0.9 0.1 0.1", "0.9 0.1 0.1"}));
    // The same two boxes as in red.obj, with the second in blue, so the number of colours is the
    // one difference between the models.
    put("twins.obj", colouredBoxes({"0.9 0.1 0.1", "0.1 0.1 0.9"}));
    const std::string kit = home.file("coloured.tvk");
    const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(tarvexKit(scratch, {"check", kit}).status, 0);
    ASSERT_TRUE(fieldKit.load(kit));

    const Ogre::Pass* red = firstPass("red.mesh");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getDiffuse(), Ogre::ColourValue(0.9f, 0.1f, 0.1f));
    // With one colour the material holds it alone; tracking the vertices as well would give the
    // colour two sources.
    EXPECT_EQ(red->getVertexColourTracking(), Ogre::TVC_NONE);
    const Ogre::Pass* twins = firstPass("twins.mesh");
    ASSERT_NE(twins, nullptr);
    // Tracking is a set of flags, so the diffuse bit is tested by itself and other channels may
    // follow the vertices too.
    EXPECT_NE(twins->getVertexColourTracking() & Ogre::TVC_DIFFUSE, 0);

    const auto [redOfRed, blueOfRed] = redAndBluePixels(fieldKit.items[0].thumbnail);
    EXPECT_GT(redOfRed, 1000);
    EXPECT_EQ(blueOfRed, 0);
    // The red box on the left, the blue on the right.
    const QImage& picture = fieldKit.items[1].thumbnail;
    const auto [redOfTwins, blueOfTwins] = redAndBluePixels(picture);
    // These counts also make the comparison of columns below meaningful, since they rule out the
    // -1 that meanColumn gives for a colour it does not find.
    EXPECT_GT(redOfTwins, 300);
    EXPECT_GT(blueOfTwins, 300);
    EXPECT_LT(meanColumn(picture, [](const QColor& c) { return c.red() > c.blue() + 80; }),
              meanColumn(picture, [](const QColor& c) { return c.blue() > c.red() + 80; }));
}

// The lengths are written in x, height, z and printed as width, depth, height, so the last two
// change places. Trailing zeros count as digits, as in 0.0100, and rounding comes before the
// decimals are chosen: 9.996 gives 10.0 and not 10.00.
TEST_F(KitSources, CheckPrintsSizesToThreeSignificantDigits) {
    struct Case {
        Corner size; // x, y (height), z
        const char* meters;
    };
    const Case cases[] = {
        {{0.01, 0.002, 0.005}, "0.0100 x 0.00500 x 0.00200 m"},
        {{123.4, 1, 0.5}, "123 x 0.500 x 1.00 m"},
        {{9.996, 2.5, 1}, "10.0 x 1.00 x 2.50 m"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.meters);
        put("box.obj", objBox({0, 0, 0}, row.size));
        const std::string kit = home.file("box.tvk");
        // No unit is given, so the OBJ's lengths are taken as meters and the sizes in the rows can
        // be compared with the printed ones directly.
        ASSERT_EQ(tarvexKit(scratch, {"pack", folder().string(), kit}).status, 0);
        const ToolRun check = tarvexKit(scratch, {"check", kit});
        EXPECT_NE(check.out.find("box: " + std::string(row.meters)), std::string::npos)
            << check.out;
    }
}

} // namespace
