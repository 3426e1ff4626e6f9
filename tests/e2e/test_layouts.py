"""A layout made by hand, mirrored, resized, saved, reopened: the same file every time."""
import os
import unittest

from field_view import read_layout
from harness import Tarvex, run

FILE_MENU_X, EDIT_MENU_X = 20, 56
CREATE_OBJ = 7
FIELD_LENGTH_EDIT = (44, 40, 44, 12)
GRID_WIDTH_EDIT = (138, 27, 44, 12)
UNIT_BOX = (69, 70, 48, 12)
NEW_TITLE = "Create New Field"
RESIZE_TITLE = "Resize Field & Grid Dimensions And Options"


class LayoutsTest(unittest.TestCase):
    def start(self, *arguments):
        app = Tarvex(arguments)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def menu_from_top(self, app, menu_x, rank):
        app.choose_menu_from_top(menu_x, rank)
        app.settle(0.5)

    def answer_file_dialog(self, app, title, path):
        app.wait_for(lambda: app.box_open(title), what=f"the dialog {title!r}")
        app.settle(0.5)
        app.type_text(path)
        app.key("Return", window_name=f"^{title}$")
        app.settle(1)

    def quit(self, app):
        self.assertEqual(app.quit(), 0)
        with open(os.path.join(app.home, "tmp", "recovery.field"), "rb") as recovery:
            return recovery.read()

    def test_made_mirrored_resized_saved_and_reopened(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)
        for spot in [(1300, 1230), (1280, 1270)]:
            app.click(*app.screen_point_of(*spot))
        app.click(EDIT_MENU_X, 8)
        run("xdotool", "key", "Up", "Up", "Up", "Return")  # Mirror Field
        app.settle(0.5)
        app.click(EDIT_MENU_X, 8)
        run("xdotool", "key", "Up", "Return")  # Resize Field
        title = "Resize Field & Grid Dimensions And Options"
        app.wait_for(lambda: app.box_open(title), what="the resize dialog")
        app.click_in_dialog(title, *FIELD_LENGTH_EDIT)
        run("xdotool", "key", "ctrl+a")
        app.type_text("40")
        app.key("Return", window_name=f"^{title}$")
        app.wait_for(lambda: "Done RE-Creating Scene" in app.log_entries(), what="the rebuild")

        saved = os.path.join(app.root, "layout")
        self.menu_from_top(app, FILE_MENU_X, 4)  # Save: no file yet, so it asks
        self.answer_file_dialog(app, "Save Paintball Field", saved)
        saved += ".field"
        app.wait_for(lambda: os.path.exists(saved), what="the saved layout")
        self.assertEqual(app.messages(), [])
        version, dimensions, unit, bunkers = read_layout(saved)
        self.assertEqual((version, dimensions, unit), (2, (16, 40, 16, 30), 20.0))
        xs = sorted(round(b[1][0]) for b in bunkers)
        self.assertEqual(xs, [1200, 1220, 1280, 1300])
        with open(saved, "rb") as layout:
            original = layout.read()
        self.assertEqual(self.quit(app), original)

        # Reopened from the command line: the recovery copy is the same file.
        again = self.start(saved)
        self.assertIn("Loaded A Field Through Command Line", again.log_entries())
        self.assertEqual(self.quit(again), original)

        # Reopened through File > Open, then saved in place without a question.
        third = self.start()
        self.menu_from_top(third, FILE_MENU_X, 1)
        self.answer_file_dialog(third, "Open Field", saved)
        os.remove(saved)
        self.menu_from_top(third, FILE_MENU_X, 4)  # Save
        third.wait_for(lambda: os.path.exists(saved), what="the layout saved in place")
        third.settle(0.5)
        self.assertFalse(third.box_open("Save Paintball Field"))
        with open(saved, "rb") as layout:
            self.assertEqual(layout.read(), original)

    def fill_dimension_dialog(self, app, title, edit, text, unit_steps_down=0):
        """Types into one edit and steps down the unit list, then OK with Return."""
        rebuilds = app.log_entries().count("Done RE-Creating Scene")
        app.wait_for(lambda: app.box_open(title), what=f"the dialog {title!r}")
        app.settle(0.5)
        if unit_steps_down:
            app.click_in_dialog(title, *UNIT_BOX)
            run("xdotool", "key", *(["Down"] * unit_steps_down))
        app.click_in_dialog(title, *edit)
        run("xdotool", "key", "ctrl+a")
        app.type_text(text)
        app.key("Return", window_name=f"^{title}$")
        app.wait_for(lambda: app.log_entries().count("Done RE-Creating Scene") > rebuilds,
                     what="the field rebuilt")

    def test_feet_chosen_from_the_list_and_zero_typed_as_a_length(self):
        app = self.start()
        saved = os.path.join(app.root, "feet")
        app.key("ctrl+n")
        self.fill_dimension_dialog(app, NEW_TITLE, FIELD_LENGTH_EDIT, "0", unit_steps_down=2)
        self.menu_from_top(app, FILE_MENU_X, 4)  # Save
        self.answer_file_dialog(app, "Save Paintball Field", saved)
        saved += ".field"
        app.wait_for(lambda: os.path.exists(saved), what="the saved layout")
        # Feet chosen from the list keep the field's size: 16 by 30 yd are 48 by 90 ft.
        self.assertEqual(read_layout(saved)[1:3], ((48, 5, 48, 90), 6.0))

        os.remove(saved)
        app.click(EDIT_MENU_X, 8)
        run("xdotool", "key", "Up", "Return")  # Resize Field
        self.fill_dimension_dialog(app, RESIZE_TITLE, GRID_WIDTH_EDIT, "0")
        self.menu_from_top(app, FILE_MENU_X, 4)  # Save, in place
        app.wait_for(lambda: os.path.exists(saved), what="the layout saved in place")
        self.assertEqual(read_layout(saved)[1:3], ((48, 5, 5, 90), 6.0))
        self.assertEqual(app.messages(), [])
        self.assertEqual(app.quit(), 0)

    def test_mirror_with_bunkers_on_both_halves_is_refused(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)
        for spot in [(1300, 1230), (1200, 1270)]:
            app.click(*app.screen_point_of(*spot))
        app.click(EDIT_MENU_X, 8)
        run("xdotool", "key", "Up", "Up", "Up", "Return")  # Mirror Field
        app.answer_box("Error")
        self.assertEqual(app.messages(), [
            ("Error", "Failed To Mirror Field, Too Many Bunkers On Opposite Side Of Field")])
        self.assertEqual(app.quit(), 0)
        recovered = read_layout(os.path.join(app.home, "tmp", "recovery.field"))[3]
        self.assertEqual(len(recovered), 2)


if __name__ == "__main__":
    unittest.main()
