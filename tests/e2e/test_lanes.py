"""Lanes: a line of sight across a bunker, kept beside the layout and back after reopening."""
import json
import os
import unittest

from harness import Picture, Tarvex, run

CREATE_OBJ = 7
FILE_MENU_X = 20
CENTRE = 1250
YARD = 6  # scene lengths of one yard


def is_red(r, g, b):
    return r > 190 and g < 80 and b < 80


class LanesTest(unittest.TestCase):
    def start(self, *arguments):
        app = Tarvex(arguments)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def save_as(self, app, path):
        app.click(FILE_MENU_X, 8)
        run("xdotool", "key", "Down", "Down", "Down", "Down", "Return")  # Save: asks for a name
        title = "Save Paintball Field"
        app.wait_for(lambda: app.box_open(title), what="the save dialog")
        app.settle(0.5)
        app.type_text(path)
        app.key("Return", window_name=f"^{title}$")
        app.wait_for(lambda: os.path.exists(path + ".field.lanes"), what="the lanes file")

    def red_share(self, app, x0, x1):
        """The share of red around the lane between two scene x's."""
        (ax, ay), (bx, by) = app.screen_point_of(x0, CENTRE), app.screen_point_of(x1, CENTRE)
        picture = Picture(app.screenshot())
        region = (min(ax, bx) - 8, min(ay, by) - 8, max(ax, bx) + 8, max(ay, by) + 8)
        return picture.share_where(is_red, region, step=1)

    def test_a_lane_across_a_bunker_is_red_from_it_kept_and_back_after_reopening(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)  # the first item: a Brick, 2.5 ft tall
        app.click(*app.screen_point_of(CENTRE, CENTRE))
        app.key("l")
        app.key("3")  # prone: eyes at 0.3 m, under the Brick's top
        start, end = CENTRE - 8 * YARD, CENTRE + 8 * YARD
        app.drag([app.screen_point_of(start + (end - start) * i / 8, CENTRE) for i in range(9)])
        summary = app.accessible_text("Selection")
        self.assertRegex(summary, r"^Lane 16\.\d yd, blocked at 7\.\d yd \(Prone\)$")
        # Red only past the bunker.
        self.assertGreater(self.red_share(app, CENTRE + 3 * YARD, end - YARD), 0.002)
        self.assertEqual(self.red_share(app, start + YARD, CENTRE - 3 * YARD), 0)

        # Kneeling, the eyes are over the Brick: a second lane beside it is clear. (With
        # the first lane still selected, the stance would change that lane's.)
        app.key("Escape")
        app.key("2")
        app.drag([app.screen_point_of(start + (end - start) * i / 8, CENTRE + 0.5)
                  for i in range(9)])
        self.assertRegex(app.accessible_text("Selection"), r"^Lane 16\.\d yd, clear \(Kneeling\)$")

        path = os.path.join(app.root, "lanes")
        self.save_as(app, path)
        with open(path + ".field.lanes", encoding="utf-8") as side:
            saved = json.load(side)
        self.assertEqual(saved["version"], 1)
        self.assertEqual([lane["stance"] for lane in saved["lanes"]], ["prone", "kneeling"])
        first = saved["lanes"][0]
        self.assertAlmostEqual(first["from"]["x"], start, delta=1.5)
        self.assertAlmostEqual(first["to"]["x"], end, delta=1.5)
        self.assertEqual(app.quit(), 0)

        again = self.start(path + ".field")
        self.assertRegex(again.accessible_text("Lane"), r"^16\.\d yd, blocked at 7\.\d yd$")
        self.assertGreater(self.red_share(again, CENTRE + 3 * YARD, end - YARD), 0.002)
        self.assertEqual(again.messages(), [])

    def test_a_broken_lanes_file_is_reported_and_the_layout_still_opens(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(CENTRE, CENTRE))
        path = os.path.join(app.root, "broken")
        app.key("l")
        app.drag([app.screen_point_of(CENTRE - 30 + 10 * i, CENTRE + 20) for i in range(7)])
        self.save_as(app, path)
        self.assertEqual(app.quit(), 0)
        with open(path + ".field.lanes", "w", encoding="utf-8") as side:
            side.write('{"version": 1, "lanes": [{"from": {"x": 1}}]}')

        again = Tarvex((path + ".field",))
        self.addCleanup(again.close)
        again.wait_for(lambda: any("Failed To Read Lanes" in text for _, text in again.messages()),
                       what="the message")
        again.answer_box("Error")
        again.wait_ready()
        self.assertIn("Loaded A Field Through Command Line", again.log_entries())


if __name__ == "__main__":
    unittest.main()
