"""Starts the staged program in a private copy of its install folder and drives it
with real X input events, as a user would."""
import os
import re
import shutil
import subprocess
import tempfile
import time

import accessibility
import xclient
from field_view import viewport_point

# The palette's filter field and a kit's header, above the first item.
PALETTE_FILTER = 28
PALETTE_HEADER = 24
STAGE = os.environ.get("TARVEX_STAGE", os.path.join(os.path.dirname(__file__), "../../build/stage"))
# The main window's title: the layout's name, "*" while modified, " - Tarvex".
MAIN_WINDOW = " - Tarvex$"
STAMP = re.compile(r"^[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}\n : ")


def run(*command, check=True):
    return subprocess.run(command, check=check, capture_output=True, text=True).stdout.strip()


class Tarvex:
    """One run of the editor, installed afresh in a temporary folder."""

    def __init__(self, arguments=(), renderer=None, setup=None, waits="100,0,0", cwd=None,
                 runner=(), environment=None, log_folder=None):
        """`runner`: a command the program is started through (another user's, say);
        `environment`: variables over the run's own; `log_folder`: where the log is
        read, the program's folder unless given."""
        self.root = tempfile.mkdtemp(prefix="tarvex-e2e-")
        # What earlier runs left in the stage (logs, a renderer setting) is not installed.
        shutil.copytree(STAGE, self.root, dirs_exist_ok=True, symlinks=True,
                        ignore=shutil.ignore_patterns("*.log", "info.tvxs", "*.field",
                                                      "*.unsaved"))
        self.home = os.path.join(self.root, "bin")
        self.log_folder = log_folder or self.home
        if renderer is not None:
            with open(os.path.join(self.home, "info.tvxs"), "wb") as setting:
                setting.write(bytes([renderer]))
        if setup:
            setup(self.home)
        # Settings (recent layouts, folders) of this run only; accessibility on, so that
        # tests read widgets' texts as a screen reader does.
        variables = dict(os.environ, TARVEX_WAITS=waits,
                         QT_LOGGING_RULES="tarvex.messages=true",
                         QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                         XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                         XDG_DATA_HOME=os.path.join(self.root, "data"))
        variables.update(environment or {})
        environment = variables
        if os.environ.get("TARVEX_SANITIZED"):
            # Leaks are judged from the report (check_sanitizer_reports), not the exit code.
            environment["LSAN_OPTIONS"] = os.environ.get("LSAN_OPTIONS", "") + ":exitcode=0"
        self.stderr_path = os.path.join(self.root, "stderr.txt")
        self._stderr = open(self.stderr_path, "w")
        self.main_window_id = None
        self.process = subprocess.Popen([*runner, os.path.join(self.home, "tarvex"), *arguments],
                                        cwd=cwd or self.home, env=environment,
                                        stdout=subprocess.DEVNULL, stderr=self._stderr)

    # -- what the program wrote ------------------------------------------------
    def log_text(self):
        path = os.path.join(self.log_folder, "Tarvex.log")
        if not os.path.exists(path):
            return ""
        with open(path, "rb") as log:
            return log.read().decode("latin-1")

    def log_entries(self):
        """The log's entries without their time stamps, banner included."""
        entries = self.log_text().split("\r\n")
        return [STAMP.sub("", entry) for entry in entries if entry != ""]

    def messages(self):
        """Every message box shown so far, as (caption, text)."""
        with open(self.stderr_path, encoding="utf-8", errors="replace") as err:
            return re.findall(r"^(?:tarvex\.messages: )?\[([^\]]*)\] (.*)$", err.read(), re.M)

    def wait_for(self, condition, timeout=60, what="condition", after_exit=False):
        """Waits for the condition; fails early when the program has exited,
        unless the condition is for after its exit (`after_exit`)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if condition():
                return
            if not after_exit and self.process.poll() is not None and not condition():
                with open(self.stderr_path, encoding="utf-8", errors="replace") as err:
                    said = err.read()[-3000:]
                raise AssertionError(f"program exited ({self.process.returncode}) before {what}; "
                                     f"its standard error ended:\n{said}")
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what}")

    def wait_ready(self):
        self.wait_for(lambda: "TVX Completed Initialization" in self.log_entries(),
                      what="start-up to complete")
        self.settle()
        self.main_window_id = self.window()

    def quit(self, timeout=60):
        """Escape until the program ends: the first may only clear a selection, and
        unsaved changes are discarded when the program asks. Its exit code."""
        deadline = time.time() + timeout
        self.key("Escape")
        pressed = time.time()
        while self.process.poll() is None:
            if time.time() > deadline:
                raise AssertionError("the program did not quit")
            if self.box_open("Tarvex"):
                self.answer_box("Tarvex", key="alt+d")
            elif time.time() - pressed > 1.5:
                try:
                    self.key("Escape")
                except AssertionError:
                    pass  # it has just closed its window
                pressed = time.time()
            time.sleep(0.1)
        return self.wait_exit()

    def wait_exit(self, timeout=60):
        try:
            code = self.process.wait(timeout)
        finally:
            self._stderr.close()
        self.check_sanitizer_reports()
        return code

    def check_sanitizer_reports(self):
        """Under the sanitizers (./test.sh --asan): any memory error fails the test, and a
        leak does when one of its stacks passes through the program's own sources (the
        libraries' leaks, often in plug-ins unloaded before the report, are theirs)."""
        if not os.environ.get("TARVEX_SANITIZED"):
            return
        with open(self.stderr_path, encoding="utf-8", errors="replace") as err:
            text = err.read()
        if re.search(r"ERROR: AddressSanitizer|runtime error:", text):
            raise AssertionError("sanitizer report:\n" + text[-4000:])
        sources = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "src")) + "/"
        own = [block for block in re.split(r"\n(?=(?:Direct|Indirect) leak of)", text)
               if "leak of" in block and sources in block]
        if own:
            raise AssertionError("leak in the program's own code:\n" + "\n".join(own)[-4000:])

    # -- what the program tells assistive technology ------------------------------
    def accessible_text(self, name, timeout=10):
        """The accessible description of the widget whose accessible name is `name`."""
        return accessibility.accessible_text(self.process.pid, name, timeout)

    def accessible_objects(self, role, within, timeout=10):
        """(name, description) of the widgets of an AT-SPI role ("label", "check box")
        in the window or widget whose accessible name is `within`."""
        return accessibility.accessible_objects(self.process.pid, role, within, timeout)

    # -- windows and input -----------------------------------------------------
    def window(self, name=MAIN_WINDOW):
        # --all: xdotool otherwise takes a window that meets either condition (a box).
        ids = run("xdotool", "search", "--all", "--maxdepth", "1", "--pid", str(self.process.pid),
                  "--name", name, check=False).split()
        if not ids:
            raise AssertionError(f"no window named {name}")
        return ids[-1]

    def settle(self, seconds=0.5):
        time.sleep(seconds)

    def key(self, *keys, window_name=MAIN_WINDOW):
        run("xdotool", "windowfocus", self.window(window_name), check=False)
        self.settle(0.1)
        run("xdotool", "key", *keys)
        self.settle(0.3)

    def box_ids(self, caption):
        """Visible top-level windows with this caption, the main window left out."""
        ids = run("xdotool", "search", "--maxdepth", "1", "--onlyvisible", "--name",
                  f"^{caption}$", check=False).split()
        return [i for i in ids if i != self.main_window_id]

    def box_open(self, caption):
        return bool(self.box_ids(caption))

    def answer_box(self, caption, key="Return"):
        """Answers the message box with this caption once it is on screen."""
        self.wait_for(lambda: self.box_open(caption), what=f"a box captioned {caption!r}")
        box = self.box_ids(caption)[-1]
        for _ in range(10):
            self.settle(0.3)
            if box not in self.box_ids(caption) or self.process.poll() is not None:
                return
            run("xdotool", "windowfocus", box, check=False)
            run("xdotool", "key", key)
        raise AssertionError(f"the box {caption!r} did not close")

    def click(self, x, y, button=1):
        # --sync waits for the pointer to move: for seconds when it is there already.
        run("xdotool", "mousemove", str(x + 1), str(y + 1))
        run("xdotool", "mousemove", "--sync", str(x), str(y))
        run("xdotool", "click", str(button))
        self.settle(0.3)

    def choose_menu_from_top(self, menu_x, rank_from_top):
        """Opens a menu by its title's position and picks an item counted from the top."""
        self.click(menu_x, 8)
        run("xdotool", "key", *(["Down"] * rank_from_top), "Return")

    def choose_menu(self, menu_x, item_text_rank_from_bottom=1):
        """Opens a menu by its title's position and picks an item counted from the bottom."""
        self.click(menu_x, 8)
        run("xdotool", "key", *(["Up"] * item_text_rank_from_bottom), "Return")
        self.settle(0.3)

    def close_main_window(self):
        xclient.request_close(int(self.window()))
        self.settle(0.3)

    def screenshot(self, name="screen.png"):
        path = os.path.join(self.root, name)
        run("import", "-window", "root", path)
        return path

    def geometry(self, name=MAIN_WINDOW):
        text = run("xdotool", "getwindowgeometry", self.window(name))
        x, y = map(int, re.search(r"Position: (-?\d+),(-?\d+)", text).groups())
        w, h = map(int, re.search(r"Geometry: (\d+)x(\d+)", text).groups())
        return x, y, w, h

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        ticks = os.sysconf("SC_CLK_TCK")
        return (int(fields[11]) + int(fields[12])) / ticks

    def resize(self, width, height):
        run("xdotool", "windowsize", "--sync", self.window(), str(width), str(height))
        self.settle(1)

    def client_size(self):
        """The main window's client area (below the menu bar): the child window that
        holds the toolbar band, the two panes, the status bar and the properties."""
        lines = run("xwininfo", "-id", self.window(), "-tree").splitlines()
        # The one with the most children: a dock beside it has a few of its own.
        found, most = None, 2
        for line, following in zip(lines, lines[1:]):
            count = re.search(r"(\d+) children", following)
            size = re.search(r"(\d+)x(\d+)\+-?\d+\+-?\d+", line)
            if count and size and int(count.group(1)) > most:
                found, most = (int(size.group(1)), int(size.group(2))), int(count.group(1))
        if found is None:
            raise AssertionError("no client area in the window tree")
        return found

    def click_in_dialog(self, caption, x, y, width, height, button=1):
        """Clicks the middle of a dialog control given in dialog units."""
        left, top, _, _ = self.geometry(f"^{caption}$")
        self.click(left + round((x + width / 2) * 1.5), top + round((y + height / 2) * 1.625), button)

    def type_text(self, text):
        run("xdotool", "type", "--delay", "20", "--", text)
        self.settle(0.3)

    def type_properties(self, *values):
        """Types the selection's Along, Across and (when given) Heading into Properties,
        a Tab between them, and applies them with Return."""
        self.key("alt+Return")  # Properties: typing starts in Along
        for i, value in enumerate(values):
            if i:
                run("xdotool", "key", "Tab")
            self.type_text(value)
        run("xdotool", "key", "Return")
        self.settle(0.5)

    def close_window(self, name):
        xclient.request_close(int(self.window(name)))
        self.settle(0.5)

    def read_file(self, name):
        """A file of the program's home folder, as text."""
        with open(os.path.join(self.home, name), "rb") as file:
            return file.read().decode("latin-1")

    def edit_pane(self):
        """The edit window's screen rectangle (x, y, width, height)."""
        _, _, _, height = self.geometry()
        width, client_height = self.client_size()
        menu_bar = height - client_height
        return 170, menu_bar + 32, width - 186, client_height - 50

    def palette_item_top(self):
        """Where the palette's first item starts on screen: under the filter field
        and the first kit's header."""
        _, _, _, height = self.geometry()
        _, client_height = self.client_size()
        return height - client_height + 32 + PALETTE_FILTER + PALETTE_HEADER

    def first_thumbnail_colour(self):
        """The colour in the middle of the palette's first thumbnail."""
        return Picture(self.screenshot()).rgb(74, self.palette_item_top() + 74)

    def palette_shows(self, wanted):
        """Whether the palette shows a thumbnail whose middle part has this colour."""
        picture = Picture(self.screenshot())
        top = self.palette_item_top()
        _, client_height = self.client_size()
        box = picture.box_where(lambda r, g, b: (r, g, b) == wanted, step=2,
                                region=(10, top - PALETTE_HEADER, 138, top + client_height - 120))
        return box is not None and box[2] >= 100 and box[3] >= 100

    def screen_point_of(self, world_x, world_z):
        """Where the start-up Top view shows this ground point."""
        x, y, w, h = self.edit_pane()
        u, v = viewport_point(world_x, world_z, w / h)
        return round(x + u * w), round(y + v * h)

    def drag(self, points, button=1, pause=0.02):
        """Presses at the first point, moves through the others and releases, in one
        stream of events (steps closer than 50 ms apart, as a hand drags)."""
        run("xdotool", "mousemove", str(points[0][0] + 1), str(points[0][1] + 1))
        command = ["xdotool", "mousemove", "--sync", str(points[0][0]), str(points[0][1]),
                   "sleep", "0.05", "mousedown", str(button)]
        for x, y in points[1:]:
            command += ["mousemove", str(x), str(y), "sleep", str(pause)]
        command += ["sleep", "0.1", "mouseup", str(button)]
        run(*command)
        self.settle(0.3)

    def toolbar_button(self, position):
        """Clicks the toolbar's button at this position (1 to 9, separators counted)."""
        _, _, _, height = self.geometry()
        _, client_height = self.client_size()
        centres = {1: 18, 2: 47, 4: 84, 5: 112, 6: 141, 7: 170, 8: 199}
        self.click(centres[position], height - client_height + 16)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if not self._stderr.closed:
            self._stderr.close()
        if os.environ.get("TARVEX_KEEP_E2E"):
            print("kept", self.root)
        else:
            shutil.rmtree(self.root, ignore_errors=True)


