"""Field kits as a user meets them: the palette, another kit made current, the kit builder."""
import os
import subprocess
import unittest
import zipfile

from harness import Picture, Tarvex, run

FILE_MENU_X = 20
LOAD_FIELD_KIT_FROM_BOTTOM = 2


def blue_kit(folder, name="blue.tvk", info=None):
    """A kit of one item whose thumbnail is plain blue."""
    bitmap = os.path.join(folder, "blue.bmp")
    run("convert", "-size", "128x128", "xc:#0000FF", "-type", "TrueColor", "BMP3:" + bitmap)
    path = os.path.join(folder, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as kit:
        kit.writestr("info.txt", info or "Version:1:Name:Blue:Author:Test:Notes:none:\r\n"
                                         "<Blue,blue.bmp,Can.mesh,blue.material>\r\n")
        kit.write(bitmap, "blue.bmp")
        kit.writestr("blue.material", "material Test/Blue\n{\n technique\n {\n  pass\n  {\n  }\n }\n}\n")
    return path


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
        _, _, _, height = app.geometry()
        _, client_height = app.client_size()
        palette_top = height - client_height + 32
        picture = Picture(app.screenshot("palette.png"))
        background = picture.rgb(3, palette_top + 150)
        for item in range(3):
            band = (10, palette_top + 1 + 160 * item + 144, 138, palette_top + 1 + 160 * item + 160)
            ink = picture.box_where(lambda r, g, b: max(r, g, b) < 90, step=1, region=band)
            self.assertIsNotNone(ink, f"no name under item {item}")
            x, _, width, _ = ink
            self.assertLessEqual(abs(x + width / 2 - 74), 6, f"name {item} not centred under its picture")
        self.assertGreater(min(background), 180, "names need a light ground")

    def test_kit_on_the_command_line_becomes_current(self):
        kit = blue_kit(os.environ.get("TMPDIR", "/tmp"), "cmdline-blue.tvk")
        self.addCleanup(os.remove, kit)
        app = self.start(kit)
        self.assertEqual(self.first_thumbnail(app), (0, 0, 255))
        self.assertIn("Loaded A Fieldkit through commandline", app.log_entries())

    def test_load_field_kit_command(self):
        app = self.start()
        kit = blue_kit(app.root)
        app.choose_menu(FILE_MENU_X, LOAD_FIELD_KIT_FROM_BOTTOM)
        app.wait_for(lambda: app.box_open("Select The Paintball Field Kit File"), what="the dialog")
        app.settle(0.5)
        app.type_text(kit)
        app.key("Return", window_name="^Select The Paintball Field Kit File$")
        app.wait_for(lambda: self.first_thumbnail(app) == (0, 0, 255), what="the blue kit")

    def test_kit_builder_checks_kits(self):
        tool = os.path.join(os.environ["TARVEX_STAGE"], "bin", "tarvex-kit")
        default = os.path.join(os.environ["TARVEX_STAGE"], "fieldkits", "default.tvk")
        good = subprocess.run([tool, "check", default], capture_output=True, text=True)
        self.assertEqual(good.returncode, 0, good.stdout + good.stderr)
        self.assertIn("12 items, no errors", good.stdout)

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
        self.assertIn("Failed To Find: Can.mesh", result.stdout)


if __name__ == "__main__":
    unittest.main()
