"""Widgets' texts read as a screen reader reads them: through AT-SPI."""
import unittest

from harness import Tarvex

ABOUT_MENU_X = 180
TOOLS = ["Rotate View", "Move View", "Move Obj", "Rotate Obj", "Select Obj", "Create Obj",
         "Clone Obj", "Tape Measure", "Lane", "Pin Underlay", "Play"]
INFO_LABELS = ["Tarvex Info", "Version:", "v1.2.3", "tarvex.example.org",
               "quellmark.example.com"]


class AccessibilityTest(unittest.TestCase):
    def test_toolbar_and_info_box_read_through_accessibility(self):
        app = Tarvex()
        self.addCleanup(app.close)
        app.wait_ready()

        # A tool button has no name of its own; its tooltip is its description.
        buttons = app.accessible_objects("check box", within="Untitled - Tarvex")
        self.assertEqual(buttons, [("", tool) for tool in TOOLS])

        app.choose_menu(ABOUT_MENU_X, 1)  # About > TVX Info
        labels = app.accessible_objects("label", within="Tarvex Info")
        self.assertEqual([name for name, _ in labels], INFO_LABELS)

        with self.assertRaisesRegex(AssertionError, r"no accessible object named 'Tape'.*"
                                                    r"names seen: \[.*'v1\.2\.3'"):
            app.accessible_text("Tape", timeout=0.5)

        app.key("Escape", window_name="^Tarvex Info$")
        app.wait_for(lambda: not app.box_open("Tarvex Info"), what="the info box to close")
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    unittest.main()
