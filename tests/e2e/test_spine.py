"""The program starts, runs and stops, as a user sees it."""
import os
import subprocess
import time
import unittest

from harness import STAGE, Tarvex, box_of_colour

START_UP = ["Tarvex Started", "Found Home Dir", "View Settings Were Set",
            "The Main Window Was Created", "The Edit Window Was Created",
            "The Field Kit Window Was Created", "OGRE WAS INITIALIZED",
            "Loaded All Of The Field Kits", "Loaded The Default Field Kit",
            "Setup View and Draw Field Kit", "TVX Completed Initialization"]
SHUTDOWN = ["TVX Shutting Down", "Field Was Saved", "OGRE WAS SHUT DOWN",
            "Windows Were Shut Down", "TVX ShutDown"]
BANNER = ["#" * 58, "-" * 58, "LOG FILE CREATED BY: Tarvex", "-" * 58, None, "-" * 58, "#" * 58,
          " ", " "]


def is_subsequence(wanted, entries):
    remaining = iter(entries)
    return all(any(entry == item for entry in remaining) for item in wanted)


class SpineTest(unittest.TestCase):
    def start(self, **options):
        app = Tarvex(**options)
        self.addCleanup(app.close)
        return app

    def assert_orderly_shutdown(self, app):
        self.assertEqual(app.wait_exit(), 0)
        entries = app.log_entries()
        self.assertTrue(is_subsequence(SHUTDOWN, entries), entries[-8:])
        self.assertEqual(entries[-1], "TVX ShutDown")

    def assert_panes_laid_out(self, app):
        """The engine's image fills the edit pane where the pane layout puts it."""
        _, _, _, height = app.geometry()
        width, client_height = app.client_size()
        menu_bar = height - client_height
        # The viewport's white background; the toolbar's icons above it and the palette's
        # filter field beside it have white too.
        x, y, w, h = box_of_colour(app.screenshot(), "#FFFFFF", below=menu_bar + 28, right_of=168)
        self.assertEqual((x, y - menu_bar), (170, 32))
        self.assertEqual((w, h), (width - 186, client_height - 50))

    def test_start_lays_out_panes_and_escape_shuts_down(self):
        app = self.start()
        app.wait_ready()
        entries = app.log_entries()
        for expected, entry in zip(BANNER, entries[:9]):
            if expected is not None:
                self.assertEqual(entry, expected)
        self.assertTrue(is_subsequence(START_UP, entries[9:]), entries)
        self.assertEqual(entries[9], "Tarvex Started")
        self.assert_panes_laid_out(app)

        app.resize(900, 700)
        self.assert_panes_laid_out(app)

        app.key("Escape")
        self.assert_orderly_shutdown(app)

    def test_help_and_version_answer_without_a_display(self):
        program = os.path.join(STAGE, "bin", "tarvex")
        environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        for argument, expected in [("--help", "Usage: tarvex [LAYOUT.field | PACKAGE.tvp | KIT.tvk]"),
                                   ("--version", "tarvex 1.2.3")]:
            with self.subTest(argument):
                done = subprocess.run([program, argument], capture_output=True, text=True,
                                      env=environment, timeout=30)
                self.assertEqual(done.returncode, 0)
                self.assertTrue(done.stdout.startswith(expected), done.stdout)
                self.assertEqual(done.stderr, "")

    def test_exit_command_shuts_down(self):
        app = self.start()
        app.wait_ready()
        app.choose_menu(menu_x=19, item_text_rank_from_bottom=1)  # File > Exit
        self.assert_orderly_shutdown(app)

    def test_closing_the_main_window_shuts_down(self):
        app = self.start()
        app.wait_ready()
        app.close_main_window()
        self.assert_orderly_shutdown(app)

    def test_idle_program_uses_no_cpu(self):
        app = self.start()
        app.wait_ready()
        app.settle(1)
        before, wall = app.cpu_seconds(), time.time()
        time.sleep(3)
        share = (app.cpu_seconds() - before) / (time.time() - wall)
        self.assertLess(share, 0.05)
        app.key("Escape")
        self.assertEqual(app.wait_exit(), 0)

    def test_engine_failure_is_reported_with_exit_code_1(self):
        def without_plugins(home):
            os.remove(os.path.join(home, "plugins.cfg"))

        def without_second_render_system(home):
            path = os.path.join(home, "plugins.cfg")
            with open(path) as cfg:
                kept = [line for line in cfg if "RenderSystem_GL3Plus" not in line]
            with open(path, "w") as cfg:
                cfg.writelines(kept)

        def without_a_mesh(home):
            os.remove(os.path.join(home, "media", "yardline.mesh"))

        def without_terrain(home):
            os.remove(os.path.join(home, "terrain.cfg"))

        for name, setup, renderer in [("no plugins.cfg", without_plugins, None),
                                      ("choice 1 not installed", without_second_render_system, 1),
                                      ("a field mesh missing", without_a_mesh, None),
                                      ("no terrain.cfg", without_terrain, None)]:
            with self.subTest(name):
                app = self.start(setup=setup, renderer=renderer)
                app.answer_box("Error Message")
                self.assertEqual(app.wait_exit(), 1)
                self.assertEqual(app.log_entries()[-1], "OGRE FAILED TO INITILISE")
                self.assertEqual(len(app.messages()), 1)

    def test_second_render_system_draws(self):
        app = self.start(renderer=1)
        app.wait_ready()
        self.assert_panes_laid_out(app)
        app.key("Escape")
        self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
