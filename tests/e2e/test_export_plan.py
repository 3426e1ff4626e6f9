"""File > Export Plan in the running editor draws the same sheet as tarvex-plan."""
import json
import os
import re
import subprocess
import unittest

from harness import Tarvex
from test_plan import LAYOUT, lane, layout_in_folder

FILE_MENU_X = 20
EXPORT_PLAN_FROM_TOP = 6
TITLE = "Export Plan"
REPLACE_TITLE = "Export Plan: Replace File"


class ExportPlanTest(unittest.TestCase):
    def test_the_editor_and_the_tool_draw_the_same_sheet(self):
        for renderer in (0, 1):
            with self.subTest(renderer=renderer):
                folder, layout = layout_in_folder(self, LAYOUT)
                app = Tarvex([layout], renderer=renderer)
                self.addCleanup(app.close)
                app.wait_ready()

                exported = os.path.join(app.root, "from-editor.svg")
                app.choose_menu_from_top(FILE_MENU_X, EXPORT_PLAN_FROM_TOP)
                app.wait_for(lambda: app.box_open(TITLE), what="the export dialog")
                app.settle(0.5)
                app.type_text(exported)
                app.key("Return", window_name=f"^{TITLE}$")
                app.wait_for(lambda: "Exported The Plan" in app.log_entries(), what="the plan")
                self.assertEqual(app.messages(), [])

                drawn = os.path.join(app.root, "from-tool.svg")
                tool = subprocess.run(
                    [os.path.join(app.home, "tarvex-plan"), "--kits",
                     os.path.join(app.root, "fieldkits"), layout, drawn],
                    capture_output=True, text=True, timeout=60)
                self.assertEqual(tool.returncode, 0, tool.stderr)
                with open(exported, "rb") as a, open(drawn, "rb") as b:
                    self.assertEqual(a.read(), b.read())
                self.assertEqual(app.quit(), 0)

    def test_the_dialog_writes_the_pages_last_chosen_and_asks_before_replacing(self):
        folder, layout = layout_in_folder(self, LAYOUT)
        with open(layout + ".lanes", "w") as f:
            json.dump({"version": 1, "lanes": [lane((-12, 2), (2, 2), "kneeling")]}, f)

        def remembered(home):
            # The last export chose the labelled plan and the lanes page of a PDF.
            config = os.path.join(os.path.dirname(home), "config", "Tarvex")
            os.makedirs(config, exist_ok=True)
            with open(os.path.join(config, "Tarvex.conf"), "w") as f:
                f.write("[exportPlan]\nformat=pdf\npages=labelled, lanes\nlanes=true\n")
        app = Tarvex([layout], setup=remembered)
        self.addCleanup(app.close)
        app.wait_ready()

        def export(path):
            app.choose_menu_from_top(FILE_MENU_X, EXPORT_PLAN_FROM_TOP)
            app.wait_for(lambda: app.box_open(TITLE), what="the export dialog")
            app.settle(0.5)
            app.type_text(path)
            app.key("Return", window_name=f"^{TITLE}$")

        sheet = os.path.join(folder, "finals.pdf")
        export(sheet)
        app.wait_for(lambda: "Exported The Plan" in app.log_entries(), what="the plan")
        info = subprocess.run(["pdfinfo", sheet], capture_output=True, text=True, check=True)
        self.assertEqual(re.search(r"Pages:\s+(\d+)", info.stdout).group(1), "2")
        with open(os.path.join(app.root, "config", "Tarvex", "Tarvex.conf")) as f:
            self.assertIn(f"folder={folder}", f.read())

        # The same name again: asked first; No leaves the sheet as it was.
        before = os.stat(sheet).st_mtime_ns
        export(sheet)
        app.wait_for(lambda: any("already exists" in text for _, text in app.messages()),
                     what="the question")
        app.answer_box(REPLACE_TITLE, "n")
        app.key("Escape", window_name=f"^{TITLE}$")
        app.settle(0.5)
        self.assertEqual(os.stat(sheet).st_mtime_ns, before)
        self.assertEqual(app.log_entries().count("Exported The Plan"), 1)
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    unittest.main()
