"""The layout as a document: the selection, undo and redo of every change, duplicates
and mirrors, driven with the mouse and the keyboard and read back from saved files."""
import contextlib
import math
import os
import struct
import unittest

from field_view import read_layout
from harness import Picture, Tarvex, run

FILE_MENU_X, EDIT_MENU_X = 20, 56
SAVE_FROM_TOP = 4
MOVE_OBJ, ROTATE_OBJ, SELECT_OBJ, CREATE_OBJ, CLONE_OBJ = 4, 5, 6, 7, 8
SAVE_TITLE = "Save Paintball Field"
RESIZE_TITLE = "Resize Field & Grid Dimensions And Options"
FIELD_LENGTH_EDIT = (44, 40, 44, 12)
MIDFIELD_X = 1250
DEFAULT_DIMENSIONS, LONGER_DIMENSIONS = (16, 30, 16, 30), (16, 40, 16, 30)
KEY_TURN = -0.05  # one Right key: clockwise


def yaw(orientation):
    w, _, y, _ = orientation
    return 2 * math.atan2(y, w)


def layout_bytes(bunkers):
    """A version 2 file of Brick bunkers given as (x, z, yaw)."""
    data = b"KNQFIELD\0\0\x02" + struct.pack("<H4If", len(bunkers), *DEFAULT_DIMENSIONS, 20.0)
    for x, z, turn in bunkers:
        data += b"Brick.mesh".ljust(256, b"\0") + struct.pack(
            "<7f", x, 0, z, math.cos(turn / 2), 0, math.sin(turn / 2), 0)
    return data


