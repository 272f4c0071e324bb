#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows as a screen reader sees them: every interactive element and every image
of the accessibility tree has a name.

Run inside its own session bus (dbus-run-session): starts an X server (Xvfb), the accessibility
bus (at-spi-bus-launcher), then the windows (a11y_windows), walks their tree over AT-SPI and ends
everything it started. Usage: check_atspi.py A11Y_WINDOWS [--dump]
"""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

LIMIT = 90  # seconds for the whole check
# Exit status when the accessibility machinery itself (X, the bus, the registry) failed, not
# the windows: run_check.sh tries such a check once more; a fault found (1) it never retries.
MACHINERY = 3


def machinery_failed(message):
    print(message, file=sys.stderr)
    sys.exit(MACHINERY)

INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_LINK,
    pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_CHART, pyatspi.ROLE_CANVAS,
}
IMAGES = {pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON}
# A table's cells and a list's items are named by their text; an empty cell is no fault.
ITEMS = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_ROW,
         pyatspi.ROLE_TABLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_ROW_HEADER,
         pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_ROW_HEADER}


def die_with_me():
    """Each process started here ends with this script, even when it is killed or aborts (libatspi
    aborts the process when its bus does not answer): left running, they would hold the test's
    output open and the test would hang to its time limit."""
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def session_call(*words):
    return subprocess.run(["dbus-send", "--session", "--print-reply", "--reply-timeout=5000",
                           *words], capture_output=True, text=True, timeout=30)


def wait_for_a11y_bus(deadline):
    """The accessibility bus answers its address only once its own daemon runs: on a busy machine
    that takes seconds, and libatspi gives up (and aborts) sooner. It is asked only once the
    launcher started here owns its name: asked sooner, the session bus would start a second
    launcher by activation, and the one that loses the race ends with the bus it made, under
    whoever had its address."""
    while time.monotonic() < deadline:
        owned = session_call("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus")
        if owned.returncode == 0 and "boolean true" in owned.stdout:
            break
        time.sleep(0.2)
    while time.monotonic() < deadline:
        answer = session_call("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        if answer.returncode == 0 and "unix:" in answer.stdout:
            return
        time.sleep(0.5)
    machinery_failed("check_atspi: the accessibility bus did not answer")


def start_x():
    read, write = os.pipe()
    x = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL,
                         preexec_fn=die_with_me)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            machinery_failed("check_atspi: Xvfb did not start")
        number += chunk
    os.close(read)
    return x, ":" + number.decode().strip()


def walk(node, path, faults, lines, depth=0):
    try:
        role = node.getRole()
        name = node.name or ""
        states = node.getState()
        count = node.childCount
    except Exception:  # an element that went away while walked
        return
    here = path + [f"{node.getRoleName()} '{name}'"]
    lines.append("  " * depth + f"{node.getRoleName()} '{name}' [{node.description or ''}]")
    showing = states.contains(pyatspi.STATE_SHOWING)
    if showing and role not in ITEMS and (role in INTERACTIVE or role in IMAGES) and not name.strip():
        faults.append(" > ".join(here))
    if role in ITEMS:
        return
    for i in range(min(count, 400)):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, here, faults, lines, depth + 1)


def main():
    helper = sys.argv[1]
    dump = "--dump" in sys.argv
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        sys.exit("check_atspi: run me inside dbus-run-session")
    started = []
    # A runtime folder of the check's own: the accessibility bus puts its socket there (without
    # one, in ~/.cache/at-spi/, where another check running at the same time takes it over).
    runtime = tempfile.mkdtemp(prefix="check-atspi-")
    os.environ["XDG_RUNTIME_DIR"] = runtime
    try:
        x, display = start_x()
        started.append(x)
        bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                               stderr=subprocess.DEVNULL, preexec_fn=die_with_me)
        started.append(bus)
        wait_for_a11y_bus(time.monotonic() + LIMIT)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   LC_ALL="C.UTF-8")
        env.pop("WAYLAND_DISPLAY", None)
        windows = subprocess.Popen([helper], env=env, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, text=True, preexec_fn=die_with_me)
        started.append(windows)
        if windows.stdout.readline().strip() != "ready":
            sys.exit("check_atspi: the windows did not come up")
        deadline = time.monotonic() + LIMIT
        app = None
        while app is None and time.monotonic() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                try:
                    if a is not None and a.get_process_id() == windows.pid:
                        app = a
                except Exception:
                    pass
            if app is None:
                time.sleep(0.5)
        if app is None:
            machinery_failed("check_atspi: the windows never appeared on the accessibility bus")
        faults, lines = [], []
        walk(app, [], faults, lines)
        if dump:
            print("\n".join(lines))
        tops = [app.getChildAtIndex(i).name for i in range(app.childCount)]
        print("check_atspi: windows:", tops)
        for needed in ("RINKBOOK", "Season History", "Import Statistics", "Pool Details",
                       "Weekly Routine", "New Season", "Participants", "Send Standings",
                       "Print Preview", "Print Setup", "Save As", "Question", "Client Name",
                       "Password", "Goalie Statistics"):
            if not any(t and needed.lower() in t.lower() for t in tops):
                faults.append(f"no window '{needed}' in the tree")
        if faults:
            print("check_atspi: unnamed elements:\n  " + "\n  ".join(faults))
            return 1
        print(f"check_atspi: {len(lines)} elements, every interactive one and image named")
        return 0
    finally:
        for p in reversed(started):
            if p.poll() is None:
                if p is started[-1] and p.stdin:
                    p.stdin.close()
                    try:
                        p.wait(5)
                        continue
                    except subprocess.TimeoutExpired:
                        pass
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
