"""The field as the user first sees it."""
import unittest

from harness import Picture, Tarvex, is_turf, is_white


class BaseSceneTest(unittest.TestCase):
    def test_default_field_from_the_top(self):
        for renderer in (0, 1):
            with self.subTest(renderer=renderer):
                app = Tarvex(renderer=renderer)
                self.addCleanup(app.close)
                app.wait_ready()
                picture = Picture(app.screenshot())
                # Only the edit pane: the toolbar's icons are green too.
                turf = picture.box_where(is_turf, region=(170, 60, picture.width, picture.height))
                self.assertIsNotNone(turf, "no field drawn")
                x, y, w, h = turf
                # Length 30 runs up the screen, width 16 across it.
                self.assertAlmostEqual(h / w, 30 / 16, delta=0.1)
                # Inside the field: turf with white lines (grid, 50-yard, centre).
                inner = (x + 4, y + 4, x + w - 4, y + h - 4)
                self.assertGreater(picture.share_where(is_turf, inner), 0.6)
                self.assertGreater(picture.share_where(is_white, inner), 0.05)
                # The centre lines cross in the middle of the field.
                cx, cy = x + w // 2, y + h // 2
                self.assertTrue(any(is_white(*picture.rgb(cx + d, cy)) for d in range(-3, 4)))
                app.key("Escape")
                self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
