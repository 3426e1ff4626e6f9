"""Breakouts: players placed, a run drawn to a bunker with real input, its arrival read
from the status bar, saved and reopened with the same run, and a bunker moved into a
lane taking an exposed stretch away at once."""
import json
import math
import os
import re
import shutil
import struct
import tempfile
import unittest

from harness import Tarvex, run

MOVE_OBJ = 4
FILE_MENU_X, EDIT_MENU_X = 20, 56
# Edit's rows the keys reach while Undo and Redo are greyed: Lane, Eye Height, Show What Is
# Seen From Here, Clear Lanes, Play, Place Players.
PLACE_PLAYERS_FROM_TOP = 6
YARD = 6  # scene lengths of one yard
METER = 20 / 0.9144 * 0.3
# A default field (30 by 16 yd): the home back line at x 1160, the players 1.5 m inside it.
HOME_X, AWAY_X = 1160 + 1.5 * METER, 1340 - 1.5 * METER
H3 = (HOME_X, 1250)
BRICK = (1208, 1262)  # its long side along the field, from x 1200 to 1216
TREE = (1232, 1208)   # 7 ft tall, out of every lane at first
IN_FRONT_OF_A3 = (AWAY_X - 12, 1250)
WAYPOINT = (1185, 1262)


def field_bytes(bunkers):
    """A version 2 layout of (mesh, x, z) bunkers, heading 0, on the default field."""
    data = b"KNQFIELD\0\0\x02" + struct.pack("<H4If", len(bunkers), 16, 30, 16, 30, 20.0)
    for mesh, x, z in bunkers:
        data += mesh.ljust(256, b"\0") + struct.pack("<7f", x, 0, z, 1, 0, 0, 0)
    return data


def exposures(app):
    return app.accessible_text("Player exposures").split("\n")


class BreakoutsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tarvex-breakouts-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def start(self, *arguments):
        app = Tarvex(arguments)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def draw_run(self, app, points, pause_after):
        """Presses on the first point and drags through the others, held still for
        0.6 s at the point numbered `pause_after`, then released on the last."""
        screen = [app.screen_point_of(x, z) for x, z in points]
        run("xdotool", "mousemove", str(screen[0][0] + 1), str(screen[0][1] + 1))
        command = ["xdotool", "mousemove", "--sync", str(screen[0][0]), str(screen[0][1]),
                   "sleep", "0.05", "mousedown", "1"]
        for i, (x, y) in enumerate(screen[1:], start=1):
            command += ["mousemove", str(x), str(y), "sleep", "0.6" if i == pause_after else "0.02"]
        command += ["sleep", "0.1", "mouseup", "1"]
        run(*command)
        app.settle(0.5)

    def select_player(self, app, point):
        app.key("p")
        app.click(*app.screen_point_of(*point))
        app.settle(0.3)

    def test_a_run_drawn_kept_reopened_and_hidden_by_a_bunker_moved_into_the_lane(self):
        layout = os.path.join(self.folder, "breakout.field")
        with open(layout, "wb") as f:
            f.write(field_bytes([(b"Brick.mesh", *BRICK), (b"Tree.mesh", *TREE)]))
        app = self.start(layout)

        # Edit > Place Players > 5 a Side.
        app.click(EDIT_MENU_X, 8)
        run("xdotool", "key", *(["Down"] * PLACE_PLAYERS_FROM_TOP), "Right", "Down", "Return")
        app.settle(0.5)
        app.wait_for(lambda: sorted(text for name, text in app.accessible_objects("label", "tarvex")
                                    if name == "Player" and text) ==
                     sorted(f"{side}{n}" for side in "AH" for n in range(1, 6)),
                     what="ten players named on the field")

        # H3 runs off the horn to a waypoint, then behind the Brick.
        app.key("p")
        legs = [H3] + [(H3[0] + (WAYPOINT[0] - H3[0]) * i / 4, H3[1] + (WAYPOINT[1] - H3[1]) * i / 4)
                       for i in range(1, 5)]
        legs += [(WAYPOINT[0] + (BRICK[0] - WAYPOINT[0]) * i / 4, BRICK[1]) for i in range(1, 5)]
        self.draw_run(app, legs, pause_after=4)
        reading = app.accessible_text("Measure")
        self.assertRegex(reading, r"^H3: \d+\.\d s to Br$")
        seconds = float(re.search(r"(\d+\.\d) s", reading).group(1))
        # Start, waypoint, then 0.3 m short of the Brick's near end; the last 2 m a slide.
        length = (math.dist(H3, WAYPOINT) + (1200 - 0.3 * METER - WAYPOINT[0])) / METER
        self.assertAlmostEqual(seconds, (length - 2) / 6.5 + 4 / 6.5, delta=0.11)

        app.key("alt+Return")  # Properties of the selected player
        self.assertEqual(app.accessible_text("Player run"), f"{seconds:.1f} s to Br")
        before = exposures(app)
        self.assertTrue(any(text.startswith("exposed to A3 from ") for text in before), before)

        app.key("ctrl+s")
        app.settle(1)
        with open(layout + ".lanes", encoding="utf-8") as side:
            kept = json.load(side)
        self.assertEqual(len(kept["players"]), 10)
        self.assertEqual(app.quit(), 0)

        again = self.start(layout)
        self.select_player(again, H3)
        self.assertEqual(again.accessible_text("Measure"), reading)
        again.key("alt+Return")
        self.assertEqual(again.accessible_text("Player run"), f"{seconds:.1f} s to Br")
        self.assertEqual(exposures(again), before)

        # The Tree moved in front of A3: A3 no longer sees H3 at all, at once. Properties
        # hidden while the keys choose tools: they would go to its fields.
        again.key("alt+Return")
        again.toolbar_button(MOVE_OBJ)
        again.drag([again.screen_point_of(TREE[0] + (IN_FRONT_OF_A3[0] - TREE[0]) * i / 10,
                                          TREE[1] + (IN_FRONT_OF_A3[1] - TREE[1]) * i / 10)
                    for i in range(11)])
        self.select_player(again, H3)
        again.key("alt+Return")
        after = exposures(again)
        self.assertFalse(any(text.startswith("exposed to A3 ") for text in after), after)
        self.assertEqual([t for t in after if not t.startswith("exposed to A3 ")],
                         [t for t in before if not t.startswith("exposed to A3 ")])
        self.assertEqual(again.messages(), [])
        self.assertEqual(again.quit(), 0)


if __name__ == "__main__":
    unittest.main()
