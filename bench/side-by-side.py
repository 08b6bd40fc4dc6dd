#!/usr/bin/env python3
"""The game beside the floor, as a user sees them: xclock (the smallest X program there is to
start) and the game, one after the other in interleaved rounds on the same virtual screen, with
the machine's own audio driver (SDL_AUDIODRIVER unset).

  side-by-side.py [--game PATH] [--rounds N]

Prints "name value unit" lines:
  first_pixels_xclock / first_pixels_game   median ms from exec to the first pixels on screen
  frame_gap_WxH                             median ms between pictures on screen while the
                                            computers' cups move, window W x H
  frames_per_s_WxH                          pictures a second over those moves
  resize_first_picture                      median ms from a resize of the window (540 x 960 to
                                            1080 x 1920, the X server done with it) to the first
                                            pixels of the new size on screen
  resize_first_picture_max                  the slowest of them
Run on an Xvfb started with -br (black root), as bench/figures.sh does.
"""
import argparse
import ctypes
import importlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
ff = importlib.import_module("first-frame")
pw = ff.pw


def first_pixels(screen, argv, env):
    t0 = time.perf_counter()
    p = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = None
    while time.perf_counter() - t0 < 10 and p.poll() is None:
        if screen.lit():
            seen = (time.perf_counter() - t0) * 1000
            break
    pw.stop(p)
    while screen.lit():
        time.sleep(0.01)
    return seen


def game_env(prefs, **more):
    """The game's files in `prefs`, never the user's own; the machine's own audio driver."""
    env = dict(pw.game_env(os.environ["DISPLAY"], prefs), **more)
    env.pop("SDL_AUDIODRIVER", None)
    return env


def frame_gaps(game, width, height, seconds=8):
    """Four computers play six cups each: the gaps between pictures while something moves."""
    prefs = tempfile.mkdtemp(prefix="whosecup-prefs-")
    log = os.path.join(prefs, "frames")
    env = game_env(prefs, WHOSECUP_FRAME_LOG=log)
    p = subprocess.Popen([game, "--match", "2", "3", "--computers", "1"], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    w = pw.Window(os.environ["DISPLAY"])
    w.find()
    w.x("xdotool", "windowsize", w.wid, str(width), str(height))
    time.sleep(seconds)
    pw.stop(p)
    with open(log) as f:
        ts = [int(x) for x in f if x.strip()]
    shutil.rmtree(prefs, ignore_errors=True)
    ts = ts[len(ts) // 8:]  # past the start and the resize
    gaps = [(b - a) / 1000 for a, b in zip(ts, ts[1:])]
    moving = [g for g in gaps if g < 40]  # runs of frames: something moves
    return moving


def resize_times(game, screen, n=15):
    """From the X server having resized the game's window (540 x 960 to 1080 x 1920) to the
    first pixels of its new area on screen: the window is grown, and a row across the part it
    gained (black until the game draws it) is read until it is lit."""
    x = screen.x
    x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
    x.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    prefs = tempfile.mkdtemp(prefix="whosecup-prefs-")
    p = subprocess.Popen([game, "--match", "2", "3"], env=game_env(prefs), stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    times = []
    try:
        w = pw.Window(os.environ["DISPLAY"])
        w.find()
        wid = int(w.wid)
        x.XMoveWindow(screen.dpy, wid, 0, 0)
        for _ in range(n):
            x.XResizeWindow(screen.dpy, wid, 540, 960)
            x.XSync(screen.dpy, 0)
            time.sleep(0.6)  # the small picture made in full, the loop asleep
            rows = (1500 / screen.h, 1700 / screen.h)
            x.XResizeWindow(screen.dpy, wid, 1080, 1920)
            x.XSync(screen.dpy, 0)
            t1 = time.perf_counter()
            while time.perf_counter() - t1 < 2:
                if screen.lit(rows, width=1080):
                    times.append((time.perf_counter() - t1) * 1000)
                    break
            time.sleep(0.4)
    finally:
        pw.stop(p)
        shutil.rmtree(prefs, ignore_errors=True)
    return times


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(here, "..", "build", "whosecup"))
    ap.add_argument("--rounds", type=int, default=9)
    a = ap.parse_args()
    game = os.path.abspath(a.game)
    if not shutil.which("xclock"):
        print("side-by-side: no xclock (apt-get install x11-apps)", file=sys.stderr)
        return 1
    screen = ff.Screen()
    clock, ours = [], []
    for _ in range(a.rounds):
        prefs = tempfile.mkdtemp(prefix="whosecup-prefs-")
        # xclock in a window of the game's size and place (540 x 960, centred on the screen).
        geometry = f"540x960+{(screen.w - 540) // 2}+{(screen.h - 960) // 2}"
        for argv, out in ((["xclock", "-geometry", geometry], clock), ([game], ours)):
            t = first_pixels(screen, argv, game_env(prefs))
            if t is not None:
                out.append(t)
        shutil.rmtree(prefs, ignore_errors=True)
    print(f"first_pixels_xclock {statistics.median(clock):.1f} ms")
    print(f"first_pixels_game {statistics.median(ours):.1f} ms")
    print(f"first_pixels_ratio {statistics.median(ours) / statistics.median(clock):.2f} x")
    for width, height in ((540, 960), (1080, 1920)):
        gaps = frame_gaps(game, width, height)
        if gaps:
            print(f"frame_gap_{width}x{height} {statistics.median(gaps):.2f} ms")
            print(f"frames_per_s_{width}x{height} {1000 / statistics.mean(gaps):.1f} /s")
    if screen.w >= 1080 and screen.h >= 1920:
        times = resize_times(game, screen)
        if times:
            print(f"resize_first_picture {statistics.median(times):.1f} ms")
            print(f"resize_first_picture_max {max(times):.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