def box_of_colour(png, colour, below=0, right_of=0):
    """The bounding box (x, y, w, h) of the pixels of exactly this colour, looking
    only at the rows from `below` on and the columns from `right_of` on."""
    text = run("convert", png, "-crop", f"100000x100000+{right_of}+{below}", "+repage", "-fill",
               "black", "+opaque", colour, "-format", "%@", "info:")
    w, h, x, y = map(int, re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", text).groups())
    return x + right_of, y + below, w, h


class Picture:
    """A screenshot's pixels, for questions about colours and regions."""

    def __init__(self, png):
        data = subprocess.run(["convert", png, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        header = data.split(b"\n", 3)
        self.width, self.height = map(int, header[1].split())
        self.pixels = header[3]

    def rgb(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def box_where(self, test, step=2, region=None):
        """Bounding box (x, y, w, h) of the sampled pixels that pass the test."""
        x0, y0, x1, y1 = region or (0, 0, self.width, self.height)
        xs, ys = [], []
        for y in range(y0, y1, step):
            for x in range(x0, x1, step):
                if test(*self.rgb(x, y)):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) - min(xs) + step, max(ys) - min(ys) + step

    def share_where(self, test, region, step=2):
        x0, y0, x1, y1 = region
        samples = [test(*self.rgb(x, y)) for y in range(y0, y1, step) for x in range(x0, x1, step)]
        return sum(samples) / len(samples)


def is_turf(r, g, b):
    return g > r + 30 and g > b + 30


def is_white(r, g, b):
    return min(r, g, b) > 235


