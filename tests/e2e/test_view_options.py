"""View Options and the render-system change, as a user goes through them."""
import os
import unittest

from harness import Picture, Tarvex, is_turf, run

VIEW_MENU_X, OPTIONS_FROM_BOTTOM = 92, 3  # under it Breakouts, First Person From Player
RENDERER_BOX = (143, 76, 57, 12)
SOLID_VIEW = (113, 61, 47, 10)


class ViewOptionsTest(unittest.TestCase):
    def start(self, **options):
        app = Tarvex(**options)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def open_view_options(self, app):
        app.choose_menu(VIEW_MENU_X, OPTIONS_FROM_BOTTOM)
        app.wait_for(lambda: app.box_open("View Options"), what="View Options")

    def choose_renderer(self, app, text):
        app.click_in_dialog("View Options", *RENDERER_BOX)
        run("xdotool", "key", "ctrl+a")
        app.type_text(text)

    def test_changing_renderer_and_answering_no_keeps_the_running_one(self):
        app = self.start()
        self.open_view_options(app)
        self.choose_renderer(app, "OpenGL 3+")
        app.close_window("^View Options$")
        app.answer_box("Tarvex", key="Escape")  # No
        with open(os.path.join(app.home, "info.tvxs"), "rb") as setting:
            self.assertEqual(setting.read(), b"\x01")
        self.assertIsNone(app.process.poll())
        self.assertEqual(app.messages()[-1][0], "Tarvex")
        # The running program still reports the render system it started with.
        self.open_view_options(app)
        app.close_window("^View Options$")
        app.settle(1)
        self.assertEqual(len(app.messages()), 1)
        app.key("Escape")
        self.assertEqual(app.wait_exit(), 0)

    def test_escape_after_choosing_another_renderer_asks_nothing(self):
        app = self.start()
        self.open_view_options(app)
        self.choose_renderer(app, "OpenGL 3+")
        app.key("Escape", window_name="^View Options$")
        app.settle(1)
        self.assertFalse(app.box_open("View Options"))
        self.assertEqual(app.messages(), [])
        self.assertFalse(os.path.exists(os.path.join(app.home, "info.tvxs")))

    def test_changing_renderer_and_answering_yes_restarts_with_it(self):
        app = self.start()
        program = os.path.join(app.home, "tarvex")
        # Whatever happens, the relaunched program does not outlive the test.
        self.addCleanup(lambda: run("pkill", "-KILL", "-f", program, check=False))
        self.open_view_options(app)
        self.choose_renderer(app, "OpenGL 3+")
        app.close_window("^View Options$")
        app.answer_box("Tarvex", key="Return")  # Yes
        self.assertEqual(app.wait_exit(), 0)

        def new_run_started():
            return (run("pgrep", "-f", program, check=False) and
                    "TVX Completed Initialization" in app.log_entries())

        app.wait_for(new_run_started, what="the relaunched program", after_exit=True)
        # The new run has emptied the log and draws with the chosen render system.
        self.assertIn("RenderSystem Name: OpenGL 3+ Rendering Subsystem", app.read_file("Ogre.log"))

    def test_unchecking_solid_view_draws_wireframe(self):
        app = self.start()
        before = Picture(app.screenshot("solid.png"))
        self.open_view_options(app)
        app.click_in_dialog("View Options", *SOLID_VIEW)
        app.close_window("^View Options$")
        after = Picture(app.screenshot("wire.png"))
        pane = (300, 200, 1100, 900)
        self.assertGreater(before.share_where(is_turf, pane), 0.15)
        self.assertLess(after.share_where(is_turf, pane), before.share_where(is_turf, pane) / 2)


if __name__ == "__main__":
    unittest.main()
