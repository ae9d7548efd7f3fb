"""What every script that plays the game through a real X window shares: a private X
server, a clean environment and game folder, the game started where it cannot meet
another instance, its window found by name with the letterboxed picture inside it, and
the clean-up of every process started, however the script ends.

Used by the end-to-end tests beside this file and by tools/scripts/monkey.py.
"""
import os
import shutil
import subprocess
import time

TITLE = "Lanternvale Divarir"


def fail(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


class XServer:
    """Xvfb on a display number nobody holds. Two servers started at the same moment may
    pick the same number; the lock file the server writes names the winner (the sockets
    cannot tell: each network namespace has its own abstract ones), and the loser tries
    another number."""

    def __init__(self, log=subprocess.DEVNULL):
        for attempt in range(20):
            first = 100 + (os.getpid() + attempt * 7) % 290
            display = next((n for n in range(first, 400) if not os.path.exists("/tmp/.X%d-lock" % n) and
                            not os.path.exists("/tmp/.X11-unix/X%d" % n)), None)
            if display is None:
                continue
            proc = subprocess.Popen(["Xvfb", ":%d" % display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                    stdout=log, stderr=log)
            if self._owns(proc, display):
                self.proc, self.display = proc, display
                return
            if proc.poll() is None:
                proc.kill()
            proc.wait()
        raise RuntimeError("Xvfb did not start")

    @staticmethod
    def _owns(proc, display):
        end = time.monotonic() + 10
        while time.monotonic() < end and proc.poll() is None:
            try:
                with open("/tmp/.X%d-lock" % display) as f:
                    owner = int(f.read().strip() or 0)
            except (FileNotFoundError, ValueError):
                owner = 0
            if owner == proc.pid and os.path.exists("/tmp/.X11-unix/X%d" % display):
                time.sleep(0.3)
                return proc.poll() is None
            time.sleep(0.1)
        return False


class Processes:
    """Every process a script starts, ended in reverse order when the `with` block is
    left, however it is left: those started with kill=True (the game) at once, the others
    (the X server, the window manager, helpers) asked first and killed after 5 s."""

    def __init__(self):
        self.started = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop_all()
        return False

    def add(self, proc, kill=False):
        self.started.append((proc, kill))
        return proc

    def start(self, args, kill=False, **popen):
        return self.add(subprocess.Popen(args, **popen), kill)

    def x_server(self, env, log=subprocess.DEVNULL):
        """Starts a private X server and points env's DISPLAY at it."""
        server = XServer(log)
        self.add(server.proc)
        env["DISPLAY"] = ":%d" % server.display
        return server

    def stop_all(self):
        while self.started:
            proc, kill = self.started.pop()
            if proc.poll() is not None:
                continue
            if kill:
                proc.kill()
                proc.wait()
                continue
            proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


def game_env(home, data_home, **extra):
    """The environment of a game run: its own home and data folder, no sound device, the
    real X video driver on the display the caller sets."""
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=data_home, SDL_AUDIODRIVER="dummy", **extra)
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("XAUTHORITY", None)
    return env


def copy_game(game_dir, target):
    """A copy of the game folder to play in (the editor saves system/levels beside the
    executable); pictures and sounds are shared through links."""
    os.makedirs(target)
    for name in os.listdir(game_dir):
        src = os.path.join(game_dir, name)
        if name in ("gfx", "sound"):
            os.symlink(src, os.path.join(target, name))
        elif os.path.isdir(src):
            shutil.copytree(src, os.path.join(target, name))
        else:
            shutil.copy2(src, os.path.join(target, name))


def isolated(command):
    """The game answers a second start through an abstract socket, which lives in the
    network namespace: as root, the game gets its own so it never meets another game."""
    if os.geteuid() == 0 and shutil.which("unshare"):
        if subprocess.run(["unshare", "-n", "true"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return ["unshare", "-n"] + command
    return command


def game_log(data_home):
    """The game's own log (UTF-16LE), as far as it is written."""
    try:
        with open(os.path.join(data_home, TITLE, "log.txt"), "rb") as f:
            return f.read().decode("utf-16-le", errors="replace").lstrip("\ufeff")
    except FileNotFoundError:
        return ""


class Window:
    """The X side of one game window: xdotool and import on the script's display, the
    window found by its name, and the game's 800x600 picture, which the game scales by
    the smaller ratio and centres in whatever size the window has."""

    def __init__(self, env):
        self.env = env
        self.window = None
        self.scale, self.ox, self.oy = 1.0, 0.0, 0.0

    def run(self, *args, check=True):
        """A command's output. With check, a failure or a hang of the command fails the
        script; without, it gives what came out (nothing after a hang)."""
        try:
            r = subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        except subprocess.TimeoutExpired:
            if check:
                fail("%s did not finish" % " ".join(args))
            return ""
        if check and r.returncode != 0:
            fail("%s: %s" % (" ".join(args), r.stderr.decode(errors="replace")))
        return r.stdout.decode(errors="replace")

    def names(self, everything=False):
        """(id, name) of the visible named windows. SDL's message boxes carry their name in
        a form that xdotool's name search does not read: `everything` asks every window."""
        out = []
        query = ["--class", ""] if everything else ["--name", ""]
        for w in self.run("xdotool", "search", "--onlyvisible", *query, check=False).split():
            name = self.run("xdotool", "getwindowname", w, check=False).strip()
            if name:
                out.append((w, name))
        return out

    def find(self, name, seconds, alive=None):
        """The id of a visible window named exactly `name`, or None after `seconds`. The
        active window is asked first, every window now and then (see names). `alive` is
        called between the rounds, to stop waiting for a window whose program ended."""
        end = time.monotonic() + seconds
        rounds = 0
        while time.monotonic() < end:
            if alive:
                alive()
            ids = self.run("xdotool", "getactivewindow", check=False).split()
            for w in ids:
                if self.run("xdotool", "getwindowname", w, check=False).strip() == name:
                    return w
            for w, n in self.names(everything=rounds % 5 == 4):
                if n == name:
                    return w
            rounds += 1
            time.sleep(0.2)
        return None

    def geometry(self):
        """The window's X, Y, WIDTH and HEIGHT as xdotool reports them (strings)."""
        geo = self.run("xdotool", "getwindowgeometry", "--shell", self.window, check=False)
        return dict(line.split("=", 1) for line in geo.split() if "=" in line)

    def measure(self):
        """Takes the letterbox from the window's size; returns (width, height), or None
        when the window gives none."""
        g = self.geometry()
        try:
            w, h = int(g["WIDTH"]), int(g["HEIGHT"])
        except (KeyError, ValueError):
            return None
        if w > 0 and h > 0:
            self.scale = min(w / 800.0, h / 600.0)
            self.ox = (w - 800.0 * self.scale) / 2
            self.oy = (h - 600.0 * self.scale) / 2
        return w, h

    def to_window(self, x, y):
        return int(round(self.ox + x * self.scale)), int(round(self.oy + y * self.scale))

    def move(self, x, y):
        wx, wy = self.to_window(x, y)
        self.run("xdotool", "mousemove", "--window", self.window, str(wx), str(wy))

    def screenshot(self, path):
        self.run("import", "-window", "root", path, check=False)

