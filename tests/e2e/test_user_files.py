"""Installed where its own folder cannot be written, the program keeps its files
in the user's XDG folders and writes nothing beside itself."""
import os
import pwd
import shutil
import stat
import tempfile
import unittest

from field_view import read_layout
from harness import Tarvex

CREATE_OBJ = 7


def unprivileged_runner():
    """The command that runs the program as a user a read-only folder stops: root
    writes whatever a folder's mode says. None when there is no such way."""
    if os.geteuid() != 0:
        return (), None
    try:
        nobody = pwd.getpwnam("nobody")
    except KeyError:
        return None, None
    if not shutil.which("setpriv"):
        return None, None
    # setpriv keeps the environment (HOME, the XDG folders) that runuser would reset.
    return ("setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
            "--clear-groups", "--"), nobody


def files_in(folder):
    """Every file and folder under `folder`, with its size and time of change."""
    found = {}
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(parent, name)
            info = os.lstat(path)
            found[os.path.relpath(path, folder)] = (info.st_size, info.st_mtime_ns)
    return found


class UserFilesTest(unittest.TestCase):
    def setUp(self):
        self.runner, self.user = unprivileged_runner()
        if self.runner is None:
            self.skipTest("running as root without setpriv or a 'nobody' user: a read-only "
                          "folder would not stop the program's writes")
        self.user_home = tempfile.mkdtemp(prefix="tarvex-user-")
        self.addCleanup(shutil.rmtree, self.user_home, ignore_errors=True)
        runtime = os.path.join(self.user_home, "runtime")
        os.mkdir(runtime, 0o700)
        if self.user:
            for folder in (self.user_home, runtime):
                os.chown(folder, self.user.pw_uid, self.user.pw_gid)
        self.state = os.path.join(self.user_home, "state")

    def start(self, state_home, folder):
        """The program with its state folder named by `state_home`, expected at `folder`."""
        def read_only_program(home):
            # The user may read the installed folder, never write it.
            os.chmod(os.path.dirname(home), 0o755)
            os.chmod(home, 0o555)
            self.installed = files_in(os.path.dirname(home))
        variables = {"HOME": self.user_home, "XDG_STATE_HOME": state_home,
                     "XDG_CONFIG_HOME": os.path.join(self.user_home, "config"),
                     "XDG_DATA_HOME": os.path.join(self.user_home, "data"),
                     "XDG_RUNTIME_DIR": os.path.join(self.user_home, "runtime"),
                     # The test's session bus is not this user's to reach.
                     "DBUS_SESSION_BUS_ADDRESS": "disabled:",
                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": ""}
        app = Tarvex(setup=read_only_program, runner=self.runner, environment=variables,
                     log_folder=folder)
        self.addCleanup(app.close)
        # Writable again afterwards, so that the copy can be removed.
        self.addCleanup(os.chmod, app.home, 0o755)
        return app

    def test_the_log_and_the_copies_go_to_the_state_folder(self):
        folder = os.path.join(self.state, "tarvex")
        app = self.start(self.state, folder)
        app.wait_ready()
        self.assertIn(f"TVX Keeps Its Files In {folder} And Its Settings In "
                      f"{self.user_home}/config/tarvex", app.log_entries())
        self.assertEqual(app.messages(), [])

        app.toolbar_button(CREATE_OBJ)
        app.click(*app.screen_point_of(1290, 1230))
        autosave = os.path.join(folder, "tmp", "autosave.field")
        app.wait_for(lambda: os.path.exists(autosave), what="the autosave copy")
        self.assertEqual(len(read_layout(autosave)[3]), 1)
        # The default kit's pictures are extracted beside the copies.
        self.assertIn("Can.bmp", os.listdir(os.path.dirname(autosave)))
        self.assertEqual(app.quit(), 0)

        self.assertEqual(len(read_layout(os.path.join(folder, "tmp", "recovery.field"))[3]), 1)
        self.assertIn("TVX ShutDown", app.log_entries())
        self.assertTrue(os.path.getsize(os.path.join(folder, "Ogre.log")) > 0)
        # The installed folder is as it was; only the test's own stderr.txt is new.
        after = files_in(app.root)
        after.pop("stderr.txt")
        self.assertEqual(after, self.installed)

    def test_a_state_folder_that_is_a_file_is_told_once_and_home_is_used(self):
        not_a_folder = os.path.join(self.user_home, "state-file")
        with open(not_a_folder, "w") as file:
            file.write("not a folder")
        folder = os.path.join(self.user_home, ".local", "state", "tarvex")
        app = self.start(not_a_folder, folder)
        app.answer_box("Error")
        app.wait_ready()
        told = [text for caption, text in app.messages() if caption == "Error"]
        self.assertEqual(told, [f"Tarvex keeps its log and the recovery copies of your layout in "
                                f"{folder}, as it cannot use {not_a_folder}/tarvex (Not a "
                                f"directory)."])
        self.assertEqual(app.quit(), 0)
        self.assertTrue(os.path.exists(os.path.join(folder, "tmp", "recovery.field")))
        self.assertTrue(stat.S_ISREG(os.stat(not_a_folder).st_mode))


if __name__ == "__main__":
    unittest.main()
