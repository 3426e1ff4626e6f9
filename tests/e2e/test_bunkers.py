"""The sport's bunkers on the field: their codes in the Top view and a team's own label
typed in Properties, kept through save and reopen."""
import os
import shutil
import struct
import tempfile
import unittest

from harness import Tarvex, run

SELECT_OBJ = 6


def yards_layout(bunkers):
    """A version 2 layout of the default 16 by 30 yards with these (mesh, x, z) bunkers."""
    header = b"KNQFIELD\0\0\x02" + struct.pack("<H4If", len(bunkers), 16, 30, 16, 30, 20.0)
    return header + b"".join(mesh.ljust(256, b"\0") + struct.pack("<7f", x, 0, z, 1, 0, 0, 0)
                             for mesh, x, z in bunkers)


def names_on_field(app, kind):
    return sorted(text for name, text in app.accessible_objects("label", "tarvex")
                  if name == kind)


class BunkersTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)

    def start(self, *arguments):
        app = Tarvex(arguments)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def test_the_top_view_writes_the_codes_and_a_typed_label_is_kept(self):
        layout = os.path.join(self.folder, "tournament.field")
        with open(layout, "wb") as f:
            f.write(yards_layout([(b"MiniDorito.mesh", 1190, 1230), (b"Snake.mesh", 1250, 1270),
                                 (b"Can.mesh", 1310, 1230)]))
        app = self.start(layout)
        app.wait_for(lambda: names_on_field(app, "Bunker code") == ["C", "SB", "SD"],
                     what="the three codes on the field")
        app.screenshot("codes.png")

        # The can, selected and labelled in Properties (Shift+Tab from Along to Label).
        app.toolbar_button(SELECT_OBJ)
        app.click(*app.screen_point_of(1310, 1230))
        app.key("alt+Return")
        app.key("shift+Tab")
        app.type_text("home can")
        app.key("Return")
        app.wait_for(lambda: names_on_field(app, "Bunker label") == ["home can"],
                     what="the label on the field")
        self.assertEqual(names_on_field(app, "Bunker code"), ["SB", "SD"])

        # Zoomed far out (the wheel over a name reaches the view), the codes give way
        # to the bunkers; the label stays.
        x, y = app.screen_point_of(1190, 1230)
        run("xdotool", "mousemove", str(x), str(y))
        for _ in range(12):
            run("xdotool", "click", "5")
        app.wait_for(lambda: names_on_field(app, "Bunker code") == [], what="the codes to go")
        self.assertEqual(names_on_field(app, "Bunker label"), ["home can"])
        app.key("ctrl+s")
        app.settle(1)
        with open(layout + ".lanes") as f:
            self.assertIn('"label": "home can"', f.read())
        self.assertEqual(app.quit(), 0)

        again = self.start(layout)
        again.wait_for(lambda: names_on_field(again, "Bunker label") == ["home can"],
                       what="the label after reopening")
        self.assertEqual(again.quit(), 0)


if __name__ == "__main__":
    unittest.main()
