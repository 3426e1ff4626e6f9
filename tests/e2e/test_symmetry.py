"""Edit > Check Symmetry on a mirrored layout, and again after one bunker was moved by
typed values or by a drag: the dialog names that bunker and it is selected."""
import math
import os
import shutil
import struct
import tempfile
import unittest

from field_view import read_layout
from harness import Tarvex, run

MOVE_OBJ, SELECT_OBJ = 4, 6
EDIT_MENU_X = 56
CHECK_SYMMETRY_FROM_FOOT = 4
DIALOG = "^Check Symmetry$"
YARD, CENTRE = 6, 1250  # scene lengths of a yard; the scene's x and z of the centre

# (mesh, along, across, heading in radians) of one half; the other half mirrors it,
# each bunker right after its original: Br #1 and #2, SD #3 and #4, C #5 and #6.
HALF = [(b"Brick.mesh", -8, -3, 0.4), (b"MiniDorito.mesh", -5, 4, 0.3), (b"Can.mesh", -13, 0, 0)]


def mirrored_layout():
    """A version 2 layout of the default 16 by 30 yards, mirrored across the 50."""
    bunkers = []
    for mesh, along, across, heading in HALF:
        for side in (1, -1):
            bunkers.append((mesh, CENTRE + side * along * YARD, CENTRE + across * YARD,
                            side * heading))
    header = b"KNQFIELD\0\0\x02" + struct.pack("<H4If", len(bunkers), 16, 30, 16, 30, 20.0)
    return header + b"".join(
        mesh.ljust(256, b"\0") +
        struct.pack("<7f", x, 0, z, math.cos(turn / 2), 0, math.sin(turn / 2), 0)
        for mesh, x, z, turn in bunkers)


def yards(value):
    return f"{0.0 if abs(value) < 0.05 else value:.1f} yd"


class SymmetryTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.layout = os.path.join(self.folder, "mirrored.field")
        with open(self.layout, "wb") as f:
            f.write(mirrored_layout())

    def check(self, app):
        """Edit > Check Symmetry: what the dialog says, and its rows."""
        app.click(EDIT_MENU_X, 8)
        run("xdotool", "key", *(["Up"] * CHECK_SYMMETRY_FROM_FOOT), "Return")
        app.wait_for(lambda: app.box_open("Check Symmetry"), what="the symmetry dialog")
        rows = [name for name, _ in app.accessible_objects("list item", "Symmetry findings")]
        return app.accessible_text("Symmetry result"), rows

    def test_a_moved_bunker_is_named_and_selected(self):
        def typed(app):
            app.toolbar_button(SELECT_OBJ)
            app.click(*app.screen_point_of(CENTRE + 8 * YARD, CENTRE - 3 * YARD))
            app.type_properties("9", "-3")

        def dragged(app):
            app.toolbar_button(MOVE_OBJ)
            start = app.screen_point_of(CENTRE + 5 * YARD, CENTRE + 4 * YARD)
            end = app.screen_point_of(CENTRE + 7 * YARD, CENTRE + 4 * YARD)
            app.drag([start] + [(start[0] + (end[0] - start[0]) * i // 10,
                                 start[1] + (end[1] - start[1]) * i // 10) for i in range(1, 11)])

        # How the copy is moved, its number and its partner's.
        cases = [("typed values", typed, 2, 1), ("a drag", dragged, 4, 3)]
        for how, move, moved, partner in cases:
            with self.subTest(how):
                app = Tarvex([self.layout])
                self.addCleanup(app.close)
                app.wait_ready()
                self.assertEqual(self.check(app), ("Symmetric", []))
                app.close_window(DIALOG)

                move(app)
                result, rows = self.check(app)
                self.assertEqual(result, "1 pair out of tolerance")
                code = "Br" if moved == 2 else "SD"
                self.assertEqual(len(rows), 1)
                self.assertTrue(rows[0].startswith(f"{code} #{partner} and {code} #{moved}: "),
                                rows[0])
                if how == "typed values":
                    self.assertEqual(rows[0], "Br #1 and Br #2: 1.00 yd off, turned 0.0\u00b0")
                selected = app.accessible_text("Selection")

                self.assertEqual(app.quit(), 0)
                bunkers = read_layout(os.path.join(app.home, "tmp", "recovery.field"))[3]
                pair = [bunkers[moved - 1][1], bunkers[partner - 1][1]]
                self.assertGreater(pair[0][0], CENTRE + (abs(HALF[moved // 2 - 1][1]) + 1) *
                                   YARD - 1, "the bunker moved a yard or more")
                along = (sum(p[0] for p in pair) / 2 - CENTRE) / YARD
                across = (sum(p[2] for p in pair) / 2 - CENTRE) / YARD
                self.assertEqual(selected,
                                 f"2 bunkers, centre along {yards(along)}, across {yards(across)}")


if __name__ == "__main__":
    unittest.main()
