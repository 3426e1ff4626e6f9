"""Render > Save ScreenShot through the menu and the file dialog."""
import os
import subprocess
import unittest

from harness import Picture, Tarvex

RENDER_MENU_X = 146


class ScreenshotTest(unittest.TestCase):
    def save_screenshot_as(self, app, name):
        app.choose_menu(RENDER_MENU_X, 1)
        app.wait_for(lambda: app.box_open("Save Screenshot"), what="the file dialog")
        app.settle(0.5)
        app.type_text(name if os.path.isabs(name) else os.path.join(app.root, name))
        app.key("Return", window_name="^Save Screenshot$")

    def test_each_render_system_writes_the_view_as_a_bitmap_or_a_png(self):
        for renderer, name, file_name, magic in [(1, "view", "view.bmp", b"BM"),
                                                 (0, "view.png", "view.png", b"\x89PNG"),
                                                 (0, "view", "view.bmp", b"BM"),
                                                 (1, "view.PNG", "view.PNG", b"\x89PNG")]:
            with self.subTest(renderer=renderer, name=name):
                app = Tarvex(renderer=renderer)
                self.addCleanup(app.close)
                app.wait_ready()
                self.save_screenshot_as(app, name)
                path = os.path.join(app.root, file_name)
                app.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 1000,
                             what="the screenshot file")
                app.settle(0.5)
                with open(path, "rb") as image:
                    self.assertEqual(image.read(len(magic)), magic)
                picture = Picture(path)
                pane_width, client_height = app.client_size()
                self.assertEqual((picture.width, picture.height),
                                 (pane_width - 186, client_height - 50))
                middle = picture.rgb(picture.width // 2 + 20, picture.height // 2 + 20)
                self.assertGreater(middle[1], middle[0] + 30, f"no turf in the middle: {middle}")
                self.assertEqual(app.messages(), [])
                app.quit()

    def test_a_screenshot_that_cannot_be_written_is_reported(self):
        disk = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tarvex-fullshot-{os.getpid()}")
        os.makedirs(disk, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=16k", "tmpfs", disk], check=True)
        self.addCleanup(lambda: (subprocess.run(["umount", disk]), os.rmdir(disk)))
        try:
            with open(os.path.join(disk, "filler"), "wb") as filler:
                filler.write(b"\0" * 16384)
        except OSError:
            pass  # full
        app = Tarvex(renderer=1)
        self.addCleanup(app.close)
        app.wait_ready()
        self.save_screenshot_as(app, os.path.join(disk, "view.bmp"))
        app.answer_box("Error")
        self.assertEqual(app.messages(), [("Error", f"Failed To Save Screenshot: {disk}/view.bmp "
                                                    "(No space left on device)")])
        self.assertEqual(os.listdir(disk), ["filler"])
        self.assertIsNone(app.process.poll())


if __name__ == "__main__":
    unittest.main()
