"""No bunker is dropped: an own kit's bunkers without their kit, two kits side by side, a
layout that remembers its kits, a package opened on a fresh copy, and a signal while the
unsaved-changes question stands."""
import os
import shutil
import signal
import struct
import tempfile
import time
import unittest

from field_view import read_layout
from harness import Tarvex
from test_kits import crate_kit as own_kit

CREATE_OBJ = 7
FILE_MENU_X = 20
LOAD_FIELD_KIT_FROM_BOTTOM = 2
EXPORT_PACKAGE_FROM_BOTTOM = 3
KIT_DIALOG = "Select The Paintball Field Kit File"


def layout_of(bunkers):
    """A version 2 yards layout of 16 by 30 with these (mesh, x, z) bunkers."""
    header = b"KNQFIELD\0\0\x02" + struct.pack("<H4If", len(bunkers), 16, 30, 16, 30, 20.0)
    return header + b"".join(mesh.ljust(256, b"\0") + struct.pack("<7f", x, 0, z, 1, 0, 0, 0)
                             for mesh, x, z in bunkers)


class KitsKeptTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)

    def start(self, *arguments, cwd=None):
        app = Tarvex(arguments, cwd=cwd)
        self.addCleanup(app.close)
        return app

    def load_kit(self, app, kit):
        app.choose_menu(FILE_MENU_X, LOAD_FIELD_KIT_FROM_BOTTOM)
        app.wait_for(lambda: app.box_open(KIT_DIALOG), what="the kit dialog")
        app.settle(0.5)
        app.type_text(kit)
        app.key("Return", window_name=f"^{KIT_DIALOG}$")
        app.wait_for(lambda: not app.box_open(KIT_DIALOG), what="the kit dialog to close")
        app.settle(0.5)

    def test_a_bunker_without_its_kit_is_kept_and_takes_its_model_once_the_kit_is_loaded(self):
        kit = own_kit(self.folder)
        layout = os.path.join(self.folder, "own.field")
        # A can of the default kit and a crate of the own kit.
        original = layout_of([(b"Can.mesh", 1200, 1230), (b"crate.mesh", 1200, 1280)])
        with open(layout, "wb") as f:
            f.write(original)
        app = self.start(layout)
        app.answer_box("Error")
        app.wait_ready()
        self.assertIn("Failed To Find: crate.mesh", app.messages()[-1][1])
        self.assertEqual(app.accessible_text("Warnings"), "1 missing model")
        app.screenshot("placeholder.png")

        # Saved without the kit: the crate's record is written back as it was read.
        app.key("ctrl+s")
        app.settle(1)
        with open(layout, "rb") as f:
            self.assertEqual(f.read(), original)

        self.load_kit(app, kit)
        app.wait_for(lambda: app.accessible_text("Warnings") == "", what="the model found")
        app.key("ctrl+s")
        app.settle(1)
        with open(layout + ".lanes") as f:
            companion = f.read()
        self.assertIn('"file": "crates.tvk"', companion)
        self.assertIn('"file": "default.tvk"', companion)
        self.assertEqual(app.quit(), 0)

    def test_bunkers_of_two_kits_are_saved_and_reopened_with_both(self):
        kit = own_kit(self.folder)
        shutil.copy(kit, os.path.join(self.folder, "beside.tvk"))
        app = self.start()
        app.wait_ready()
        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(1230, 1230))  # the default kit's first item
        self.load_kit(app, kit)  # its crate is chosen as it joins the palette
        app.click(*app.screen_point_of(1230, 1270))
        layout = os.path.join(self.folder, "two kits.field")
        app.key("ctrl+shift+s")
        self.save_as(app, layout)
        _, _, _, bunkers = read_layout(layout)
        self.assertEqual(sorted(b[0] for b in bunkers), ["Brick.mesh", "crate.mesh"])
        self.assertEqual(app.quit(), 0)

        # A fresh start knows only its own kits; the layout brings the crate's kit along
        # from its own folder.
        os.remove(kit)
        shutil.move(os.path.join(self.folder, "beside.tvk"), kit)
        again = self.start(layout)
        again.wait_ready()
        self.assertEqual(again.messages(), [])
        self.assertEqual(again.accessible_text("Warnings"), "")
        self.assertEqual(again.quit(), 0)

    def save_as(self, app, path, title="Save Paintball Field"):
        app.wait_for(lambda: app.box_open(title), what=f"the dialog {title!r}")
        app.settle(0.5)
        app.type_text(path)
        app.key("Return", window_name=f"^{title}$")
        app.wait_for(lambda: os.path.exists(path), what=f"{path} written")
        app.settle(0.5)

    def test_a_package_opens_whole_on_a_fresh_copy_of_the_program(self):
        kit = own_kit(self.folder)
        app = self.start(kit)  # the crate is chosen as its kit joins the palette
        app.wait_ready()
        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(1230, 1230))
        package = os.path.join(self.folder, "finals.tvp")
        app.choose_menu(FILE_MENU_X, EXPORT_PACKAGE_FROM_BOTTOM)
        self.save_as(app, package, "Export Package")
        layout = os.path.join(self.folder, "made.field")
        app.key("ctrl+shift+s")
        self.save_as(app, layout)
        self.assertEqual(app.quit(), 0)
        os.remove(kit)

        # No crates kit anywhere but in the package, named as a shell user would.
        fresh = self.start("finals.tvp", cwd=self.folder)
        fresh.wait_ready()
        self.assertEqual(fresh.messages(), [])
        self.assertEqual(fresh.accessible_text("Warnings"), "")
        # Its kit is kept among the user's own, for the layout's later sessions.
        self.assertTrue(os.path.exists(
            os.path.join(fresh.root, "data", "tarvex", "fieldkits", "finals.tvk")))
        reopened = os.path.join(self.folder, "reopened.field")
        fresh.key("ctrl+s")  # untitled: Save asks where
        self.save_as(fresh, reopened)
        self.assertEqual(read_layout(reopened), read_layout(layout))
        self.assertEqual(fresh.quit(), 0)

    def test_a_signal_while_the_question_stands_ends_with_a_recovery_copy(self):
        app = self.start()
        app.wait_ready()
        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(1230, 1230))
        app.key("ctrl+q")
        app.wait_for(lambda: app.box_open("Tarvex"), what="the unsaved-changes question")
        sent = time.time()
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(timeout=10), 0)
        self.assertLess(time.time() - sent, 2.0)
        _, _, _, bunkers = read_layout(os.path.join(app.home, "tmp", "recovery.field"))
        self.assertEqual(len(bunkers), 1)
        self.assertTrue(os.path.exists(os.path.join(app.home, "tmp", "recovery.unsaved")))


if __name__ == "__main__":
    unittest.main()
