#!/usr/bin/env python3
"""The kill test of the saved match: the real game in a virtual X screen, with its real data
folder, plays a four-computer match and is killed (SIGKILL) at a random moment, ROUNDS
times. Each run goes on with the saved match if the store offers one (--continue), else
starts a new match. After every kill:

  - the menu's reading of the store (`whosecup --saved-match`) offers either nothing or a
    record that the game wrote during play: its check line is one the game noted, before
    saving, in the save log (WHOSECUP_SAVE_LOG); and it says nothing on stderr, so no save
    was found damaged;
  - the preferences file is byte for byte what it was.

  kill-saved-match.py [--rounds N] [--game PATH] [--seed S] [--longest SECONDS]

Exit 0 when every round passed; the summary line counts the rounds that offered a match and
those that offered nothing, the positions offered and the records saved."""
import argparse
import importlib.util
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
found = importlib.util.spec_from_file_location("playwindow", os.path.join(HERE, "play-window.py"))
pw = importlib.util.module_from_spec(found)
found.loader.exec_module(pw)

PREFS = b"whosecup-prefs 1\ntrack 2\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rounds", type=int, default=200)
    ap.add_argument("--game", default=os.path.join(HERE, "..", "build", "whosecup"))
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--longest", type=float, default=6.0, help="the longest a run lives, in seconds")
    a = ap.parse_args()
    seed = a.seed if a.seed is not None else random.randrange(1 << 30)
    # Stopped from outside (CTest's timeout): clean up as on any other way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    rng = random.Random(seed)

    with tempfile.TemporaryDirectory(prefix="whosecup-kill-") as tmp:
        folder = os.path.join(tmp, "config", "whosecup")
        os.makedirs(folder, mode=0o700)
        prefs = os.path.join(folder, "prefs.txt")
        with open(prefs, "wb") as f:
            f.write(PREFS)
        log = os.path.join(tmp, "saves.log")
        xvfb, display = pw.start_xvfb()
        game = None
        try:
            env = dict(pw.game_env(display, tmp), WHOSECUP_SAVE_LOG=log, ASAN_OPTIONS="detect_leaks=0")
            failures, offered, nothing = [], 0, 0
            seen = set()
            for r in range(1, a.rounds + 1):
                game = subprocess.Popen([a.game, "--match", "1", "3", "--computers", "3", "--continue"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                time.sleep(rng.uniform(0.05, a.longest))
                game.send_signal(signal.SIGKILL)
                _, err = game.communicate()
                check = subprocess.run([a.game, "--saved-match"], env=env, capture_output=True, text=True, timeout=20)
                said = check.stdout.strip()
                written = set()
                if os.path.exists(log):
                    with open(log) as f:
                        written = {line.strip() for line in f if line.strip()}
                problems = []
                if check.returncode != 0 or check.stderr:
                    problems.append(f"reading the store: status {check.returncode}, stderr {check.stderr.strip()!r}")
                if said != "none":
                    offered += 1
                    seen.add(said)
                    if said not in written:
                        problems.append(f"offers {said!r}, which the game never saved")
                else:
                    nothing += 1
                with open(prefs, "rb") as f:
                    if f.read() != PREFS:
                        problems.append("the preferences file changed")
                if err.strip():
                    problems.append(f"the game said: {err.decode(errors='replace').strip()[:300]}")
                if problems:
                    failures.append(f"round {r}: " + "; ".join(problems))
            print(f"kill-saved-match: {a.rounds} rounds (seed {seed}), {offered} offered a saved match, "
                  f"{nothing} nothing, {len(seen)} positions offered, {len(written)} records saved; "
                  f"{len(failures)} failure(s)")
            for f in failures:
                print("  " + f)
            return 1 if failures else 0
        finally:
            if game is not None and game.poll() is None:
                game.kill()
                game.wait()
            pw.stop(xvfb)


if __name__ == "__main__":
    sys.exit(main())
