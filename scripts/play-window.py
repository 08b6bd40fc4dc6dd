#!/usr/bin/env python3
"""A scripted player for the game's real window, under a virtual X screen.

Clicks go to the window through xdotool, pictures come from ImageMagick's `import`; all
positions are given on the 1080x1920 design canvas (or as board cells) and mapped to the
window the same way the game maps them, so the script works at any window size.

  play-window.py click-canvas X Y      # against a running game on $DISPLAY
  play-window.py click-cell COL ROW
  play-window.py shot FILE.png
  play-window.py run [--budget S] [--shots DIR] [--game PATH] [--keep-prefs DIR] [--screen WxH] PLAY...
      starts Xvfb on a free display and the game in it, plays each PLAY in turn, stops both.

Plays: walkthrough, match, after-win, pages, challenge, pause, ai-challenge, ai-match. A play checks what it sees at
its checkpoints (pixels of the screen) and fails with a message when a checkpoint is not
reached in time; `run` exits 0 only when every play passed.
"""
import argparse
import os
import select as io_select
import shutil
import subprocess
import sys
import tempfile
import time

CANVAS_W, CANVAS_H = 1080, 1920
# The game takes no button press within 0.3 s of the screen's buttons changing (a double
# tap's second tap): a click comes this long after the last click or the screen it waited for.
SETTLE = 0.45
# The game scene's camera: canvas anchor, pixels per world unit, world centre.
ANCHOR = (540.0, 1010.0)
PPU = 178.0
CENTRE = (-0.3375, -0.3375)

# Colours of the designs, 0..255.
YELLOW = (250, 194, 64)      # buttons
GREEN = (92, 204, 107)       # "Allow"
RED = (237, 84, 77)          # "Challenge!"
INK = (245, 242, 235)        # the advert's close circle
WHITE = (255, 255, 255)


# The window's title, as the desktop entry names the game.
TITLE = r"^Whose Cup\?$"


class Failed(Exception):
    pass


def near(a, b, tol=24):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def bright(p):
    return min(p) >= 200


class Window:
    def __init__(self, display, shots=None, deadline=None):
        self.env = dict(os.environ, DISPLAY=display)
        self.shots = shots
        self.deadline = deadline
        self.wid = None
        self.geom = None
        self.changed = 0.0  # when the screen last may have changed: a click, or a wait met
        self.log = []

    # ---- X plumbing
    def x(self, *args, check=True):
        r = subprocess.run(list(args), env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if check and r.returncode != 0:
            raise Failed(f"{' '.join(args)}: {r.stderr.strip()}")
        return r.stdout

    def find(self, timeout=10, pid=None):
        """The game's window (of process `pid`, when several copies run) and where it is."""
        by_pid = ["--all", "--pid", str(pid)] if pid else []
        end = time.time() + timeout
        while time.time() < end:
            out = self.x("xdotool", "search", "--onlyvisible", *by_pid, "--name", TITLE, check=False).split()
            if out:
                self.wid = out[0]
                g = {}
                for line in self.x("xdotool", "getwindowgeometry", "--shell", self.wid).splitlines():
                    k, _, v = line.partition("=")
                    g[k] = int(v)
                self.geom = (g["X"], g["Y"], g["WIDTH"], g["HEIGHT"])
                return
            time.sleep(0.1)
        raise Failed("the game's window did not appear")

    def fit(self):
        _, _, w, h = self.geom
        s = min(w / CANVAS_W, h / CANVAS_H)
        return s, (w - CANVAS_W * s) / 2, (h - CANVAS_H * s) / 2

    def to_screen(self, cx, cy):
        x0, y0, _, _ = self.geom
        s, left, top = self.fit()
        return int(round(x0 + left + cx * s)), int(round(y0 + top + cy * s))

    # ---- positions
    @staticmethod
    def cell_canvas(col, row):
        wx = (col * 675 - 2700) / 1000.0
        wy = (row * 675 - 2700) / 1000.0
        return ANCHOR[0] + (wx - CENTRE[0]) * PPU, ANCHOR[1] - (wy - CENTRE[1]) * PPU

    # ---- actions
    def click(self, cx, cy, note=""):
        self.check_budget()
        time.sleep(max(0.0, self.changed + SETTLE - time.time()))
        x, y = self.to_screen(cx, cy)
        # One call: move, then press; no --sync, which waits for ever when the pointer is
        # already there.
        self.x("xdotool", "mousemove", str(x), str(y), "sleep", "0.03", "click", "1")
        self.changed = time.time()
        self.log.append(f"click canvas ({cx:.0f},{cy:.0f}) {note}".rstrip())

    def click_cell(self, col, row, note=""):
        cx, cy = self.cell_canvas(col, row)
        self.click(cx, cy, note or f"cell ({col},{row})")

    def grab(self):
        """The whole screen as (width, height, bytes of RGB)."""
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=True).stdout
        # P6\n<w> <h>\n<max>\n<pixels>, with no comments from ImageMagick.
        parts = data.split(b"\n", 3)
        w, h = (int(v) for v in parts[1].split())
        return w, h, parts[3]

    def pixel(self, cx, cy, frame=None):
        w, _, px = frame or self.grab()
        x, y = self.to_screen(cx, cy)
        i = (y * w + x) * 3
        return tuple(px[i:i + 3])

    def shot(self, name, what=""):
        if not self.shots:
            return
        os.makedirs(self.shots, exist_ok=True)
        path = os.path.join(self.shots, name + ".png")
        x0, y0, w, h = self.geom
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x0}+{y0}", "+repage", path],
                       env=self.env, check=True)
        self.log.append(f"shot {path} {what}".rstrip())

    # ---- waiting
    def check_budget(self):
        if self.deadline and time.time() > self.deadline:
            raise Failed("out of time budget")

    def wait(self, what, pred, timeout=8.0, every=0.08):
        end = time.time() + timeout
        while True:
            self.check_budget()
            frame = self.grab()
            if pred(frame):
                self.changed = time.time()
                return frame
            if time.time() > end:
                raise Failed(f"timed out waiting for {what}")
            time.sleep(every)

    def wait_pixel(self, what, cx, cy, colour, timeout=8.0, tol=24):
        return self.wait(what, lambda f: near(self.pixel(cx, cy, f), colour, tol), timeout)

    def wait_not_pixel(self, what, cx, cy, colour, timeout=8.0, tol=24):
        return self.wait(what, lambda f: not near(self.pixel(cx, cy, f), colour, tol), timeout)


