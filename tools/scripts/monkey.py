#!/usr/bin/env python3
"""A random player for the real game window, meant for a sanitized build.

    monkey.py BUILD_DIR game|editor SECONDS SEED OUT_DIR

Starts its own X server (with openbox for odd seeds in the game and even ones in the
editor, bare otherwise), a copy of the
game folder (the editor saves system/levels beside the executable) and a fresh data
folder, and sends random but plausible input for SECONDS: clicks mostly on widgets,
drags, right and double clicks, keys, typing, window resizes, the display-mode switch,
focus loss, minimise and restore. It aims with two test hooks of the game:
LV_TEST_WIDGETS (the current screen and the boxes of its visible widgets, with a frame
counter) and LV_TEST_BOARD_STATE (the board and the chain the move finder would build,
so levels get won now and then). Widgets and screens clicked less often are preferred,
so deep screens are reached.

Fails on a sanitizer report or any other death of the game, on a hang (no new frame for
10 s while the window is shown, no turn of the frame loop for 10 s, a message box left
aside), on an error line of the game's log, and when the game does not close cleanly at
the end. A failure prints the seed and the last 50 inputs. The same seed gives the same
sequence of decisions; what they hit still depends on what the game shows at that moment.
"""
import collections
import glob
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The X session helpers shared with the end-to-end tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import xsession  # noqa: E402
from xsession import TITLE, game_log  # noqa: E402

BUILD = os.path.abspath(sys.argv[1])
MODE = sys.argv[2]
SECONDS = float(sys.argv[3])
SEED = int(sys.argv[4])
OUT = os.path.abspath(sys.argv[5])
GAME_DIR = os.path.join(BUILD, "game")
HANG_SECONDS = 10.0
START = time.monotonic()

# Lines of the game's log that name something outside the game's control on this machine,
# not a fault: no sound device under the dummy driver, no browser for a logo's page, no
# level-receiving tool listening for the editor's export, a fresh data folder.
HARMLESS = [
    r"SQUALL_ERROR_NO_SOUND",
    r"file 'profiles.txt' is either not found or invalid",
    r"invalid current profile index",
    r"LevelExport.*(connect|refused)",
    r"WebPage|ShellExecute|xdg-open",
]
# After the shortcut that marks fifteen levels won (see main), the adventure goes on
# from a level whose tutorials were never shown, and the hints made for the earlier
# levels do not find their spheres and obstacles there: a state the shortcut makes, not
# a player.
HARMLESS_AFTER_SHORTCUT = [r"^Tutorial\w* - .*(not found|no barrier)"]
ERROR_WORDS = re.compile(r"fail|error|missing|invalid|not found|cannot|can't|unable", re.I)
SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: \w+Sanitizer|"
                       r"AddressSanitizer:DEADLYSIGNAL")

KEYS_COMMON = ["Escape", "Return", "space", "BackSpace", "Tab", "Left", "Right", "Up", "Down", "Delete",
               "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"]
KEYS_GAME = KEYS_COMMON + ["p", "m", "h"]
KEYS_EDITOR = KEYS_COMMON + ["ctrl+z", "ctrl+y", "shift+a", "shift+v", "ctrl+q", "ctrl+c", "ctrl+v", "ctrl+x",
                             "shift+Delete", "Next", "Prior", "Home", "End", "plus", "minus"]
LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "


class Failure(Exception):
    pass


class Ended(Exception):
    """The game closed itself cleanly (Exit -> Yes, the editor's Esc): it is started again."""


def read_widgets(path):
    """(screen, frame, turn, groups) from the widget file, or None before the first write.
    groups: a list of lists of (id, left, top, right, bottom), in drawing order."""
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except (FileNotFoundError, UnicodeDecodeError):
        return None
    if not lines or lines[0] != "lv-widgets 1" or lines[-1] != "end":
        return None
    screen, frame, turn, groups = "", 0, 0, []
    for line in lines[1:-1]:
        word, _, rest = line.partition(" ")
        if word == "screen":
            screen = rest
        elif word == "frame":
            frame = int(rest)
        elif word == "turn":
            turn = int(rest)
        elif word == "window":
            groups.append([])
        elif word == "widget" and groups:
            groups[-1].append(tuple(int(v) for v in rest.split()))
    return screen, frame, turn, groups


