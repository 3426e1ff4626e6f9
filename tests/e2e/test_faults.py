"""The program meets faults without losing work: a missing or read-only tmp folder,
a full disk, a read-only file, a kill in the middle of a save, termination
signals, a hostile kit folder."""
import os
import random
import shutil
import signal
import struct
import subprocess
import time
import unittest

from field_view import read_layout
from harness import Tarvex, run

SHUTDOWN = ["TVX Shutting Down", "Field Was Saved", "OGRE WAS SHUT DOWN",
            "Windows Were Shut Down", "TVX ShutDown"]


def layout_bytes(count, mesh=b"Can.mesh"):
    # Joined once: adding to a bytes object copies it, quadratic for 20,000 bunkers.
    header = b"KNQFIELD\0\0\x02" + struct.pack("<H4If", count, 16, 30, 16, 30, 20.0)
    return header + b"".join(
        mesh.ljust(256, b"\0") + struct.pack(
            "<7f", 1150 + (i % 100) * 2.0, 0, 1150 + (i // 100) * 2.0, 1, 0, 0, 0)
        for i in range(count))


def mount_tmpfs(path, options):
    os.makedirs(path, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", path], check=True)


class FaultsTest(unittest.TestCase):
    def start(self, *arguments, setup=None, answer_errors=False):
        app = Tarvex(arguments, setup=setup)
        self.addCleanup(app.close)
        if answer_errors:
            deadline = time.time() + 120
            while "TVX Completed Initialization" not in app.log_entries():
                self.assertLess(time.time(), deadline, "start-up did not complete")
                if app.process.poll() is not None:
                    with open(app.stderr_path, encoding="utf-8", errors="replace") as err:
                        self.fail(f"the program ended during start-up ({app.process.returncode}):"
                                  f"\n{err.read()[-3000:]}")
                if app.box_open("Error"):
                    app.answer_box("Error")
                time.sleep(0.1)
            app.settle()
            app.main_window_id = app.window()
        else:
            app.wait_ready()
        return app

    def quit_answering_errors(self, app):
        app.key("Escape")
        deadline = time.time() + 60
        while app.process.poll() is None:
            self.assertLess(time.time(), deadline, "shutdown did not complete")
            if app.box_open("Error"):
                app.answer_box("Error")
            if app.box_open("Tarvex"):
                app.answer_box("Tarvex", key="alt+d")  # discard unsaved changes
            time.sleep(0.1)
        return app.wait_exit()

    def save_as(self, app, path):
        # By its key: keys wait in the window's queue while a large layout is still
        # being drawn, where a menu's would reach the window before its popup.
        app.key("ctrl+shift+s")
        app.wait_for(lambda: app.box_open("Save Paintball Field"), what="the save dialog")
        app.settle(0.5)
        replacing = os.path.exists(path)
        app.type_text(path)
        app.key("Return", window_name="^Save Paintball Field$")
        if replacing:  # the dialog asks first
            app.settle(0.7)
            run("xdotool", "key", "alt+y")

    def assertOrderlyShutdown(self, app, code):
        self.assertEqual(code, 0)
        entries = app.log_entries()
        remaining = iter(entries)
        self.assertTrue(all(any(e == step for e in remaining) for step in SHUTDOWN), entries[-8:])

    def test_without_a_tmp_folder_everything_completes_and_the_user_is_told(self):
        app = self.start(setup=lambda home: shutil.rmtree(os.path.join(home, "tmp")),
                         answer_errors=True)
        # One message says what a missing tmp/ means; the kits load from memory.
        told = [text for caption, text in app.messages() if caption == "Error"]
        self.assertEqual(len(told), 1, told)
        self.assertTrue(told[0].startswith(f"The folder {app.home}/tmp cannot be written ("), told)
        self.assertIn("no recovery copy", told[0])
        self.assertOrderlyShutdown(app, self.quit_answering_errors(app))
        self.assertIn(("Error", "Failed To Save Field: tmp/recovery.field (No such file or directory)"),
                      app.messages())
        self.assertFalse(os.path.exists(os.path.join(app.home, "tmp")))

    def test_a_read_only_tmp_folder(self):
        def read_only_tmp(home):
            mount_tmpfs(os.path.join(home, "tmp"), "ro,size=64k")
        unmount = []
        self.addCleanup(lambda: [subprocess.run(["umount", tmp]) for tmp in unmount])

        def read_only_and_unmounted_later(home):
            read_only_tmp(home)
            unmount.append(os.path.join(home, "tmp"))
        app = self.start(setup=read_only_and_unmounted_later, answer_errors=True)
        self.assertOrderlyShutdown(app, self.quit_answering_errors(app))
        self.assertTrue(any(text.startswith("Failed To Save Field: tmp/recovery.field")
                            for _, text in app.messages()))

    def test_a_full_disk_and_a_read_only_file_keep_the_old_file(self):
        disk = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tarvex-full-{os.getpid()}")
        mount_tmpfs(disk, "size=64k")
        self.addCleanup(lambda: (subprocess.run(["umount", disk]), os.rmdir(disk)))
        old = layout_bytes(1)
        with open(os.path.join(disk, "old.field"), "wb") as f:
            f.write(old)
        try:
            with open(os.path.join(disk, "filler"), "wb") as f:
                f.write(b"\0" * (64 * 1024))
        except OSError:
            pass  # the disk is full now
        read_only = os.path.join(disk, "..", f"tarvex-ro-{os.getpid()}.field")
        with open(read_only, "wb") as f:
            f.write(old)
        os.chmod(read_only, 0o444)
        self.addCleanup(os.remove, read_only)

        big = os.path.join(disk, "..", f"tarvex-big-{os.getpid()}.field")
        with open(big, "wb") as f:
            f.write(layout_bytes(300))
        self.addCleanup(os.remove, big)
        app = self.start(os.path.abspath(big))
        for target in (os.path.join(disk, "old.field"), os.path.abspath(read_only)):
            self.save_as(app, target)
            app.answer_box("Error")
            with open(target, "rb") as f:
                self.assertEqual(f.read(), old)
        texts = [text for _, text in app.messages()]
        self.assertTrue(texts[0].startswith("Failed To Save Field: ") and "No space left" in texts[0],
                        texts)
        self.assertIn("the file is read-only", texts[1])
        self.assertEqual(sorted(os.listdir(disk)), ["filler", "old.field"])

    def test_killed_in_the_middle_of_a_save_the_old_file_is_whole(self):
        folder = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tarvex-kill-{os.getpid()}")
        os.makedirs(folder, exist_ok=True)
        self.addCleanup(shutil.rmtree, folder, True)
        source = os.path.join(folder, "big.field")
        with open(source, "wb") as f:
            f.write(layout_bytes(20000))
        target = os.path.join(folder, "target.field")
        old = layout_bytes(3)
        for attempt in range(3):
            with open(target, "wb") as f:
                f.write(old)
            app = self.start(source)
            self.save_as(app, target)
            time.sleep(random.uniform(0, 0.15))
            app.process.send_signal(signal.SIGKILL)
            app.wait_exit()
            with open(target, "rb") as f:
                saved = f.read()
            if saved != old:  # the save got through: then it is whole
                self.assertEqual(len(read_layout(target)[3]), 20000)

    def test_termination_signals_shut_down_as_exit_does(self):
        for sent in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=sent.name):
                app = self.start()
                app.process.send_signal(sent)
                self.assertOrderlyShutdown(app, app.wait_exit())
                self.assertTrue(os.path.exists(os.path.join(app.home, "tmp", "recovery.field")))

    def test_a_hostile_kit_folder_is_scanned_to_its_end(self):
        def hostile(home):
            kits = os.path.join(home, "..", "fieldkits")
            for i in range(1000):
                open(os.path.join(kits, f"note{i}.txt"), "w").close()
            deep = kits
            for level in range(40):
                deep = os.path.join(deep, f"level{level:02d}")
            os.makedirs(deep)
            shutil.copy(os.path.join(kits, "default.tvk"), os.path.join(deep, "deep.tvk"))
            os.symlink(kits, os.path.join(deep, "loop"))
            os.makedirs(os.path.join(kits, "locked"))
            os.chmod(os.path.join(kits, "locked"), 0)
        app = self.start(setup=hostile)
        self.assertIn("Loaded All Of The Field Kits", app.log_entries())
        self.assertEqual(app.messages(), [])
        app.key("Escape")
        self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
