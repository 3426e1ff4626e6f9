"""A JSON list of kinds brought in by tarvex-layout and by File > Import Layout; bad files refused."""
import json
import math
import os
import shutil
import subprocess
import tempfile
import unittest

from field_view import read_layout
from harness import STAGE, Tarvex

FILE_MENU_X = 20
SAVE_FROM_TOP, IMPORT_LAYOUT_FROM_TOP = 4, 8
FILE_TITLE, KINDS_TITLE, SAVE_TITLE = ("Import Layout", "Import Layout: Field And Kinds",
                                       "Save Paintball Field")
# Scene lengths of a meter; a feet file keeps 1.8 lengths a foot about the centre (1250).
SCENE_METER, STORED_FOOT, CENTRE = 20 * 1.0936133 * 0.3, 1.8, 1250
# Three kinds: two of the default kit's models (one turned by the mapping) and one of none.
LIST = [
    {"bunkerID": 1, "xPosition": 10.0, "yPosition": 0, "zPosition": -5.0,
     "xRotation": 0, "yRotation": 90, "zRotation": 0},
    {"bunkerID": 1, "xPosition": -10.0, "yPosition": 0, "zPosition": -5.0,
     "xRotation": 0, "yRotation": -90, "zRotation": 0},
    {"bunkerID": 2, "xPosition": 0, "yPosition": 0, "zPosition": 12.5, "yRotation": 0},
    {"bunkerID": 9, "xPosition": 3.0, "yPosition": 0, "zPosition": 0, "yRotation": 45},
]
KINDS = "kind,model,heading offset\n1,Small dorito\n2,Dorito.mesh\n9,\n"


def heading_of(orientation):
    """Degrees from the field's length, counter-clockwise from above, of a turn about y."""
    w, _, y, _ = orientation
    return math.degrees(2 * math.atan2(y, w)) % 360


