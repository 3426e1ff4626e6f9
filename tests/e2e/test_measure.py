"""Measuring and placing precisely: snapping, typed values, the tape measure."""
import math
import os
import unittest

from field_view import read_layout
from harness import Tarvex, run

CREATE_OBJ, MOVE_OBJ = 7, 4
EDIT_MENU_X = 56
# Counted from the Edit menu's foot: the Snap submenu, and its "1 yd" choice.
SNAP_RANK, SNAP_ONE = 10, 2
YARD = 6  # scene lengths of one yard
CENTRE = 1250


def yaw(orientation):
    w, x, y, z = orientation
    return 2 * math.atan2(y, w)


class MeasureTest(unittest.TestCase):
    def start(self):
        app = Tarvex()
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def recovered(self, app):
        self.assertEqual(app.quit(), 0)
        return read_layout(os.path.join(app.home, "tmp", "recovery.field"))[3]

    def snap_to_one_yard(self, app):
        app.click(EDIT_MENU_X, 8)
        run("xdotool", "key", *(["Up"] * SNAP_RANK), "Right", *(["Down"] * SNAP_ONE), "Return")
        app.settle(0.3)

    def yards_from_centre(self, bunker):
        x, _, z = bunker[1]
        return (x - CENTRE) / YARD, (z - CENTRE) / YARD

    def test_placed_and_moved_bunkers_snap_to_whole_yards(self):
        app = self.start()
        self.snap_to_one_yard(app)
        app.toolbar_button(CREATE_OBJ)
        for spot in [(1269.7, 1235.8), (1221.1, 1262.6)]:
            app.click(*app.screen_point_of(*spot))
        app.toolbar_button(MOVE_OBJ)
        app.drag([app.screen_point_of(1269.7, 1235.8), app.screen_point_of(1262, 1240),
                  app.screen_point_of(1257.4, 1243.3)])
        bunkers = self.recovered(app)
        self.assertEqual(len(bunkers), 2)
        places = sorted(self.yards_from_centre(b) for b in bunkers)
        for along, across in places:
            self.assertAlmostEqual(along, round(along), delta=1e-3)
            self.assertAlmostEqual(across, round(across), delta=1e-3)
        # Where the clicks and the drag's end were, to the nearest yard.
        self.assertEqual([(round(a), round(c)) for a, c in places], [(-5, 2), (1, -1)])

    def test_a_typed_position_and_heading_move_the_bunker_there(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(1262, 1244))  # placed, and selected
        app.type_properties("10", "-3.5", "90")
        bunkers = self.recovered(app)
        self.assertEqual(len(bunkers), 1)
        along, across = self.yards_from_centre(bunkers[0])
        self.assertAlmostEqual(along, 10, delta=1e-3)
        self.assertAlmostEqual(across, -3.5, delta=1e-3)
        self.assertAlmostEqual(yaw(bunkers[0][2]), math.pi / 2, delta=1e-3)

    def test_the_tape_between_two_bunkers_ten_yards_apart_reads_ten_yards(self):
        app = self.start()
        self.snap_to_one_yard(app)
        app.toolbar_button(CREATE_OBJ)
        ends = [(CENTRE - 5 * YARD, 1244), (CENTRE + 5 * YARD, 1244)]
        for spot in ends:
            app.click(*app.screen_point_of(*spot))
        app.key("t")
        # From near one bunker to near the other: the tape takes their centres.
        (x0, z0), (x1, z1) = ends
        app.drag([app.screen_point_of(x0 + 2, z0 - 3)] +
                 [app.screen_point_of(x0 + (x1 - x0) * i / 6, z0 + 2) for i in range(1, 6)] +
                 [app.screen_point_of(x1 - 2, z1 + 4)])
        self.assertEqual(app.accessible_text("Measure"), "10.0 yd at 90.0\u00b0 to the 50")

    def test_the_tape_with_shift_held_reads_the_gap_between_two_bunkers(self):
        app = self.start()
        self.snap_to_one_yard(app)
        app.toolbar_button(CREATE_OBJ)  # Bricks, 8 ft long along the tape
        ends = [(CENTRE - 5 * YARD, 1244), (CENTRE + 5 * YARD, 1244)]
        for spot in ends:
            app.click(*app.screen_point_of(*spot))
        app.key("t")
        (x0, z0), (x1, z1) = ends
        run("xdotool", "keydown", "shift")
        try:
            app.drag([app.screen_point_of(x0 + 1, z0 - 1)] +
                     [app.screen_point_of(x0 + (x1 - x0) * i / 6, z0 + 2) for i in range(1, 6)] +
                     [app.screen_point_of(x1 - 1, z1 + 1)])
        finally:
            run("xdotool", "keyup", "shift")
        # 10 yd between the centres, less half a Brick's length (4 ft) at each end.
        gap = "gap 7.3 yd"
        self.assertEqual(app.accessible_text("Measure"), gap)
        self.assertEqual(app.accessible_text("Tape"), gap)


if __name__ == "__main__":
    unittest.main()
