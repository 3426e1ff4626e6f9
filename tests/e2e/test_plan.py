"""tarvex-plan as a user runs it: a layout in, a sheet out, no display."""
import io
import json
import math
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile
import zlib

STAGE = os.environ.get("TARVEX_STAGE", os.path.join(os.path.dirname(__file__), "../../build/stage"))
TOOL = os.path.join(STAGE, "bin", "tarvex-plan")
YARD = 20 * 0.3


def field_bytes(bunkers, dimensions=(16, 30, 16, 30), unit=20.0):
    """A version 2 layout: (mesh, yards from the 50, yards from the centre line, degrees)."""
    data = b"KNQFIELD\0\0\x02" + struct.pack("<H4If", len(bunkers), *dimensions, unit)
    for mesh, along, across, degrees in bunkers:
        half = math.radians(degrees) / 2
        data += mesh.encode().ljust(256, b"\0") + struct.pack(
            "<3f4f", 1250 + along * YARD, 0, 1250 + across * YARD, math.cos(half), 0,
            math.sin(half), 0)
    return data


def layout_in_folder(test, bunkers, name="finals.field"):
    """A folder of the test's own, removed afterwards, holding a layout of these bunkers."""
    folder = tempfile.mkdtemp(prefix="tarvex-layout-")
    test.addCleanup(shutil.rmtree, folder, True)
    layout = os.path.join(folder, name)
    with open(layout, "wb") as f:
        f.write(field_bytes(bunkers))
    return folder, layout


def lane(from_yards, to_yards, stance):
    point = lambda p: {"x": 1250 + p[0] * YARD, "z": 1250 + p[1] * YARD}
    return {"from": point(from_yards), "to": point(to_yards), "stance": stance}


