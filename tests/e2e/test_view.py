"""The view as users move it: repainted when uncovered, zoomed with the wheel, dragged
with the hand, and the Plan view where a bunker lands under the cursor."""
import os
import subprocess
import unittest

from field_view import read_layout
from harness import Picture, Tarvex, is_turf, run

VIEW_MENU_X, ABOUT_MENU_X = 92, 180
# Counted from the bottom of the View menu, under which Breakouts and First Person
# From Player come last.
VIEWS = {"Top": 8, "First Person": 7, "Perspective": 6, "Plan View": 5}
OPTIONS_FROM_BOTTOM = 3
CREATE_OBJ = 7
TERRAIN_BOX = (25, 29, 46, 11)
YARD_LINES_BOX = (25, 43, 48, 8)
PLAN_MARGIN = 1.1


def black_share(picture, region):
    return picture.share_where(lambda r, g, b: max(r, g, b) < 8, region)


class ViewTest(unittest.TestCase):
    def start(self, *arguments):
        app = Tarvex(arguments)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def pane_region(self, app):
        x, y, w, h = app.edit_pane()
        return x, y, x + w, y + h

    def wheel(self, app, at, notches):
        run("xdotool", "mousemove", "--sync", str(at[0]), str(at[1]))
        for _ in range(abs(notches)):
            run("xdotool", "click", "4" if notches > 0 else "5")
        app.settle(0.5)

    def test_what_covered_the_view_leaves_no_black_area(self):
        app = self.start()
        region = self.pane_region(app)
        before = Picture(app.screenshot("before.png"))
        self.assertLess(black_share(before, region), 0.001)
        x, y, w, h = app.edit_pane()
        cover = subprocess.Popen(["xmessage", "-bg", "#c03030", "-geometry",
                                  f"400x300+{x + 150}+{y + 150}", "over the view"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(cover.kill)
        app.wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--class", "xmessage",
                                 check=False), what="the other program's window")
        app.settle(0.7)
        covered = Picture(app.screenshot("covered.png"))
        self.assertEqual(covered.rgb(x + 300, y + 300), (0xc0, 0x30, 0x30))
        cover.kill()
        cover.wait()
        app.settle(0.7)
        uncovered = Picture(app.screenshot("uncovered.png"))
        self.assertLess(black_share(uncovered, region), 0.001)
        self.assertEqual(uncovered.pixels, before.pixels)

        app.choose_menu(ABOUT_MENU_X, 1)  # TVX Info, over the middle of the view
        app.wait_for(lambda: app.box_open("Tarvex Info"), what="the info box")
        app.settle(0.5)
        run("xdotool", "key", "Escape")
        app.wait_for(lambda: not app.box_open("Tarvex Info"), what="the info box to close")
        app.settle(0.7)
        self.assertEqual(Picture(app.screenshot("closed.png")).pixels, before.pixels)
        self.assertIsNone(app.process.poll(), "Escape in the box quit the program")

    def test_the_wheel_changes_every_view(self):
        app = self.start()
        x, y, w, h = app.edit_pane()
        at = (x + w // 2 + 40, y + h // 2 + 60)
        for view, rank in VIEWS.items():
            with self.subTest(view=view):
                app.choose_menu(VIEW_MENU_X, rank)
                before = Picture(app.screenshot("before.png"))
                self.wheel(app, at, 2)
                closer = Picture(app.screenshot("closer.png"))
                self.assertNotEqual(before.pixels, closer.pixels)
                self.wheel(app, at, -2)
                back = Picture(app.screenshot("back.png"))
                self.assertNotEqual(back.pixels, closer.pixels)

    def test_a_right_drag_moves_the_ground_with_the_hand(self):
        app = self.start()
        region = self.pane_region(app)
        field = Picture(app.screenshot("before.png")).box_where(is_turf, 1, region)
        x, y, w, h = app.edit_pane()
        start = (x + w // 2, y + h // 2)
        # Within the margin the fitted view leaves, the whole field stays in sight.
        app.drag([start] + [(start[0] + 10 * i, start[1] + 3 * i) for i in range(1, 11)],
                 button=3)
        moved = Picture(app.screenshot("after.png")).box_where(is_turf, 1, region)
        self.assertAlmostEqual(moved[0] - field[0], 100, delta=3)
        self.assertAlmostEqual(moved[1] - field[1], 30, delta=3)
        # The same size, give or take the edge's blended pixel.
        for size_moved, size_before in zip(moved[2:], field[2:]):
            self.assertAlmostEqual(size_moved, size_before, delta=1)

    def fitted_field(self, app):
        """Where the Plan view shows the default field: its 30 by 16 yards and a tenth
        more fill the pane's height, centred."""
        x, y, w, h = app.edit_pane()
        per_yard = h / (30 * PLAN_MARGIN)
        width, length = 16 * per_yard, 30 * per_yard
        return (x + (w - width) / 2, y + (h - length) / 2, width, length)

    def field_box(self, app, name):
        return Picture(app.screenshot(name)).box_where(is_turf, 1, self.pane_region(app))

    def assert_box_near(self, box, wanted, pixels):
        # The field's edge pixels blend with the ground: a pixel or two each side.
        for got, expected, side in zip(box, wanted, ("left", "top", "width", "height")):
            self.assertAlmostEqual(got, expected, delta=pixels, msg=f"{side}: {box} against {wanted}")

    def test_plan_view_fits_the_field_and_names_its_grid(self):
        app = self.start()
        app.key("F8")
        fitted = self.fitted_field(app)
        self.assert_box_near(self.field_box(app, "plan.png"), fitted, 4)
        # Beside the edges: the distances from the 50 and the centre line, the
        # unit said there, the cells' letters and numbers.
        texts = [description for name, description
                 in app.accessible_objects("label", within="Untitled - Tarvex")
                 if name == "Grid label"]
        for wanted in ("0 yd", "5", "15", "A", "F", "1", "4"):
            self.assertIn(wanted, texts)
        # Zoomed away and reset, the view fits the field again.
        x, y, w, h = app.edit_pane()
        self.wheel(app, (x + w // 3, y + h // 3), 2)
        self.assertNotEqual(self.field_box(app, "zoomed.png")[2:], fitted[2:])
        app.key("Home")
        self.assert_box_near(self.field_box(app, "reset.png"), fitted, 4)
        # The distances beside the right sideline go when the yard lines are hidden.
        left, top, width, length = (round(v) for v in fitted)
        beside = (left + width + 2, top, left + width + 40, top + length)

        def dark(r, g, b):
            return max(r, g, b) < 160
        self.assertGreater(Picture(app.screenshot("labelled.png")).share_where(dark, beside), 0)
        app.choose_menu(VIEW_MENU_X, OPTIONS_FROM_BOTTOM)
        app.wait_for(lambda: app.box_open("View Options"), what="View Options")
        app.click_in_dialog("View Options", *YARD_LINES_BOX)
        app.close_window("^View Options$")
        self.assertEqual(Picture(app.screenshot("unlabelled.png")).share_where(dark, beside), 0)

    def test_the_view_keys_switch_views(self):
        app = self.start()
        x, y, w, h = app.edit_pane()
        top = self.field_box(app, "top.png")
        # The Top view starts showing the whole field as the Plan view does.
        self.assert_box_near(top, self.fitted_field(app), 6)
        app.key("F6")
        # First Person: eyes level, the ground from below the horizon to the bottom.
        left, upper, width, height = self.field_box(app, "first_person.png")
        self.assertGreater(upper, y + h / 2)
        self.assertLess(upper, y + h * 0.6)
        self.assertAlmostEqual(upper + height, y + h, delta=3)
        app.key("F7")
        perspective = self.field_box(app, "perspective.png")
        self.assertLess(perspective[1], upper)
        self.assertNotEqual(perspective, top)
        app.key("F5")
        self.assertEqual(self.field_box(app, "top_again.png"), top)
        app.key("F8")
        self.assert_box_near(self.field_box(app, "plan.png"), self.fitted_field(app), 4)

    def test_help_without_a_browser_says_where_the_guide_is(self):
        app = self.start()
        app.key("F1")
        app.answer_box("Help")
        guide = os.path.join(app.home, "help", "tarvex.html")
        self.assertEqual(app.messages(), [
            ("Help", f"No program to show the user guide is installed. The guide is {guide}: "
                     "open it with a web browser.")])
        self.assertIsNone(app.process.poll())

    def test_terrain_is_lit_grass_under_both_renderers(self):
        def grass(r, g, b):
            return g > 80 and g > r + 20 and g > b + 30
        for renderer in (0, 1):
            with self.subTest(renderer=renderer):
                app = Tarvex(renderer=renderer)
                self.addCleanup(app.close)
                app.wait_ready()
                app.choose_menu(VIEW_MENU_X, OPTIONS_FROM_BOTTOM)
                app.wait_for(lambda: app.box_open("View Options"), what="View Options")
                app.click_in_dialog("View Options", *TERRAIN_BOX)
                app.close_window("^View Options$")
                app.choose_menu(VIEW_MENU_X, VIEWS["Perspective"])
                x, y, w, h = app.edit_pane()
                beyond_the_field = (x, y + h // 8, x + w, y + h // 3)
                picture = Picture(app.screenshot("terrain.png"))
                self.assertGreater(picture.share_where(grass, beyond_the_field, step=8), 0.95)
                app.quit()

    def test_in_plan_view_a_bunker_lands_under_the_cursor(self):
        app = self.start()
        app.choose_menu(VIEW_MENU_X, VIEWS["Plan View"])
        x, y, w, h = app.edit_pane()
        # Straight down, the field's 30 yards of length (180 units) and a margin
        # fill the height; the far end is up, the right sideline to the right.
        units_per_pixel = 180 * PLAN_MARGIN / h
        spots = [(x + w // 2 + 120, y + h // 2 - 90), (x + w // 2 - 45, y + h // 2 + 170)]
        app.toolbar_button(CREATE_OBJ)
        for spot in spots:
            app.click(*spot)
        app.close_main_window()
        app.answer_box("Tarvex", key="alt+d")
        self.assertEqual(app.wait_exit(), 0)
        bunkers = read_layout(os.path.join(app.home, "tmp", "recovery.field"))[3]
        self.assertEqual(len(bunkers), 2)
        for bunker, (sx, sy) in zip(bunkers, spots):
            wanted_x = 1250 + (sy - (y + h / 2)) * units_per_pixel
            wanted_z = 1250 - (sx - (x + w / 2)) * units_per_pixel
            position = bunker[1]
            self.assertAlmostEqual(position[0], wanted_x, delta=0.5)
            self.assertAlmostEqual(position[2], wanted_z, delta=0.5)


if __name__ == "__main__":
    unittest.main()