# ---------------------------------------------------------------- the match helpers
DECOR = (540, 700)  # a pixel of the cross through the board, in the colour of the seat to move
STATUS = [(x, y) for x in range(300, 800, 20) for y in range(220, 380, 10)]  # the status text


def status_sig(w, frame):
    return tuple(w.pixel(x, y, frame) for x, y in STATUS)


def cup_at(w, col, row, frame=None):
    """A white cup stands on the cell: its middle is white, or, when a disc tints it (a
    locked or revealed cup), its rim is."""
    frame = frame or w.grab()
    cx, cy = w.cell_canvas(col, row)
    if bright(w.pixel(cx, cy, frame)):
        return True
    rim = sum(bright(w.pixel(cx + dx, cy + dy, frame)) for dx, dy in ((-37, 0), (0, -37), (0, 37)))
    return rim >= 2


def advert_close(w, what, behind, timeout=6.0):
    """Closes the house advert a menu press brings up, if it shows: the game shows one at
    most every three minutes and no other in between. Then waits for `behind`, the screen
    the advert covers, and returns that frame."""
    def advert(f):
        return near(w.pixel(1000, 150, f), INK)
    f = w.wait(f"the advert or {what}", lambda f: advert(f) or behind(f), timeout)
    if advert(f):
        w.click(960, 150, "close the advert")
        w.wait_not_pixel("the advert to close", 1000, 150, INK, 4)
    return w.wait(what, behind, 4)


def select(w, col, row):
    """Touches the cup on a cell until its selection marker shows (the cup is locked
    while the countdown runs, so early touches do nothing)."""
    cx, cy = w.cell_canvas(col, row)
    for _ in range(60):
        before = w.pixel(cx, cy)
        w.click_cell(col, row, f"select ({col},{row})")
        try:
            # The blue ring around the cup: the cup's edge changes colour.
            w.wait(f"a selection on ({col},{row})", lambda f: marker_on(w, col, row, f), timeout=0.5, every=0.05)
            return
        except Failed:
            del before
            time.sleep(0.15)
    raise Failed(f"the cup on ({col},{row}) could not be selected")


def marker_on(w, col, row, frame):
    cx, cy = w.cell_canvas(col, row)
    # The selection marker is a blue ring just inside the cell's edge.
    for dx, dy in ((-50, 0), (50, 0), (0, -50), (0, 50)):
        r, g, b = w.pixel(cx + dx, cy + dy, frame)
        if b > 150 and b > r + 60:
            return True
    return False


def move(w, frm, to, shot=None):
    """Selects the cup on `frm`, then touches the target marker on `to`; waits until the cup
    stands on `to`."""
    select(w, *frm)
    if shot:
        w.shot(shot, f"selection on {frm} with its target markers")
    w.click_cell(*to, note=f"target ({to[0]},{to[1]})")
    w.wait(f"the cup on {to}", lambda f: cup_at(w, *to, f) and not cup_at(w, *frm, f), timeout=3)


