"""Field kits as a user meets them: the palette, another kit made current, the kit builder."""
import os
import struct
import subprocess
import tempfile
import unittest
import zipfile
import zlib

from harness import Picture, Tarvex, run

FILE_MENU_X = 20
LOAD_FIELD_KIT_FROM_BOTTOM = 2


def blue_kit(folder, name="blue.tvk", info=None):
    """A kit of one item whose thumbnail is plain blue (its model is in no kit)."""
    bitmap = os.path.join(folder, "blue.bmp")
    run("convert", "-size", "128x128", "xc:#0000FF", "-type", "TrueColor", "BMP3:" + bitmap)
    path = os.path.join(folder, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as kit:
        kit.writestr("info.txt", info or "Version:1:Name:Blue:Author:Test:Notes:none:\r\n"
                                         "<Blue,blue.bmp,Blue.mesh,blue.material>\r\n")
        kit.write(bitmap, "blue.bmp")
        kit.writestr("blue.material", "material Test/Blue\n{\n technique\n {\n  pass\n  {\n  }\n }\n}\n")
    return path


def checker_png(path, size=64, square=16):
    """A red and blue checker, written as a PNG without any imaging library."""
    rows = b"".join(b"\x00" + b"".join(bytes((220, 30, 30) if (x // square + y // square) % 2
                                             else (30, 50, 220)) for x in range(size))
                    for y in range(size))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" +
                   chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
                   chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def crate_kit(folder):
    """A kit of the user's own: one textured crate, packed by the kit builder."""
    models = os.path.join(folder, "models")
    os.makedirs(models)
    textured_box_folder(models)
    kit = os.path.join(folder, "crates.tvk")
    tool = os.path.join(os.environ["TARVEX_STAGE"], "bin", "tarvex-kit")
    subprocess.run([tool, "pack", "--units", "m", models, kit], check=True, capture_output=True)
    return kit


def textured_box_folder(folder, metres=3):
    """An OBJ cube with its MTL and a checker texture on every face."""
    corners = [(x, y, z) for x in (0, metres) for y in (0, metres) for z in (0, metres)]
    # Counter-clockwise seen from outside, as OBJ files wind their faces.
    faces = [(2, 4, 3, 1), (7, 8, 6, 5), (5, 6, 2, 1), (4, 8, 7, 3), (3, 7, 5, 1), (6, 8, 4, 2)]
    with open(os.path.join(folder, "crate.obj"), "w") as obj:
        obj.write("mtllib crate.mtl\nusemtl painted\n")
        obj.writelines("v %d %d %d\n" % corner for corner in corners)
        obj.write("vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n")
        obj.writelines("f %d/1 %d/2 %d/3 %d/4\n" % face for face in faces)
    with open(os.path.join(folder, "crate.mtl"), "w") as mtl:
        mtl.write("newmtl painted\nKd 1 1 1\nmap_Kd checker.png\n")
    checker_png(os.path.join(folder, "checker.png"))


class KitsTest(unittest.TestCase):
    def start(self, *arguments):
        app = Tarvex(arguments)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def first_thumbnail(self, app):
        return app.first_thumbnail_colour()

    def test_default_kit_fills_the_palette(self):
        app = self.start()
        self.assertEqual(app.messages(), [])
        red, green, blue = self.first_thumbnail(app)
        self.assertGreater(max(red, green, blue) - min(red, green, blue), 20, "no thumbnail drawn")
        self.assertIn("Loaded All Of The Field Kits", app.log_entries())

    def test_each_item_is_named_under_its_thumbnail(self):
        app = self.start()
        palette_top = app.palette_item_top()
        picture = Picture(app.screenshot("palette.png"))
        background = picture.rgb(3, palette_top + 150)
        for item in range(3):
            band = (10, palette_top + 1 + 160 * item + 144, 138, palette_top + 1 + 160 * item + 160)
            ink = picture.box_where(lambda r, g, b: max(r, g, b) < 90, step=1, region=band)
            self.assertIsNotNone(ink, f"no name under item {item}")
            x, _, width, _ = ink
            self.assertLessEqual(abs(x + width / 2 - 74), 6, f"name {item} not centred under its picture")
        self.assertGreater(min(background), 180, "names need a light ground")

    def test_an_imported_textured_model_shows_its_texture_on_every_side_it_shows(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        kit = crate_kit(folder)

        def red(r, g, b):
            return r > g + 40 and r > b + 40

        def blue(r, g, b):
            return b > r + 40 and b > g + 20
        for renderer in (0, 1):
            with self.subTest(renderer=renderer):
                app = Tarvex((kit,), renderer=renderer)
                self.addCleanup(app.close)
                app.wait_ready()
                app.toolbar_button(7)  # Create Obj
                app.click(*app.screen_point_of(1310, 1280))
                app.choose_menu(92, 6)  # View > Perspective, from the end the sun shines from
                app.settle(1)
                # A right drag takes the camera sideways (towards -z) with its ground: it
                # then sees the crate's -z face too, which faces away from the sun.
                x, y, w, h = app.edit_pane()
                app.drag([(x + w // 2 + 150 - 30 * i, y + h // 2) for i in range(11)], button=3)
                app.settle(1)
                picture = Picture(app.screenshot(f"crate{renderer}.png"))
                crate = picture.box_where(lambda r, g, b: red(r, g, b) or blue(r, g, b), step=1,
                                          region=(x, y, x + w, y + h))
                self.assertIsNotNone(crate, "the crate is not on screen")
                cx, cy, cw, ch = crate
                around = (cx, cy, cx + cw + 1, cy + ch + 1)
                self.assertGreater(picture.share_where(red, around, step=1), 0.1)
                self.assertGreater(picture.share_where(blue, around, step=1), 0.1)
                # Every face it shows is lit: no black faces.
                self.assertLess(
                    picture.share_where(lambda r, g, b: max(r, g, b) < 30, around, step=1), 0.02)
                # The face away from the sun, at the crate's right, shows its checker.
                away = (cx + cw * 4 // 5, cy + ch // 4, cx + cw, cy + ch * 3 // 4)
                self.assertGreater(
                    picture.share_where(lambda r, g, b: red(r, g, b) or blue(r, g, b), away, step=1),
                    0.6)
                app.close()

    def test_kit_on_the_command_line_joins_the_palette(self):
        kit = blue_kit(os.environ.get("TMPDIR", "/tmp"), "cmdline-blue.tvk")
        self.addCleanup(os.remove, kit)
        app = self.start(kit)
        self.assertTrue(app.palette_shows((0, 0, 255)), "the blue kit is not in the palette")
        self.assertIn("Loaded A Fieldkit through commandline", app.log_entries())

    def test_load_field_kit_command(self):
        app = self.start()
        kit = blue_kit(app.root)
        app.choose_menu(FILE_MENU_X, LOAD_FIELD_KIT_FROM_BOTTOM)
        app.wait_for(lambda: app.box_open("Select The Paintball Field Kit File"), what="the dialog")
        app.settle(0.5)
        app.type_text(kit)
        app.key("Return", window_name="^Select The Paintball Field Kit File$")
        app.wait_for(lambda: app.palette_shows((0, 0, 255)), what="the blue kit")

    def test_kit_builder_checks_kits(self):
        tool = os.path.join(os.environ["TARVEX_STAGE"], "bin", "tarvex-kit")
        default = os.path.join(os.environ["TARVEX_STAGE"], "fieldkits", "default.tvk")
        good = subprocess.run([tool, "check", default], capture_output=True, text=True)
        self.assertEqual(good.returncode, 0, good.stdout + good.stderr)
        self.assertIn("15 items, no errors", good.stdout)

        scratch = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"kitcheck-{os.getpid()}")
        os.makedirs(scratch, exist_ok=True)
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", scratch], check=False))
        broken = blue_kit(scratch, "broken.tvk", info="Version:2:")
        wrong = subprocess.run([tool, "check", broken], capture_output=True, text=True)
        self.assertNotEqual(wrong.returncode, 0)
        self.assertIn("Failed Because Of Incorrect Version", wrong.stdout)
        missing_model = blue_kit(scratch, "model.tvk")
        result = subprocess.run([tool, "check", missing_model], capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("Failed To Find: Blue.mesh", result.stdout)


if __name__ == "__main__":
    unittest.main()
