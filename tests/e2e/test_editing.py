"""Placing and editing bunkers with the mouse and keys, as a user does."""
import math
import os
import unittest

from field_view import read_layout
from harness import Picture, Tarvex

MOVE_OBJ, ROTATE_OBJ, SELECT_OBJ, CREATE_OBJ, CLONE_OBJ = 4, 5, 6, 7, 8
ROTATE_VIEW, MOVE_VIEW = 1, 2
VIEW_MENU_X = 92


def yaw(orientation):
    w, x, y, z = orientation
    return 2 * math.atan2(y, w)


class EditingTest(unittest.TestCase):
    def start(self):
        app = Tarvex()
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def recovered(self, app):
        """Quits and reads the recovery copy written at exit."""
        self.assertEqual(app.quit(), 0)
        return read_layout(os.path.join(app.home, "tmp", "recovery.field"))[3]

    def assertAt(self, bunker, x, z, tolerance=0.6):
        position = bunker[1]
        self.assertAlmostEqual(position[0], x, delta=tolerance)
        self.assertEqual(position[1], 0)
        self.assertAlmostEqual(position[2], z, delta=tolerance)

    def test_a_kit_item_dragged_from_the_palette_stands_where_it_is_dropped(self):
        app = self.start()
        _, top, _, _ = app.edit_pane()
        thumbnail = (74, app.palette_item_top() + 74)
        drop = app.screen_point_of(1280, 1230)
        path = [thumbnail, (120, top + 80), (300, top + 200)]
        path += [(300 + (drop[0] - 300) * i // 8, top + 200 + (drop[1] - top - 200) * i // 8)
                 for i in range(1, 9)]
        app.drag(path)
        bunkers = self.recovered(app)
        self.assertEqual(len(bunkers), 1)
        self.assertEqual(bunkers[0][0], "Brick.mesh")
        self.assertAt(bunkers[0], 1280, 1230)

    def test_a_bunker_dropped_from_the_palette_takes_typed_values_at_once(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)
        _, top, _, _ = app.edit_pane()
        drop = app.screen_point_of(1280, 1230)
        path = [(74, app.palette_item_top() + 74), (120, top + 80), (300, top + 200)]
        path += [(300 + (drop[0] - 300) * i // 8, top + 200 + (drop[1] - top - 200) * i // 8)
                 for i in range(1, 9)]
        app.drag(path)
        app.type_properties("10", "-3.5")
        bunkers = self.recovered(app)
        self.assertEqual(len(bunkers), 1)
        self.assertAt(bunkers[0], 1250 + 10 * 6, 1250 - 3.5 * 6, tolerance=1e-3)

    def test_create_clone_turn_and_delete(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)
        for spot in [(1280, 1230), (1220, 1270)]:
            app.click(*app.screen_point_of(*spot))
        # The bunker placed last is the selection, alone: Delete removes it.
        app.key("Delete")

        app.toolbar_button(SELECT_OBJ)
        app.click(*app.screen_point_of(1280, 1230))
        app.key("Right", "Right", "Right")  # 0.05 radian each, clockwise
        app.toolbar_button(CLONE_OBJ)
        app.click(*app.screen_point_of(1300, 1200))  # the copy stays, the original moves here

        bunkers = sorted(self.recovered(app), key=lambda b: b[1][0])
        self.assertEqual(len(bunkers), 2)
        self.assertAt(bunkers[0], 1280, 1230)  # the copy
        self.assertAt(bunkers[1], 1300, 1200)  # the original, moved
        for bunker in bunkers:
            self.assertAlmostEqual(yaw(bunker[2]), -0.15, delta=1e-3)

    def test_rotate_obj_drag_and_move_obj_drag(self):
        app = self.start()
        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(1250, 1250))
        app.toolbar_button(MOVE_OBJ)
        start = app.screen_point_of(1250, 1250)
        end = app.screen_point_of(1300, 1220)
        app.drag([start] + [(start[0] + (end[0] - start[0]) * i // 10,
                             start[1] + (end[1] - start[1]) * i // 10) for i in range(1, 11)])
        app.click(*app.screen_point_of(1250, 1300), button=3)  # a right press clears the selection
        app.toolbar_button(ROTATE_OBJ)
        grip = app.screen_point_of(1300, 1220)
        app.drag([grip] + [(grip[0] + 5 * i, grip[1]) for i in range(1, 7)], pause=0.01)
        bunkers = self.recovered(app)
        self.assertEqual(len(bunkers), 1)
        self.assertAt(bunkers[0], 1300, 1220)
        self.assertLess(yaw(bunkers[0][2]), -0.01)  # dragged right: turned clockwise

    def test_views_move_and_turn(self):
        app = self.start()
        before = Picture(app.screenshot("before.png"))
        x, y, w, h = app.edit_pane()
        centre = (x + w // 2, y + h // 2)
        app.drag([centre] + [(centre[0] + 6 * i, centre[1]) for i in range(1, 10)])  # Move View
        moved = Picture(app.screenshot("moved.png"))
        self.assertNotEqual(before.pixels, moved.pixels)

        app.choose_menu(VIEW_MENU_X, 7)  # First Person, from the bottom
        first_person = Picture(app.screenshot("first.png"))
        for _ in range(5):
            app.key("Up")
        raised = Picture(app.screenshot("raised.png"))
        self.assertNotEqual(first_person.pixels, raised.pixels)

        app.toolbar_button(ROTATE_VIEW)
        app.drag([centre] + [(centre[0] + 6 * i, centre[1]) for i in range(1, 10)])
        turned = Picture(app.screenshot("turned.png"))
        self.assertNotEqual(raised.pixels, turned.pixels)


if __name__ == "__main__":
    unittest.main()