def line(start, end, steps=10):
    """Screen points from start to end, as a hand drags."""
    return [start] + [(start[0] + (end[0] - start[0]) * i // steps,
                       start[1] + (end[1] - start[1]) * i // steps) for i in range(1, steps + 1)]


@contextlib.contextmanager
def shift_held():
    run("xdotool", "keydown", "shift")
    try:
        yield
    finally:
        run("xdotool", "keyup", "shift")


class Editor(Tarvex):
    """A session that saves its layout to one file of its own."""

    def __init__(self, arguments=(), setup=None):
        super().__init__(arguments, setup=setup)
        self.path = os.path.join(self.root, "layout.field")
        self.named = False

    def at(self, spot):
        return self.screen_point_of(*spot)

    def place(self, *spots):
        self.toolbar_button(CREATE_OBJ)
        for spot in spots:
            self.click(*self.at(spot))

    def select(self, spot):
        self.toolbar_button(SELECT_OBJ)
        self.click(*self.at(spot))

    def drag_on_field(self, start, end):
        self.drag(line(self.at(start), self.at(end)))

    def drag_from_palette(self, spot):
        _, top, _, _ = self.edit_pane()
        path = [(74, self.palette_item_top() + 74), (120, top + 80), (300, top + 200)]
        self.drag(path + line((300, top + 200), self.at(spot))[1:])

    def save(self):
        """File > Save (the first time through its dialog); the layout as read back."""
        if os.path.exists(self.path):
            os.remove(self.path)
        self.choose_menu_from_top(FILE_MENU_X, SAVE_FROM_TOP)
        if not self.named:
            self.wait_for(lambda: self.box_open(SAVE_TITLE), what="the save dialog")
            self.settle(0.5)
            self.type_text(self.path)
            self.key("Return", window_name=f"^{SAVE_TITLE}$")
            self.named = True
        self.wait_for(lambda: os.path.exists(self.path), what="the saved layout")
        return read_layout(self.path)

    def resize_field_length(self, length):
        rebuilds = self.log_entries().count("Done RE-Creating Scene")
        self.click(EDIT_MENU_X, 8)
        run("xdotool", "key", "Up", "Return")
        self.wait_for(lambda: self.box_open(RESIZE_TITLE), what="the resize dialog")
        self.click_in_dialog(RESIZE_TITLE, *FIELD_LENGTH_EDIT)
        run("xdotool", "key", "ctrl+a")
        self.type_text(str(length))
        self.key("Return", window_name=f"^{RESIZE_TITLE}$")
        self.wait_for(lambda: self.log_entries().count("Done RE-Creating Scene") > rebuilds,
                      what="the field rebuilt")


class DocumentTest(unittest.TestCase):
    def start(self, arguments=(), setup=None):
        app = Editor(arguments, setup)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    @contextlib.contextmanager
    def session(self, arguments=(), setup=None):
        """A program for one row of a table, gone before the next row starts."""
        app = self.start(arguments, setup)
        try:
            yield app
        finally:
            app.close()

    def finish(self, app):
        """Closes the window, discarding unsaved changes when asked; the bunkers of the
        recovery copy written at exit."""
        app.close_main_window()
        app.wait_for(lambda: app.process.poll() is not None or app.box_open("Tarvex"),
                     what="the program to end or ask", after_exit=True)
        if app.process.poll() is None:
            app.answer_box("Tarvex", key="alt+d")
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual([m for m in app.messages() if m[0] != "Tarvex"], [])
        return read_layout(os.path.join(app.home, "tmp", "recovery.field"))[3]

    def assertStandAt(self, bunkers, spots, tolerance=0.6):
        """The bunkers stand at these ground spots (x, z), in any order."""
        self.assertEqual(len(bunkers), len(spots), bunkers)
        unmatched = list(bunkers)
        for x, z in spots:
            near = [b for b in unmatched if abs(b[1][0] - x) <= tolerance
                    and abs(b[1][2] - z) <= tolerance and b[1][1] == 0]
            self.assertTrue(near, f"no bunker at {(x, z)} in {bunkers}")
            unmatched.remove(near[0])

    def test_select_all_delete_then_undo_and_redo_the_delete(self):
        app = self.start()
        spots = [(1280, 1230), (1220, 1270), (1300, 1280)]
        app.place(*spots)
        placed = app.save()
        self.assertStandAt(placed[3], spots)

        app.key("ctrl+a")
        app.key("Delete")
        self.assertEqual(app.save()[3], [])
        app.key("ctrl+z")
        self.assertEqual(app.save(), placed)

        # Escape with a selection only clears it: the program stays and Delete has nothing to take.
        app.key("ctrl+a")
        app.key("Escape")
        app.key("Delete")
        self.assertEqual(app.save(), placed)

        # The empty Delete left the history alone: the undone Delete is still there to redo.
        app.key("ctrl+shift+z")
        self.assertEqual(app.quit(), 0)  # the redone Delete is discarded when asked
        self.assertEqual(read_layout(os.path.join(app.home, "tmp", "recovery.field"))[3], [])

    def test_the_band_is_drawn_while_it_is_dragged(self):
        app = self.start()
        app.toolbar_button(SELECT_OBJ)
        (x0, y0), (x1, y1) = app.at((1230, 1230)), app.at((1270, 1270))
        points = line((x0, y0), (x1, y1))
        run("xdotool", "mousemove", "--sync", str(x0), str(y0), "sleep", "0.05", "mousedown", "1")
        for x, y in points[1:]:
            run("xdotool", "mousemove", str(x), str(y), "sleep", "0.02")
        app.settle(0.5)
        held = Picture(app.screenshot("band.png"))
        run("xdotool", "mouseup", "1")
        left, top, width, height = app.edit_pane()
        box = held.box_where(lambda r, g, b: r > 200 and g > 150 and b < 120, step=1,
                             region=(left, top, left + width, top + height))
        self.assertIsNotNone(box, "no band on the screen while dragging")
        expected = (min(x0, x1), min(y0, y1), abs(x1 - x0) + 1, abs(y1 - y0) + 1)
        for got, wanted in zip(box, expected):
            self.assertAlmostEqual(got, wanted, delta=3, msg=f"band {box} against {expected}")
        app.settle(0.5)
        after = Picture(app.screenshot("after.png"))
        self.assertIsNone(after.box_where(lambda r, g, b: r > 200 and g > 150 and b < 120,
                                          step=1, region=(left, top, left + width, top + height)),
                          "the band stays after the release")

    def test_rubber_band_and_shift_click_choose_what_delete_removes(self):
        a, b, c = (1210, 1220), (1240, 1220), (1290, 1275)
        empty = (1195, 1205)  # above and left of A, on open ground

        def band(app, end, shift=False):
            app.toolbar_button(SELECT_OBJ)
            with shift_held() if shift else contextlib.nullcontext():
                app.drag_on_field(empty, end)

        def shift_click(app, spot):
            with shift_held():
                app.click(*app.at(spot))

        def shift_click_with(tool):
            return lambda app: (app.select(a), app.toolbar_button(tool), shift_click(app, c))

        a_and_half_of_b, a_only = (1240, 1226), (1216, 1226)
        cases = [(f"Shift+click adds with {name}", shift_click_with(tool), [b]) for name, tool in
                 [("Select Obj", SELECT_OBJ), ("Move Obj", MOVE_OBJ),
                  ("Rotate Obj", ROTATE_OBJ), ("Clone Obj", CLONE_OBJ)]]
        cases += [
            ("a band touching two", lambda app: band(app, a_and_half_of_b), [c]),
            ("a band replaces the selection",
             lambda app: (app.select(c), band(app, a_and_half_of_b)), [c]),
            ("Shift and a band add to the selection",
             lambda app: (app.select(c), band(app, a_only, shift=True)), [b]),
            ("Shift+click takes one out of a band's selection",
             lambda app: (band(app, a_and_half_of_b), shift_click(app, b)), [b, c]),
        ]
        for name, choose, survivors in cases:
            with self.subTest(name), self.session() as app:
                app.place(a, b, c)
                app.key("Escape")  # the bunker placed last was selected
                choose(app)
                app.key("Delete")
                self.assertStandAt(app.save()[3], survivors)

    def test_mirror_copies_the_turned_bunker_with_the_opposite_heading(self):
        turned, plain = (1300, 1230), (1280, 1275)
        cases = [
            ("Mirror Field", lambda app: app.key("ctrl+m"), [turned, plain]),
            ("Mirror Selection",
             lambda app: (app.select(turned), app.key("ctrl+shift+m")), [turned]),
        ]
        for name, mirror, mirrored in cases:
            with self.subTest(name), self.session() as app:
                app.place(turned, plain)
                app.select(turned)
                app.key("Right", "Right", "Right")
                app.key("Escape")
                originals = app.save()[3]
                self.assertAlmostEqual(yaw(originals[0][2]), 3 * KEY_TURN, delta=1e-3)

                mirror(app)
                bunkers = app.save()[3]
                self.assertEqual(bunkers[:2], originals)
                copies = bunkers[2:]
                self.assertEqual(len(copies), len(mirrored))
                for copy in copies:
                    original = min(originals, key=lambda o: abs(o[1][2] - copy[1][2]))
                    (x, y, z), (w, qx, qy, qz) = original[1], original[2]
                    self.assertEqual(copy[0], original[0])
                    for got, expected in zip(copy[1] + copy[2],
                                             (2 * MIDFIELD_X - x, y, z, w, qx, -qy, -qz)):
                        self.assertAlmostEqual(got, expected, delta=1e-3)
                self.assertStandAt(copies, [(2 * MIDFIELD_X - x, z) for x, z in mirrored])

                # All the copies were one change.
                app.key("ctrl+z")
                self.assertEqual(self.finish(app), originals)

    def test_duplicate_puts_selected_copies_beside_the_originals(self):
        app = self.start()
        app.place((1280, 1230), (1220, 1270))
        app.select((1280, 1230))
        app.key("Right", "Right")
        originals = app.save()[3]

        app.key("ctrl+a")
        app.key("ctrl+d")
        bunkers = app.save()[3]
        self.assertEqual(bunkers[:2], originals)
        self.assertEqual(len(bunkers), 4)
        for original, copy in zip(originals, bunkers[2:]):
            self.assertEqual((copy[0], copy[2]), (original[0], original[2]))
            apart = math.dist(copy[1], original[1])
            self.assertTrue(1 < apart < 30, f"copy {apart} units from its original")
        # The copies are the selection: Delete takes them and leaves the originals.
        app.key("Delete")
        self.assertEqual(self.finish(app), originals)

    def test_each_gesture_undoes_in_one_step(self):
        app = self.start()
        dropped, moved = (1280, 1230), (1300, 1260)
        app.drag_from_palette(dropped)
        app.toolbar_button(MOVE_OBJ)
        app.drag_on_field(dropped, moved)
        app.key("Right", "Right", "Right")
        app.resize_field_length(40)

        # After each Ctrl+Z: (dimensions, where the bunker stands, its heading).
        steps = [
            ("all done", LONGER_DIMENSIONS, moved, 3 * KEY_TURN),
            ("resize undone", DEFAULT_DIMENSIONS, moved, 3 * KEY_TURN),
            ("turn keys undone", DEFAULT_DIMENSIONS, moved, 0),
            ("drag undone", DEFAULT_DIMENSIONS, dropped, 0),
            ("drop from the palette undone", DEFAULT_DIMENSIONS, None, None),
        ]
        for i, (name, dimensions, spot, heading) in enumerate(steps):
            with self.subTest(name):
                if i:
                    app.key("ctrl+z")
                _, saved_dimensions, _, bunkers = app.save()
                self.assertEqual(saved_dimensions, dimensions)
                self.assertStandAt(bunkers, [spot] if spot else [])
                if bunkers:
                    self.assertAlmostEqual(yaw(bunkers[0][2]), heading, delta=1e-3)

        # Redone, the palette's bunker stands where it was dropped, not where the drag entered.
        app.key("ctrl+shift+z")
        self.assertStandAt(self.finish(app), [dropped])

    def test_undo_and_redo_with_nothing_to_undo_or_redo(self):
        loaded = [(1280, 1230, 0.3), (1220, 1270, 0)]
        a, b, c = (1280, 1230), (1220, 1270), (1300, 1280)

        def write_loaded(home):
            with open(os.path.join(home, "start.field"), "wb") as layout:
                layout.write(layout_bytes(loaded))

        cases = [
            ("right after opening a file from the command line", ["start.field"],
             lambda app: app.key("ctrl+z", "ctrl+z", "ctrl+shift+z", "ctrl+y"),
             [(x, z) for x, z, _ in loaded]),
            ("a new change drops the redo", [],
             lambda app: (app.place(a, b), app.key("ctrl+z"), app.place(c),
                          app.key("ctrl+shift+z"), app.key("ctrl+y")), [a, c]),
            ("Ctrl+Y redoes", [],
             lambda app: (app.place(a, b), app.key("ctrl+z"), app.key("ctrl+y")), [a, b]),
        ]
        for name, arguments, act, expected in cases:
            with self.subTest(name), self.session(arguments, write_loaded) as app:
                act(app)
                bunkers = self.finish(app)
                self.assertStandAt(bunkers, expected, tolerance=1e-3 if arguments else 0.6)
                if arguments:
                    self.assertAlmostEqual(yaw(bunkers[0][2]), loaded[0][2], delta=1e-5)


if __name__ == "__main__":
    unittest.main()
