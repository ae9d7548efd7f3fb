#!/usr/bin/env python3
"""Edits record 0 through the level editor's real window: the sphere tool chosen in the
palette, spheres placed with the mouse (one of them refused at the board's edge), the time
typed into its box, F5; a further sphere placed, saved, undone with Ctrl+Z and saved again;
F6 and its "Level check" box; Esc. After each save the levels file of the copied game
folder is read back with lvtool: record 0 holds exactly the new spheres and the new time,
every other record is as it was, and the build's own levels file is never touched.

Run by Editor.sh, which checks the tools first. Screenshots go to <build>/e2e-editor/.
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import xsession

BUILD = os.path.abspath(sys.argv[1])
GAME_DIR = os.path.join(BUILD, "game")
SHOTS = os.path.join(BUILD, "e2e-editor")
LVTOOL = os.path.join(GAME_DIR, "lvtool")
DEADLINE = time.monotonic() + 110.0

# Places of the column's controls in the 800x600 picture.
SPHERE_ICON = (677, 236)  # the palette's first colour
TIME_BOX = (704, 82)
RADII = (18.5, 22.5, 27.0)
NEW_TIME = 240
COLUMN_GREY = (224, 224, 224)


fail = xsession.fail


def levels_of(folder):
    """Every record of the folder's levels file, colour 7 kept as the editor keeps it."""
    path = os.path.join(folder, "system", "levels")
    r = subprocess.run([LVTOOL, "dump", "levels", path, "--editor", "--num-levels", "60"], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=30)
    if r.returncode != 0:
        fail("lvtool dump levels %s: %s" % (path, r.stderr.decode(errors="replace")))
    return json.loads(r.stdout)["records"]


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def free_places(spheres, wanted):
    """Places for small spheres that the editor accepts: inside the board, clear of the
    record's spheres and of one another, with a margin."""
    candidates = [(300, 110), (250, 565), (560, 500), (420, 560), (600, 300), (50, 160), (200, 380), (520, 380),
                  (380, 130), (620, 560), (40, 560), (610, 200)]
    chosen = []
    r = RADII[0]
    for x, y in candidates:
        if not (r <= x <= 650 - r and r <= y <= 600 - r):
            continue
        clear = all((x - s["x"]) ** 2 + (y - s["y"]) ** 2 > (r + RADII[s["size"]] + 4) ** 2 for s in spheres)
        clear = clear and all((x - a) ** 2 + (y - b) ** 2 > (2 * r + 4) ** 2 for a, b in chosen)
        if clear:
            chosen.append((x, y))
        if len(chosen) == wanted:
            return chosen
    fail("record 0 leaves no room for %d new spheres at the test's places" % wanted)


class Screen(xsession.Window):
    def __init__(self, env):
        super().__init__(env)
        self.origin = (0, 0)
        self.step = 0

    def find(self, name, seconds):
        return super().find(name, max(0.0, min(seconds, DEADLINE - time.monotonic())))

    def attach(self):
        self.window = self.find(xsession.TITLE, 30)
        if not self.window:
            fail("the editor's window never appeared")
        time.sleep(0.5)
        g = self.geometry()
        if (int(g["WIDTH"]), int(g["HEIGHT"])) != (800, 600):
            fail("the editor's window is %sx%s, not 800x600" % (g["WIDTH"], g["HEIGHT"]))
        # The window's own corner on the screen, whatever the window manager's frame.
        self.run("xdotool", "mousemove", "--window", self.window, "0", "0")
        loc = dict(kv.split(":", 1) for kv in self.run("xdotool", "getmouselocation").split())
        self.origin = (int(loc["x"]), int(loc["y"]))

    def focus(self, window=None):
        self.run("xdotool", "windowactivate", "--sync", window or self.window, check=False)

    def click(self, x, y, pause=0.25):
        self.move(x, y)
        time.sleep(0.08)
        self.run("xdotool", "click", "1")
        time.sleep(pause)

    def key(self, *names, pause=0.3):
        self.run("xdotool", "key", "--clearmodifiers", *names)
        time.sleep(pause)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "80", text)
        time.sleep(0.2)

    def shot(self, label):
        self.step += 1
        self.screenshot(os.path.join(SHOTS, "%02d-%s.png" % (self.step, label)))

    def pixel(self, x, y):
        data = subprocess.run(["import", "-window", "root", "-crop", "1x1+%d+%d" % (self.origin[0] + x, self.origin[1] + y),
                               "-depth", "8", "rgb:-"], env=self.env, stdout=subprocess.PIPE, timeout=20).stdout
        return tuple(data[:3]) if len(data) >= 3 else None