def decor(w, frame=None):
    return w.pixel(*DECOR, frame)


def wait_turn_change(w, before, timeout=6.0):
    """Waits until the board's decorations change colour: the turn has passed."""
    return w.wait("the turn to pass", lambda f: not near(decor(w, f), before, 10), timeout)


# ---------------------------------------------------------------- plays
def play_walkthrough(w):
    # Splash, then the menu with the consent panel (a first run: an empty data folder).
    w.wait("the splash", lambda f: any(bright(w.pixel(x, 1150, f)) for x in range(200, 880, 4)), 5)
    w.shot("01-splash", "splash")
    w.wait_pixel("the consent panel", 140, 1260, GREEN, 8)
    w.shot("02-menu-consent", "menu with the consent panel")
    w.click(300, 1260, "Button yes")
    w.wait_pixel("the menu", 260, 900, YELLOW, 4)
    w.shot("03-menu", "menu after the answer")
    # Setting 1: six cups, four players.
    w.click(540, 900, "Button Setting1")
    w.wait_pixel("Setting 1", 120, 530, YELLOW, 4)
    w.click(790, 530, "Button 6 player")
    w.click(540, 1380, "Button 4player")
    w.wait_pixel("six cups chosen", 790 - 214, 530, WHITE, 3, tol=30)
    w.wait_pixel("four players chosen", 540 - 374, 1380, WHITE, 3, tol=30)
    w.shot("04-setting1", "six cups, four players")
    # Setting 2: player 2 (seat 2, the right side) becomes an Easy computer.
    w.click(790, 1700, "Button Setting2")
    w.wait_pixel("Setting 2", 1010, 830, YELLOW, 4)
    w.click(975, 780, "Button Mind2R")
    time.sleep(0.3)
    w.shot("05-setting2", "player 2 Easy")
    # The match: seat 3 (bottom), seat 4 (left), seat 1 (top) move; seat 2 moves by itself.
    w.click(790, 1700, "Button Game")
    w.wait("the six-cup board", lambda f: all(cup_at(w, x, 0, f) for x in range(1, 7)), 5)
    w.shot("06-match-start", "six cups, four players")
    for frm, to in (((3, 0), (3, 1)), ((0, 3), (1, 3)), ((4, 7), (4, 6))):
        d = decor(w)
        move(w, frm, to)
        wait_turn_change(w, d)
    d = decor(w)
    # The computer's move: 1.6 s after its turn, then its countdown.
    wait_turn_change(w, d, 9)
    w.shot("07-match-moves", "after three human moves and one computer move")


def play_match(w, shots=True, tag="match"):
    """Two people, three cups: seat 3 (bottom, player 2) locks three cups and wins."""
    w.wait("the three-cup board", lambda f: all(cup_at(w, x, 0, f) for x in (2, 3, 4)), 5)
    plan = MATCH_PLAN
    for i, (seat, frm, to) in enumerate(plan):
        d = decor(w)
        move(w, frm, to, shot=f"{tag}-select" if (shots and i == 0) else None)
        if i == 0 and shots:
            w.shot(f"{tag}-countdown", "the countdown after the first move")
        if i < len(plan) - 1:
            wait_turn_change(w, d)
        if shots and to[1] == 7 and seat == 3 and i < len(plan) - 1 and not getattr(w, "_locked", False):
            w._locked = True
            w.shot(f"{tag}-locked", "a cup locked on seat 3's goal line")
    w.wait_pixel("Button play again", 100, 1650, YELLOW, 4)
    w.wait_pixel("Button exit", 600, 1650, YELLOW, 1)
    if shots:
        w.shot(f"{tag}-won", "the winner text and the two buttons")


def differs(a, b, step=499):
    """How many sampled pixels of two screen grabs differ."""
    pa, pb = a[2], b[2]
    return sum(1 for i in range(0, min(len(pa), len(pb)) - 3, step * 3) if abs(pa[i] - pb[i]) > 30)


def press(w, cx, cy, note, wait_change=True, timeout=5.0):
    """Clicks a button and waits until the screen has changed and then stays still."""
    before = w.grab()
    w.click(cx, cy, note)
    if not wait_change:
        return
    w.wait(f"the screen to change after {note}", lambda f: differs(f, before) > 10, timeout)
    last = w.grab()
    for _ in range(20):
        time.sleep(0.12)
        now = w.grab()
        if differs(now, last) == 0:
            return
        last = now


def to_menu(w, cx, cy, note):
    """A press of a "Menu" button: the advert, then the menu."""
    w.click(cx, cy, note)
    advert_close(w, "the menu", lambda f: near(w.pixel(260, 900, f), YELLOW))


