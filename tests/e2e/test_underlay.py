"""A published sheet laid under the field as an underlay: imported, pinned by its printed
corners onto the field's, saved and reopened where it stood."""
import json
import os
import shutil
import tempfile
import unittest

from harness import Picture, Tarvex, run

# The sheet: 760 x 440 px, its printed field photographed at a slant (no two sides
# parallel), a red square on each printed corner and a blue one inside.
SHEET = (760, 440)
PRINTED = [(80, 60), (680, 85), (705, 385), (55, 365)]
BLUE_AT = (480, 140)
# The default field's corners in the scene: 30 by 16 yards, 6 scene lengths a yard.
FIELD_CORNERS = [(1250 + sx * 90, 1250 + sz * 48) for sx in (-1, 1) for sz in (-1, 1)]


def is_red(r, g, b):
    # Over the turf or, past the field, over the white beyond it.
    return r > g + 60 and r > b + 60


def is_blue(r, g, b):
    return b > 120 and r < 90 and b > g + 50


def write_sheet(path):
    squares = " ".join(f"rectangle {x - 6},{y - 6} {x + 6},{y + 6}" for x, y in PRINTED)
    outline = " ".join(f"{x},{y}" for x, y in PRINTED)
    bx, by = BLUE_AT
    run("convert", "-size", "%dx%d" % SHEET, "xc:white", "-stroke", "gray30", "-fill", "none",
        "-draw", f"polygon {outline}", "-stroke", "none", "-fill", "red",
        "-draw", squares, "-fill", "blue", "-draw", f"rectangle {bx - 5},{by - 5} {bx + 5},{by + 5}",
        path)


def centre(box):
    x, y, w, h = box
    return x + w / 2, y + h / 2


class UnderlayTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.sheet = os.path.join(self.folder, "sheet.png")
        write_sheet(self.sheet)

    def start(self, *arguments):
        app = Tarvex(arguments)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def import_sheet(self, app):
        app.key("ctrl+shift+u")
        app.wait_for(lambda: app.box_open("Import Underlay"), what="the import dialog")
        app.settle(0.5)
        app.type_text(self.sheet)
        app.key("Return", window_name="^Import Underlay$")
        app.settle(1)

    def save_as(self, app, path):
        app.key("ctrl+shift+s")
        app.wait_for(lambda: app.box_open("Save Paintball Field"), what="the save dialog")
        app.settle(0.5)
        app.type_text(path)
        app.key("Return", window_name="^Save Paintball Field$")
        app.wait_for(lambda: os.path.exists(path + ".lanes"), what="the companion file")

    def corners_on_screen(self, app):
        return [app.screen_point_of(x, z) for x, z in FIELD_CORNERS]

    @staticmethod
    def carried(point, before, after):
        """Where `point` goes under the plane's projective map that takes the four
        points `before` to `after` (solved as eight equations, by elimination)."""
        rows = []
        for (x, y), (u, v) in zip(before, after):
            rows.append([x, y, 1, 0, 0, 0, -u * x, -u * y, u])
            rows.append([0, 0, 0, x, y, 1, -v * x, -v * y, v])
        for i in range(8):
            pivot = max(range(i, 8), key=lambda r: abs(rows[r][i]))
            rows[i], rows[pivot] = rows[pivot], rows[i]
            for r in range(8):
                if r != i:
                    factor = rows[r][i] / rows[i][i]
                    rows[r] = [a - factor * b for a, b in zip(rows[r], rows[i])]
        h = [rows[i][8] / rows[i][i] for i in range(8)] + [1]
        x, y = point
        w = h[6] * x + h[7] * y + 1
        return (h[0] * x + h[1] * y + h[2]) / w, (h[3] * x + h[4] * y + h[5]) / w

    def red_squares(self, app):
        """The red squares seen, one for each field corner: the one nearest it on screen."""
        picture = Picture(app.screenshot())
        corners = self.corners_on_screen(app)
        middle = (sum(x for x, _ in corners) / 4, sum(y for _, y in corners) / 4)
        found = []
        for cx, cy in corners:
            # Each printed corner is the red in its field corner's quarter of the view
            # (the quarter of the field and what lies beyond its corner).
            far_x = round(cx + (80 if cx > middle[0] else -80))
            far_y = round(cy + (80 if cy > middle[1] else -80))
            xs = sorted((far_x, round(middle[0])))
            ys = sorted((far_y, round(middle[1])))
            region = (max(xs[0], 0), max(ys[0], 0), min(xs[1], picture.width),
                      min(ys[1], picture.height))
            box = picture.box_where(is_red, step=1, region=region)
            self.assertIsNotNone(box, "no red square near the corner at %s" % ((cx, cy),))
            found.append(((cx, cy), centre(box)))
        return found

    def blue_square(self, app):
        x, y, w, h = app.edit_pane()  # not the palette's blue bunkers
        box = Picture(app.screenshot()).box_where(is_blue, step=1, region=(x, y, x + w, y + h))
        self.assertIsNotNone(box, "the blue mark is not seen")
        return centre(box)

    def test_a_sheet_pinned_by_its_corners_stands_where_it_stood_after_reopening(self):
        app = self.start()
        self.import_sheet(app)
        app.key("u")  # Pin Underlay
        # Before pinning: each printed corner near its field corner, and the blue mark.
        start = self.red_squares(app)
        blue_before = self.blue_square(app)
        # Opposite corners first, as the guide advises: then the picture is about its
        # size before the last two pins set its slant.
        for index in (0, 3, 1, 2):
            corner, square = self.red_squares(app)[index]
            square = (round(square[0]), round(square[1]))
            target = (round(corner[0]), round(corner[1]))
            app.drag([square, ((square[0] + target[0]) // 2, (square[1] + target[1]) // 2),
                      target])
        for corner, square in self.red_squares(app):
            self.assertLessEqual(max(abs(corner[0] - square[0]), abs(corner[1] - square[1])), 3)
        # The fit lays the sheet flat, so the map from where the squares and the mark
        # were to where they are is the pins' projective map.
        expected = self.carried(blue_before, [square for _, square in start],
                                [corner for corner, _ in start])
        seen = self.blue_square(app)
        self.assertLessEqual(max(abs(seen[0] - expected[0]), abs(seen[1] - expected[1])), 3,
                             (seen, expected))

        saved = os.path.join(self.folder, "traced.field")
        self.save_as(app, saved)
        with open(saved + ".lanes") as companion:
            underlay = json.load(companion)["underlay"]
        self.assertEqual(underlay["image"], "sheet.png")  # beside the layout, by its name
        self.assertEqual(len(underlay["pins"]), 4)
        app.quit()

        again = self.start(saved)
        seen = self.blue_square(again)
        self.assertLessEqual(max(abs(seen[0] - expected[0]), abs(seen[1] - expected[1])), 3,
                             (seen, expected))

    def test_a_missing_picture_is_told_and_the_layout_keeps_its_underlay(self):
        app = self.start()
        self.import_sheet(app)
        saved = os.path.join(self.folder, "gone.field")
        self.save_as(app, saved)
        app.quit()
        os.remove(self.sheet)
        with open(saved + ".lanes") as companion:
            kept = companion.read()

        again = self.start(saved)
        again.wait_for(lambda: again.box_open("Error"), what="the missing picture's message")
        self.assertIn("sheet.png", again.messages()[-1][1])
        again.answer_box("Error")
        copy = os.path.join(self.folder, "copy.field")
        self.save_as(again, copy)
        with open(copy + ".lanes") as companion:
            self.assertEqual(json.loads(companion.read())["underlay"], json.loads(kept)["underlay"])


if __name__ == "__main__":
    unittest.main()
