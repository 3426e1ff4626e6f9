"""File > Export Plan in the running editor draws the same sheet as tarvex-plan."""
import os
import shutil
import subprocess
import tempfile
import unittest

from harness import Tarvex, run
from test_plan import LAYOUT, field_bytes

FILE_MENU_X = 20
EXPORT_PLAN_FROM_TOP = 6
TITLE = "Export Plan"


class ExportPlanTest(unittest.TestCase):
    def test_the_editor_and_the_tool_draw_the_same_sheet(self):
        for renderer in (0, 1):
            with self.subTest(renderer=renderer):
                folder = tempfile.mkdtemp(prefix="tarvex-export-")
                self.addCleanup(shutil.rmtree, folder, True)
                layout = os.path.join(folder, "finals.field")
                with open(layout, "wb") as f:
                    f.write(field_bytes(LAYOUT))
                app = Tarvex([layout], renderer=renderer)
                self.addCleanup(app.close)
                app.wait_ready()

                exported = os.path.join(app.root, "from-editor.svg")
                app.click(FILE_MENU_X, 8)
                run("xdotool", "key", *(["Down"] * EXPORT_PLAN_FROM_TOP), "Return")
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


if __name__ == "__main__":
    unittest.main()