def play_after_win(w):
    """From the winner screen: play again, win again, leave to the menu, the three rules
    pages, the credits and the links page."""
    w.click(290, 1650, "Button play again")
    w.wait("a fresh board", lambda f: all(cup_at(w, x, 0, f) for x in (2, 3, 4))
           and all(cup_at(w, x, 7, f) for x in (3, 4, 5)), 5)
    w.shot("10-play-again", "a fresh match after play again")
    play_match(w, shots=False)
    w.shot("11-won-again", "the second win")
    w.click(790, 1650, "Button exit")
    f = advert_close(w, "the menu or its consent panel",
                     lambda f: near(w.pixel(260, 900, f), YELLOW) or near(w.pixel(140, 1260, f), GREEN))
    if near(w.pixel(140, 1260, f), GREEN):
        # Started straight into a match with no answer stored: the menu asks now.
        w.shot("12-menu-consent", "the menu asks for consent")
        w.click(780, 1260, "Button no")
        w.wait_pixel("the menu", 260, 900, YELLOW, 4)
    w.shot("12-menu-again", "back on the menu")
    play_pages(w)


def play_pages(w):
    """From the menu: the three rules pages, the statistics, the credits and the links page,
    each back to the menu through its advert."""
    f = w.wait("the menu or its consent panel",
               lambda f: near(w.pixel(260, 900, f), YELLOW) or near(w.pixel(140, 1260, f), GREEN), 8)
    if near(w.pixel(140, 1260, f), GREEN):
        w.click(780, 1260, "Button no")
        w.wait_pixel("the menu", 260, 900, YELLOW, 4)
    press(w, 540, 1294, "Button Howto1")
    w.shot("13-howto1", "rules page 1")
    press(w, 790, 1740, "Button Howto2")
    w.shot("14-howto2", "rules page 2")
    press(w, 790, 1740, "Button Howto3")
    w.shot("15-howto3", "rules page 3")
    to_menu(w, 790, 1740, "Button Menu")
    press(w, 365, 1471, "Button statistics")
    w.shot("16-statistics", "the statistics")
    to_menu(w, 540, 1640, "Button Menu")
    press(w, 715, 1471, "Button Credits")
    w.shot("16-credits", "credits")
    to_menu(w, 540, 1740, "Button Menu")
    press(w, 370, 1648, "Button Mgame")
    w.shot("17-links", "links page")
    to_menu(w, 540, 1760, "Button Menu")


def play_oversize(w):
    """The window pulled far beyond any screen (no window manager holds it): the game keeps
    it at 8192 a side and goes on drawing; back at its own size the menu is there."""
    w.x("xdotool", "windowsize", w.wid, "24000", "24000")
    time.sleep(2)
    w.find()
    if w.geom[2] > 8192 or w.geom[3] > 8192:
        raise Failed(f"the window grew to {w.geom[2]}x{w.geom[3]}")
    w.x("xdotool", "windowsize", w.wid, "540", "960")
    time.sleep(0.5)
    w.find()
    w.wait("the menu or its consent panel",
           lambda f: near(w.pixel(260, 900, f), YELLOW) or near(w.pixel(140, 1260, f), GREEN), 8)


def play_menu_to_match(w, minds, layout_button=None, cups_button=None):
    """Menu -> Setting 1 (optional choices) -> Setting 2, pressing each mind arrow the given
    number of times -> the match. `minds` maps an arrow position to a count."""
    w.wait("the menu or its consent panel",
           lambda f: near(w.pixel(260, 900, f), YELLOW) or near(w.pixel(140, 1260, f), GREEN), 8)
    if near(w.pixel(140, 1260), GREEN):
        w.click(300, 1260, "Button yes")
        w.wait_pixel("the menu", 260, 900, YELLOW, 4)
    w.click(540, 900, "Button Setting1")
    w.wait_pixel("Setting 1", 120, 530, YELLOW, 4)
    for b in (cups_button, layout_button):
        if b:
            w.click(*b)
    time.sleep(0.2)
    w.click(790, 1700, "Button Setting2")
    w.wait_pixel("Setting 2", 100, 1700, (191, 196, 209), 4)
    for (x, y), n in minds:
        for _ in range(n):
            w.click(x, y, "a mind arrow")
            time.sleep(0.1)
    time.sleep(0.2)
    w.shot("setting2-minds", "the minds chosen")
    w.click(790, 1700, "Button Game")


def key(w, *names, note="", quits=False):
    """Keys typed into the game's window (xdotool's names: Tab, Return, Up, ctrl+q...). A key
    that closes the window (`quits`) leaves xdotool no window to release it in."""
    w.check_budget()
    time.sleep(max(0.0, w.changed + SETTLE - time.time()))
    w.x("xdotool", "key", "--window", w.wid, *names, check=not quits)
    w.changed = time.time()
    w.log.append(f"keys {' '.join(names)} {note}".rstrip())


