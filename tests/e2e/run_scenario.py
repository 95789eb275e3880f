#!/usr/bin/env python3
"""Runs the built program on a private X server and drives it like an operator.

    run_scenario.py --bin-dir BUILD/bin SCENARIO

Each scenario copies the program into a fresh folder (with or without a
settings file), starts Xvfb with openbox, types and clicks with xdotool,
reads the published azimuth with ddeclient and checks the settings file the
program writes when it quits. Exit status 0 passed, 1 failed, 77 skipped
(Xvfb, openbox or xdotool missing).
"""

import argparse
import math
import os
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
MAIN_TITLE = "^Orvane  V1\\.5\\.7$"
LOCAL_STATION_TITLE = "^Orvane - Initialisation$"
CONFIRMATION_TITLE = "^Confirmation$"
# Where the main window's first menu item, Quit, lies in its client area,
# and the middle of the local station window's locator field in its own
# (group at 8,4; field at 10,30 in it, 64 by 22).
QUIT_MENU_ITEM = (15, 10)
LOCAL_LOCATOR_FIELD_CENTRE = (8 + 10 + 32, 4 + 30 + 11)
# Generous: the machines that run the suite are often busy compiling.
WAIT_SECONDS = 40.0
POLL_SECONDS = 0.1
# Design position of the long-path button in the main window's client area
# (beam group at 304,80; button at 141,95 in it, 33 by 25), and the height
# of the menu bar above the client area (the click aims at the button's
# centre, so a few pixels either way still hit it).
LONG_PATH_BUTTON_CENTRE = (304 + 141 + 16, 80 + 95 + 12)
MENU_BAR_HEIGHT = 21
# Design position of the DX locator field's centre in the client area (DX
# group at 10,8; field at 8,30 in it, 64 by 22).
DX_LOCATOR_CENTRE = (10 + 8 + 32, 8 + 30 + 11)


class Failure(Exception):
    pass


def wait_for(what, condition, timeout=WAIT_SECONDS):
    """Polls condition() until it returns something true; returns that."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = condition()
        if last:
            return last
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(POLL_SECONDS)


def wait_for_value(what, read, expected, name):
    """Polls read() until it returns expected; on a time-out says what it was."""
    seen = []

    def matches():
        seen.append(read())
        return seen[-1] == expected
    try:
        wait_for(what, matches)
    except Failure:
        raise Failure(f"{what}: {name} {seen[-1]!r}, expected {expected!r}")


# ---------------------------------------------------------------- arithmetic
# Computed here independently of the program: the centre of a locator's
# subsquare and the initial great-circle bearing on a sphere.

def locator_centre(locator):
    """(latitude, longitude) in signed degrees of a six-character locator."""
    a, b, c, d, e, f = locator.upper()
    longitude = (20 * (ord(a) - 65) + 2 * int(c) + (ord(e) - 65) / 12 + 1 / 24) - 180
    latitude = (10 * (ord(b) - 65) + int(d) + (ord(f) - 65) / 24 + 1 / 48) - 90
    return latitude, longitude


def bearing(origin, target):
    """Initial great-circle bearing in degrees, 0 to 360, from origin to target."""
    lat1, lon1 = map(math.radians, origin)
    lat2, lon2 = map(math.radians, target)
    dlon = lon2 - lon1
    y = math.sin(dlon) * math.cos(lat2)
    x = math.cos(lat1) * math.sin(lat2) - math.sin(lat1) * math.cos(lat2) * math.cos(dlon)
    return math.degrees(math.atan2(y, x)) % 360


def published(azimuth):
    """The channel's text for an azimuth: whole degrees, halves to even."""
    return str(round(azimuth))


# ------------------------------------------------------------------ session

