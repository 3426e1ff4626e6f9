"""Work is never lost: failed opens, the unsaved-changes question, the title, the
copy of a lost session and a kit that fails to load."""
import os
import shutil
import signal
import unittest

from field_view import read_layout
from harness import Tarvex, run
from test_faults import layout_bytes

CREATE_OBJ = 7
FILE_MENU_X = 20
OPEN_TITLE = "Open Field"


class NeverLoseWorkTest(unittest.TestCase):
    def start(self, *arguments, setup=None):
        app = Tarvex(arguments, setup=setup)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def layout_file(self, name, count):
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tarvex-{os.getpid()}-{name}")
        with open(path, "wb") as f:
            f.write(layout_bytes(count))
        self.addCleanup(lambda: os.path.exists(path) and os.remove(path))
        return path

    def place(self, app, spot=(1290, 1230)):
        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(*spot))

    def title(self, app):
        return run("xdotool", "getwindowname", app.window())

    def open_with_dialog(self, app, path):
        app.key("ctrl+o")
        app.wait_for(lambda: app.box_open(OPEN_TITLE), what="the open dialog")
        app.settle(0.5)
        app.type_text(path)
        app.key("Return", window_name=f"^{OPEN_TITLE}$")

    def test_an_open_that_fails_keeps_the_layout(self):
        gone = self.layout_file("gone.field", 1)
        three = self.layout_file("three.field", 3)
        empty = self.layout_file("empty.field", 0)
        with open(empty, "wb"):
            pass
        app = self.start(gone)
        self.open_with_dialog(app, three)  # Open Recent now lists three, then gone
        app.wait_for(lambda: self.title(app) == "tarvex-%d-three.field - Tarvex" % os.getpid(),
                     what="the layout opened")
        os.remove(gone)

        self.open_with_dialog(app, empty)
        app.answer_box("Error")
        self.assertEqual(app.messages()[-1], ("Error", "CORRUPT FILE, INCORRECT HEADER"))

        app.click(FILE_MENU_X, 8)
        run("xdotool", "key", "Down", "Down", "Right", "Down", "Return")  # Open Recent, 2nd
        app.answer_box("Error")
        self.assertEqual(app.messages()[-1],
                         ("Error", f"Failed To Open Field: {gone} (No such file or directory)"))
        # The entry of the file that has gone is no longer offered: the second entry
        # of the list is its only one now, the layout on screen.
        app.click(FILE_MENU_X, 8)
        run("xdotool", "key", "Down", "Down", "Right", "Down", "Return")
        app.wait_for(lambda: app.log_entries().count("Done RE-Creating Scene") >= 3,
                     what="the layout opened again")
        self.assertFalse(app.box_open("Error"))

        self.assertEqual(self.title(app), os.path.basename(three) + " - Tarvex")
        self.assertEqual(app.quit(), 0)
        self.assertEqual(len(read_layout(os.path.join(app.home, "tmp", "recovery.field"))[3]), 3)

    def test_the_question_before_unsaved_changes_go(self):
        cases = [
            # answer, whether the program quits, whether the file then holds the change
            ("Escape", False, False),  # Cancel
            ("alt+d", True, False),    # Discard
            ("alt+s", True, True),     # Save
        ]
        for answer, quits, saved in cases:
            with self.subTest(answer=answer):
                layout = self.layout_file("one.field", 1)
                app = self.start(layout)
                name = os.path.basename(layout)
                self.assertEqual(self.title(app), f"{name} - Tarvex")
                self.place(app)
                self.assertEqual(self.title(app), f"{name}* - Tarvex")
                app.key("Escape")  # the new bunker was selected: this clears it
                app.key("Escape")  # and this asks
                app.answer_box("Tarvex", key=answer)
                self.assertEqual(app.messages()[-1], ("Tarvex", f"Save changes to {name}?"))
                if quits:
                    self.assertEqual(app.wait_exit(), 0)
                else:
                    app.settle(1)
                    self.assertIsNone(app.process.poll())
                    self.assertEqual(self.title(app), f"{name}* - Tarvex")
                self.assertEqual(len(read_layout(layout)[3]), 2 if saved else 1)

    def test_saving_clears_the_star(self):
        layout = self.layout_file("saved.field", 1)
        app = self.start(layout)
        # Escape in an open menu closes the menu only.
        app.click(FILE_MENU_X, 8)
        run("xdotool", "key", "Escape")
        app.settle(1)
        self.assertIsNone(app.process.poll())
        self.place(app)
        app.key("ctrl+s")
        app.wait_for(lambda: len(read_layout(layout)[3]) == 2, what="the saved layout")
        app.wait_for(lambda: "*" not in self.title(app), what="the title without a star")
        self.assertEqual(app.quit(), 0)  # nothing left to ask about
        self.assertNotIn("Tarvex", [caption for caption, _ in app.messages()])

    def test_a_killed_session_is_offered_back(self):
        first = self.start()
        self.place(first)
        autosave = os.path.join(first.home, "tmp", "autosave.field")
        first.wait_for(lambda: os.path.exists(autosave), what="the autosave copy")
        self.assertIn("Autosaved The Field", first.log_entries())
        kept = os.path.join(first.root, "autosave.field")
        shutil.copy(autosave, kept)
        first.process.send_signal(signal.SIGKILL)
        first.wait_exit()

        def left_behind(home):
            shutil.copy(kept, os.path.join(home, "tmp", "autosave.field"))
        second = Tarvex(setup=left_behind)
        self.addCleanup(second.close)
        second.answer_box("Tarvex", key="alt+r")
        second.wait_ready()
        self.assertIn(("Tarvex", "Restore the layout from your last session?"), second.messages())
        self.assertIn("Restored The Last Session", second.log_entries())
        self.assertEqual(self.title(second), "Untitled* - Tarvex")
        self.assertEqual(second.quit(), 0)
        recovered = read_layout(os.path.join(second.home, "tmp", "recovery.field"))[3]
        self.assertEqual(len(recovered), 1)

    def test_every_change_is_copied_within_seconds_and_the_copy_goes_when_undone(self):
        app = self.start()
        autosave = os.path.join(app.home, "tmp", "autosave.field")
        self.place(app)
        app.wait_for(lambda: os.path.exists(autosave), timeout=10, what="the first copy")
        self.place(app, (1290, 1270))
        # The second change is copied too, seconds after it (not a minute later).
        app.wait_for(lambda: len(read_layout(autosave)[3]) == 2, timeout=10,
                     what="the second change copied")
        app.key("ctrl+z")
        app.wait_for(lambda: len(read_layout(autosave)[3]) == 1, timeout=10,
                     what="the undo copied")
        app.key("ctrl+z")  # back to the empty field nothing needs to keep
        app.wait_for(lambda: not os.path.exists(autosave), timeout=10, what="the copy removed")
        self.assertIn("Removed The Autosaved Field", app.log_entries())

    def test_a_broken_copy_of_a_lost_session_is_never_offered(self):
        def broken(home):
            with open(os.path.join(home, "tmp", "autosave.field"), "wb") as f:
                f.write(b"KNQFIELD\0\0\x09")
        app = self.start(setup=broken)
        self.assertIn("Ignored A Broken Copy Of The Last Session", app.log_entries())
        self.assertEqual(app.messages(), [])
        self.assertFalse(os.path.exists(os.path.join(app.home, "tmp", "autosave.field")))

    def test_a_kit_that_fails_leaves_the_palette_as_it_was(self):
        text = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tarvex-{os.getpid()}-notes.tvk")
        with open(text, "w") as f:
            f.write("just some notes\n")
        self.addCleanup(os.remove, text)
        before = self.start()
        thumbnail = before.first_thumbnail_colour()
        before.close()
        app = Tarvex([text])
        self.addCleanup(app.close)
        app.answer_box("Error")
        app.wait_ready()
        self.assertIn(("Error", "Failed To Load Field Kit"), app.messages())
        self.assertEqual(app.first_thumbnail_colour(), thumbnail)


if __name__ == "__main__":
    unittest.main()