def screen_size(w):
    width, height, _ = w.grab()
    return width, height


def play_fit(w):
    """The window as it first opens on this screen: 9:16, no larger than 540 x 960, wholly on
    the screen, and the whole menu in it, its top (the logo) and its bottom row (Privacy)."""
    sw, sh = screen_size(w)
    x, y, ww, hh = w.geom
    if x < 0 or y < 0 or x + ww > sw or y + hh > sh:
        raise Failed(f"the window {ww}x{hh}+{x}+{y} is not wholly on the {sw}x{sh} screen")
    if ww > 540 or hh > 960 or abs(ww * 16 - hh * 9) > 16:
        raise Failed(f"the window is {ww}x{hh}, not the 9:16 shape at most 540x960")
    if hh < min(960, sh) - 2:
        raise Failed(f"the window is {ww}x{hh} on a {sw}x{sh} screen: it could be larger")
    w.wait_pixel("the consent panel", 140, 1260, GREEN, 8)
    w.click(300, 1260, "Button yes")
    w.wait_pixel("the menu's Play", 260, 900, YELLOW, 4)
    w.wait_pixel("the menu's Privacy, at the bottom", 540, 1770, (191, 196, 209), 2, tol=30)
    w.wait("the logo at the top", lambda f: any(bright(w.pixel(540, yy, f)) for yy in range(230, 330, 6)), 2)
    w.shot(f"fit-{sw}x{sh}", f"the menu on a {sw}x{sh} screen")


def play_remember(w, session):
    """A size and a place set, the game closed with Ctrl+Q, started again: the window comes
    back where it was left, as large as it was."""
    want = (60, 30, 360, 640)
    w.x("xdotool", "windowsize", w.wid, str(want[2]), str(want[3]))
    w.x("xdotool", "windowmove", w.wid, str(want[0]), str(want[1]))
    time.sleep(0.5)
    key(w, "ctrl+q", note="quit, as the close button does", quits=True)
    try:
        session.game_proc.wait(10)
    except subprocess.TimeoutExpired:
        raise Failed("Ctrl+Q did not end the game")
    if session.game_proc.returncode != 0:
        raise Failed(f"the game ended with {session.game_proc.returncode} after Ctrl+Q")
    session.start_game()
    w.find(pid=session.game_proc.pid)
    if w.geom != want:
        raise Failed(f"the window came back as {w.geom[2]}x{w.geom[3]}+{w.geom[0]}+{w.geom[1]}, "
                     f"not {want[2]}x{want[3]}+{want[0]}+{want[1]}")
    w.wait("the menu again", lambda f: near(w.pixel(260, 900, f), YELLOW), 8)
    w.shot("remember", "the window where it was left")


def play_keys(w, session):
    """A whole move by keys alone (the arrows, Enter), then Ctrl+Q: the match is saved as the
    close button saves it. Start with --match 1 1."""
    w.wait("the three-cup board", lambda f: all(cup_at(w, x, 0, f) for x in (2, 3, 4)), 5)
    time.sleep(1)
    key(w, "Up", note="the ring on d1")
    key(w, "Return", note="select d1")
    key(w, "Up", note="the ring on d2")
    key(w, "Return", note="move there")
    w.wait("the cup on d2", lambda f: cup_at(w, 3, 1, f) and not cup_at(w, 3, 0, f), 3)
    w.shot("keys-moved", "a move made by keys")
    key(w, "ctrl+q", note="quit", quits=True)
    try:
        session.game_proc.wait(10)
    except subprocess.TimeoutExpired:
        raise Failed("Ctrl+Q did not end the game")
    saved = subprocess.run([session.game, "--saved-match"], env=game_env(session.display, session.prefs),
                           stdout=subprocess.PIPE, text=True).stdout.strip()
    if not saved.startswith("check "):
        raise Failed(f"no saved match after Ctrl+Q: {saved!r}")
    session.start_game()
    w.find(pid=session.game_proc.pid)


PANEL = (100, 1300)  # inside the challenge panel, on the board's left edge


def panel_open(w, f):
    r, g, b = w.pixel(*PANEL, f)
    return b > r + 8


