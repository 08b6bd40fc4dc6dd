#!/usr/bin/env python3
"""Peak memory (VmHWM) of the game's real window under a virtual X screen, as a user runs it.

  window-memory.py screens [--game PATH]        splash, menu, options, players, a whole match
                                                 through the menus, the rules pages and adverts
  window-memory.py sizes [--game PATH] W H ...  a fresh game per size, resized to it (pairs)
  window-memory.py resizes [--game PATH] N      N random resizes, against one to the largest
  window-memory.py resize-time [--game PATH]    milliseconds from a resize to the settled picture
  window-memory.py parts [--game PATH]          where the resident memory is after 25 s of a
                                                 computers' match with sound: the libraries by
                                                 group, the framebuffer, the heap

Each prints "name value unit" lines (kB for memory), like whosecup-perf.
"""
import argparse
import importlib.util
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
found = importlib.util.spec_from_file_location("play_window", os.path.join(here, "..", "scripts", "play-window.py"))
pw = importlib.util.module_from_spec(found)
found.loader.exec_module(pw)

LARGEST = (1080, 1920)


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


class Screen:
    """Xvfb of a given size and the game in it, stopped again on exit."""

    def __init__(self, game, width=1400, height=2000, args=()):
        self.game, self.size, self.args = game, (width, height), list(args)
        self.procs = []

    def __enter__(self):
        self.prefs = tempfile.mkdtemp(prefix="whosecup-prefs-")
        xvfb, self.display = pw.start_xvfb(f"{self.size[0]}x{self.size[1]}x24")
        self.procs.append(xvfb)
        # The machine's own audio driver, as a user runs the game.
        env = pw.game_env(self.display, self.prefs)
        env.pop("SDL_AUDIODRIVER", None)
        self.proc = subprocess.Popen([self.game] + self.args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(self.proc)
        self.w = pw.Window(self.display)
        try:
            self.w.find()
        except pw.Failed:
            self.__exit__()
            raise
        return self

    def hwm(self):
        return status(self.proc.pid, "VmHWM")

    def resize(self, width, height):
        self.w.x("xdotool", "windowsize", self.w.wid, str(width), str(height))

    def settle(self, quiet=0.25, timeout=5.0):
        """Waits until the screen stops changing."""
        last = self.w.grab()
        end = time.time() + timeout
        while time.time() < end:
            time.sleep(quiet)
            now = self.w.grab()
            if pw.differs(now, last, 97) == 0:
                return
            last = now

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            pw.stop(p)
        shutil.rmtree(self.prefs, ignore_errors=True)
        return False


def out(name, value, unit="kB"):
    print(f"{name} {value} {unit}", flush=True)


def screens(game):
    with Screen(game) as s:
        w = s.w
        w.wait("the splash", lambda f: any(pw.bright(w.pixel(x, 1150, f)) for x in range(200, 880, 4)), 5)
        out("peak_splash", s.hwm())
        w.wait_pixel("the consent panel", 140, 1260, pw.GREEN, 8)
        out("peak_menu_consent", s.hwm())
        w.click(300, 1260, "Button yes")
        w.wait_pixel("the menu", 260, 900, pw.YELLOW, 4)
        out("peak_menu", s.hwm())
        w.click(540, 900, "Button Setting1")
        w.wait_pixel("Setting 1", 120, 530, pw.YELLOW, 4)
        time.sleep(0.3)
        out("peak_options", s.hwm())
        w.click(790, 1700, "Button Setting2")
        w.wait_pixel("Setting 2", 100, 1700, (191, 196, 209), 4)
        time.sleep(0.3)
        out("peak_players", s.hwm())
        w.click(790, 1700, "Button Game")
        w.wait("the three-cup board", lambda f: all(pw.cup_at(w, x, 0, f) for x in (2, 3, 4)), 5)
        time.sleep(0.3)
        out("peak_match_start", s.hwm())
        pw.play_match(w, shots=False)
        out("peak_match_won", s.hwm())
        w.click(790, 1650, "Button exit")
        pw.advert_close(w, "the menu", lambda f: pw.near(w.pixel(260, 900, f), pw.YELLOW))
        pw.play_pages(w)
        out("peak_all_screens", s.hwm())
        out("rss_at_end", status(s.proc.pid, "VmRSS"))


def sizes(game, pairs):
    for width, height in pairs:
        with Screen(game, max(width, 720) + 40, max(height, 1080) + 40, ["--match", "2", "3"]) as s:
            s.resize(width, height)
            s.settle()
            out(f"peak_match_{width}x{height}", s.hwm())


def resizes(game, n, seed=1):
    with Screen(game, LARGEST[0] + 40, LARGEST[1] + 40, ["--match", "2", "3"]) as s:
        s.resize(*LARGEST)
        s.settle()
        out("peak_one_resize_to_largest", s.hwm())
    rng = random.Random(seed)
    with Screen(game, LARGEST[0] + 40, LARGEST[1] + 40, ["--match", "2", "3"]) as s:
        for i in range(n):
            s.resize(rng.randint(180, LARGEST[0]), rng.randint(180, LARGEST[1]))
            time.sleep(rng.choice((0.0, 0.005, 0.02, 0.05)))
        s.resize(*LARGEST)
        s.settle()
        out(f"peak_after_{n}_random_resizes", s.hwm())


# Libraries by what they are there for (Debian's SDL links its sound stack and SDL_image its
# picture formats whether or not the game uses them).
GROUPS = {
    "sound": ("libasound", "libpulse", "libsamplerate", "libsndfile", "libFLAC", "libvorbis", "libopus",
              "libogg", "libmpg123", "libmp3lame", "libdbus", "libsystemd", "libgcrypt", "libgpg-error",
              "libasyncns", "liblz4", "libcap."),
    "picture_formats": ("libSDL2_image", "libjpeg", "libtiff", "libwebp", "libLerc", "libjbig", "libdeflate",
                        "libzstd", "liblzma", "libsharpyuv"),
}


def parts(game):
    with Screen(game, args=["--match", "2", "3", "--computers", "1"]) as s:
        time.sleep(25)
        rss, name = {}, None
        with open(f"/proc/{s.proc.pid}/smaps") as f:
            for line in f:
                first = line.split()
                if first and "-" in first[0] and not first[0].endswith(":"):
                    name = os.path.basename(first[5]) if len(first) > 5 else "[anon]"
                elif first and first[0] == "Rss:":
                    rss[name] = rss.get(name, 0) + int(first[1])
        libraries = {k: v for k, v in rss.items() if ".so" in k}
        out("libraries", sum(libraries.values()))
        out("libraries_count", len(libraries), "files")
        for group, stems in GROUPS.items():
            out(f"libraries_{group}", sum(v for k, v in libraries.items() if k.startswith(stems)))
        out("framebuffer", sum(v for k, v in rss.items() if k.startswith("SYSV")))
        out("heap", rss.get("[heap]", 0) + rss.get("[anon]", 0))
        out("program", rss.get(os.path.basename(game), 0))
        out("peak", s.hwm())


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("cmd", choices=("screens", "sizes", "resizes", "parts"))
    ap.add_argument("--game", default=os.path.join(here, "..", "build", "whosecup"))
    ap.add_argument("rest", nargs="*", type=int)
    a = ap.parse_intermixed_args()
    game = os.path.abspath(a.game)
    try:
        if a.cmd == "screens":
            screens(game)
        elif a.cmd == "parts":
            parts(game)
        elif a.cmd == "sizes":
            sizes(game, list(zip(a.rest[0::2], a.rest[1::2])) or [(540, 960), (1080, 1920)])
        else:
            resizes(game, a.rest[0] if a.rest else 500)
    except pw.Failed as e:
        print(f"window-memory: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
