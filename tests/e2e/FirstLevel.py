#!/usr/bin/env python3
"""Plays the first start through the real window: loading screen, name entry, Adventure
(and the land's Play button where the land comes first), level 0 until it is won, the
results dialog, back to the main menu, Exit -> Yes; then reads the player's files.

The player knows the board: the game runs with LV_TEST_BOARD_STATE, so its level screen
writes the spheres and the chain its move finder would build into a small file whenever
the board changes. Run by FirstLevel.sh, which checks the tools first. Screenshots and
the game's output go to <build>/e2e/.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import xsession
from xsession import game_log, isolated

BUILD = os.path.abspath(sys.argv[1])
GAME_DIR = os.path.join(BUILD, "game")
SHOTS = os.path.join(BUILD, "e2e")
LVTOOL = os.path.join(GAME_DIR, "lvtool")
NAME = "Tester"
START = time.monotonic()
DEADLINE = START + 100.0

# Buttons in 800 x 600 game coordinates (centres).
ADVENTURE = (693.5, 502.5)
EXIT = (723.0, 571.5)
LAND_PLAY = (726.5, 573.0)
LAND_MENU = (57.5, 573.0)


def log(message):
    print("[%5.1fs] %s" % (time.monotonic() - START, message), flush=True)


fail = xsession.fail


def ini_pair(ini_text, key):
    for line in ini_text.splitlines():
        k, _, v = line.partition("=")
        if k.strip() == key:
            a, b = v.strip().strip('"').split()[:2]
            return float(a), float(b)
    fail("game.ini has no " + key)


def read_state(path):
    """The level screen's board file as a dict, or None while no level is shown."""
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None
    # The file is replaced by rename, so a read sees one whole version; check anyway.
    if not lines or lines[0] != "lv-board-state 1" or lines[-1] != "end":
        return None
    state = {"spheres": {}, "move": [], "serial": 0}
    for line in lines[1:-1]:
        word, _, rest = line.partition(" ")
        if word in ("level", "rims"):
            state.update({k: int(v) for k, v in (kv.split("=") for kv in rest.split())})
        elif word == "sphere":
            parts = rest.split()
            sphere = {"x": float(parts[1]), "y": float(parts[2])}
            sphere.update({k: int(v) for k, v in (kv.split("=") for kv in parts[3:])})
            state["spheres"][int(parts[0])] = sphere
        elif word == "move":
            state["move"] = [int(s) for s in rest.split()]
        elif word == "serial":
            state["serial"] = int(rest)
    return state


class Screen(xsession.Window):
    def __init__(self, env, game):
        super().__init__(env)
        self.game = game
        self.step = 0

    def alive(self):
        rc = self.game.poll()
        if rc is not None:
            self.shot("game-ended")
            fail("the game ended unexpectedly with %d (its output: %s)" % (rc, os.path.join(SHOTS, "game.log")))

    def find_window(self):
        self.window = self.find(xsession.TITLE, DEADLINE - time.monotonic(), alive=self.alive)
        if not self.window:
            fail("the game window never appeared")

    def click(self, x, y, pause=0.25, button="1"):
        self.alive()
        self.move(x, y)
        time.sleep(0.05)
        self.run("xdotool", "click", button)
        time.sleep(pause)

    def key(self, name):
        self.run("xdotool", "key", "--window", self.window, name)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "60", text)

    def shot(self, label):
        self.step += 1
        self.screenshot(os.path.join(SHOTS, "%02d-%s.png" % (self.step, label)))


def wait_state(screen, path, timeout, test, what):
    """Polls the board file until test(state) holds; returns the state or fails."""
    end = min(time.monotonic() + timeout, DEADLINE)
    state = None
    while time.monotonic() < end:
        screen.alive()
        state = read_state(path)
        if test(state):
            return state
        time.sleep(0.1)
    screen.shot("timeout")
    fail("timed out waiting for %s; last board state: %s" % (what, state))


def settled(state):
    return state is not None and not state["busy"] and not state["dialog"] and not state["away"]


def play_level(s, path):
    """Chains the move finder's best chain until no rim is left."""
    rounds = 0
    while True:
        state = wait_state(s, path, 20, lambda st: st is None or st["won"] or settled(st), "a settled board")
        if state is None:
            fail("the level was left before it was won")
        if state["won"]:
            return rounds
        if state["chain"]:
            # A chain left open by a click the board did not take: drop it and look again.
            s.click(700, 300, pause=0.2, button="3")
            continue
        if len(state["move"]) < 3:
            # No chain now: the board re-deals itself when none is left.
            time.sleep(0.3)
            continue
        rounds += 1
        if rounds > 60:
            fail("the level was not won after 60 chains")
        chain = state["move"]
        log("chain %d: spheres %s, rims left gold %d silver %d" % (rounds, chain, state["gold"], state["silver"]))
        for slot in chain + [chain[-1]]:
            sp = state["spheres"][slot]
            s.click(sp["x"], sp["y"], pause=0.12)
        s.move(700, 300)
        # The completed chain changes the board: wait for a new picture of it.
        serial = state["serial"]
        wait_state(s, path, 10, lambda st: st is None or st["serial"] != serial, "the board to change")
        if rounds in (1, 4):
            s.shot("chain-%d" % rounds)