def play_challenge(w):
    """Two people: seat 3 moves its own cup, player 1 challenges and loses."""
    w.wait("the three-cup board", lambda f: all(cup_at(w, x, 0, f) for x in (2, 3, 4)), 5)
    move(w, (3, 0), (3, 1))
    w.click(540, 1650, "Button challenge")
    w.wait("the challenge panel", lambda f: panel_open(w, f), 3)
    w.shot("20-challenge-panel", "the panel as it opens")
    w.click(540, 1040, "Button option 2")
    time.sleep(0.3)
    w.shot("21-challenge-picked", "player 1 picked as challenger")
    w.click(760, 1380, "Button challenge2")
    t0 = time.time()
    time.sleep(0.6)
    w.shot("22-challenge-flicker", "during the flicker")
    time.sleep(max(0, 2.6 - (time.time() - t0)))
    w.shot("23-challenge-reveal", "the owner's colour")
    w.wait("the panel to close", lambda f: not panel_open(w, f), 12)
    w.shot("24-challenge-after", "after the verdict")


def burst(w, stem, count, every):
    """Screenshots taken one after another while something moves, as fast as the screen can
    be read: `count` of them, `every` seconds apart, each in its own process."""
    if not w.shots:
        return
    os.makedirs(w.shots, exist_ok=True)
    x0, y0, ww, hh = w.geom
    procs = []
    for i in range(count):
        path = os.path.join(w.shots, f"{stem}-{i}.png")
        procs.append(subprocess.Popen(["import", "-window", "root", "-crop", f"{ww}x{hh}+{x0}+{y0}", "+repage", path],
                                      env=w.env))
        time.sleep(every)
    for p in procs:
        p.wait()
    w.log.append(f"burst {stem}-0..{count - 1}")


def play_follow(w):
    """Two people, six cups (--match 2 1): seat 3 builds a ladder, then its cup on (3, 0)
    jumps twice, over (2, 1) to (1, 2) and over (2, 3) to (3, 4). Screenshots while it
    travels, then the trace it leaves."""
    w.wait("the six-cup board", lambda f: all(cup_at(w, x, 0, f) for x in range(1, 7)), 5)
    w.shot("40-follow-start", "the side strips of two players")
    plan = [((2, 0), (2, 1)), ((1, 7), (1, 6)), ((2, 1), (2, 2)), ((2, 7), (2, 6)), ((2, 2), (2, 3)),
            ((3, 7), (3, 6)), ((1, 0), (2, 1)), ((4, 7), (4, 6))]
    for frm, to in plan:
        d = decor(w)
        move(w, frm, to)
        wait_turn_change(w, d)
    select(w, 3, 0)
    w.click_cell(3, 4, note="target (3,4), a chain of two jumps")
    burst(w, "41-follow-jump", 8, 0.035)
    w.wait("the cup on (3, 4)", lambda f: cup_at(w, 3, 4, f), timeout=3)
    time.sleep(0.3)
    w.shot("42-follow-trace", "the trace of the chain")
RESUME = (300, 860)  # "Button resume" on the pause panel, left of its caption


def play_pause(w):
    """Two people: the pause button during the countdown holds the match for as long as
    the panel is open (the turn does not pass); Resume lets the countdown finish; Esc opens
    and closes the panel as well."""
    w.wait("the three-cup board", lambda f: all(cup_at(w, x, 0, f) for x in (2, 3, 4)), 5)
    move(w, (3, 0), (3, 1))
    d = decor(w)
    w.click(990, 90, "Button pause")
    w.wait_pixel("the pause panel", *RESUME, GREEN, 3)
    w.shot("25-pause-panel", "the pause panel over the countdown")
    held = w.grab()
    time.sleep(4.5)  # longer than the whole countdown
    now = w.grab()
    if status_sig(w, now) != status_sig(w, held) or not near(decor(w, now), decor(w, held), 10) or differs(now, held):
        raise Failed("the screen changed while the match stood paused (the countdown ran on?)")
    w.click(*RESUME, "Button resume")
    w.wait_not_pixel("the panel to close", *RESUME, GREEN, 3)
    wait_turn_change(w, d, 5)
    d = decor(w)
    w.x("xdotool", "key", "--window", w.wid, "Escape")
    w.wait_pixel("the pause panel after Esc", *RESUME, GREEN, 3)
    time.sleep(1.5)
    w.x("xdotool", "key", "--window", w.wid, "Escape")
    w.wait_not_pixel("the panel to close after Esc", *RESUME, GREEN, 3)
    w.shot("26-pause-resumed", "the match after the pause")


def board_cups(w, frame):
    return {(x, y) for x in range(8) for y in range(8) if cup_at(w, x, y, frame)}


