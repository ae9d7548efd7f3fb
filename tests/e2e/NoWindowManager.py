#!/usr/bin/env python3
"""A first start asks for full screen. With no window manager at all the game covers the
display itself; with one that announces itself but never carries the request out, the
window keeps its size and the whole picture is drawn inside it. Either way the main menu
is seen whole: its Exit button, in the picture's lower right corner, is where the player
sees it. Run by NoWindowManager.sh; screenshots and the game's output go to
<build>/e2e-nowm/.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import FirstLevel as e2e  # noqa: E402  (its screen; its own run is under __main__)
import xsession  # noqa: E402

SHOTS = os.path.join(e2e.BUILD, "e2e-nowm")
EXIT = (723.0, 571.5)


def mean_colour(env, x, y, w, h):
    """The mean colour (0..255 per channel) of a w x h box of the screen centred on x, y."""
    out = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x - w // 2, y - h // 2),
                          "-format", "%[fx:255*mean.r] %[fx:255*mean.g] %[fx:255*mean.b]", "info:-"], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=20).stdout.decode()
    return tuple(float(v) for v in out.split()[:3])


def run_case(label, announce_manager):
    home = tempfile.mkdtemp(prefix="lv-e2e-nowm-")
    data_home = os.path.join(home, "data")
    os.makedirs(data_home)
    env = xsession.game_env(home, data_home)
    with xsession.Processes() as procs:
        procs.x_server(env)
        if announce_manager:
            # A manager's sign on the root window, with nobody behind it to act on requests.
            # A client stays connected, or the server resets and forgets it.
            procs.start(["xprop", "-root", "-spy", "_NET_SUPPORTING_WM_CHECK"], env=env,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.3)
            subprocess.run(["xprop", "-root", "-f", "_NET_SUPPORTING_WM_CHECK", "32c", "-set",
                            "_NET_SUPPORTING_WM_CHECK", "1"], env=env, check=True)
        output = open(os.path.join(SHOTS, label + "-game.log"), "w")
        game = procs.start(xsession.isolated([os.path.join(e2e.GAME_DIR, "lanternvale")]), kill=True,
                           cwd=e2e.GAME_DIR, env=env, stdout=output, stderr=subprocess.STDOUT)
        s = e2e.Screen(env, game)
        s.find_window()
        end = time.monotonic() + 40
        while "Resources loading time" not in xsession.game_log(data_home):
            s.alive()
            if time.monotonic() > end:
                e2e.fail("%s: the game never finished loading" % label)
            time.sleep(0.1)
        time.sleep(0.5)
        # The drawing device may have replaced the first window the search found.
        s.find_window()
        w, h = s.measure()
        geo = s.run("xdotool", "getwindowgeometry", "--shell", s.window)
        g = dict(line.split("=", 1) for line in geo.split() if "=" in line)
        left, top = int(g["X"]), int(g["Y"])
        e2e.log("%s: window %dx%d at %d,%d" % (label, w, h, left, top))
        if (w, h, left, top) != ((800, 600, 112, 84) if announce_manager else (1024, 768, 0, 0)):
            e2e.fail("%s: the window is not where the case puts it" % label)
        s.click(400, 300, pause=1.5)  # past the title to the main menu and its name entry
        path = os.path.join(SHOTS, label + "-main-menu.png")
        s.run("import", "-window", "root", path, check=False)
        x, y = s.to_window(*EXIT)
        # The button's orange around its caption.
        r, gr, b = mean_colour(env, left + x, top + y, int(90 * s.scale), int(10 * s.scale))
        e2e.log("%s: Exit button at %d,%d shows %.0f,%.0f,%.0f" % (label, left + x, top + y, r, gr, b))
        if not (r > 170 and r > b + 50):
            e2e.fail("%s: the main menu's Exit button is not where it is seen (%s)" % (label, path))


def main():
    os.makedirs(SHOTS, exist_ok=True)
    run_case("no-manager", False)
    run_case("refusing-manager", True)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
