"""The Breakouts panel and its timeline: a run's arrival read, the moment scrubbed
and played with real input, the players and their sight lines where they are then."""
import json
import os
import re
import unittest

from harness import Picture, Tarvex, run

CREATE_OBJ = 7
FILE_MENU_X, VIEW_MENU_X = 20, 92
CENTRE = 1250
YARD = 6  # scene lengths of one yard
# The home runner starts 10 yd back and 6 yd aside and runs to the Brick at the
# centre; the away player stays 10 yd beyond it and shoots.
RUNNER = (CENTRE - 10 * YARD, CENTRE - 6 * YARD)
SHOOTER = (CENTRE + 10 * YARD, CENTRE)


def is_sight_line(r, g, b):
    """Amber (they see each other) or red (a ball can be there too)."""
    return r > 200 and b < 90 and (g < 80 or 130 < g < 220)


class TimelineTest(unittest.TestCase):
    def start(self, *arguments):
        app = Tarvex(arguments)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def layout_with_a_play(self):
        """A Brick placed and saved by hand, then a play written into its lanes file."""
        app = self.start()
        app.toolbar_button(CREATE_OBJ)  # the first item: a Brick
        app.click(*app.screen_point_of(CENTRE, CENTRE))
        path = os.path.join(app.root, "play")
        app.click(FILE_MENU_X, 8)
        run("xdotool", "key", "Down", "Down", "Down", "Down", "Return")  # File > Save
        title = "Save Paintball Field"
        app.wait_for(lambda: app.box_open(title), what="the save dialog")
        app.settle(0.5)
        app.type_text(path)
        app.key("Return", window_name=f"^{title}$")
        app.wait_for(lambda: os.path.exists(path + ".field"), what="the layout saved")
        self.assertEqual(app.quit(), 0)
        lanes = path + ".field.lanes"
        companion = {"version": 2, "lanes": []}
        if os.path.exists(lanes):
            with open(lanes, encoding="utf-8") as side:
                companion = json.load(side)
        companion["players"] = [
            {"team": "home", "number": 1, "start": {"x": RUNNER[0], "z": RUNNER[1]},
             "stance": "standing", "speed": 6.5, "waypoints": [], "cover": 1},
            {"team": "away", "number": 1, "start": {"x": SHOOTER[0], "z": SHOOTER[1]},
             "stance": "standing", "speed": 6.5, "waypoints": []}]
        with open(lanes, "w", encoding="utf-8") as side:
            json.dump(companion, side)
        return path + ".field"

    def timeline_row(self, app):
        """The screen row of the timeline and the dock's left edge: the dock is the
        main window's child beside the client area."""
        lines = run("xwininfo", "-id", app.window(), "-children").splitlines()
        client_width, _ = app.client_size()
        for line in lines:
            size = re.search(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", line)
            if size and int(size.group(3)) >= client_width:
                _, top, _, _ = app.geometry()
                width, height, x, y = map(int, size.groups())
                return x, top + y + height - 21
        raise AssertionError("no dock beside the client area")

    def line_pixels_near(self, app, point):
        x, y = app.screen_point_of(*point)
        picture = Picture(app.screenshot())
        return picture.share_where(is_sight_line, (x - 8, y - 8, x + 8, y + 8), step=1)

    def test_the_panel_shows_the_run_and_the_timeline_moves_its_player(self):
        path = self.layout_with_a_play()
        app = self.start(path)
        app.choose_menu(VIEW_MENU_X, 2)  # View > Breakouts
        rows = app.accessible_text("Runs").split("\n")
        self.assertRegex(rows[0], r"^H1 \u00b7 \d+\.\d s to Br$")
        self.assertIn("A1 \u00b7 stays at the start", rows)
        self.assertEqual(app.accessible_text("Moment"), "0.00 s")

        # At the horn the line of sight ends where the runner starts.
        self.assertGreater(self.line_pixels_near(app, RUNNER), 0)
        left, row = self.timeline_row(app)
        app.click(left + 100, row)  # the slider's handle, at 0 s
        app.key("Home")
        app.key("Page_Up")  # a second on
        self.assertEqual(app.accessible_text("Moment"), "1.00 s")
        # The runner is 6.5 m on: the line's end has left the start.
        self.assertEqual(self.line_pixels_near(app, RUNNER), 0)
        picture = Picture(app.screenshot())
        x, y, w, h = app.edit_pane()
        self.assertGreater(picture.share_where(is_sight_line, (x, y, x + w, y + h), step=2), 0)

        # Play runs the moment on; paused, the program does nothing.
        app.click(left + 45, row)
        app.settle(0.6)
        app.click(left + 45, row)
        played = float(app.accessible_text("Moment").split()[0])
        self.assertGreater(played, 1.2)
        before = app.cpu_seconds()
        app.settle(2)
        self.assertLess(app.cpu_seconds() - before, 0.05)
        self.assertEqual(app.accessible_text("Moment"), f"{played:.2f} s")
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    unittest.main()