def play_ai_challenge(w):
    """Player 1 a Normal computer: seat 3 moves a cup of seat 1's, which the computer
    holds as its own, and it challenges."""
    play_menu_to_match(w, [((975, 650), 2)])
    f = w.wait("the three-cup board", lambda f: all(cup_at(w, x, 0, f) for x in (2, 3, 4)), 5)
    w.shot("30-ai-match-start", "player 1 Normal")
    cups = board_cups(w, f)
    seat1 = {(3, 7), (4, 7), (5, 7)}
    move(w, (3, 0), (3, 1))
    d = decor(w)
    wait_turn_change(w, d)
    # The computer's move comes 1.6 s into its turn, then its countdown, then ours.
    f = wait_turn_change(w, decor(w), 10)
    now = board_cups(w, f)
    gone = (cups - {(3, 0)} | {(3, 1)}) - now
    came = now - (cups - {(3, 0)} | {(3, 1)})
    w.log.append(f"computer moved {sorted(gone)} -> {sorted(came)}")
    # A cup of seat 1's that has left row 7, else one still on it moved sideways is a goal
    # move (no challenge), so take one that has come down.
    pick = None
    for c in sorted(came):
        if gone and next(iter(gone)) in seat1:
            pick = c
    if pick is None:
        raise Failed(f"the computer moved {gone} -> {came}, not one of its own cups")
    occupied = now
    for dx, dy in ((0, 1), (1, 0), (-1, 0), (1, 1), (-1, 1)):
        t = (pick[0] + dx, pick[1] + dy)
        if 0 <= t[0] < 8 and 0 < t[1] < 7 and t not in occupied and not (t[0] in (0, 7) and t[1] in (0, 7)):
            break
    else:
        raise Failed("no open move for the computer's cup")
    move(w, pick, t)
    w.wait("the computer's challenge", lambda f: panel_open(w, f), 4)
    t0 = time.time()
    w.shot("31-ai-challenge-panel", "the computer's challenge opens")
    for name, at in (("32-ai-challenge-flicker", 1.0), ("33-ai-challenge-reveal", 3.0)):
        time.sleep(max(0, at - (time.time() - t0)))
        w.shot(name, "")
    w.wait("the panel to close", lambda f: not panel_open(w, f), 14)
    w.shot("34-ai-challenge-after", "after the verdict")


def play_ai_match(w, limit=1500):
    """Four computer seats, three cups: the match plays itself to its winner."""
    play_menu_to_match(w, [((975, 520), 1), ((975, 780), 2), ((975, 1040), 3), ((975, 1300), 2)],
                       layout_button=(540, 1380))
    t0 = time.time()
    n = 0
    while True:
        f = w.grab()
        if near(w.pixel(100, 1650, f), YELLOW):
            break
        if time.time() - t0 > limit:
            raise Failed("the computers' match did not end")
        if time.time() - t0 >= 30 * n:
            w.shot(f"40-ai-match-{n:02d}", f"{time.time() - t0:.0f} s")
            n += 1
        time.sleep(1)
    w.log.append(f"the computers' match ended after {time.time() - t0:.0f} s")
    w.shot("41-ai-match-won", "the winner")


def _match_plan():
    """Seat, from, to, in turn order: seat 3 (player 2, bottom) takes its cups up columns 1, 2
    and 6 to its goal line while seat 1 (player 1, top) brings two of its own down to a lock;
    seat 3's third lock wins. The same match is a scenario file (human_whole_match.scn)."""
    s3 = [((4, 0), (5, 1)), ((3, 0), (2, 1)), ((2, 0), (1, 1))]
    s3 += [((1, y), (1, y + 1)) for y in range(1, 7)] + [((2, y), (2, y + 1)) for y in range(1, 7)]
    s3 += [((5, 1), (6, 2))] + [((6, y), (6, y + 1)) for y in range(2, 7)]
    s1 = [((3, y), (3, y - 1)) for y in range(7, 0, -1)] + [((4, y), (4, y - 1)) for y in range(7, 0, -1)]
    s1 += [((5, y), (5, y - 1)) for y in range(7, 1, -1)]
    plan = []
    for i, m in enumerate(s3):
        plan.append((3,) + m)
        if i < len(s1):
            plan.append((1,) + s1[i])
    return plan


MATCH_PLAN = _match_plan()


PLAYS = {"walkthrough": play_walkthrough, "match": play_match, "after-win": play_after_win,
         "challenge": play_challenge, "follow": play_follow, "pause": play_pause, "pages": play_pages,
         "oversize": play_oversize, "ai-challenge": play_ai_challenge, "ai-match": play_ai_match,
         "fit": play_fit, "remember": play_remember, "keys": play_keys}
# Plays that stop and start the game again, so they are handed the session too.
SESSION_PLAYS = {"remember", "keys"}