class Session:
    """A private X server with a window manager and one copy of the program."""

    def __init__(self, bin_dir, settings_lines):
        self.bin_dir = bin_dir
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix="orvane-e2e-")
        self.program_dir = os.path.join(self.folder, "program")
        self.runtime_dir = os.path.join(self.folder, "runtime")
        os.mkdir(self.program_dir)
        os.mkdir(self.runtime_dir, 0o700)
        shutil.copy2(os.path.join(bin_dir, "Orvane"), self.program_dir)
        self.settings_path = os.path.join(self.program_dir, "Orvane.ini")
        if settings_lines is not None:
            with open(self.settings_path, "wb") as f:
                f.write(b"".join(line.encode() + b"\r\n" for line in settings_lines))
        self.env = dict(os.environ)
        # The program's numbers then use the decimal point.
        self.env.update({
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "HOME": self.folder,
            "LC_ALL": "C",
            "LANG": "C",
            "QT_QPA_PLATFORM": "xcb",
        })
        self.env.pop("LANGUAGE", None)
        self.program = None
        self.program_log = os.path.join(self.folder, "program.log")

    def _spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def start_display(self):
        # Xvfb picks a free display number itself and writes it to the pipe.
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                     "-dpi", "96", "-nolisten", "tcp"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        ready = os.path.join(self.folder, "openbox-ready")
        self._spawn(["openbox", "--startup", f"touch {ready}"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("openbox", lambda: os.path.exists(ready))

    def start_program(self):
        log = open(self.program_log, "wb")
        self.program = self._spawn([os.path.join(self.program_dir, "Orvane")],
                                   cwd=self.folder, stdout=log, stderr=subprocess.STDOUT)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def program_output(self):
        try:
            with open(self.program_log, "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    # X11 input and windows.

    def xdotool(self, *args, timeout=WAIT_SECONDS):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                                text=True, timeout=timeout)
        return result.returncode, result.stdout.strip()

    def visible_window(self, title):
        code, out = self.xdotool("search", "--onlyvisible", "--name", title)
        return out.split()[0] if code == 0 and out else None

    def window(self, title):
        return wait_for(f"window {title}", lambda: self.visible_window(title))

    def active_window(self):
        code, out = self.xdotool("getactivewindow")
        return out if code == 0 and out else None

    def activate(self, window):
        self.xdotool("windowactivate", "--sync", window)
        wait_for(f"window {window} active", lambda: self.active_window() == window)

    def keys(self, *names):
        self.xdotool("key", "--delay", "60", *names)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)

    def click(self, window, x, y):
        self.xdotool("mousemove", "--window", window, "--sync", str(x), str(y))
        self.xdotool("click", "1")

    # What a field shows, read as the X selection: the program makes a
    # field's selected text the PRIMARY selection.

    def selection(self):
        result = subprocess.run(["xclip", "-o", "-selection", "primary"], env=self.env,
                                capture_output=True, text=True, timeout=WAIT_SECONDS)
        return result.stdout if result.returncode == 0 else None

    def wait_for_selection(self, what, expected):
        wait_for_value(what, self.selection, expected, "the selection")

    def expect_field_text(self, expected, before):
        """Checks the text of the focused field right after typing into it,
        where it was selected as `before`: the caret at the end, its whole text
        selected. A key lost on the way fails here, at once."""
        self.keys("End", "shift+Home")
        current = wait_for(f"the field's text after typing {expected!r}",
                           lambda: (text := self.selection()) not in (None, before) and text)
        if current != expected:
            raise Failure(f"typed into a field: it shows {current!r}, expected {expected!r}")
        self.keys("End")

    # The program's outputs.

    def azimuth(self):
        result = subprocess.run([os.path.join(self.bin_dir, "ddeclient"), "Orvane", "Data", "Azimuth"],
                                env=self.env, capture_output=True, text=True, timeout=WAIT_SECONDS)
        return result.stdout.strip() if result.returncode == 0 else None

    def expect_azimuth(self, expected, what):
        wait_for_value(what, self.azimuth, expected, "published azimuth")

    def quit_with_f4(self, main_window):
        self.activate(main_window)
        self.keys("F4")
        wait_for("the program to end", lambda: self.program.poll() is not None)
        if self.program.returncode != 0:
            raise Failure(f"the program ended with status {self.program.returncode}")

    def settings_lines(self):
        with open(self.settings_path, "rb") as f:
            data = f.read()
        if not data.endswith(b"\r\n"):
            raise Failure(f"settings file does not end in CR LF: {data!r}")
        return data[:-2].decode().split("\r\n")

    def expect_settings(self, expected):
        lines = self.settings_lines()
        if lines != expected:
            raise Failure(f"settings file written:\n  {lines}\nexpected:\n  {expected}")
        if os.stat(self.settings_path).st_mode & (stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH):
            raise Failure("the settings file is left writable")


# ---------------------------------------------------------------- scenarios

GERMANY = (51.0, 10.0)           # row DA-DR, the one a search for "DL" reaches
SOUTH_KOREA = (36.23, 127.9)     # row DS-DT, the next one in the table
USA = (37.6, -91.87)             # row W


def prefix_search(session):
    """A stored station: search a prefix, step to the next row, long path, quit."""
    home = locator_centre("JN18DU")
    session.start_program()
    main = session.window(MAIN_TITLE)
    session.activate(main)

    # The prefix table has the focus at start; its search field is next.
    session.keys("Tab")
    session.type("DL")
    session.expect_azimuth(published(bearing(home, GERMANY)), 'search "DL" (Germany)')

    session.keys("shift+Tab", "Down")
    session.expect_azimuth(published(bearing(home, SOUTH_KOREA)), "next row (South Korea)")

    x, y = LONG_PATH_BUTTON_CENTRE
    session.click(main, x, y + MENU_BAR_HEIGHT)
    session.expect_azimuth(published((bearing(home, SOUTH_KOREA) + 180) % 360),
                           "long path to South Korea")

    session.quit_with_f4(main)
    # The locator decides the stored coordinates, whatever the file said.
    session.expect_settings(JN18DU_SETTINGS)


# The settings file after JN18EU was typed in the local station window at
# the first start: magnitudes with their hemispheres.
# The settings file of a station at JN18DU, as the program writes it.
JN18DU_SETTINGS = [
    "[ORVANE]",
    "LANGUAGE=ENGLISH",
    "QRA_LOCATOR=JN18DU",
    "LATTITUDE=N48.854",
    "LONGITUDE=E2.292",
    "UNIT=KM",
]

JN18EU_SET_AT_FIRST_START = [
    "[ORVANE]",
    "LANGUAGE=ENGLISH",
    "QRA_LOCATOR=JN18EU",
    "LATTITUDE=N48.854",
    "LONGITUDE=E2.375",
    "UNIT=KM",
]


def first_start(session):
    """No settings file: the local station window first, then a station."""
    session.start_program()
    local = session.window(LOCAL_STATION_TITLE)
    session.activate(local)
    # A click into the field selects its placeholder: the field is ready.
    session.click(local, *LOCAL_LOCATOR_FIELD_CENTRE)
    session.wait_for_selection("the locator field's placeholder selected", "locator")

    # An incomplete locator: closing asks first, and No keeps the window.
    session.type("jn18e")
    session.expect_field_text("JN18E", "locator")
    session.keys("alt+F4")
    box = wait_for("the confirmation box",
                   lambda: (w := session.active_window()) not in (None, local) and w)
    if not session.visible_window(LOCAL_STATION_TITLE):
        raise Failure("closing with an incomplete locator asked nothing")
    session.keys("n")
    wait_for("the confirmation box to go", lambda: session.visible_window(LOCAL_STATION_TITLE)
             and session.active_window() not in (None, box))
    if not session.visible_window(LOCAL_STATION_TITLE):
        raise Failure("answering No closed the local station window")

    # The sixth character completes it: closing now asks nothing.
    session.activate(local)
    session.keys("End")
    session.type("u")
    session.expect_field_text("JN18EU", "JN18E")
    session.keys("alt+F4")
    wait_for("the local station window to close",
             lambda: session.visible_window(LOCAL_STATION_TITLE) is None)

    home = locator_centre("JN18EU")
    main = session.window(MAIN_TITLE)
    session.activate(main)
    session.keys("Tab")
    session.type("w")
    session.expect_azimuth(published(bearing(home, USA)), 'search "W" (U.S.A.)')

    session.quit_with_f4(main)
    session.expect_settings(JN18EU_SET_AT_FIRST_START)


def quit_during_first_start(session):
    """Quit while the local station window has no locator: it asks first, No
    keeps the whole program, and the locator typed then is what is saved."""
    session.start_program()
    local = session.window(LOCAL_STATION_TITLE)
    main = session.window(MAIN_TITLE)

    # The main window sends the local station window back to the front as
    # soon as it is active, so its menu is clicked rather than keyed.
    session.click(main, *QUIT_MENU_ITEM)
    box = session.window(CONFIRMATION_TITLE)
    session.activate(box)
    session.keys("n")
    wait_for("the confirmation box to go", lambda: session.visible_window(CONFIRMATION_TITLE) is None)
    # The program answers on its channel once its event loop has gone on
    # past the answer: an end it had started would have come first.
    wait_for("the program to answer after No",
             lambda: session.program.poll() is not None or session.azimuth() is not None)
    if session.program.poll() is not None:
        raise Failure("answering No ended the program")
    if not session.visible_window(MAIN_TITLE) or not session.visible_window(LOCAL_STATION_TITLE):
        raise Failure("answering No closed a window")

    session.activate(local)
    session.click(local, *LOCAL_LOCATOR_FIELD_CENTRE)
    session.type("jn18eu")
    session.click(main, *QUIT_MENU_ITEM)
    try:
        wait_for("the program to end", lambda: session.program.poll() is not None)
    except Failure:
        if session.visible_window(CONFIRMATION_TITLE):
            raise Failure("quitting with a complete locator asked again")
        raise
    if session.program.returncode != 0:
        raise Failure(f"the program ended with status {session.program.returncode}")
    session.expect_settings(JN18EU_SET_AT_FIRST_START)


class Rotctld:
    """Hamlib's rotator daemon with its dummy rotator on a free loopback port."""

    def __init__(self, session):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        session._spawn(["rotctld", "-m", "1", "-T", "127.0.0.1", "-t", str(self.port)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("rotctld", lambda: self.azimuth() is not None)

    @property
    def address(self):
        return f"127.0.0.1:{self.port}"

    def azimuth(self):
        """The rotator's azimuth in its own count, or None."""
        try:
            with socket.create_connection(("127.0.0.1", self.port), timeout=2) as connection:
                connection.sendall(b"p\n")
                answer = b""
                while answer.count(b"\n") < 2:
                    chunk = connection.recv(256)
                    if not chunk:
                        break
                    answer += chunk
            return float(answer.split(b"\n")[0])
        except (OSError, ValueError):
            return None


def rotator(session):
    """First start with rotator settings: a typed locator turns the antenna."""
    daemon = Rotctld(session)
    stored = [
        "ROTATOR_MODEL=2",
        f"ROTATOR_PORT={daemon.address}",
        "ROTATOR_SPEED=",
        "ROTATOR_FOLLOW=Y",
        "ROTATOR_SETTLE=0.300",
        "ROTATOR_DEADBAND=2.0",
    ]
    with open(session.settings_path, "ab") as f:
        f.write(b"".join(line.encode() + b"\r\n" for line in stored))
    home = locator_centre("JN18DU")
    session.start_program()
    main = session.window(MAIN_TITLE)
    session.activate(main)

    x, y = DX_LOCATOR_CENTRE
    session.click(main, x, y + MENU_BAR_HEIGHT)
    session.type("jo10lp")
    beam = published(bearing(home, locator_centre("JO10LP")))
    session.expect_azimuth(beam, "the beam to Lille")
    # Hamlib's dummy turns a few degrees a second.
    try:
        wait_for("the rotator to reach the beam",
                 lambda: abs((daemon.azimuth() or -999) - float(beam)) < 0.5, timeout=90)
    except Failure:
        raise Failure(f"the rotator stands at {daemon.azimuth()}, the beam is {beam}")

    session.quit_with_f4(main)
    lines = session.settings_lines()
    if lines[-len(stored):] != stored:
        raise Failure(f"rotator settings written: {lines}")


SCENARIOS = {
    "prefix_search": (prefix_search, [
        "[ORVANE]",
        "LANGUAGE=ENGLISH",
        "QRA_LOCATOR=jn18du",
        "LATTITUDE=N10.000",
        "LONGITUDE=E10.000",
        "UNIT=KM",
    ]),
    "first_start": (first_start, None),
    "quit_during_first_start": (quit_during_first_start, None),
    "rotator": (rotator, JN18DU_SETTINGS),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()

    tools = ["Xvfb", "openbox", "xdotool"] + (["rotctld"] if args.scenario == "rotator" else []) \
        + (["xclip"] if args.scenario == "first_start" else [])
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print(f"SKIP: {', '.join(missing)} not installed (scripts/test installs them)")
        return SKIPPED

    # A test driver's timeout ends this script with SIGTERM: still stop the
    # X server and the program.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    run, settings = SCENARIOS[args.scenario]
    bin_dir = os.path.abspath(args.bin_dir)
    for built in ("Orvane", "ddeclient"):
        if not os.access(os.path.join(bin_dir, built), os.X_OK):
            print(f"FAIL {args.scenario}: {built} is not built in {bin_dir}")
            return 1
    session = Session(bin_dir, settings)
    started = time.monotonic()
    try:
        session.start_display()
        run(session)
    except (Failure, subprocess.TimeoutExpired) as error:
        print(f"FAIL {args.scenario}: {error}")
        output = session.program_output()
        if output:
            print("program output:\n" + output)
        return 1
    finally:
        session.close()
    print(f"PASS {args.scenario} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
