"""File > Publish Views in the running editor: five PNGs of the asked size, rendered off screen."""
import os
import subprocess
import unittest

from harness import Picture, Tarvex, is_turf, run
from test_plan import LAYOUT, layout_in_folder

FILE_MENU_X = 20
PUBLISH_VIEWS_FROM_TOP = 7
TITLE = "Publish Views"
# The snake lies along the +z sideline: that is the snake side, the other the dorito side.
VIEWS = ["snake side", "dorito side", "left end", "right end", "isometric"]
# Down presses in the "Names over bunkers" list: None, Codes, Labels.
CODES = 1


def file_names(layout="finals"):
    return sorted(f"{layout} - {view}.png" for view in VIEWS)


class PublishViewsTest(unittest.TestCase):
    def start(self, renderer=0):
        folder, layout = layout_in_folder(self, LAYOUT)
        app = Tarvex([layout], renderer=renderer)
        self.addCleanup(app.close)
        app.wait_ready()
        return app, folder

    def publish(self, app, folder, width=800, height=450, names=CODES):
        """Fills the dialog by the keyboard: size, the five views as they are, the folder, names."""
        app.choose_menu_from_top(FILE_MENU_X, PUBLISH_VIEWS_FROM_TOP)
        app.wait_for(lambda: app.box_open(TITLE), what="the publish dialog")
        app.settle(0.5)
        run("xdotool", "key", "Tab", "ctrl+a")
        app.type_text(str(width))
        run("xdotool", "key", "Tab", "ctrl+a")
        app.type_text(str(height))
        run("xdotool", "key", *(["Tab"] * 6), "ctrl+a")  # past the five views' boxes
        app.type_text(folder)
        run("xdotool", "key", "Tab", "Tab", *(["Down"] * names))
        app.key("Return", window_name=f"^{TITLE}$")

    def wait_published(self, app, times=1):
        app.wait_for(lambda: app.log_entries().count("Published The Views") >= times,
                     timeout=120, what="the views written")

    def test_each_renderer_writes_the_five_views_at_the_asked_size_showing_the_field(self):
        for renderer in (0, 1):
            with self.subTest(renderer=renderer):
                app, folder = self.start(renderer)
                out = os.path.join(folder, "renders")
                os.mkdir(out)
                x, y, w, h = app.edit_pane()
                before = Picture(app.screenshot("before.png"))
                self.publish(app, out)
                self.wait_published(app)
                self.assertEqual(app.messages(), [])
                self.assertEqual(sorted(os.listdir(out)), file_names())
                for name in file_names():
                    picture = Picture(os.path.join(out, name))
                    self.assertEqual((picture.width, picture.height), (800, 450), name)
                    middle = (800 // 3, 450 // 3, 2 * 800 // 3, 2 * 450 // 3)
                    self.assertGreater(picture.share_where(is_turf, middle, step=4), 0.5, name)
                # The editor's own view is as it was: its camera did not move.
                after = Picture(app.screenshot("after.png"))
                samples = [(x + i * w // 10, y + j * h // 10) for i in range(1, 10)
                           for j in range(1, 10)]
                self.assertEqual([after.rgb(*p) for p in samples],
                                 [before.rgb(*p) for p in samples])
                self.assertEqual(app.quit(), 0)

    def test_files_of_the_same_names_are_replaced_only_when_the_user_says_so(self):
        app, folder = self.start()
        self.publish(app, folder)
        self.wait_published(app)
        written = {name: os.path.getmtime(os.path.join(folder, name)) for name in file_names()}
        os.utime(os.path.join(folder, file_names()[0]), (1, 1))

        self.publish(app, folder)
        app.answer_box("Replace Published Views", key="Escape")  # No
        app.settle(1)
        self.assertEqual(os.path.getmtime(os.path.join(folder, file_names()[0])), 1)
        self.assertEqual(app.log_entries().count("Published The Views"), 1)

        self.publish(app, folder)
        app.answer_box("Replace Published Views", key="Return")  # Yes
        self.wait_published(app, times=2)
        self.assertGreater(os.path.getmtime(os.path.join(folder, file_names()[0])), 1)
        self.assertEqual(sorted(f for f in os.listdir(folder) if f.endswith(".png")),
                         file_names())
        self.assertEqual(sorted(written), file_names())
        # Asked once each time, naming the folder (the files' names follow on lines of their own).
        self.assertEqual(app.messages(), [("Replace Published Views",
                                           f"5 files are in {folder} already:")] * 2)
        self.assertEqual(app.quit(), 0)

    def test_a_folder_that_cannot_take_the_views_is_reported_and_left_as_it_was(self):
        app, folder = self.start()
        self.publish(app, folder)
        self.wait_published(app)
        largest = max(os.path.getsize(os.path.join(folder, name)) for name in file_names())
        # A disk with room for a view or two, not five.
        disk = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tarvex-fullpublish-{os.getpid()}")
        os.makedirs(disk, exist_ok=True)
        size = (2 * largest // 4096 + 1) * 4096
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", disk], check=True)
        self.addCleanup(lambda: (subprocess.run(["umount", disk]), os.rmdir(disk)))
        gone = os.path.join(folder, "no such folder")
        for where, problem in [(disk, f"{disk}/finals - "),
                               (gone, f"the folder {gone} does not exist")]:
            with self.subTest(where=where):
                shown = len(app.messages())
                self.publish(app, where)
                app.answer_box("Error")
                caption, text = app.messages()[shown]
                self.assertEqual(caption, "Error")
                self.assertTrue(text.startswith("Failed To Publish Views: " + problem), text)
        self.assertEqual(os.listdir(disk), [])
        self.assertFalse(os.path.exists(gone))
        # The editor goes on: it still publishes where it can.
        again = os.path.join(folder, "again")
        os.mkdir(again)
        self.publish(app, again)
        self.wait_published(app, times=2)
        self.assertEqual(sorted(os.listdir(again)), file_names())
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    unittest.main()
