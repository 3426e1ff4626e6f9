"""True measures: a feet layout as its files have always kept it, the unit changed
in the resize dialog, the grid step kept beside the layout."""
import json
import os
import struct
import unittest

from field_view import read_layout
from harness import Tarvex, run

CREATE_OBJ = 7
EDIT_MENU_X = 56
RESIZE_TITLE = "Resize Field & Grid Dimensions And Options"
# Dialog units of the resize dialog's controls: the unit list, the grid step, OK.
UNIT_BOX, GRID_STEP_BOX, OK_BUTTON = (69, 70, 48, 12), (158, 70, 30, 12), (49, 107, 50, 14)
CENTRE = 1250
# Feet files have always placed a foot 1.8 scene lengths from the next.
STORED_FOOT, YARD = 1.8, 6


def feet_layout(home, name="tournament.field"):
    """An empty 120 x 150 ft layout, written as the program has always written feet."""
    header = b"KNQFIELD\0\0\2" + struct.pack("<H4If", 0, 120, 150, 120, 150, 6.0)
    with open(os.path.join(home, name), "wb") as layout:
        layout.write(header)


class UnitsTest(unittest.TestCase):
    def start(self, setup=feet_layout):
        app = Tarvex(["tournament.field"], setup=setup)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def open_resize_dialog(self, app):
        app.click(EDIT_MENU_X, 8)
        run("xdotool", "key", "Up", "Return")
        app.wait_for(lambda: app.box_open(RESIZE_TITLE), what="the resize dialog")

    def choose_in_dialog(self, app, box, *keys):
        app.click_in_dialog(RESIZE_TITLE, *box)
        run("xdotool", "key", *keys)
        app.settle(0.3)

    def press_ok(self, app):
        rebuilds = app.log_entries().count("Done RE-Creating Scene")
        app.click_in_dialog(RESIZE_TITLE, *OK_BUTTON)
        app.wait_for(lambda: app.log_entries().count("Done RE-Creating Scene") > rebuilds,
                     what="the field rebuilt")

    def test_a_bunker_typed_at_twenty_feet_stays_there_in_yards(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(1262, 1244))
        # A placed bunker is selected: Properties applies to it at once.
        app.type_properties("20", "0")
        app.key("ctrl+s")
        app.settle(0.5)
        # The file keeps feet as it always has: 6.0, and 20 ft at 1.8 scene lengths a foot.
        _, dimensions, unit, bunkers = read_layout(os.path.join(app.home, "tournament.field"))
        self.assertEqual((dimensions, unit), ((120, 150, 120, 150), 6.0))
        self.assertAlmostEqual(bunkers[0][1][0], CENTRE + 20 * STORED_FOOT, delta=1e-3)

        self.open_resize_dialog(app)
        self.choose_in_dialog(app, UNIT_BOX, "Up", "Up")  # Feet, Meters, Yards
        self.press_ok(app)
        self.assertEqual(app.quit(), 0)
        _, dimensions, unit, bunkers = read_layout(os.path.join(app.home, "tmp",
                                                                "recovery.field"))
        # The same field and the same bunker, in yards.
        self.assertEqual((dimensions, unit), ((40, 50, 40, 50), 20.0))
        self.assertAlmostEqual((bunkers[0][1][0] - CENTRE) / YARD, 20 / 3, delta=0.005)
        self.assertAlmostEqual((bunkers[0][1][2] - CENTRE) / YARD, 0, delta=0.005)

    def test_the_grid_step_is_saved_beside_the_layout_and_reopened(self):
        app = self.start()
        self.open_resize_dialog(app)
        self.choose_in_dialog(app, GRID_STEP_BOX, "Up")  # 10 ft, the default, to 5
        self.press_ok(app)
        app.key("ctrl+s")
        app.settle(0.5)
        companion = os.path.join(app.home, "tournament.field.lanes")
        with open(companion) as kept:
            self.assertEqual(json.load(kept)["gridStep"], 5)
        # The layout's own file is as it was: nothing of the grid step is in it.
        _, dimensions, unit, _ = read_layout(os.path.join(app.home, "tournament.field"))
        self.assertEqual((dimensions, unit), ((120, 150, 120, 150), 6.0))
        self.assertEqual(app.quit(), 0)

        kept_home = app.home
        again = self.start(setup=lambda home: [
            open(os.path.join(home, name), "wb").write(
                open(os.path.join(kept_home, name), "rb").read())
            for name in ("tournament.field", "tournament.field.lanes")])
        self.assertEqual(again.quit(), 0)
        with open(os.path.join(again.home, "tmp", "recovery.field.lanes")) as kept:
            self.assertEqual(json.load(kept)["gridStep"], 5)


if __name__ == "__main__":
    unittest.main()
