#!/usr/bin/env python3
"""Plays the first start through the real window: loading screen, name entry, Adventure,
level 0 until it is won, the results dialog, Exit -> Yes; then reads the player's files.

Run by FirstLevel.sh, which checks the tools first. Screenshots go to <build>/e2e/.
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
DEADLINE = time.monotonic() + 95.0


def fail(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


def free_display():
    for n in range(90, 190):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return n
    fail("no free display number")


def ini_pair(ini_text, key):
    for line in ini_text.splitlines():
        k, _, v = line.partition("=")
        if k.strip() == key:
            a, b = v.strip().strip('"').split()[:2]
            return float(a), float(b)
    fail("game.ini has no " + key)


class Screen:
    def __init__(self, env):
        self.env = env
        self.window = None
        self.scale, self.ox, self.oy = 1.0, 0.0, 0.0
        self.step = 0

    def run(self, *args, check=True):
        r = subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        if check and r.returncode != 0:
            fail("%s: %s" % (" ".join(args), r.stderr.decode(errors="replace")))
        return r.stdout.decode(errors="replace")

    def find_window(self):
        while time.monotonic() < DEADLINE:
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
        self.win_x, self.win_y = int(g["X"]), int(g["Y"])
        return w, h

    def to_window(self, x, y):
        return int(round(self.ox + x * self.scale)), int(round(self.oy + y * self.scale))

    def move(self, x, y):
        wx, wy = self.to_window(x, y)
        self.run("xdotool", "mousemove", "--window", self.window, str(wx), str(wy))

    def click(self, x, y, pause=0.25):
        self.move(x, y)
        time.sleep(0.05)
        self.run("xdotool", "click", "1")
        time.sleep(pause)

    def key(self, name):
        self.run("xdotool", "key", "--window", self.window, name)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "60", text)

    def shot(self, label):
        self.step += 1
        path = os.path.join(SHOTS, "%02d-%s.png" % (self.step, label))
        self.run("import", "-window", "root", path, check=False)

    def grab(self):
        """The root window as (width, height, rgb bytes)."""
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env, stdout=subprocess.PIPE,
                              timeout=20).stdout
        parts, pos = [], 0
        while len(parts) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            parts.append(data[pos:end])
            pos = end
        w, h = int(parts[1]), int(parts[2])
        return w, h, data[pos + 1:]

    def pixel(self, img, x, y):
        w, h, rgb = img
        sx, sy = self.to_window(x, y)
        sx, sy = sx + self.win_x, sy + self.win_y
        i = (sy * w + sx) * 3
        return rgb[i], rgb[i + 1], rgb[i + 2]


def sphere_colour(screen, img, x, y, radius):
    """A coarse name for the sphere body's colour, sampled beside the centre icon."""
    rs = gs = bs = 0
    points = [(-0.5, 0), (0.5, 0), (0, 0.55), (0, -0.55)]
    for dx, dy in points:
        r, g, b = screen.pixel(img, x + dx * radius, y + dy * radius)
        rs, gs, bs = rs + r, gs + g, bs + b
    r, g, b = rs / 4, gs / 4, bs / 4
    if r > 150 and g > 130 and b < 110:
        return "yellow"
    if r > 130 and g < 100:
        return "red"
    if g > r and g > b:
        return "green"
    if b > r and b > g:
        return "blue"
    if r > g and b > g:
        return "purple"
    return "other(%d,%d,%d)" % (r, g, b)


def has_rim(screen, img, x, y, radius):
    """A rim shows a bright, pale ring just outside the sphere's body."""
    hits = 0
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        for k in range(15, 28):
            d = radius * k / 20.0
            r, g, b = screen.pixel(img, x + dx * d, y + dy * d)
            if r > 225 and g > 195 and b > 135:
                hits += 1
                break
    return hits >= 2


def results_shown(screen, img):
    """The results dialog's parchment covers the middle of the board."""
    for x, y in ((250, 160), (400, 320), (550, 450), (300, 480)):
        r, g, b = screen.pixel(img, x, y)
        if not (r > 200 and g > 185 and b > 140):
            return False
    return True


def crosses(p, q, r, t):
    def orient(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])

    return orient(p, q, r) * orient(p, q, t) < 0 and orient(r, t, p) * orient(r, t, q) < 0


def radius_of(sphere):
    return 18.0 if sphere["size"] == 0 else 24.0


def clear_link(spheres, a, b, margin):
    """A link may not pass over another sphere."""
    ax, ay, bx, by = spheres[a]["x"], spheres[a]["y"], spheres[b]["x"], spheres[b]["y"]
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    for i, sp in enumerate(spheres):
        if i in (a, b):
            continue
        t = max(0.0, min(1.0, ((sp["x"] - ax) * dx + (sp["y"] - ay) * dy) / length2))
        px, py = ax + t * dx - sp["x"], ay + t * dy - sp["y"]
        if px * px + py * py < max(0.0, radius_of(sp) + margin) ** 2:
            return False
    return True


