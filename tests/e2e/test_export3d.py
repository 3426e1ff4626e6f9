"""File > Export 3D in the running editor writes the field as a glTF file."""
import json
import os
import struct
import unittest

from harness import Tarvex
from test_plan import LAYOUT, layout_in_folder

FILE_MENU_X = 20
EXPORT_3D_FROM_TOP = 10
TITLE = "Export 3D"


def glb_json(path):
    """The JSON chunk of a binary glTF file, checked against its header."""
    with open(path, "rb") as f:
        data = f.read()
    magic, version, length = struct.unpack("<4sII", data[:12])
    chunk_length, chunk_type = struct.unpack("<I4s", data[12:20])
    assert (magic, version, length, chunk_type) == (b"glTF", 2, len(data), b"JSON")
    return json.loads(data[20:20 + chunk_length])


class Export3DTest(unittest.TestCase):
    def start(self, bunkers, missing=False):
        folder, layout = layout_in_folder(self, bunkers)
        app = Tarvex([layout])
        self.addCleanup(app.close)
        if missing:
            app.answer_box("Error")  # the load's word on the missing model
        app.wait_ready()
        return app, folder

    def export(self, app, path):
        app.choose_menu_from_top(FILE_MENU_X, EXPORT_3D_FROM_TOP)
        app.wait_for(lambda: app.box_open(TITLE), what="the export dialog")
        app.settle(0.5)
        app.type_text(path)
        app.key("Return", window_name=f"^{TITLE}$")

    def test_the_field_and_its_bunkers_read_back_from_the_glb(self):
        app, folder = self.start(LAYOUT)
        exported = os.path.join(folder, "finals.glb")
        self.export(app, exported)
        app.wait_for(lambda: "Exported The Field In 3D" in app.log_entries(), what="the export")
        self.assertEqual(app.messages(), [])
        gltf = glb_json(exported)
        root = gltf["nodes"][gltf["scenes"][0]["nodes"][0]]
        self.assertEqual(root["name"], "finals")
        children = [gltf["nodes"][i] for i in root["children"]]
        # The field's node, then the four bunkers by their numbers and codes.
        self.assertEqual(len(children), 1 + len(LAYOUT))
        self.assertEqual(children[0]["name"], "Field")
        self.assertEqual(sorted(c["name"].split(" ")[1] for c in children[1:]),
                         ["Br", "Br", "C", "SB"])
        # A mesh each for the field and the three models; both bricks share one.
        self.assertEqual(len({c["mesh"] for c in children}), 4)
        # The turf's picture travels inside the file.
        self.assertTrue(gltf["images"])
        self.assertTrue(all("bufferView" in image for image in gltf["images"]))
        self.assertEqual(sorted(os.listdir(folder)), ["finals.field", "finals.glb"])
        self.assertEqual(app.quit(), 0)

    def test_a_folder_that_is_not_there_and_a_model_no_kit_has_are_told(self):
        app, folder = self.start([("Can.mesh", -5, 2, 0), ("Gone.mesh", 5, 2, 0)], missing=True)
        gone = os.path.join(folder, "gone", "finals.glb")
        self.export(app, gone)
        app.answer_box("Error")
        self.assertEqual(app.messages()[-1],
                         ("Error", f"Failed To Export 3D: {gone} "
                                   "(finals.glb: No such file or directory)"))
        self.assertFalse(os.path.exists(os.path.dirname(gone)))

        exported = os.path.join(folder, "kept.glb")
        self.export(app, exported)
        app.answer_box("Error")
        self.assertEqual(app.messages()[-1],
                         ("Error", "The 3D file holds the field without the bunkers of these "
                                   "models, no field kit has them: Gone.mesh"))
        gltf = glb_json(exported)
        root = gltf["nodes"][gltf["scenes"][0]["nodes"][0]]
        self.assertEqual([gltf["nodes"][i]["name"] for i in root["children"]],
                         ["Field", "1 C"])
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    unittest.main()