def read_board(path):
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None
    if not lines or lines[0] != "lv-board-state 1" or lines[-1] != "end":
        return None
    state = {"spheres": {}, "move": []}
    for line in lines[1:-1]:
        word, _, rest = line.partition(" ")
        if word in ("level", "rims"):
            state.update({k: int(v) for k, v in (kv.split("=") for kv in rest.split())})
        elif word == "sphere":
            parts = rest.split()
            state["spheres"][int(parts[0])] = (float(parts[1]), float(parts[2]))
        elif word == "move":
            state["move"] = [int(s) for s in rest.split()]
    return state


def error_lines(text, shortcut=False):
    harmless = [re.compile(h, re.I) for h in HARMLESS + (HARMLESS_AFTER_SHORTCUT if shortcut else [])]
    return [line for line in text.splitlines()
            if ERROR_WORDS.search(line) and not any(h.search(line) for h in harmless)]


class Monkey(xsession.Window):
    def __init__(self, env, procs, rng, editor, data_home, widgets_path, board_path):
        super().__init__(env)
        self.procs = procs
        self.game = None
        self.rng = rng
        self.editor = editor
        self.data_home = data_home
        self.widgets_path = widgets_path
        self.board_path = board_path
        self.inputs = collections.deque(maxlen=50)
        self.count = 0
        self.clicked = collections.Counter()
        self.screens = collections.Counter()
        self.views = set()
        self.last_frame, self.last_frame_time = -1, time.monotonic()
        self.last_turn, self.last_turn_time = -1, time.monotonic()
        self.wins = 0
        self.boxes = 0
        self.started = START
        self.shortcut = False
        self.journal = open(os.path.join(OUT, "inputs.txt"), "w", buffering=1)

    # ---- the X side -------------------------------------------------------------------

    def run(self, *args, check=False):
        """Never fails the run: a command that goes wrong gives what came out."""
        return super().run(*args, check=False)

    def note(self, what):
        self.count += 1
        line = "%6d %7.1fs %s" % (self.count, time.monotonic() - START, what)
        self.inputs.append(line)
        self.journal.write(line + "\n")
        # Every few inputs the log is read, so that a failure names the inputs before it.
        if self.count % 8 == 0:
            self.check_log()

    def check_log(self):
        errors = error_lines(game_log(self.data_home), self.shortcut)
        if errors:
            raise Failure("error lines in the game's log:\n  " + "\n  ".join(errors[:20]))

    def alive(self):
        rc = self.game.poll()
        if rc == 0:
            self.check_output()
            raise Ended()
        if rc is not None:
            raise Failure("the game ended with status %d" % rc)

    def find_window(self, seconds):
        self.window = self.find(TITLE, seconds, alive=self.alive)
        return self.window is not None

    def click(self, x, y, button=1, what="", repeat=1):
        self.note("click%s %d,%d%s%s" % ("" if button == 1 else " button %d" % button, x, y,
                                        " x%d" % repeat if repeat > 1 else "", " " + what if what else ""))
        self.move(x, y)
        args = ["xdotool", "click"]
        if repeat > 1:
            args += ["--repeat", str(repeat), "--delay", "80"]
        self.run(*args, str(button))

    def drag(self, x0, y0, x1, y1, what=""):
        self.note("drag %d,%d -> %d,%d %s" % (x0, y0, x1, y1, what))
        self.move(x0, y0)
        self.run("xdotool", "mousedown", "1")
        for k in range(1, 6):
            self.move(x0 + (x1 - x0) * k / 5.0, y0 + (y1 - y0) * k / 5.0)
            time.sleep(0.03)
        self.run("xdotool", "mouseup", "1")

    def key(self, name):
        self.note("key " + name)
        self.run("xdotool", "key", "--window", self.window, name)

    def type(self, text):
        self.note("type %r" % text)
        self.run("xdotool", "type", "--delay", "40", text)

    # ---- watching ---------------------------------------------------------------------

    def check_output(self):
        with open(os.path.join(OUT, "game.out"), errors="replace") as f:
            text = f.read()
        if SANITIZER.search(text):
            raise Failure("a sanitizer report (see %s)" % os.path.join(OUT, "game.out"))

    def dismiss_boxes(self):
        """A message box of the game blocks its loop; it is answered like a player would,
        with the pointer over it (without a window manager the focus follows the pointer)."""
        for w, name in self.names(everything=True):
            if name in (TITLE, "xmessage", "focus thief") or name.startswith("Openbox"):
                continue
            self.boxes += 1
            key = self.rng.choice(["Return", "Escape", "Tab Return", "space"])
            self.note("message box %r: %s" % (name, key))
            self.run("xdotool", "mousemove", "--window", w, "20", "20")
            self.run("xdotool", "windowactivate", "--sync", w)
            self.run("xdotool", "windowfocus", w)
            time.sleep(0.1)
            for k in key.split():
                self.run("xdotool", "key", k)
            time.sleep(0.3)
            return True
        return False

    def observe(self):
        """The widget file as it is now, after the watchdog's checks."""
        self.alive()
        self.check_output()
        now = time.monotonic()
        state = read_widgets(self.widgets_path)
        if state is None:
            if now - self.started > 90:
                raise Failure("no widget file 90 s after the start")
            return None
        screen, frame, turn, groups = state
        if frame != self.last_frame:
            self.last_frame, self.last_frame_time = frame, now
        if turn != self.last_turn:
            self.last_turn, self.last_turn_time = turn, now
        stalled = now - min(self.last_frame_time, self.last_turn_time)
        if stalled > 1.5 and self.dismiss_boxes():
            self.last_frame_time = self.last_turn_time = time.monotonic()
        elif stalled > 4.0:
            # Still no frame: perhaps the window lost its focus or stayed minimised.
            self.restore()
        if now - self.last_turn_time > HANG_SECONDS:
            raise Failure("hang: the frame loop made no turn for %.0f s" % (now - self.last_turn_time))
        if now - self.last_frame_time > HANG_SECONDS:
            raise Failure("hang: no frame drawn for %.0f s on screen %s" % (now - self.last_frame_time, screen))
        self.screens[screen] += 1
        shown = [g for g in groups if g]
        top = shown[-1] if shown else []
        self.views.add((screen, len(shown), tuple(sorted(set(w[0] for w in top)))))
        return screen, groups

    # ---- deciding ---------------------------------------------------------------------

    def pick_widget(self, screen, groups):
        """A widget of the top-most window mostly (input reaches only it), now and then one
        below; the less often clicked, the likelier."""
        groups = [g for g in groups if g]
        if not groups:
            return None
        pool = groups[-1] if (self.rng.random() < 0.85 or len(groups) == 1) else self.rng.choice(groups[:-1])
        pool = [w for w in pool if w[3] - w[1] >= 2 and w[4] - w[2] >= 2]
        if not pool:
            return None
        weights = [1.0 / (1 + self.clicked[(screen, len(groups), w)]) ** 2 for w in pool]
        return self.rng.choices(pool, weights)[0]

    def play_chain(self):
        board = read_board(self.board_path)
        if not board or board.get("busy") or board.get("dialog") or board.get("away") or board.get("over"):
            return False
        if board.get("chain"):
            self.click(700, 300, button=3, what="(drop the open chain)")
            return True
        if len(board["move"]) < 3 or any(slot not in board["spheres"] for slot in board["move"]):
            return False
        chain = board["move"]
        self.note("chain of %d spheres" % len(chain))
        for slot in chain + [chain[-1]]:
            x, y = board["spheres"][slot]
            self.move(x, y)
            self.run("xdotool", "click", "1")
            time.sleep(0.08)
        if read_board(self.board_path) is not None and read_board(self.board_path).get("won"):
            self.wins += 1
        return True

    def window_op(self):
        op = self.rng.choice(["resize", "fullscreen", "minimise", "focus", "focus", "resize"])
        if op == "resize":
            w, h = self.rng.randint(320, 1024), self.rng.randint(240, 768)
            self.note("resize %dx%d" % (w, h))
            self.run("xdotool", "windowsize", self.window, str(w), str(h))
        elif op == "fullscreen":
            self.key("alt+Return")
        elif op == "minimise":
            self.note("minimise, then restore")
            self.run("xdotool", "windowminimize", self.window)
            time.sleep(self.rng.uniform(0.3, 2.5))
            self.restore()
        else:
            self.note("focus to another window, then back")
            self.procs.start(["xmessage", "-name", "focus thief", "-timeout", "3", "focus"], kill=True,
                             env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.4)
            for w in self.run("xdotool", "search", "--onlyvisible", "--name", "^xmessage$").split()[:1]:
                self.run("xdotool", "windowfocus", w)
            time.sleep(self.rng.uniform(0.3, 2.0))
            self.restore()
        time.sleep(0.5)
        self.measure()

    def restore(self):
        self.run("xdotool", "windowmap", self.window)
        self.run("xdotool", "windowactivate", self.window)
        self.run("xdotool", "windowfocus", self.window)
        self.run("xdotool", "windowraise", self.window)

    def step(self):
        seen = self.observe()
        if seen is None:
            time.sleep(0.3)
            return
        screen, groups = seen
        r = self.rng.random()
        if screen == "level" and r < 0.25:
            if self.play_chain():
                time.sleep(0.3)
                return
        r = self.rng.random()
        if r < 0.58:
            w = self.pick_widget(screen, groups)
            if w:
                self.clicked[(screen, len(groups), w)] += 1
                x = self.rng.randint(w[1] + 1, max(w[1] + 1, w[3] - 1))
                y = self.rng.randint(w[2] + 1, max(w[2] + 1, w[4] - 1))
                self.click(x, y, what="(%s widget %d)" % (screen, w[0]))
            else:
                self.click(self.rng.randint(0, 799), self.rng.randint(0, 599))
        elif r < 0.68:
            # Anywhere: the board, the land's sites, the editor's board tools.
            self.click(self.rng.randint(0, 799), self.rng.randint(0, 599))
        elif r < 0.71:
            self.click(self.rng.randint(0, 799), self.rng.randint(0, 599), button=3)
        elif r < 0.73:
            self.click(self.rng.randint(0, 799), self.rng.randint(0, 599), repeat=2)
        elif r < 0.79:
            x0, y0 = self.rng.randint(0, 799), self.rng.randint(0, 599)
            w = self.pick_widget(screen, groups)
            if w and self.rng.random() < 0.5:
                x0, y0 = (w[1] + w[3]) // 2, (w[2] + w[4]) // 2
            self.drag(x0, y0, x0 + self.rng.randint(-200, 200), y0 + self.rng.randint(-150, 150))
        elif r < 0.91:
            keys = KEYS_EDITOR if self.editor else KEYS_GAME
            self.key(self.rng.choice(keys))
        elif r < 0.96:
            self.type("".join(self.rng.choice(LETTERS) for _ in range(self.rng.randint(1, 8))))
        elif r < 0.985:
            self.move(self.rng.randint(0, 799), self.rng.randint(0, 599))
            self.note("move")
        else:
            self.window_op()
        time.sleep(self.rng.choice([0.05, 0.15, 0.3, 0.5]))

    def close(self):
        """Asks the game to quit (SIGTERM, which reaches it as the window's close) and waits
        for a clean exit; a message box that shows meanwhile is answered."""
        if self.game is None:
            return
        self.note("quit (SIGTERM)")
        self.game.send_signal(signal.SIGTERM)
        end = time.monotonic() + 30
        while time.monotonic() < end and self.game.poll() is None:
            try:
                self.game.wait(timeout=2)
            except subprocess.TimeoutExpired:
                self.dismiss_boxes()
        if self.game.poll() is None:
            raise Failure("the game did not close within 30 s of SIGTERM")
        self.check_output()
        if self.game.returncode != 0:
            raise Failure("the game closed with status %d" % self.game.returncode)


