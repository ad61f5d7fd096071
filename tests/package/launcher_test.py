#!/usr/bin/env python3
"""The lodgera launcher: which data folder it chooses, what it puts into a new one, and that the
program starts in it. Runs the launcher in a scratch install tree whose program notes where it
was started.

usage: launcher_test.py <launcher script> <nofoto.jpg>
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

LAUNCHER = os.path.abspath(sys.argv[1])
NOFOTO = os.path.abspath(sys.argv[2])

# The program of the scratch tree: notes its working folder and arguments, one per line.
NOTING_PROGRAM = """#!/bin/sh
{ pwd; for a in "$@"; do printf '%s\\n' "$a"; done; } > "$LAUNCHER_TEST_NOTE"
"""


def make_executable(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


class Launcher(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="lodgera-launcher-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.prefix = os.path.join(self.scratch, "root", "usr")
        for d in ("bin", "lib/lodgera", "share/lodgera/new-hotel"):
            os.makedirs(os.path.join(self.prefix, d))
        self.launcher = os.path.join(self.prefix, "bin", "lodgera")
        shutil.copy(LAUNCHER, self.launcher)
        os.chmod(self.launcher, 0o755)
        make_executable(os.path.join(self.prefix, "lib/lodgera/hotel"), NOTING_PROGRAM)
        shutil.copy(NOFOTO, os.path.join(self.prefix, "share/lodgera/new-hotel/nofoto.jpg"))
        self.home = os.path.join(self.scratch, "home")
        os.makedirs(self.home)
        self.note = os.path.join(self.scratch, "note")

    def run_launcher(self, env, args=(), command=None):
        full = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
                "LAUNCHER_TEST_NOTE": self.note}
        full.update(env)
        for key, value in list(full.items()):
            if value is None:
                del full[key]
        return subprocess.run([command or self.launcher, *args], env=full, cwd=self.scratch,
                              capture_output=True, text=True, timeout=30)

    def noted(self):
        with open(self.note, encoding="utf-8") as f:
            return f.read().splitlines()

    def test_chooses_the_data_folder(self):
        s = self.scratch
        rows = [
            ("data dir variable first", {"LODGERA_DATA_DIR": f"{s}/shared desk", "XDG_DATA_HOME": f"{s}/xdg"},
             f"{s}/shared desk"),
            ("xdg data home", {"XDG_DATA_HOME": f"{s}/xdg"}, f"{s}/xdg/lodgera"),
            ("relative xdg data home is ignored", {"XDG_DATA_HOME": "xdg"}, f"{self.home}/.local/share/lodgera"),
            ("empty data dir variable is unset", {"LODGERA_DATA_DIR": ""}, f"{self.home}/.local/share/lodgera"),
            ("neither", {}, f"{self.home}/.local/share/lodgera"),
        ]
        for name, env, folder in rows:
            with self.subTest(name):
                shutil.rmtree(f"{s}/shared desk", True)
                shutil.rmtree(f"{s}/xdg", True)
                shutil.rmtree(f"{self.home}/.local", True)
                done = self.run_launcher(env)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(self.noted(), [folder])
                # A new hotel: the placeholder photograph and nothing else, no demo guests.
                self.assertEqual(os.listdir(folder), ["nofoto.jpg"])
                with open(f"{folder}/nofoto.jpg", "rb") as made, open(NOFOTO, "rb") as original:
                    self.assertEqual(made.read(), original.read())

    def test_files_of_an_existing_folder_stay_as_they_are(self):
        data = os.path.join(self.scratch, "hotel")
        os.makedirs(data)
        files = {"nofoto.jpg": b"the hotel's own picture", "Clients.dat": b"[Global]\r\nClients=7\r\n"}
        for name, content in files.items():
            with open(os.path.join(data, name), "wb") as f:
                f.write(content)
        done = self.run_launcher({"LODGERA_DATA_DIR": data})
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(sorted(os.listdir(data)), sorted(files))
        for name, content in files.items():
            with open(os.path.join(data, name), "rb") as f:
                self.assertEqual(f.read(), content, name)

    def test_arguments_reach_the_program_and_a_link_to_the_launcher_works(self):
        data = os.path.join(self.scratch, "data")
        link = os.path.join(self.scratch, "elsewhere", "lodgera")
        os.makedirs(os.path.dirname(link))
        os.symlink(self.launcher, link)
        done = self.run_launcher({"LODGERA_DATA_DIR": data}, ["one two", "--x"], command=link)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.noted(), [data, "one two", "--x"])

    def test_a_folder_that_cannot_be_made_or_written_stops_with_a_message(self):
        blocker = os.path.join(self.scratch, "a file")
        with open(blocker, "w", encoding="utf-8") as f:
            f.write("not a folder")
        read_only = os.path.join(self.scratch, "read-only")
        os.makedirs(read_only)
        os.chmod(read_only, 0o555)
        self.addCleanup(os.chmod, read_only, 0o755)
        rows = [("under a file", os.path.join(blocker, "data"), "nelze vytvořit"),
                ("a file itself", blocker, "nelze vytvořit")]
        # Root writes into a read-only folder all the same; the row needs an ordinary user.
        if os.geteuid() != 0:
            rows.append(("read-only folder", read_only, "nelze zapsat"))
        for name, folder, message in rows:
            with self.subTest(name):
                done = self.run_launcher({"LODGERA_DATA_DIR": folder})
                self.assertEqual(done.returncode, 1)
                self.assertIn(message, done.stderr)
                self.assertIn(folder, done.stderr)
                self.assertFalse(os.path.exists(self.note), "the program must not start")

    def test_without_home_or_data_folder_it_stops_with_a_message(self):
        done = self.run_launcher({"HOME": None})
        self.assertEqual(done.returncode, 1)
        self.assertIn("HOME", done.stderr)
        self.assertFalse(os.path.exists(self.note))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