def best_chain(spheres, members, rimmed, margin, tried=frozenset()):
    """The path through members, over clear links only, that takes the most rims. Once a
    chain was tried and did not take, short chains are preferred: fewer links to miss."""
    # A link of a chain that did not take may be the one the game refused: leave them all out.
    banned = {frozenset(p[k:k + 2]) for p in tried for k in range(len(p) - 1)}
    links = {a: [b for b in members if b != a and frozenset((a, b)) not in banned
                 and clear_link(spheres, a, b, margin)] for a in members}
    best = []
    at = {i: (spheres[i]["x"], spheres[i]["y"]) for i in members}

    def crosses_chain(path, n):
        # The chain's lines may not cross one another.
        new = (at[path[-1]], at[n])
        return any(crosses(new[0], new[1], at[path[k]], at[path[k + 1]]) for k in range(len(path) - 2))

    def score(path):
        if tried:
            return (len(rimmed & set(path)), -len(path))
        return (len(rimmed & set(path)), len(path))

    def walk(path):
        nonlocal best
        if len(path) >= 3 and tuple(path) not in tried and (not best or score(path) > score(best)):
            best = list(path)
        for n in links[path[-1]]:
            if n not in path and not crosses_chain(path, n):
                path.append(n)
                walk(path)
                path.pop()

    for start in members:
        walk([start])
    return best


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
    levels = json.loads(
        subprocess.run([LVTOOL, "dump", "levels", os.path.join(GAME_DIR, "system", "levels"), "--num-levels", "60"],
                       stdout=subprocess.PIPE, check=True).stdout)
    level0 = levels["records"][0]["spheres"]
    # Level 0 holds gold rims only (rim 1); the level is won when none is left.
    rimmed = {i for i, s in enumerate(level0) if s["rim"] == 1}
    training = [ini_pair(ini, "TrainingSphere%d" % n) for n in (1, 2, 3)]

    home = tempfile.mkdtemp(prefix="lv-e2e-")
    data_home = os.path.join(home, "data")
    os.makedirs(data_home)
    display = free_display()
    env = dict(os.environ, DISPLAY=":%d" % display, HOME=home, XDG_DATA_HOME=data_home,
               SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("XAUTHORITY", None)
    procs = []
    game = None
    try:
        procs.append(subprocess.Popen(["Xvfb", ":%d" % display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % display):
                break
            time.sleep(0.05)
        if shutil.which("openbox"):
            procs.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
            time.sleep(0.5)
        log = open(os.path.join(SHOTS, "game.log"), "w")
        game = subprocess.Popen([os.path.join(GAME_DIR, "lanternvale")], cwd=GAME_DIR, env=env, stdout=log,
                                stderr=subprocess.STDOUT)
        s = Screen(env)
        s.find_window()
        time.sleep(1.5)
        w, h = s.measure()
        print("window %dx%d, scale %.3f, offset %.0f,%.0f" % (w, h, s.scale, s.ox, s.oy), flush=True)
        s.shot("loading")

        s.click(400, 300, pause=1.5)
        s.shot("name-entry")
        s.type(NAME)
        time.sleep(0.3)
        s.shot("name-typed")
        s.key("Return")
        time.sleep(0.8)
        s.shot("main-menu")

        s.click(693.5, 502.5, pause=3.0)
        s.shot("level-start")

        # The click lesson: the three training spheres, then the last one again.
        for x, y in training + [training[-1]]:
            s.click(x, y, pause=0.35)
        time.sleep(1.5)
        s.shot("first-chain")

        # Removed spheres come back where they were, so the level's places stay the board's
        # places: each round, chain every sphere of the colour that holds the most rims.
        won = False
        rounds = 0
        tried, last_rimmed, last_chain = frozenset(), None, []
        while time.monotonic() < DEADLINE - 25 and rounds < 20:
            rounds += 1
            # A right click drops a chain a missed link left open.
            s.move(630, 590)
            s.run("xdotool", "click", "3")
            s.move(700, 300)
            time.sleep(0.4)
            img = s.grab()
            if results_shown(s, img):
                won = True
                break
            colours = {}
            rimmed = {i for i, sp in enumerate(level0) if has_rim(s, img, sp["x"], sp["y"], radius_of(sp))}
            if not rimmed:
                break
            if rimmed == last_rimmed:
                tried = tried | {tuple(last_chain)}
            for i, sp in enumerate(level0):
                colours.setdefault(sphere_colour(s, img, sp["x"], sp["y"], radius_of(sp)), []).append(i)
            # Links over another sphere are left out; where that leaves no chain with a rim,
            # the test tries closer and closer passes (the link graph is the game's to judge).
            for margin in (3.0, -4.0, -10.0, -100.0):
                chains = [(c, best_chain(level0, m, rimmed, margin, tried)) for c, m in colours.items()
                          if len(m) >= 3]
                best, chain = max(chains, key=lambda cc: (len(rimmed & set(cc[1])), -len(cc[1]) if tried else len(cc[1])),
                                  default=(None, []))
                if rimmed & set(chain):
                    break
            if not rimmed & set(chain) and tried:
                tried = frozenset()
                continue
            if not rimmed & set(chain):
                print("round %d: no chain with a rim: %s" % (rounds, colours), flush=True)
                s.shot("stuck-%d" % rounds)
                time.sleep(1.0)
                continue
            last_rimmed, last_chain = rimmed, chain
            print("round %d: %s chain %s, rims left %s" % (rounds, best, chain, sorted(rimmed)), flush=True)
            for i in chain + [chain[-1]]:
                s.click(level0[i]["x"], level0[i]["y"], pause=0.22)
            time.sleep(1.1)
            s.shot("chain-%d" % rounds)
        for _ in range(20):
            if won:
                break
            time.sleep(0.5)
            won = results_shown(s, s.grab())
        if not won:
            s.shot("not-won")
            fail("no results dialog; rims seen at %s after %d rounds" % (sorted(rimmed), rounds))
        time.sleep(1.0)
        s.shot("results")

        ok = ini_pair(ini, "WindowBigButton1")
        s.click(400 + ok[0], 300 + ok[1], pause=2.5)
        s.shot("after-results")
        s.click(723.0, 571.5, pause=1.0)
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

    profiles = os.path.join(data_home, "Lanternvale Divarir", "profiles")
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
    print("profile %s, level 0 done, level 0 records of the player: %s" % (listed["names"], mine), flush=True)
    print("PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
