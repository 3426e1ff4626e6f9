/*
 * Writes small but real kit archives into the test's home folder, on top of the headless engine. A
 * test joins record() lines into an info text and hands it to kit(), which packs it with a
 * generated bitmap and material for each stem and returns the archive's path. Stems must match
 * between the two, since both derive the file names from them.
 */
#pragma once

#include "kits/FieldKit.h"

#include "HeadlessEditor.h"
#include "ScriptedPlatform.h"
#include "ZipMaker.h"

#include <QBuffer>
#include <QImage>

// A headless engine, a home with its tmp/ folder, error boxes recorded, and
// helpers that build real kit archives.
class KitFixture : public HeadlessEditor {
protected:
    void SetUp() override {
        HeadlessEditor::SetUp();
        std::filesystem::create_directory(home.path / "tmp");
    }
    // Both kit holders are emptied first, while the engine still exists; the base then destroys
    // its root.
    void TearDown() override {
        fieldKit.clear();
        kits.clear();
        HeadlessEditor::TearDown();
    }

    static std::string bitmap(int width = 128, int height = 128) {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes.toStdString();
    }
    static std::string material(const std::string& name) {
        return "material " + name +
               "\n{\n technique\n {\n  pass\n  {\n   diffuse 1 0 0\n  }\n }\n}\n";
    }
    // An archive with this info.txt and, for each stem, "stem.bmp" and
    // "stem.material" (defining "Test/stem").
    std::string kit(const std::string& file, const std::string& info,
                    const std::vector<std::string>& stems = {"a", "b"},
                    const std::vector<ZipEntry>& more = {}) const {
        std::vector<ZipEntry> entries{{"info.txt", info}};
        entries.insert(entries.end(), more.begin(), more.end());
        for (const std::string& stem : stems) {
            entries.push_back({stem + ".bmp", bitmap()});
            // The bitmap keeps ZipEntry's default method while the material is stored
            // uncompressed, so one archive mixes entry kinds.
            entries.push_back({stem + ".material", material("Test/" + stem), ZIP_CM_STORE});
        }
        writeZip(home.file(file), entries);
        return home.file(file);
    }
    // "a" gives "<a,a.bmp,a.mesh,a.material>". kit() adds no mesh by itself; one has to come in
    // through `more`.
    static std::string record(const std::string& stem) {
        return "<" + stem + "," + stem + ".bmp," + stem + ".mesh," + stem + ".material>";
    }

    ScriptedPlatform platform;
};