def dump(kind, folder):
    r = subprocess.run([LVTOOL, "dump", kind, folder], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        fail("lvtool dump %s %s: %s" % (kind, folder, r.stderr.decode(errors="replace")))
    return r.stdout.decode(errors="replace")


def main():
    os.makedirs(SHOTS, exist_ok=True)
    for f in os.listdir(SHOTS):
        if f.endswith(".png"):
            os.remove(os.path.join(SHOTS, f))
    with open(os.path.join(GAME_DIR, "system", "game.ini"), "rb") as f:
        ini = f.read().decode("utf-16")
    training = [ini_pair(ini, "TrainingSphere%d" % n) for n in (1, 2, 3)]

    home = tempfile.mkdtemp(prefix="lv-e2e-")
    data_home = os.path.join(home, "data")
    os.makedirs(data_home)
    board = os.path.join(home, "board-state.txt")
    env = xsession.game_env(home, data_home, LV_TEST_BOARD_STATE=board)
    with xsession.Processes() as procs:
        display = procs.x_server(env).display
        procs.start(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        output = open(os.path.join(SHOTS, "game.log"), "w")
        game = procs.start(isolated([os.path.join(GAME_DIR, "lanternvale")]), kill=True, cwd=GAME_DIR, env=env,
                           stdout=output, stderr=subprocess.STDOUT)
        s = Screen(env, game)
        s.find_window()
        time.sleep(1.5)
        w, h = s.measure()
        log("display :%d, window %dx%d, scale %.3f, offset %.0f,%.0f" % (display, w, h, s.scale, s.ox, s.oy))
        s.shot("loading")

        # A click ends the splash; once the pictures are loaded, another one the prompt.
        s.click(400, 300, pause=0.2)
        end = time.monotonic() + 30
        while "Resources loading time" not in game_log(data_home):
            s.alive()
            if time.monotonic() > end:
                s.shot("loading-timeout")
                fail("the game never finished loading; its log: %s" % game_log(data_home))
            time.sleep(0.1)
        time.sleep(0.3)
        s.shot("loaded")
        s.click(400, 300, pause=1.0)
        s.shot("name-entry")
        s.type(NAME)
        time.sleep(0.3)
        s.key("Return")
        time.sleep(0.8)
        s.shot("main-menu")

        s.click(*ADVENTURE, pause=0.2)
        # Adventure opens the level at once, or first the land, whose Play button does.
        end = time.monotonic() + 4.0
        while time.monotonic() < end and read_state(board) is None:
            s.alive()
            time.sleep(0.1)
        if read_state(board) is None:
            log("no level after Adventure: taking the land's Play button")
            s.shot("land")
            s.click(*LAND_PLAY, pause=0.2)
        state = wait_state(s, board, 10, lambda st: st is not None, "the level to start")
        log("level shown with %d spheres, rims gold %d silver %d" % (len(state["spheres"]), state["gold"],
                                                                   state["silver"]))
        time.sleep(1.0)
        s.shot("level-start")

        # The click lesson: the three training spheres, then the last one again.
        for x, y in training + [training[-1]]:
            s.click(x, y, pause=0.35)
        s.move(700, 300)
        rounds = play_level(s, board)
        log("won after %d chains" % rounds)
        wait_state(s, board, 15, lambda st: st is not None and st["dialog"], "the results dialog")
        time.sleep(1.0)
        s.shot("results")

        ok = ini_pair(ini, "WindowBigButton1")
        s.click(400 + ok[0], 300 + ok[1], pause=0.2)
        wait_state(s, board, 10, lambda st: st is None, "the level to close")
        time.sleep(1.5)
        s.shot("after-results")
        # The land (where it follows the level) goes back to the main menu through its Menu
        # button; on the main menu that corner holds nothing.
        s.click(*LAND_MENU, pause=1.0)
        s.click(*EXIT, pause=1.0)
        s.shot("exit-question")
        yes = ini_pair(ini, "WindowSmallButton2_1")
        s.click(400 + yes[0], 300 + yes[1], pause=0.5)
        try:
            rc = game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            s.shot("still-running")
            fail("the game did not close after Exit -> Yes")
        if rc != 0:
            fail("the game closed with %d" % rc)

    folder = os.path.join(data_home, "Lanternvale Divarir")
    profiles = os.path.join(folder, "profiles")
    listed = json.loads(dump("profiles", os.path.join(profiles, "profiles.txt")))
    if listed["names"] != [NAME] or listed.get("selected") != 0:
        fail("profiles.txt holds %s" % listed)
    progress = json.loads(dump("progress", os.path.join(profiles, "_" + NAME, "progress")))
    if progress["sequence"]["levelDone"][0] != 1:
        fail("level 0 is not done in the progress file: %s" % progress["sequence"]["levelDone"][:5])
    scores = json.loads(dump("highscores", os.path.join(profiles, "highscores")))
    # Records are (player, value) pairs; the first profile plays as player 101.
    level0 = scores["levels"][0]
    mine = [level0[k + 1] for k in range(0, len(level0), 2) if level0[k] == 101]
    if not mine:
        fail("no high-score record of the player for level 0: %s" % level0)
    shutil.rmtree(home, ignore_errors=True)
    log("profile %s, level 0 done, level 0 records of the player: %s" % (listed["names"], mine))
    print("PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