class ExchangeTest(unittest.TestCase):
    def write(self, folder, name, text):
        path = os.path.join(folder, name)
        with open(path, "w") as file:
            file.write(text)
        return path

    def folder(self):
        folder = tempfile.mkdtemp(prefix="tarvex-e2e-exchange-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        return folder

    def convert(self, *arguments):
        return subprocess.run([os.path.join(STAGE, "bin", "tarvex-layout"), "convert",
                               *arguments], capture_output=True, text=True)

    def start(self, *arguments, setup=None):
        app = Tarvex(arguments, setup=setup)
        self.addCleanup(app.close)
        app.wait_ready()
        return app

    def file_command(self, app, rank_from_top, title, path):
        """A File menu item whose file dialog is answered with `path`."""
        app.choose_menu_from_top(FILE_MENU_X, rank_from_top)
        app.wait_for(lambda: app.box_open(title), what=f"the dialog {title!r}")
        app.settle(0.5)
        app.type_text(path)
        app.key("Return", window_name=f"^{title}$")

    def import_layout(self, app, path):
        self.file_command(app, IMPORT_LAYOUT_FROM_TOP, FILE_TITLE, path)

    def test_a_list_converted_and_imported_stands_where_it_says(self):
        def remembered_kinds(home):
            # The kinds dialog offers the models last chosen for each kind.
            config = os.path.join(os.path.dirname(home), "config", "Tarvex")
            os.makedirs(config, exist_ok=True)
            self.write(config, "Tarvex.conf",
                       "[layoutKinds]\n1=MiniDorito.mesh\n2=Dorito.mesh\n9=\n")
        folder = self.folder()
        listed = self.write(folder, "list.json", json.dumps(LIST))
        kinds = self.write(folder, "kinds.csv", KINDS)
        converted = os.path.join(folder, "converted.field")
        done = self.convert(listed, converted, "--kinds", kinds)
        self.assertEqual(done.returncode, 0, done.stderr)

        version, dimensions, unit, bunkers = read_layout(converted)
        self.assertEqual((dimensions, unit), ((120, 150, 120, 150), 6.0))
        self.assertEqual([b[0] for b in bunkers],
                         ["MiniDorito.mesh", "MiniDorito.mesh", "Dorito.mesh", "kind-9.mesh"])
        for entry, (mesh, position, orientation) in zip(LIST, bunkers):
            feet = (entry["xPosition"] / 0.3048, entry["zPosition"] / 0.3048)
            self.assertAlmostEqual(position[0], CENTRE + feet[0] * STORED_FOOT, places=2)
            self.assertAlmostEqual(position[2], CENTRE + feet[1] * STORED_FOOT, places=2)
            self.assertAlmostEqual(heading_of(orientation), entry["yRotation"] % 360, places=2)

        # Opened in the editor: only the kind of no model is missing, said as it starts.
        app = Tarvex([converted], setup=remembered_kinds)
        self.addCleanup(app.close)
        app.answer_box("Error")
        app.wait_ready()
        self.assertEqual(len(app.messages()), 1)
        self.assertIn("kind-9.mesh", app.messages()[0][1])

        # The same list through File > Import Layout, with the kinds chosen last time,
        # saved: the same file.
        self.import_layout(app, listed)
        app.wait_for(lambda: app.box_open(KINDS_TITLE), what="the kinds dialog")
        app.settle(0.5)
        app.key("Return", window_name=f"^{KINDS_TITLE}$")
        app.wait_for(lambda: "Imported A Layout" in app.log_entries(), what="the import")
        saved = os.path.join(app.root, "imported")
        self.file_command(app, SAVE_FROM_TOP, SAVE_TITLE, saved)
        saved += ".field"
        app.wait_for(lambda: os.path.exists(saved), what="the saved layout")
        with open(saved, "rb") as imported, open(converted, "rb") as expected:
            self.assertEqual(imported.read(), expected.read())
        self.assertEqual(len(app.messages()), 1)

    def test_bad_files_are_refused_with_their_reason_and_change_nothing(self):
        folder = self.folder()
        opened = os.path.join(folder, "opened.field")
        table = self.write(folder, "two.csv", "model,along,across,heading,unit\n"
                           "Snake,10,-5,30,yd\nCan,-10,-5,330,yd\n")
        self.assertEqual(self.convert(table, opened).returncode, 0)
        with open(opened, "rb") as layout:
            original = layout.read()
        app = self.start(opened)
        kinds = self.write(folder, "kinds.csv", KINDS)
        bad = [("not-a-list.json", '{"bunkerID": 1, "xPosition": 0, "zPosition": 0}',
                "not a list"),
               ("nan.json", '[\n{"bunkerID": 1, "xPosition": NaN, "zPosition": 0}]',
                "line 2: not JSON"),
               ("unit.csv", "model,along,across,heading,unit\nSnake,1,2,0,furlong\n",
                'line 2: the unit "furlong" is not yd, m or ft')]
        for name, text, reason in bad:
            with self.subTest(name):
                path = self.write(folder, name, text)
                done = self.convert(path, opened, "--kinds", kinds) if name.endswith(
                    ".json") else self.convert(path, opened)
                self.assertEqual(done.returncode, 1)
                self.assertIn(f"tarvex-layout: {path}: ", done.stderr)
                self.assertIn(reason, done.stderr)
                with open(opened, "rb") as layout:
                    self.assertEqual(layout.read(), original)

                before = len(app.messages())
                self.import_layout(app, path)
                app.answer_box("Error")
                self.assertEqual(len(app.messages()), before + 1)
                caption, message = app.messages()[-1]
                self.assertEqual(caption, "Error")
                self.assertIn(f"Failed To Import Layout: {path} (", message)
                self.assertIn(reason, message)
        # The layout on screen is the one opened, unmodified: its recovery copy is the file.
        self.assertNotIn("Imported A Layout", app.log_entries())
        self.assertTrue(app.window("^opened.field - Tarvex$"))
        self.assertEqual(app.quit(), 0)
        with open(os.path.join(app.home, "tmp", "recovery.field"), "rb") as recovery:
            self.assertEqual(recovery.read(), original)


if __name__ == "__main__":
    unittest.main()