def png_bytes(width, height, rgb):
    """A PNG of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def footprint_paths(root):
    """The filled paths of a sheet: the bunkers' footprints (a number's halo is stroked)."""
    return [path for g in root.iter("{http://www.w3.org/2000/svg}g")
            if g.get("fill") not in (None, "none") for path in g.findall("{http://www.w3.org/2000/svg}path")]


def svg_texts(path):
    return [t.text for t in ElementTree.parse(path).getroot().iter("{http://www.w3.org/2000/svg}text")]


LAYOUT = [("Can.mesh", -5, 2, 0), ("Brick.mesh", -10, -3, 45), ("Brick.mesh", 10, -3, -45),
          ("Snake.mesh", 0, 6, 0)]


class PlanTool(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="tarvex-plan-")
        self.dir = self.folder.name
        self.layout = self.write("layout.field", field_bytes(LAYOUT))
        # The tool's own temporary folder, to see that it leaves nothing behind.
        self.temporary = tempfile.TemporaryDirectory(prefix="tarvex-plan-tmp-")

    def tearDown(self):
        self.folder.cleanup()
        self.temporary.cleanup()

    def write(self, name, data):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    def left_behind(self):
        """What the tool left in its temporary folder, but for Qt's runtime folder."""
        return [name for name in os.listdir(self.temporary.name) if not name.startswith("runtime-")]

    def plan(self, *arguments):
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        environment["TMPDIR"] = self.temporary.name
        return subprocess.run([TOOL, *arguments], capture_output=True, text=True, timeout=60,
                              env=environment)

    def test_writes_each_format_without_a_display(self):
        svg = os.path.join(self.dir, "sheet.svg")
        run = self.plan(self.layout, svg, "--title", "Finals")
        self.assertEqual(run.returncode, 0, run.stderr)
        root = ElementTree.parse(svg).getroot()
        texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
        self.assertIn("Finals", texts)
        self.assertEqual(len(footprint_paths(root)), len(LAYOUT))
        self.assertIn("layout.field    field 30 x 16 yd, grid 30 x 16, lines every 5 yd    "
                      "kit: default by Tarvex kit builder",
                      texts)

        pdf = os.path.join(self.dir, "sheet.pdf")
        run = self.plan("--page", "Letter", "--portrait", self.layout, pdf)
        self.assertEqual(run.returncode, 0, run.stderr)
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        # The labelled plan, the clean plan and the setup table's one page.
        self.assertRegex(info, r"Pages:\s+3\n")
        self.assertRegex(info, r"Page size:\s+612 x 792 pts \(letter\)")
        # The document's title is the sheet's.
        self.assertRegex(info, r"Title:\s+layout\n")
        run = self.plan("--title", "League finals", self.layout, pdf)
        self.assertEqual(run.returncode, 0, run.stderr)
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        self.assertRegex(info, r"Title:\s+League finals\n")
        svg = os.path.join(self.dir, "titled.svg")
        run = self.plan("--title", "League finals", self.layout, svg)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(svg, encoding="utf-8") as f:
            self.assertIn("<title>League finals</title>", f.read())

        # Page sizes in any case.
        for name, size in (("a4", "842 x 595"), ("A3", "1191 x 842"), ("a3", "1191 x 842"),
                           ("LETTER", "792 x 612")):
            with self.subTest(page=name):
                run = self.plan("--page", name, self.layout, pdf)
                self.assertEqual(run.returncode, 0, run.stderr)
                info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True,
                                      check=True).stdout
                self.assertRegex(info, r"Page size:\s+" + size + " pts")

        png = os.path.join(self.dir, "sheet.png")
        run = self.plan(self.layout, png, "--dpi", "96", "--page", "A3")
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(png, "rb") as image:
            header = image.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        # A3 is 1191 x 842 points, at 96 dpi 4/3 pixel a point.
        self.assertEqual(struct.unpack(">II", header[16:24]), (1588, 1123))

    def test_broken_layouts_are_refused_and_nothing_is_written(self):
        whole = field_bytes(LAYOUT)
        cases = [
            ("missing.field", None, "cannot be read"),
            ("header.field", b"NOTFIELD" + whole[8:], "CORRUPT FILE, INCORRECT HEADER"),
            ("version.field", whole[:10] + b"\x03" + whole[11:], "This Version Is Not Supported"),
            ("zero.field", field_bytes([], dimensions=(0, 30, 16, 30)),
             "CORRUPT FILE, INVALID GRID OR FIELD"),
            ("cut.field", whole[:-10], "the file ends inside bunker 4 of 4"),
        ]
        out = os.path.join(self.dir, "kept.svg")
        self.write("kept.svg", b"an earlier sheet")
        for name, data, message in cases:
            with self.subTest(name):
                path = os.path.join(self.dir, name) if data is None else self.write(name, data)
                run = self.plan(path, out)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(message, run.stderr)
                with open(out, "rb") as kept:
                    self.assertEqual(kept.read(), b"an earlier sheet")

    def test_a_missing_model_is_drawn_as_a_cross_and_reported(self):
        layout = self.write("odd.field", field_bytes(LAYOUT + [("Nope.mesh", -3, 0, 0)]))
        svg = os.path.join(self.dir, "odd.svg")
        run = self.plan(layout, svg)
        self.assertEqual(run.returncode, 3, run.stderr)
        self.assertIn("Nope.mesh", run.stderr)
        self.assertIn("labelled crosses", run.stderr)
        root = ElementTree.parse(svg).getroot()
        texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
        self.assertIn("Nope (missing)", texts)
        self.assertIn("5", texts)

        # A kit folder without kits: every bunker is a cross, the sheet is still written.
        run = self.plan("--kits", self.dir, self.layout, svg)
        self.assertEqual(run.returncode, 3, run.stderr)
        self.assertIn("Can.mesh, Brick.mesh, Snake.mesh", run.stderr)

    def test_kept_lanes_are_drawn_with_their_readings_on_request(self):
        # Across the Can (4 ft tall): kneeling eyes are under its top, standing eyes over it.
        lanes = {"version": 1, "lanes": [lane((-12, 2), (2, 2), "kneeling"),
                                         lane((-12, 2.2), (2, 2.2), "standing")]}
        self.write("layout.field.lanes", json.dumps(lanes).encode())
        svg = os.path.join(self.dir, "lanes.svg")
        texts = lambda: [t.text for t in ElementTree.parse(svg).getroot().iter(
            "{http://www.w3.org/2000/svg}text")]
        run = self.plan(self.layout, svg)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertFalse([t for t in texts() if t and t.startswith("14.0 yd")])

        run = self.plan("--lanes", self.layout, svg)
        self.assertEqual(run.returncode, 0, run.stderr)
        readings = [t for t in texts() if t and t.startswith("14.0 yd")]
        self.assertEqual(len(readings), 2, readings)
        self.assertRegex(readings[0], r"^14\.0 yd, blocked at 6\.\d yd$")
        self.assertEqual(readings[1], "14.0 yd, clear")

        # Naming the lanes page draws the lanes as --lanes does, each listed with its stance.
        run = self.plan("--pages", "lanes", self.layout, svg)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertNotIn("No lanes are kept with the layout.", texts())
        listed = " ".join(t or "" for t in texts())
        self.assertRegex(listed, r"L1 14\.0 yd, blocked at 6\.\d yd, kneeling")
        self.assertIn("L2 14.0 yd, clear, standing", listed)

        self.write("layout.field.lanes", b'{"version": 1, "lanes": [{"to": 3}]}')
        self.write("kept.svg", b"an earlier sheet")
        for arguments in (["--lanes"], ["--pages", "labelled,lanes"]):
            with self.subTest(arguments):
                run = self.plan(*arguments, self.layout, os.path.join(self.dir, "kept.svg"))
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn("layout.field.lanes (lane 1 is incomplete)", run.stderr)
                with open(os.path.join(self.dir, "kept.svg"), "rb") as kept:
                    self.assertEqual(kept.read(), b"an earlier sheet")
        # Without the lanes asked for, the sheet is drawn without what the file keeps.
        run = self.plan(self.layout, svg)
        self.assertEqual(run.returncode, 3, run.stderr)
        self.assertIn("the sheet is drawn without its labels", run.stderr)
        self.assertIn("Labelled plan", texts())

    def test_the_breakouts_page_draws_the_runs_and_their_exposures(self):
        point = lambda along, across: {"x": 1250 + along * YARD, "z": 1250 + across * YARD}
        # H1 runs to the Can (bunker 1) past A1, who stays at the start and shoots.
        players = [{"team": "home", "number": 1, "start": point(-15, 0), "stance": "standing",
                    "speed": 6.5, "waypoints": [point(-9, 1)], "cover": 1},
                   {"team": "away", "number": 1, "start": point(12, 2), "stance": "standing",
                    "speed": 6.5}]
        self.write("layout.field.lanes",
                   json.dumps({"version": 2, "lanes": [], "players": players}).encode())
        pdf = os.path.join(self.dir, "breakouts.pdf")
        run = self.plan("--pages", "labelled,breakouts", self.layout, pdf)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.pdf_pages(pdf), 2)
        text = subprocess.run(["pdftotext", "-f", "2", "-l", "2", pdf, "-"], capture_output=True,
                              text=True, check=True).stdout
        self.assertIn("Breakouts", text)
        self.assertRegex(text, r"\d+\.\d s to C \d")
        self.assertRegex(text, r"exposed to A1 from \d+\.\d s to \d+\.\d s")
        self.assertIn("stays at the start", text)
        # The labelled plan draws no runs.
        first = subprocess.run(["pdftotext", "-f", "1", "-l", "1", pdf, "-"], capture_output=True,
                               text=True, check=True).stdout
        self.assertNotIn("exposed to", first)

        # A broken play: the page cannot be drawn, the tool says why and writes nothing.
        players[0]["speed"] = 1000
        self.write("layout.field.lanes",
                   json.dumps({"version": 2, "lanes": [], "players": players}).encode())
        os.remove(pdf)
        run = self.plan("--pages", "breakouts", self.layout, pdf)
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertIn("entry 1 of the players runs at a speed outside 0.5 to 12 m/s", run.stderr)
        self.assertFalse(os.path.exists(pdf))

    def test_the_underlay_is_drawn_on_request_and_a_missing_one_is_warned_of(self):
        os.makedirs(os.path.join(self.dir, "pictures"))
        self.write("pictures/sheet.png", png_bytes(60, 40, (255, 0, 255)))
        underlay = {"image": "pictures/sheet.png", "width": 60, "height": 40, "opacity": 0.6,
                    "pins": []}
        self.write("layout.field.lanes",
                   json.dumps({"version": 2, "lanes": [], "underlay": underlay}).encode())
        sheets = {}
        for name, arguments in (("plain", ()), ("underlay", ("--underlay",))):
            sheets[name] = os.path.join(self.dir, name + ".png")
            run = self.plan(*arguments, self.layout, sheets[name])
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertNotIn("underlay", run.stderr)
        with open(sheets["plain"], "rb") as plain, open(sheets["underlay"], "rb") as drawn:
            self.assertNotEqual(plain.read(), drawn.read())

        # Gone, or no underlay kept: the sheet without it, exit 3 with the reason.
        os.remove(os.path.join(self.dir, "pictures/sheet.png"))
        gone = os.path.join(self.dir, "gone.png")
        run = self.plan("--underlay", self.layout, gone)
        self.assertEqual(run.returncode, 3, run.stderr)
        self.assertIn("pictures/sheet.png\" was not found", run.stderr)
        self.assertIn("the sheet is drawn without the underlay", run.stderr)
        with open(gone, "rb") as written, open(sheets["plain"], "rb") as plain:
            self.assertEqual(written.read(), plain.read())
        os.remove(os.path.join(self.dir, "layout.field.lanes"))
        run = self.plan("--underlay", self.layout, gone)
        self.assertEqual(run.returncode, 3, run.stderr)
        self.assertIn("has no underlay", run.stderr)

    def pdf_pages(self, path):
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
        return int(info.split("Pages:")[1].split()[0])

    def test_the_pages_asked_for_in_their_order(self):
        pdf = os.path.join(self.dir, "pages.pdf")
        self.write("layout.field.lanes",
                   json.dumps({"version": 1, "lanes": [lane((-12, 2), (2, 2), "kneeling")]}).encode())
        for arguments, pages in ((["--lanes"], 4), (["--pages", "table,labelled,table"], 3),
                                 (["--pages", "clean"], 1), (["--codes", "all"], 3)):
            with self.subTest(arguments):
                run = self.plan(*arguments, self.layout, pdf)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(self.pdf_pages(pdf), pages)

        # An SVG holds one page of the same document: the third is the setup table.
        svg = os.path.join(self.dir, "table.svg")
        run = self.plan("--page-index", "3", self.layout, svg)
        self.assertEqual(run.returncode, 0, run.stderr)
        texts = svg_texts(svg)
        self.assertEqual(texts[:2], ["Setup table", "page 1 of 1"])
        rows = texts[texts.index("Heading") + 1:texts.index("Counts by code")]
        self.assertEqual([t for t in rows if t.isdigit()], ["1", "2", "3", "4"])
        # Each row: number, code, model, distances; the snake beam names its sideline.
        self.assertEqual([t for t in rows if t in ("Brick", "Can", "Snake")],
                         ["Brick", "Can", "Snake", "Brick"])
        self.assertEqual([t for t in rows if t in ("Br", "C", "SB")], ["Br", "C", "SB", "Br"])
        self.assertIn("2.0 yd, snake side", rows)
        self.assertIn("sidelines: dorito side at the top of the plan, snake side at the bottom",
                      texts[2])

        for arguments, says in ((["--page-index", "4"], "--page-index 4: the sheet has 3 pages"),
                                (["--pages", "table", "--page-index", "2"], "the sheet has 1 page"),
                                (["--page-index", "0"], "--page-index takes"),
                                (["--pages", "labelled,legend"], 'unknown page "legend"'),
                                (["--pages", ""], 'unknown page ""'),
                                (["--codes", "some"], "--codes takes left or all")):
            with self.subTest(arguments):
                run = self.plan(*arguments, self.layout, os.path.join(self.dir, "no.png"))
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn(says, run.stderr)
        self.assertNotIn("no.png", os.listdir(self.dir))
        self.assertEqual(self.left_behind(), [])

    def test_an_inventory_marks_shortfalls_and_bad_rows_are_refused(self):
        # Every count the layout needs is short: 1 can, 2 bricks, 1 snake beam and none held.
        inventory = self.write("crew.csv", b"code,count\r\n# the trailer\r\nSB,0\r\nZZ,3\r\n")
        svg = os.path.join(self.dir, "table.svg")
        run = self.plan("--inventory", inventory, "--pages", "table", self.layout, svg)
        # A code neither the layout nor a kit has is warned of, and the table still written.
        self.assertEqual(run.returncode, 3, run.stderr)
        self.assertIn("has the codes ZZ;", run.stderr)
        texts = svg_texts(svg)
        self.assertEqual(sorted(t for t in texts if t and t.startswith("short")),
                         ["short 1", "short 1", "short 2"])
        self.assertIn("Counts by code", texts)

        out = os.path.join(self.dir, "refused.svg")
        for rows, says in ((b"code,count\nSB,2\nSD,-1\n", "crew.csv: line 3: the count is negative"),
                           (b"SB,two\n", 'line 1: the count is not a whole number: "two"'),
                           (b"SB\n", "line 1: a row is a code and a count")):
            with self.subTest(rows):
                self.write("crew.csv", rows)
                run = self.plan("--inventory", inventory, self.layout, out)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn(says, run.stderr)
        run = self.plan("--inventory", os.path.join(self.dir, "none.csv"), self.layout, out)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn("none.csv: cannot be read", run.stderr)
        self.assertNotIn("refused.svg", os.listdir(self.dir))
        self.assertEqual(self.left_behind(), [])

    def test_unwritable_targets_and_bad_arguments(self):
        os.mkdir(os.path.join(self.dir, "folder.svg"))
        for target in ("no-such-folder/sheet.svg", "folder.svg"):
            with self.subTest(target):
                run = self.plan(self.layout, os.path.join(self.dir, target))
                self.assertEqual(run.returncode, 4, run.stderr)
                self.assertIn("cannot write", run.stderr)
        self.assertEqual(sorted(os.listdir(self.dir)), ["folder.svg", "layout.field"])
        usage = [[self.layout], [self.layout, "sheet.txt"], ["--page", "A5", self.layout, "a.svg"],
                 ["--dpi", "0", self.layout, "a.png"], ["--dpi"], ["--colour", self.layout, "a.svg"]]
        for arguments in usage:
            with self.subTest(arguments):
                run = self.plan(*arguments)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn("usage: tarvex-plan", run.stderr)
        # Asked for, the usage and the version are answers, on standard output.
        for arguments, says in ((["--help"], "usage: tarvex-plan"),
                                ([self.layout, "--version", "a.svg"], "tarvex-plan ")):
            with self.subTest(arguments):
                run = self.plan(*arguments)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertTrue(run.stdout.startswith(says), run.stdout)
                self.assertEqual(run.stderr, "")
        self.assertEqual(sorted(os.listdir(self.dir)), ["folder.svg", "layout.field"])

    def package(self, name, stems, lanes=None, manifest=None, extra=()):
        """A package of the layout with a kit of these models of the installed kit."""
        kit = io.BytesIO()
        with zipfile.ZipFile(os.path.join(STAGE, "fieldkits", "default.tvk")) as source, \
                zipfile.ZipFile(kit, "w") as out:
            info = "Version:1:Name:shared:Author:Sam:Notes:none:\r\n"
            for stem in stems:
                info += f"<{stem},{stem}.bmp,{stem}.mesh,{stem}.material>\r\n"
                for entry in (stem + ".bmp", stem + ".mesh", stem + ".material"):
                    out.writestr(entry, source.read(entry))
            out.writestr("info.txt", info)
        if manifest is None:
            manifest = json.dumps({"version": 1, "layout": "Finals.field", "kit": "shared"})
        path = os.path.join(self.dir, name)
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
            package.writestr("package.json", manifest)
            package.writestr("layout.field", field_bytes(LAYOUT))
            if lanes is not None:
                package.writestr("layout.field.lanes", json.dumps(lanes))
            package.writestr("kit.tvk", kit.getvalue())
            for entry, data in extra:
                package.writestr(entry, data)
        return path

    def test_a_package_is_drawn_with_its_own_kit_and_its_lanes(self):
        lanes = {"version": 1, "lanes": [lane((-12, 2), (2, 2), "kneeling")]}
        whole = self.package("whole.tvp", ["Can", "Brick", "Snake", "Tree"], lanes)
        svg = os.path.join(self.dir, "whole.svg")
        os.mkdir(os.path.join(self.dir, "no kits"))
        # The package's own kit comes before the installed one that has the same models.
        for kits in ([], ["--kits", os.path.join(self.dir, "no kits")],
                     ["--kits", os.path.join(STAGE, "fieldkits")]):
            with self.subTest(kits=kits):
                run = self.plan(*kits, "--lanes", whole, svg)
                self.assertEqual(run.returncode, 0, run.stderr)
                root = ElementTree.parse(svg).getroot()
                self.assertEqual(len(footprint_paths(root)), len(LAYOUT))
                texts = svg_texts(svg)
                self.assertIn("Finals.field    field 30 x 16 yd, grid 30 x 16, lines every 5 yd    "
                              "kit: shared by Sam",
                              texts)
                self.assertRegex(" ".join(t or "" for t in texts), r"14\.0 yd, blocked at 6\.\d yd")
                self.assertEqual(self.left_behind(), [])

        # A model the package's kit lacks comes from the kits of --kits, else is a cross.
        partial = self.package("partial.tvp", ["Can", "Brick"])
        run = self.plan(partial, svg)
        self.assertEqual(run.returncode, 3, run.stderr)
        self.assertIn("no kit in the package has Snake.mesh", run.stderr)
        self.assertIn("Snake (missing)", svg_texts(svg))
        run = self.plan("--kits", os.path.join(STAGE, "fieldkits"), partial, svg)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertNotIn("Snake (missing)", svg_texts(svg))
        self.assertEqual(self.left_behind(), [])

    def test_a_refused_package_exits_2_and_writes_nothing(self):
        out = self.write("kept.svg", b"an earlier sheet")
        cases = [
            ("no zip", self.write("text.tvp", b"a layout, honestly"), "text.tvp: not a zip archive"),
            ("a name leaving the folder", self.package("evil.tvp", ["Can"], extra=[("../evil", "x")]),
             'the entry name "../evil" is unsafe'),
            ("an unknown version", self.package("new.tvp", ["Can"], manifest='{"version": 2}'),
             "is of version 2; this Tarvex reads version 1"),
        ]
        for name, path, message in cases:
            with self.subTest(name):
                run = self.plan(path, out)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(message, run.stderr)
                with open(out, "rb") as kept:
                    self.assertEqual(kept.read(), b"an earlier sheet")
                self.assertEqual(self.left_behind(), [])
                self.assertFalse(os.path.exists(os.path.join(self.temporary.name, "..", "evil")))


if __name__ == "__main__":
    unittest.main()
