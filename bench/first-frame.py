#!/usr/bin/env python3
"""Start to first picture as a user sees it: from exec of a normal start of the game to the
first pixels on the X screen that are not black (run on an Xvfb started with -br, whose root
window is black, as is a new window before its first picture).

  first-frame.py [--game PATH] [--runs N]   on $DISPLAY; prints "first_frame MEDIAN ms" and
                                            "first_frame_range MIN-MAX ms"
"""
import argparse
import ctypes
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
found = importlib.util.spec_from_file_location("play_window", os.path.join(here, "..", "scripts", "play-window.py"))
pw = importlib.util.module_from_spec(found)
found.loader.exec_module(pw)


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the pixels.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Rows of the root window read straight from the X server, a round trip each."""

    def __init__(self):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x = x
        self.dpy = x.XOpenDisplay(None)
        if not self.dpy:
            raise SystemExit("first-frame: no X display")
        self.root = x.XDefaultRootWindow(self.dpy)
        self.w, self.h = x.XDisplayWidth(self.dpy, 0), x.XDisplayHeight(self.dpy, 0)

    def lit(self, rows=(0.3, 0.45, 0.5, 0.55, 0.7), width=None):
        """Whether any pixel of a few rows across the screen (their first `width`) is not black."""
        for r in rows:
            img = self.x.XGetImage(self.dpy, self.root, 0, int(self.h * r), width or self.w, 1, 0xFFFFFFFF, 2)  # ZPixmap
            if not img:
                continue
            n = img.contents.bytes_per_line
            data = ctypes.string_at(img.contents.data, n)
            self.x.XDestroyImage(img)
            if data.strip(b"\0"):
                return True
        return False


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(here, "..", "build", "whosecup"))
    ap.add_argument("--runs", type=int, default=7)
    a = ap.parse_args()
    screen = Screen()
    if screen.lit():
        print("first-frame: the screen is not black before the start (start Xvfb with -br)", file=sys.stderr)
        return 1
    times = []
    for _ in range(a.runs):
        prefs = tempfile.mkdtemp(prefix="whosecup-prefs-")
        env = pw.game_env(os.environ["DISPLAY"], prefs)
        t0 = time.perf_counter()
        p = subprocess.Popen([os.path.abspath(a.game)], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seen = None
        while time.perf_counter() - t0 < 10 and p.poll() is None:
            if screen.lit():
                seen = time.perf_counter() - t0
                break
        pw.stop(p)
        shutil.rmtree(prefs, ignore_errors=True)
        if seen is None:
            print("first-frame: no picture within 10 s", file=sys.stderr)
            return 1
        times.append(seen * 1000)
        while screen.lit():  # the window gone again
            time.sleep(0.01)
    times.sort()
    print(f"first_frame {times[len(times) // 2]:.0f} ms")
    print(f"first_frame_range {times[0]:.0f}-{times[-1]:.0f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