# ---------------------------------------------------------------- processes
def start_xvfb(size="720x1080x24", *options):
    """A virtual X screen of its own: Xvfb picks a display no other server holds and writes its
    number once it takes connections (-displayfd), so a run never mistakes another program's
    screen, or another run's, for its own. Returns the process and the display (":N")."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp", *options],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    said = b""
    deadline = time.time() + 10
    while not said.endswith(b"\n") and time.time() < deadline:
        if not io_select.select([read_end], [], [], max(0.0, deadline - time.time()))[0]:
            break
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        said += chunk
    os.close(read_end)
    if not said.strip().isdigit():
        xvfb.kill()
        xvfb.wait()
        raise Failed("Xvfb did not start")
    return xvfb, ":" + said.strip().decode()


def game_env(display, home):
    """The game's environment on that display, its files in `home` and never the user's own,
    its sounds on SDL's dummy driver, and English whatever the machine's locale."""
    env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_STATE_HOME=os.path.join(home, "state"), XDG_DATA_HOME=os.path.join(home, "data"),
               SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8")
    env.pop("LANGUAGE", None)
    return env


class Session:
    """Xvfb and the game, always stopped again."""

    def __init__(self, game, game_args, prefs, screen="720x1080x24"):
        self.game, self.game_args, self.prefs, self.screen = game, game_args, prefs, screen
        self.procs = []

    def __enter__(self):
        xvfb, self.display = start_xvfb(self.screen)
        self.procs.append(xvfb)
        self.start_game()
        return self

    def start_game(self):
        self.game_proc = subprocess.Popen([self.game] + self.game_args, env=game_env(self.display, self.prefs))
        self.procs.append(self.game_proc)

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            stop(p)
        return False


def stop(p):
    """Ends a process politely, then firmly."""
    if p.poll() is None:
        p.terminate()
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--display", default=os.environ.get("DISPLAY", ":0"))
    sub = ap.add_subparsers(dest="cmd", required=True)
    c = sub.add_parser("click-canvas")
    c.add_argument("x", type=float)
    c.add_argument("y", type=float)
    c = sub.add_parser("click-cell")
    c.add_argument("col", type=int)
    c.add_argument("row", type=int)
    c = sub.add_parser("shot")
    c.add_argument("file")
    c = sub.add_parser("run")
    c.add_argument("--budget", type=float, default=0, help="seconds for all plays (0: no limit)")
    c.add_argument("--shots", default=None, help="folder for the screenshots")
    c.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "whosecup"))
    c.add_argument("--keep-prefs", default=None, help="folder for the game's files, kept (default: a fresh one)")
    c.add_argument("--match", nargs=2, default=None, metavar=("CUPS", "LAYOUT"))
    c.add_argument("--screen", default="720x1080", help="the virtual screen's size, WIDTHxHEIGHT")
    c.add_argument("plays", nargs="+", choices=sorted(PLAYS))
    a = ap.parse_args()

    if a.cmd != "run":
        w = Window(a.display)
        w.find()
        if a.cmd == "click-canvas":
            w.click(a.x, a.y)
        elif a.cmd == "click-cell":
            w.click_cell(a.col, a.row)
        else:
            x0, y0, ww, hh = w.geom
            subprocess.run(["import", "-window", "root", "-crop", f"{ww}x{hh}+{x0}+{y0}", "+repage", a.file],
                           env=w.env, check=True)
        return 0

    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            print(f"play-window: {tool} is missing", file=sys.stderr)
            return 77
    prefs = a.keep_prefs or tempfile.mkdtemp(prefix="whosecup-prefs-")
    game_args = ["--match"] + a.match if a.match else []
    start = time.time()
    deadline = start + a.budget if a.budget else None
    ok = True
    try:
        with Session(os.path.abspath(a.game), game_args, prefs, a.screen + "x24") as s:
            w = Window(s.display, a.shots, deadline)
            w.find()
            for name in a.plays:
                t0 = time.time()
                try:
                    if name in SESSION_PLAYS:
                        PLAYS[name](w, s)
                    else:
                        PLAYS[name](w)
                    print(f"PASS {name} ({time.time() - t0:.1f} s)")
                except Failed as e:
                    ok = False
                    print(f"FAIL {name}: {e}")
                    w.shot(f"fail-{name}", "where it stopped")
                    break
                finally:
                    if s.game_proc.poll() not in (None, 0):
                        ok = False
                        print(f"FAIL the game ended with {s.game_proc.returncode}")
            if s.game_proc.poll() is not None and s.game_proc.returncode != 0:
                ok = False
            for line in w.log:
                print("  " + line)
        # Asked to end (TERM), the game closes cleanly: status 0, sanitizer reports included.
        if ok and s.game_proc.returncode != 0:
            ok = False
            print(f"FAIL the game's exit was not clean: status {s.game_proc.returncode}")
    finally:
        if not a.keep_prefs:
            shutil.rmtree(prefs, ignore_errors=True)
    print(f"{'ok' if ok else 'failed'} in {time.time() - start:.1f} s")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
