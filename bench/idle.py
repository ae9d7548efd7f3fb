#!/usr/bin/env python3
"""Idle cost of the real game, as a player leaves it standing: the process's own CPU time
(user + system, every thread, from /proc/<pid>/stat) and the frames it drew over a few
seconds on each screen — the main menu, the built land, a level, the editor — with the
window focused and with the focus taken by another window (the game pauses). Also the
peak memory (VmHWM) at the main menu against the texture bytes the renderer logs.

The game runs from a copy of the game folder under a private Xvfb with a window manager,
on the software path (LANTERNVALE_RENDERER=software), in its own network namespace.

Usage: bench/idle.py BUILD_DIR [--seconds S] [--shots DIR]
Exit status 0 when every figure meets its goal, 1 when one does not, 2 when a screen
could not be reached.
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import xsession  # noqa: E402
from xsession import game_log, isolated  # noqa: E402

# Goals, in per cent of one core.
FOCUSED_GOAL = 5.0
UNFOCUSED_GOAL = 1.0
MEMORY_GOAL = 1.5

# Buttons in 800 x 600 game coordinates (centres).
ADVENTURE = (693.5, 502.5)
EXIT = (723.0, 571.5)
LAND_PLAY = (726.5, 573.0)
NAME = "Bench"
# The land section's place counted from the end of the progress file: the tutorials
# (23 bytes) and the bonus kinds (6) follow it; its first ten bytes are the sites.
LAND_FROM_END = 358 + 23 + 6
SITES = 10
# The header's fullscreen flag, after the two volumes.
FULLSCREEN = 8
UPGRADE = 2

CLK_TCK = os.sysconf("SC_CLK_TCK")


def log(message):
    print(message, flush=True)


def cpu_seconds(pid):
    """utime + stime of the whole process (all its threads)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def status_kib(pid, key):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def read_trace(path):
    """(screen, frames drawn) from the game's widget trace, or (None, 0)."""
    try:
        with open(path) as f:
            text = f.read()
    except FileNotFoundError:
        return None, 0
    screen = re.search(r"^screen (\S+)$", text, re.M)
    frame = re.search(r"^frame (\d+)$", text, re.M)
    if not screen or not frame or not text.endswith("end\n"):
        return None, 0
    return screen.group(1), int(frame.group(1))