def main():
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".png"):
            os.remove(os.path.join(OUT, f))
    home = tempfile.mkdtemp(prefix="lv-monkey-")
    data_home = os.path.join(home, "data")
    os.makedirs(data_home)
    game_dir = os.path.join(home, "game")
    xsession.copy_game(GAME_DIR, game_dir)
    widgets = os.path.join(home, "widgets.txt")
    board = os.path.join(home, "board.txt")
    env = xsession.game_env(home, data_home, LV_TEST_WIDGETS=widgets, LV_TEST_BOARD_STATE=board,
                            # Mesa's GL driver leaves allocations at its unloading: no leak check.
                            ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:abort_on_error=0",
                            UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    rng = random.Random("%s-%d" % (MODE, SEED))
    logs = []
    xlog = open(os.path.join(OUT, "x.log"), "w")
    procs = xsession.Processes()
    monkey = None
    status = 0
    try:
        try:
            display = procs.x_server(env, xlog).display
        except RuntimeError as e:
            raise Failure(str(e))
        # One seed gives both: the game with a window manager where the editor has none.
        wm = (SEED + (MODE == "editor")) % 2 == 1
        if wm:
            procs.start(["openbox"], env=env, stdout=xlog, stderr=xlog)
            time.sleep(0.5)
        print("monkey: %s for %.0f s, seed %d, display :%d, %s" %
              (MODE, SECONDS, SEED, display, "openbox" if wm else "no window manager"), flush=True)
        output = open(os.path.join(OUT, "game.out"), "w")
        command = [os.path.join(game_dir, "lanternvale")] + (["-editor"] if MODE == "editor" else [])
        monkey = Monkey(env, procs, rng, MODE == "editor", data_home, widgets, board)
        end = START + SECONDS
        # Quick play opens after ten levels won, more than a random player wins: a third
        # into the run the game is closed, the players found are given fifteen won levels
        # and it is started again (which also plays a start with a profile).
        veteran_at = START + max(20.0, SECONDS / 3) if MODE == "game" else None
        shots = 0
        starts = 0
        logs = []
        shortcut_from = 1 << 30
        while time.monotonic() < end:
            if veteran_at and time.monotonic() > veteran_at:
                veteran_at = None
                monkey.close()
                monkey.game = None
                monkey.shortcut = True
                # The log of the game just closed is the last one from before it.
                shortcut_from = len(logs) + 1
                for progress in glob.glob(os.path.join(data_home, TITLE, "profiles", "*", "progress")):
                    subprocess.run([os.path.join(game_dir, "lvtool"), "progress", "mark-won", progress,
                                    "--levels", "15"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    monkey.note("fifteen levels won for %s" % os.path.basename(os.path.dirname(progress)))
            if monkey.game is None:
                if starts:
                    logs.append(game_log(data_home))
                starts += 1
                if os.path.exists(widgets):
                    os.remove(widgets)
                monkey.note("start the game (%d)" % starts)
                monkey.game = procs.start(xsession.isolated(command), kill=True, cwd=game_dir, env=env,
                                          stdout=output, stderr=subprocess.STDOUT)
                monkey.started = time.monotonic()
                monkey.last_frame = monkey.last_turn = -1
                monkey.last_frame_time = monkey.last_turn_time = monkey.started
                if not monkey.find_window(60):
                    raise Failure("the game window never appeared")
                monkey.measure()
            try:
                monkey.step()
            except Ended:
                monkey.game = None
                continue
            if monkey.count // 150 > shots:
                shots += 1
                monkey.screenshot(os.path.join(OUT, "shot-%03d.png" % shots))
        monkey.close()
        logs.append(game_log(data_home))
        errors = [e for k, text in enumerate(logs) for e in error_lines(text, k >= shortcut_from)]
        if errors:
            raise Failure("error lines in the game's log:\n  " + "\n  ".join(errors[:20]))
    except Failure as f:
        status = 1
        print("FAIL: %s" % f, flush=True)
        if monkey:
            monkey.screenshot(os.path.join(OUT, "failure.png"))

        try:
            with open(os.path.join(OUT, "game.out"), errors="replace") as f:
                text = f.read()
            m = SANITIZER.search(text)
            if m:
                print("the game's output from the report on:")
                print(text[max(0, m.start() - 200):m.start() + 6000])
        except FileNotFoundError:
            pass
    finally:
        procs.stop_all()
        with open(os.path.join(OUT, "log.txt"), "w") as f:
            f.write("\n".join(logs) if logs else game_log(data_home))
    if monkey:
        print("monkey: %s, seed %d: %d inputs in %.0f s, %d message boxes answered, %d levels won" %
              (MODE, SEED, monkey.count, time.monotonic() - START, monkey.boxes, monkey.wins))
        print("screens (observations): %s" % ", ".join("%s %d" % kv for kv in sorted(monkey.screens.items())))
        print("distinct views (screen, windows, widget ids of the top window): %d" % len(monkey.views))
        with open(os.path.join(OUT, "views.txt"), "w") as f:
            for v in sorted(monkey.views):
                f.write("%s %d %s\n" % (v[0], v[1], " ".join(str(i) for i in v[2])))
    if status:
        print("replay: tools/scripts/monkey.sh --%s %.0f %d" % (MODE, max(1, SECONDS / 60), SEED))
        if monkey:
            print("the last %d inputs:" % len(monkey.inputs))
            for line in monkey.inputs:
                print("  " + line)
    else:
        print("monkey: %s OK" % MODE)
    shutil.rmtree(home, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
