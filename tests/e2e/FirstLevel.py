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


def fail(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


def free_display():
    for n in range(90, 190):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return n
    fail("no free display number")


def start_xvfb():
    """Our own X server on a free display. Another one started at the same moment may win
    the number: then ours exits, and the next number is tried."""
    for _ in range(5):
        display = free_display()
        xvfb = subprocess.Popen(["Xvfb", ":%d" % display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if xvfb.poll() is not None or os.path.exists("/tmp/.X11-unix/X%d" % display):
                break
            time.sleep(0.05)
        time.sleep(0.2)
        if xvfb.poll() is None and os.path.exists("/tmp/.X11-unix/X%d" % display):
            xvfb.display = display
            return xvfb
        if xvfb.poll() is None:
            xvfb.kill()
            xvfb.wait()
    fail("Xvfb did not start")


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


class Screen:
    def __init__(self, env, game):
        self.env = env
        self.game = game
        self.window = None
        self.scale, self.ox, self.oy = 1.0, 0.0, 0.0
        self.step = 0

    def run(self, *args, check=True):
        r = subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        if check and r.returncode != 0:
            fail("%s: %s" % (" ".join(args), r.stderr.decode(errors="replace")))
        return r.stdout.decode(errors="replace")

    def alive(self):
        rc = self.game.poll()
        if rc is not None:
            self.shot("game-ended")
            fail("the game ended unexpectedly with %d (its output: %s)" % (rc, os.path.join(SHOTS, "game.log")))

    def find_window(self):
        while time.monotonic() < DEADLINE:
            self.alive()
            out = self.run("xdotool", "search", "--name", "Lanternvale", check=False).split()
            if out:
                self.window = out[0]
                return
            time.sleep(0.2)
        fail("the game window never appeared")

    def measure(self):
        # Letterbox: the 800x600 picture is scaled by the smaller ratio and centred.
        geo = self.run("xdotool", "getwindowgeometry", "--shell", self.window)
        g = dict(line.split("=", 1) for line in geo.split() if "=" in line)
        w, h = int(g["WIDTH"]), int(g["HEIGHT"])
        self.scale = min(w / 800.0, h / 600.0)
        self.ox = (w - 800.0 * self.scale) / 2
        self.oy = (h - 600.0 * self.scale) / 2
        return w, h

    def to_window(self, x, y):
        return int(round(self.ox + x * self.scale)), int(round(self.oy + y * self.scale))

    def move(self, x, y):
        wx, wy = self.to_window(x, y)
        self.run("xdotool", "mousemove", "--window", self.window, str(wx), str(wy))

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
        path = os.path.join(SHOTS, "%02d-%s.png" % (self.step, label))
        self.run("import", "-window", "root", path, check=False)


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


def game_log(data_home):
    """The game's own log (UTF-16LE), as far as it is written."""
    try:
        with open(os.path.join(data_home, "Lanternvale Divarir", "log.txt"), "rb") as f:
            return f.read().decode("utf-16-le", errors="replace")
    except FileNotFoundError:
        return ""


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


def isolated(command):
    """The game answers a second start through an abstract socket, which lives in the
    network namespace: as root, the game gets its own so it never meets another game."""
    if os.geteuid() == 0 and shutil.which("unshare"):
        if subprocess.run(["unshare", "-n", "true"], stderr=subprocess.DEVNULL).returncode == 0:
            return ["unshare", "-n"] + command
    return command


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
    display = None
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=data_home, SDL_AUDIODRIVER="dummy",
               LV_TEST_BOARD_STATE=board)
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("XAUTHORITY", None)
    procs = []
    game = None
    try:
        procs.append(start_xvfb())
        display = procs[0].display
        env["DISPLAY"] = ":%d" % display
        procs.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.5)
        output = open(os.path.join(SHOTS, "game.log"), "w")
        game = subprocess.Popen(isolated([os.path.join(GAME_DIR, "lanternvale")]), cwd=GAME_DIR, env=env,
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
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        for p in reversed(procs):
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()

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