class Game(xsession.Window):
    def __init__(self, procs, env, folder, trace, shots, extra_args=()):
        super().__init__(env)
        self.trace = trace
        self.shots = shots
        self.folder = folder
        self.output = open(os.path.join(shots, "game-%d.log" % len(os.listdir(shots))), "w")
        self.proc = procs.start(isolated([os.path.join(folder, "lanternvale"), *extra_args]), kill=True, cwd=folder,
                                env=env, stdout=self.output, stderr=subprocess.STDOUT)
        self.window = self.find(xsession.TITLE, 30, alive=self.alive)
        if not self.window:
            raise SystemExit(fail("the game window never appeared"))
        time.sleep(0.5)
        self.measure()

    def alive(self):
        if self.proc.poll() is not None:
            raise SystemExit(fail("the game ended with %d" % self.proc.returncode))

    def click(self, x, y, pause=0.3):
        self.alive()
        self.move(x, y)
        time.sleep(0.05)
        self.run("xdotool", "click", "1")
        time.sleep(pause)

    def key(self, name):
        self.run("xdotool", "key", "--window", self.window, name)

    def focus(self, window=None):
        self.run("xdotool", "windowactivate", "--sync", window or self.window, check=False)
        time.sleep(0.3)

    def wait_screen(self, name, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.alive()
            if read_trace(self.trace)[0] == name:
                return True
            time.sleep(0.1)
        return False

    def wait_loaded(self, data_home):
        end = time.monotonic() + 60
        while "Resources loading time" not in game_log(data_home):
            self.alive()
            if time.monotonic() > end:
                raise SystemExit(fail("the game never finished loading"))
            time.sleep(0.1)
        time.sleep(0.3)

    def sample(self, label, seconds):
        """CPU per cent of one core and frames per second over `seconds`."""
        self.move(790, 10)
        time.sleep(1.0)
        self.alive()
        _, frames0 = read_trace(self.trace)
        cpu0, t0 = cpu_seconds(self.proc.pid), time.monotonic()
        time.sleep(seconds)
        cpu1, t1 = cpu_seconds(self.proc.pid), time.monotonic()
        # The trace is rewritten every few hundred milliseconds: wait for a fresh one.
        time.sleep(0.6)
        _, frames1 = read_trace(self.trace)
        self.screenshot(os.path.join(self.shots, label.replace(" ", "-").replace(",", "") + ".png"))
        return 100.0 * (cpu1 - cpu0) / (t1 - t0), (frames1 - frames0) / (t1 - t0 + 0.6)

    def quit(self):
        """Exit -> Yes on the main menu, so that the player's files are written."""
        self.click(*EXIT, pause=1.0)
        yes = ini_pair(self.folder, "WindowSmallButton2_1")
        self.click(400 + yes[0], 300 + yes[1], pause=0.5)
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise SystemExit(fail("the game did not close after Exit -> Yes"))
        self.output.close()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.output.close()


def fail(message):
    print("FAIL: " + message, flush=True)
    return 2


def ini_pair(folder, key):
    with open(os.path.join(folder, "system", "game.ini"), "rb") as f:
        ini = f.read().decode("utf-16")
    for line in ini.splitlines():
        k, _, v = line.partition("=")
        if k.strip() == key:
            a, b = v.strip().strip('"').split()[:2]
            return float(a), float(b)
    raise SystemExit(fail("game.ini has no " + key))


def prepare_progress(progress):
    """The player plays in a window, and every site of the saved land holds its upgrade."""
    with open(progress, "r+b") as f:
        data = bytearray(f.read())
        data[FULLSCREEN] = 0
        start = len(data) - LAND_FROM_END
        data[start:start + SITES] = bytes([UPGRADE] * SITES)
        f.seek(0)
        f.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--shots", default=None)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    game_dir = os.path.join(build, "game")
    shots = os.path.abspath(args.shots or os.path.join(build, "bench-idle"))
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    for tool in ("Xvfb", "xdotool", "openbox", "xmessage", "import"):
        if not shutil.which(tool):
            return fail("the bench needs %s" % tool)

    home = tempfile.mkdtemp(prefix="lv-idle-")
    data_home = os.path.join(home, "data")
    os.makedirs(data_home)
    folder = os.path.join(home, "game")
    xsession.copy_game(game_dir, folder)
    trace = os.path.join(home, "widgets.txt")
    env = xsession.game_env(home, data_home, LANTERNVALE_RENDERER="software", LV_TEST_WIDGETS=trace)
    results = []
    memory = None
    try:
        with xsession.Processes() as procs:
            procs.x_server(env)
            procs.start(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)
            procs.start(["xmessage", "-geometry", "200x60+0+0", "elsewhere"], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            other_window = xsession.Window(env).find("xmessage", 10)
            if not other_window:
                return fail("the second window never appeared")

            # First start: the splash, the loading, the name of a new player, Exit.
            g = Game(procs, env, folder, trace, shots)
            g.focus()
            g.click(400, 300, pause=0.2)
            g.wait_loaded(data_home)
            g.click(400, 300, pause=1.0)
            g.run("xdotool", "type", "--delay", "60", NAME)
            time.sleep(0.3)
            g.key("Return")
            if not g.wait_screen("mainmenu", 10):
                return fail("the main menu never came")
            time.sleep(1.0)
            g.quit()

            profiles = os.path.join(data_home, xsession.TITLE, "profiles")
            found = [os.path.join(profiles, d, "progress") for d in (NAME, "_" + NAME)]
            found = [p for p in found if os.path.exists(p)]
            if not found:
                return fail("no progress file after the first start in %s" % profiles)
            progress = found[0]
            r = subprocess.run([os.path.join(folder, "lvtool"), "progress", "mark-won", progress, "--levels", "5"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            if r.returncode != 0:
                return fail("lvtool progress mark-won: %s" % r.stderr.decode(errors="replace"))
            prepare_progress(progress)

            # Second start, in a window at 1x: the main menu, the built land, its next level.
            g = Game(procs, env, folder, trace, shots)
            g.focus()
            g.click(400, 300, pause=0.2)
            g.wait_loaded(data_home)
            g.click(400, 300, pause=1.0)
            if not g.wait_screen("mainmenu", 10):
                return fail("the main menu never came on the second start")
            time.sleep(1.5)
            width, height = g.measure()
            if (width, height) != (800, 600):
                return fail("the window is %dx%d, not 800x600" % (width, height))
            hwm = status_kib(g.proc.pid, "VmHWM")
            rss = status_kib(g.proc.pid, "VmRSS")
            textures = re.search(r"Renderer: (\d+) textures on the device, (\d+) KiB \((\d+) KiB kept on the CPU\)",
                                 game_log(data_home))
            memory = (hwm, rss, textures)
            results.append(("main menu", "focused") + g.sample("main menu", args.seconds))
            g.focus(other_window)
            results.append(("main menu", "focus lost") + g.sample("main menu, focus lost", args.seconds))
            g.focus()
            g.click(*ADVENTURE, pause=2.5)
            if g.wait_screen("level", 1):
                return fail("Adventure went to a level, not to the land")
            results.append(("built land", "focused") + g.sample("built land", args.seconds))
            g.focus(other_window)
            results.append(("built land", "focus lost") + g.sample("built land, focus lost", args.seconds))
            g.focus()
            g.click(*LAND_PLAY, pause=0.5)
            if not g.wait_screen("level", 10):
                return fail("the land's Play button started no level")
            time.sleep(2.0)
            results.append(("level", "focused") + g.sample("level", args.seconds))
            g.focus(other_window)
            results.append(("level", "focus lost") + g.sample("level, focus lost", args.seconds))
            g.focus()
            g.stop()

            # The editor.
            g = Game(procs, env, folder, trace, shots, ["-editor"])
            g.focus()
            if not g.wait_screen("editor", 60):
                return fail("the editor never came")
            time.sleep(1.0)
            results.append(("editor", "focused") + g.sample("editor", args.seconds))
            g.focus(other_window)
            results.append(("editor", "focus lost") + g.sample("editor, focus lost", args.seconds))
            g.stop()
    finally:
        shutil.rmtree(home, ignore_errors=True)

    ok = True
    log("Idle CPU, software path, %.0f s per figure (screenshots in %s)" % (args.seconds, shots))
    log("%-12s %-11s %8s %8s %8s" % ("screen", "window", "CPU %", "goal", "fps"))
    for screen, window, cpu, fps in results:
        goal = FOCUSED_GOAL if window == "focused" else UNFOCUSED_GOAL
        met = cpu <= goal
        ok = ok and met
        log("%-12s %-11s %8.2f %7s%% %8.1f %s" % (screen, window, cpu, "<= %g" % goal, fps, "" if met else "OVER"))
    hwm, rss, textures = memory
    if textures:
        device_kib = int(textures.group(2))
        ratio = hwm / device_kib if device_kib else float("inf")
        met = ratio <= MEMORY_GOAL
        ok = ok and met
        log("Peak memory at the main menu: VmHWM %.1f MiB, VmRSS %.1f MiB, %s textures %.1f MiB (%.1f MiB kept on "
            "the CPU): %.2fx (goal <= %gx) %s" % (hwm / 1024, rss / 1024, textures.group(1), device_kib / 1024,
                                                 int(textures.group(3)) / 1024, ratio, MEMORY_GOAL,
                                                 "" if met else "OVER"))
    else:
        ok = False
        log("Peak memory at the main menu: VmHWM %.1f MiB; the log names no texture bytes" % (hwm / 1024))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
