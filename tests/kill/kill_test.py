#!/usr/bin/env python3
"""The kill test: the stored files stay whole whatever moment the program dies at.

consent: the real game in a virtual X screen answers the consent question (Allow or Don't
allow, at random) and is killed (SIGKILL) a random 0-40 ms after the click is sent, ROUNDS times;
with --copies 2 two copies share the data folder and answer at once.
saves: two save writers share a data folder and are killed at a random moment, ROUNDS times.

After every kill each file the game reads must be absent or whole. Exit 0 when all were."""
import argparse
import importlib.util
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
found = importlib.util.spec_from_file_location("playwindow", os.path.join(HERE, "..", "..", "scripts", "play-window.py"))
pw = importlib.util.module_from_spec(found)
found.loader.exec_module(pw)

# The file as the game writes it: the consent's answer, and that "Learn to play" was offered.
PREFS = re.compile(rb"whosecup-prefs 1\n(track [12]\n)?(tutorial 1\n)?")


def leftovers(folder):
    return [f for f in os.listdir(folder) if f.startswith(".")]


def prefs_whole(folder):
    path = os.path.join(folder, "prefs.txt")
    if not os.path.exists(path):
        return True, None
    data = open(path, "rb").read()
    m = PREFS.fullmatch(data)
    return bool(m), data


def save_whole(folder):
    path = os.path.join(folder, "match.sav")
    if not os.path.exists(path):
        return True
    data = open(path, "rb").read()
    head, _, body = data.partition(b"\n")
    try:
        n, letter = head.split(b" ")
        return len(body) == int(n) and body == letter * int(n)
    except ValueError:
        return False


def place(w, pid, x, y):
    """Moves the window until it stays: the game centres it once more while it starts."""
    for _ in range(40):
        w.x("xdotool", "windowmove", w.wid, str(x), str(y), check=False)
        time.sleep(0.1)
        w.find(pid=pid)
        if w.geom[:2] == (x, y):
            time.sleep(0.2)
            w.find(pid=pid)
            if w.geom[:2] == (x, y):
                return
    raise pw.Failed(f"the window of {pid} does not stay at {x},{y}")


def consent_rounds(game, rounds, copies, rng):
    xvfb, display = pw.start_xvfb("1280x1080x24")
    data = tempfile.mkdtemp(prefix="whosecup-kill-")
    folder = os.path.join(data, "config", "whosecup")
    stats = {"kills": 0, "broken": 0, "answers": {}, "leftovers": 0, "unanswered": 0}
    try:
        env = dict(pw.game_env(display, data), ASAN_OPTIONS="detect_leaks=0")
        for r in range(rounds):
            before = prefs_whole(folder)[1]
            given, clicks = set(), []
            procs = [subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                     for _ in range(copies)]
            try:
                wins = []
                for i, p in enumerate(procs):
                    w = pw.Window(display)
                    w.find(pid=p.pid)
                    if copies > 1:  # side by side, so each click reaches its own copy
                        place(w, p.pid, 10 + 620 * i, 10)
                    wins.append(w)
                for w in wins:
                    f = w.wait("the menu or its consent panel",
                               lambda f: pw.near(w.pixel(260, 900, f), pw.YELLOW) or pw.near(w.pixel(140, 1260, f), pw.GREEN),
                               15)
                    if not pw.near(w.pixel(140, 1260, f), pw.GREEN):
                        w.click(540, 1800, "Button privacy")
                        w.wait_pixel("the consent panel", 140, 1260, pw.GREEN, 5)
                # The clicks go out without waiting for them, and the kill follows a random
                # 0-40 ms later: before the click lands, while the answer is written, or after.
                clicks = []
                for w in wins:
                    yes = rng.random() < 0.5
                    given.add(b"track 1\n" if yes else b"track 2\n")
                    x, y = w.to_screen(300 if yes else 780, 1260)
                    clicks.append(subprocess.Popen(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=w.env))
                time.sleep(rng.uniform(0, 0.04))
            except pw.Failed as e:
                # A copy too slow to show its window or panel (a busy machine): it is killed
                # all the same and the file checked, but the round did not answer.
                stats["unanswered"] += 1
                print(f"round {r + 1}: {e}")
            finally:
                for p in procs:
                    if p.poll() is None:
                        p.send_signal(signal.SIGKILL)
                    p.wait()
                for c in clicks:
                    c.wait()
            stats["kills"] += len(procs)
            whole, text = prefs_whole(folder)
            if not whole:
                stats["broken"] += 1
                print(f"round {r + 1}: prefs.txt is not whole: {text[:120]!r}")
            # Which side of the write the kill fell on, where the answers tell it apart.
            got = (text or b"").partition(b"\n")[2].replace(b"tutorial 1\n", b"")
            old = (before or b"").partition(b"\n")[2].replace(b"tutorial 1\n", b"")
            if got in given and got != old:
                side = "the new answer"
            elif got == old and old not in given:
                side = "the old answer"
            else:
                side = "indistinct"
            stats["answers"][side] = stats["answers"].get(side, 0) + 1
        stats["leftovers"] = len(leftovers(folder)) if os.path.isdir(folder) else 0
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)
    return stats


def save_rounds(writer, rounds, rng):
    folder = tempfile.mkdtemp(prefix="whosecup-kill-saves-")
    stats = {"kills": 0, "broken": 0, "present": 0, "leftovers": 0}
    try:
        for r in range(rounds):
            procs = [subprocess.Popen([writer, folder, letter, str(rng.randrange(1 << 30))])
                     for letter in "ab"]
            time.sleep(rng.uniform(0.005, 0.08))
            for p in procs:
                p.send_signal(signal.SIGKILL)
                p.wait()
            stats["kills"] += len(procs)
            if not save_whole(folder):
                stats["broken"] += 1
                print(f"round {r + 1}: match.sav is not whole")
            stats["present"] += os.path.exists(os.path.join(folder, "match.sav"))
        stats["leftovers"] = len(leftovers(folder))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return stats


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--writer", required=True)
    ap.add_argument("--rounds", type=int, default=300)
    ap.add_argument("--save-rounds", type=int, default=300)
    ap.add_argument("--seed", type=int, default=None)
    a = ap.parse_args()
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            print(f"kill test: {tool} is missing", file=sys.stderr)
            return 77
    seed = a.seed if a.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    t0 = time.time()
    ok = True
    for copies in (1, 2):
        s = consent_rounds(os.path.abspath(a.game), a.rounds, copies, rng)
        # Most rounds must have reached the question, or the test proves nothing.
        ok = ok and s["broken"] == 0 and s["unanswered"] * 4 <= a.rounds
        print(f"consent, {copies} cop{'y' if copies == 1 else 'ies'}: {a.rounds} rounds "
              f"({s['unanswered']} that never reached the question), {s['kills']} kills, "
              f"{s['broken']} damaged files; after the kill the file held: {s['answers']}; "
              f"{s['leftovers']} temporary file(s) left by kills")
    s = save_rounds(os.path.abspath(a.writer), a.save_rounds, rng)
    ok = ok and s["broken"] == 0
    print(f"saves, 2 writers: {a.save_rounds} rounds, {s['kills']} kills, {s['broken']} damaged files, "
          f"a save present after {s['present']}; {s['leftovers']} temporary file(s) left by kills")
    print(f"{'ok' if ok else 'FAILED'} (seed {seed}) in {time.time() - t0:.1f} s")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