def check_record0(before, after, spheres, label):
    """Record 0 is the old one with `spheres` appended (small, colour 0, no rim) and the new
    time; every other record is unchanged."""
    old, new = before[0], after[0]
    n = len(old["spheres"])
    if new["spheres"][:n] != old["spheres"]:
        fail("%s: the record's own spheres changed: %s" % (label, new["spheres"][:n]))
    added = new["spheres"][n:]
    got = [(s["x"], s["y"], s["size"], s["colour"], s["rim"]) for s in added]
    want = [(float(x), float(y), 0, 0, 2) for x, y in spheres]
    if len(got) != len(want) or any(abs(g[0] - w[0]) > 0.01 or abs(g[1] - w[1]) > 0.01 or g[2:] != w[2:]
                                    for g, w in zip(got, want)):
        fail("%s: record 0 has the new spheres %s, expected %s" % (label, got, want))
    if new["time"] != NEW_TIME:
        fail("%s: record 0's time is %s, expected %d" % (label, new["time"], NEW_TIME))
    rest = {k: v for k, v in new.items() if k not in ("spheres", "time")}
    if rest != {k: v for k, v in old.items() if k not in ("spheres", "time")}:
        fail("%s: record 0 changed beyond its spheres and time: %s" % (label, rest))
    if len(after) != len(before):
        fail("%s: %d records, expected %d" % (label, len(after), len(before)))
    for i in range(1, len(before)):
        if after[i] != before[i]:
            fail("%s: record %d changed" % (label, i))
    print("%s: record 0 holds %d new spheres %s and time %d; records 1-%d unchanged" %
          (label, len(added), [(s["x"], s["y"]) for s in added], new["time"], len(before) - 1), flush=True)


def main():
    os.makedirs(SHOTS, exist_ok=True)
    for f in os.listdir(SHOTS):
        if f.endswith(".png"):
            os.remove(os.path.join(SHOTS, f))
    build_levels = os.path.join(GAME_DIR, "system", "levels")
    build_digest = digest(build_levels)

    home = tempfile.mkdtemp(prefix="lv-e2e-editor-")
    data_home = os.path.join(home, "data")
    os.makedirs(data_home)
    # The editor writes system/levels of its own folder: a copy.
    game = os.path.join(home, "game")
    xsession.copy_game(GAME_DIR, game)

    before = levels_of(game)
    a, b, c, d = free_places(before[0]["spheres"], 4)

    env = xsession.game_env(home, data_home)
    with xsession.Processes() as procs:
        server = procs.x_server(env)
        print("X server on :%d" % server.display, flush=True)
        procs.start(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.6)

        command = xsession.isolated([os.path.join(game, "lanternvale"), "-editor"])
        log = open(os.path.join(SHOTS, "game.log"), "w")
        editor = procs.start(command, kill=True, cwd=game, env=env, stdout=log, stderr=subprocess.STDOUT)
        s = Screen(env)
        s.attach()
        s.shot("loading")
        # The loading screen waits for a click once everything is loaded.
        while s.pixel(652, 598) != COLUMN_GREY:
            if time.monotonic() > DEADLINE - 80 or editor.poll() is not None:
                s.shot("no-editor")
                fail("the editor did not come up after the loading screen")
            s.click(400, 300, pause=0.7)
        s.move(720, 590)
        time.sleep(0.3)
        s.shot("editor")
        s.focus()

        s.click(*SPHERE_ICON)
        for x, y in (a, b, c):
            s.click(x, y)
        # Over the left edge: refused (it beeps), nothing is placed.
        s.click(10, 300)
        s.shot("three-spheres")

        s.click(*TIME_BOX)
        s.key("End")
        s.key("BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
        s.type(str(NEW_TIME))
        s.key("Return")
        s.shot("time-typed")
        s.move(720, 590)
        s.key("F5", pause=0.8)
        s.shot("saved")
        check_record0(before, levels_of(game), [a, b, c], "after F5")

        s.click(*d)
        s.key("F5", pause=0.8)
        s.shot("fourth-sphere-saved")
        check_record0(before, levels_of(game), [a, b, c, d], "fourth sphere saved")
        s.key("ctrl+z")
        s.key("F5", pause=0.8)
        s.shot("undone-and-saved")
        check_record0(before, levels_of(game), [a, b, c], "Ctrl+Z, F5")

        s.key("F6", pause=0.2)
        box = s.find("Level check", 60)
        if not box:
            s.shot("no-level-check")
            fail("F6 showed no \"Level check\" box")
        time.sleep(0.5)
        s.shot("level-check")
        s.focus(box)
        s.key("Return", pause=0.5)
        if s.find("Level check", 3):
            fail("the \"Level check\" box did not close on Return")
        s.focus()
        s.shot("after-level-check")

        s.key("Escape", pause=0.5)
        question = s.find("Warning", 2)
        if question:
            s.shot("quit-question")
            s.focus(question)
            s.key("Return")
        try:
            rc = editor.wait(timeout=15)
        except subprocess.TimeoutExpired:
            s.shot("still-running")
            fail("the editor did not close on Esc")
        if rc != 0:
            fail("the editor closed with %d" % rc)

    check_record0(before, levels_of(game), [a, b, c], "after quitting")
    if digest(build_levels) != build_digest:
        fail("the build's own system/levels changed")
    shutil.rmtree(home, ignore_errors=True)
    print("PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
