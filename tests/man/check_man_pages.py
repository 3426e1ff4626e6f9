#!/usr/bin/env python3
"""Every option a program's --help prints is in its manual page, so the two
cannot drift apart. Usage: check_man_pages.py BIN_DIR MAN_DIR PROGRAM..."""
import os
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z-]*")


def help_options(program):
    # tarvex-kit has no --help: its usage on stderr is what a user sees.
    run = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    found = set(OPTION.findall(run.stdout + run.stderr))
    if not found:
        sys.exit(f"{program} --help printed no options:\n{run.stdout}{run.stderr}")
    return found


def page_text(path):
    with open(path, encoding="utf-8") as page:
        text = page.read()
    # Roff spells a hyphen \- and switches fonts with \fB, \fI and \fR.
    return re.sub(r"\\f[BIRP]", "", text).replace("\\-", "-")


def main():
    bin_dir, man_dir, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
    missing = []
    for name in programs:
        page = page_text(os.path.join(man_dir, name + ".1"))
        if not re.search(rf"^\.SH NAME\n{re.escape(name)} -", page, re.M):
            missing.append(f"{name}.1: no NAME line for {name}")
        for option in sorted(help_options(os.path.join(bin_dir, name))):
            if not re.search(rf"(?<![\w-]){re.escape(option)}(?![\w-])", page):
                missing.append(f"{name}.1: {option}")
    if missing:
        sys.exit("Missing from the manual pages:\n  " + "\n  ".join(missing))
    print(f"{len(programs)} manual pages hold every option of their --help")


if __name__ == "__main__":
    main()
