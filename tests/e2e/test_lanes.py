"""Lanes: lines of sight across a bunker, kept beside the layout and back after reopening."""
import json
import os
import unittest

from harness import Picture, Tarvex, run

CREATE_OBJ = 7
FILE_MENU_X = 20
CENTRE = 1250
YARD = 6  # scene lengths of one yard
START, END = CENTRE - 8 * YARD, CENTRE + 8 * YARD
# A ball fired down a 16 yd (14.6 m) lane: 0.20 s under way, 0.2 m fallen.
FLIGHT_TEXT = ", ball 0.20 s, drops 0.2 m"
FLIGHT = r", ball 0\.20 s, drops 0\.2 m"


def is_red(r, g, b):
    return r > 190 and g < 80 and b < 80


class LanesTest(unittest.TestCase):
    def start(self, *arguments):
        app = Tarvex(arguments)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def save(self, app, path=None):
        """File > Save; an untitled layout is named `path` in the dialog."""
        app.click(FILE_MENU_X, 8)
        run("xdotool", "key", "Down", "Down", "Down", "Down", "Return")
        if path:
            title = "Save Paintball Field"
            app.wait_for(lambda: app.box_open(title), what="the save dialog")
            app.settle(0.5)
            app.type_text(path)
            app.key("Return", window_name=f"^{title}$")
        app.settle(1)

    def saved_lanes(self, path):
        with open(path + ".field.lanes", encoding="utf-8") as side:
            return json.load(side)

    def red_share(self, app, x0, x1):
        """The share of red around the lane along the length between two scene x's."""
        (ax, ay), (bx, by) = app.screen_point_of(x0, CENTRE), app.screen_point_of(x1, CENTRE)
        picture = Picture(app.screenshot())
        region = (min(ax, bx) - 8, min(ay, by) - 8, max(ax, bx) + 8, max(ay, by) + 8)
        return picture.share_where(is_red, region, step=1)

    def draw(self, app, from_point, to_point):
        (x0, z0), (x1, z1) = from_point, to_point
        app.drag([app.screen_point_of(x0 + (x1 - x0) * i / 8, z0 + (z1 - z0) * i / 8)
                  for i in range(9)])

    def test_lanes_across_a_bunker_blocked_by_stance_kept_and_back_after_reopening(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)  # the first item: a Brick, 3 ft tall, its near end 6.7 yd along
        app.click(*app.screen_point_of(CENTRE, CENTRE))
        app.key("l")
        app.key("3")  # prone: eyes at 0.3 m, under the Brick's top
        self.draw(app, (START, CENTRE), (END, CENTRE))  # along the field
        self.assertRegex(app.accessible_text("Measure"),
                         r"^Lane 16\.0 yd, blocked at 6\.\d yd" + FLIGHT + r" \(Prone\)$")
        # Red only past the bunker.
        self.assertGreater(self.red_share(app, CENTRE + 3 * YARD, END - YARD), 0.002)
        self.assertEqual(self.red_share(app, START + YARD, CENTRE - 3 * YARD), 0)

        # Kneeling, the eyes are over the Brick: a lane across the field is clear.
        app.key("2")
        self.draw(app, (CENTRE, START), (CENTRE, END))
        self.assertEqual(app.accessible_text("Measure"),
                         "Lane 16.0 yd, clear" + FLIGHT_TEXT + " (Kneeling)")
        path = os.path.join(app.root, "lanes")
        self.save(app, path)
        saved = self.saved_lanes(path)
        self.assertEqual(saved["version"], 2)
        self.assertEqual([lane["stance"] for lane in saved["lanes"]], ["prone", "kneeling"])
        first = saved["lanes"][0]
        self.assertAlmostEqual(first["from"]["x"], START, delta=1.5)
        self.assertAlmostEqual(first["to"]["x"], END, delta=1.5)

        # The second lane clicked, made prone (blocked), undone, deleted.
        app.click(*app.screen_point_of(CENTRE, CENTRE - 5 * YARD))
        self.assertEqual(app.accessible_text("Selection"),
                         "Lane 16.0 yd, clear" + FLIGHT_TEXT + " (Kneeling)")
        app.key("3")  # across the Brick: its long side, 1.75 ft from its centre
        self.assertRegex(app.accessible_text("Selection"),
                         r"^Lane 16\.0 yd, blocked at 7\.\d yd" + FLIGHT + r" \(Prone\)$")
        app.key("ctrl+z")
        self.assertEqual(app.accessible_text("Selection"),
                         "Lane 16.0 yd, clear" + FLIGHT_TEXT + " (Kneeling)")
        app.key("Delete")
        self.assertEqual(app.accessible_text("Selection"), "")
        self.save(app)
        self.assertEqual([lane["stance"] for lane in self.saved_lanes(path)["lanes"]], ["prone"])
        self.assertEqual(app.quit(), 0)

        again = self.start(path + ".field")
        self.assertRegex(again.accessible_text("Lane"),
                         r"^16\.0 yd, blocked at 6\.\d yd" + FLIGHT + "$")
        self.assertGreater(self.red_share(again, CENTRE + 3 * YARD, END - YARD), 0.002)
        self.assertEqual(again.messages(), [])

    def test_a_broken_lanes_file_is_reported_kept_and_the_layout_still_opens(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(CENTRE, CENTRE))
        path = os.path.join(app.root, "broken")
        app.key("l")
        self.draw(app, (CENTRE - 30, CENTRE + 20), (CENTRE + 30, CENTRE + 20))
        self.save(app, path)
        self.assertEqual(app.quit(), 0)
        broken = '{"version": 1, "lanes": [{"from": {"x": 1}}]}'
        with open(path + ".field.lanes", "w", encoding="utf-8") as side:
            side.write(broken)

        again = Tarvex((path + ".field",))
        self.addCleanup(again.close)
        again.wait_for(lambda: any("Failed To Read Lanes" in text for _, text in again.messages()),
                       what="the message")
        again.answer_box("Error")
        again.wait_ready()
        self.assertIn("Loaded A Field Through Command Line", again.log_entries())
        # Saved again: its bunkers' kits are kept beside it, and the file it could not
        # read is set aside as it was, never overwritten.
        again.toolbar_button(CREATE_OBJ)
        again.click(*again.screen_point_of(CENTRE + 30, CENTRE))
        self.save(again)
        with open(path + ".field.lanes.unread", encoding="utf-8") as side:
            self.assertEqual(side.read(), broken)
        self.assertEqual(self.saved_lanes(path)["kits"], [{"name": "default", "file": "default.tvk"}])


if __name__ == "__main__":
    unittest.main()
