#!/usr/bin/python3
"""A whole game as a blind player meets it: the game run as its own process, its tree read
over AT-SPI as a screen reader reads it, and every move made with keys sent through the X
server. The row is found from the key pegs read back from the tree, so the game is won
without ever seeing the secret; the secret may be read only while its window is shown.

Usage: test_atspi_game.py KLURVA_BINARY (inside x-session and atspi-session);
KLURVA_KEY_PAUSE=seconds paces the keys as a player would."""

import itertools
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

COLOURS = {1: "röd", 2: "blå", 3: "gul", 4: "grön", 5: "orange"}
WAIT = 10.0  # seconds for the game to answer a key; it takes milliseconds
EVENTS = ("object:property-change:accessible-name",
          "object:property-change:accessible-description",
          "object:state-changed:focused")
WORDS_PER_ACTION = 6  # a pick, a put, an empty, a switch
NO_HIT_ROWS = 12  # played first; then the secret is guessed in row 12, opened again each time


class Failure(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=WAIT):
    end = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = probe()
        except GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


# A pause after each key, for a screen reader listening alongside: it drops what a later
# key overtakes, as it would for a player typing that fast.
KEY_PAUSE = float(os.environ.get("KLURVA_KEY_PAUSE", "0"))


def key(*keys, pause=True):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    if pause:
        time.sleep(KEY_PAUSE)


def states(obj):
    return {Atspi.StateType(s).value_nick for s in obj.get_state_set().get_states()}


def children(obj):
    return [obj.get_child_at_index(i) for i in range(obj.get_child_count())]


def walk(obj):
    yield obj
    for child in children(obj):
        yield from walk(child)


def role(obj):
    return obj.get_role_name()


def by_name(parent, name):
    for child in children(parent):
        if child.get_name() == name:
            return child
    raise Failure("no %r in %r" % (name, parent.get_name()))


def score(guess, secret):
    black = sum(g == s for g, s in zip(guess, secret))
    common = sum(min(guess.count(c), secret.count(c)) for c in set(guess))
    return black, common - black


class Game:
    def __init__(self, binary):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([binary], env=env)
        self.app = wait_for("the game on the accessibility bus", self.find_app)
        # Every read goes to the game itself: nothing cached can hide a stale name.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.main = wait_for("the main window", lambda: self.window("frame"))
        # The two frames, then the two objects that carry the spoken lines.
        wait_for("the board in the tree", lambda: self.main.get_child_count() == 4)
        self.controls = by_name(self.main, "Kontroller")
        self.board = by_name(self.main, "Spelplan")
        # The main window's objects are read when the test looks at their events, any other
        # (the secret-row window's) as its event comes, as a screen reader reads it. A new
        # game renames the whole board, and the library hands the listener every waiting
        # event at the test's next call: asking the game about each of those objects there
        # put the test over a second behind on a loaded machine, and it looked for the
        # scramble's window after the window had gone.
        self.main_tree = set(walk(self.main))
        self.events = []
        self.said = []  # (line, object that carried it), in the order a screen reader hears them
        self.heard = 0  # how many of them were checked as the answer to something done
        self.help_asked = False
        self.listener = Atspi.EventListener.new(self.on_event)
        for kind in EVENTS:
            self.listener.register(kind)

    def find_app(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app is not None and app.get_name() == "klurva" and app.get_child_count():
                return app
        return None

    def window(self, wanted_role):
        for child in children(self.app):
            if role(child) == wanted_role:
                return child
        return None

    def on_event(self, event):
        try:
            source = event.source
            if event.type.startswith("object:state-changed:focused"):
                # A screen reader speaks the object its attention moves to: a line is the
                # name of a filler, which it speaks with no role and no container.
                if event.detail1 and role(source) == "filler":
                    where = (source.get_parent().get_name(), source.get_index_in_parent())
                    self.said.append((source.get_name(), where))
                return
            read = None if source in self.main_tree else self.read_event(event.type, source)
            self.events.append((event.type, source, read))
        except GLib.Error:
            pass

    @staticmethod
    def read_event(kind, source):
        return kind, source.get_name(), role(source), source.get_description() or ""

    def take_events(self):
        """The events since the last call, each as (type, name, role, description)."""
        pump()
        events, self.events = self.events, []
        read = []
        for kind, source, as_it_came in events:
            try:
                read.append(as_it_came or self.read_event(kind, source))
            except GLib.Error:
                pass
        return read

    def close(self):
        for kind in EVENTS:
            self.listener.deregister(kind)
        self.process.terminate()
        self.process.wait(timeout=10)

    # The controls.
    def ball(self, c):
        return self.controls.get_child_at_index(2 * (c - 1))

    def button(self, name):
        return by_name(self.controls, name)

    def row(self, r):
        return self.board.get_child_at_index(r - 1)

    def hole(self, r, p):
        return self.row(r).get_child_at_index(p - 1)

    def secret_window(self):
        return self.window("dialog")

    def secret_shown(self):
        dialog = self.secret_window()
        return dialog is not None and "showing" in states(dialog)

    def main_active(self):
        return "active" in states(self.main)


def check_tree_at_start(game):
    app_roles = sorted(role(w) for w in children(game.app))
    if app_roles != ["frame"]:
        raise Failure("windows before any game: %s" % app_roles)
    if game.main.get_name() != "Klurva av Snurrebo":
        raise Failure("main window named %r" % game.main.get_name())
    description = game.main.get_description()
    if "Tangenter" in description or "H " not in description or len(description.split()) > 12:
        raise Failure("the main window, read each time it becomes active, says %r" % description)
    voices = children(game.main)[2:]
    if [role(v) for v in voices] != ["filler", "filler"] or any(
            "showing" in states(v) or "visible" in states(v) for v in voices):
        raise Failure("the spoken lines are %s" % [(role(v), sorted(states(v))) for v in voices])
    expected = [("image", "Färg %s, F%d, på" % (COLOURS[c], c)) if i == 0
                else ("label", "F%d" % c) for c in range(1, 6) for i in range(2)]
    expected += [("push button", "OK"), ("push button", "Start"),
                 ("image", "Svart stift"), ("label", "Rätt färg rätt plats"),
                 ("image", "Vitt stift"), ("label", "Rätt färg    fel plats"),
                 ("panel", "Hjälp")]
    seen = [(role(c), c.get_name()) for c in children(game.controls)]
    if seen != expected:
        raise Failure("the frame Kontroller holds %s" % seen)
    help_frame = by_name(game.controls, "Hjälp")
    reveal = [(role(c), c.get_name()) for c in children(help_frame)]
    if reveal != [("label", "Visa mej raden")]:
        raise Failure("the frame Hjälp holds %s" % reveal)
    start, ok = states(game.button("Start")), states(game.button("OK"))
    if not {"enabled", "sensitive", "focusable", "focused", "showing"} <= start:
        raise Failure("Start: %s" % sorted(start))
    if "enabled" in ok or "focused" in ok or "focusable" not in ok:
        raise Failure("OK: %s" % sorted(ok))
    for c in range(1, 6):
        if not {"enabled", "showing", "visible"} <= states(game.controls.get_child_at_index(2 * c - 1)):
            raise Failure("key label F%d not enabled" % c)
    if game.board.get_child_count() != 12:
        raise Failure("the board has %d rows" % game.board.get_child_count())
    for r in range(1, 13):
        row = game.row(r)
        if (role(row), row.get_name()) != ("panel", "Rad %d" % r):
            raise Failure("row %d is %s %r" % (r, role(row), row.get_name()))
        names = [(role(c), c.get_name()) for c in children(row)]
        want = [("image", "Rad %d, plats %d, tomt hål" % (r, p)) for p in range(1, 5)]
        want += [("image", "Rad %d, stift %d, ej bedömd" % (r, p)) for p in range(1, 5)]
        if names != want:
            raise Failure("row %d holds %s" % (r, names))
        for p in range(1, 5):
            hole = states(game.hole(r, p))
            if ("enabled" in hole) != (r == 1) or "showing" not in hole:
                raise Failure("hole %d of row %d: %s" % (p, r, sorted(hole)))
    for obj in walk(game.app):
        if obj in voices:
            continue
        name = obj.get_name() or ""
        if role(obj) == "filler" or name != name.strip() or not name:
            raise Failure("a control reads as %s %r" % (role(obj), name))


def check_secret_silent(game, held_balls):
    """Nothing in the tree, and no ball held from when the window was shown, tells a colour
    of the secret row while its window is hidden."""
    dialog = game.secret_window()
    if dialog is None:
        return
    if game.secret_shown():
        raise Failure("the secret-row window is shown")
    if dialog.get_name() != "Den hemliga raden":
        raise Failure("secret-row window named %r" % dialog.get_name())
    if dialog.get_child_count() or dialog.get_description():
        raise Failure("the hidden secret-row window has %d children and says %r"
                      % (dialog.get_child_count(), dialog.get_description()))
    for obj in list(walk(game.app)) + held_balls:
        text = (obj.get_name() or "") + (obj.get_description() or "")
        if "Hemlig" in obj.get_name() and ("kula" in text or "," in text):
            raise Failure("the hidden secret row reads %r" % text)


def secret_events(events):
    """The events from the secret-row window that tell a ball: its name or description as
    the event is read, which is no later than the check that follows it."""
    colour = re.compile("|".join(COLOURS.values()) + "|kula|grå")
    return [e for e in events if (e[2] == "dialog" or e[1].startswith("Hemlig"))
            and colour.search(e[1] + e[3])]


SETTLE = 0.15  # seconds a line is given to be followed by another for the same press


# Signs that speech-dispatcher's Swedish table reads aloud at Orca's default level, "most".
SPOKEN_SIGNS = re.compile(r"[:;()+\"*=\[\]{}<>/#%&–—…]")
BOARD, SECRET_ROW = "Klurva av Snurrebo", "Den hemliga raden"


def check_speakable(line):
    if SPOKEN_SIGNS.search(line):
        raise Failure("%r has a sign a screen reader reads aloud" % line)
    if not line[:1].isupper():
        raise Failure("%r does not start with a capital" % line)


def active_window(game):
    dialog = game.secret_window()
    if dialog is not None and "active" in states(dialog):
        return SECRET_ROW
    return BOARD


def check_unasked(game):
    """Every line is the answer to something the test did and was checked as such: one that
    comes after that answer, however late, is a line said once too often."""
    pump()
    if len(game.said) > game.heard:
        raise Failure("said after the answer heard last (%r): %s"
                      % (game.said[game.heard - 1][0] if game.heard else None,
                         game.said[game.heard:]))


def check_heard(game, keys, index, speaker):
    """The line said at index, as the answer to keys from the window speaker. Each line must
    come from another object than the line before it: a screen reader does not speak again an
    object its attention is on already. A line from the window that does not hold the focus
    comes with that window's name."""
    line, where = game.said[index]
    if index and game.said[index - 1][1] == where:
        raise Failure("%r came from the object that held the attention already" % line)
    if where[0] != speaker:
        raise Failure("%r came from %r, not from %r" % (line, where[0], speaker))
    check_speakable(line)
    if "Tangenter" in line and keys[-1] != "h":
        raise Failure("the key list was read without H: %s" % (keys,))
    return line


def hear(game, *keys, settle=True, window=None):
    """Presses the keys and returns the one line a screen reader is given for the last of
    them, from the window that holds the focus (or the one named)."""
    check_unasked(game)
    for k in keys[:-1]:
        key(k)
    speaker = window or active_window(game)
    start = len(game.said)
    key(keys[-1], pause=False)
    wait_for("a line for %s" % (keys,), lambda: len(game.said) > start)
    if settle:
        time.sleep(SETTLE)
        pump()
    lines = game.said[start:]
    if len(lines) != 1:
        raise Failure("%s was answered with %d lines: %s" % (keys, len(lines), lines))
    line = check_heard(game, keys, start, speaker)
    game.heard = start + 1
    time.sleep(KEY_PAUSE)
    return line


def expect(game, want, *keys, words=None, window=None):
    line = hear(game, *keys, window=window)
    if line != want:
        raise Failure("%s said %r, not %r" % (keys, line, want))
    if words is not None and len(line.split()) > words:
        raise Failure("%r has more than %d words" % (line, words))
    return line


COUNTS = ("inga", "en", "två", "tre", "fyra")


def counted(n, one, many):
    return "%s %s" % (COUNTS[n], one if n == 1 else many)


def pegs_said(black, white):
    """As a sentence: "Inga svarta, en vit.", "Fyra svarta."."""
    if black == 4:
        return "Fyra svarta."
    said = counted(black, "svart", "svarta") + ", " + counted(white, "vit", "vita") + "."
    return said[0].upper() + said[1:]


def sentence(words):
    return words[0].upper() + words[1:] + "."


def pegs_shown(game, r):
    """The key pegs of row r as its spots' names tell them."""
    names = [c.get_name() for c in children(game.row(r))[4:]]
    for p, name in enumerate(names, start=1):
        if not name.startswith("Rad %d, stift %d, " % (r, p)):
            raise Failure("a key-peg spot of row %d reads %r" % (r, name))
    return (sum(n.endswith(", svart") for n in names), sum(n.endswith(", vit") for n in names))


def balls_shown(game, r):
    names = [game.hole(r, p).get_name() for p in range(1, 5)]
    return [n.split(", ")[2].replace(" kula", "").replace("tomt hål", "tom") for n in names]


def check_told_as(game, kind, name_start):
    """A changed name must reach a client as a changed name, a changed description as one."""
    if not any(e[0] == "object:property-change:" + kind and e[1].startswith(name_start)
               for e in game.take_events()):
        raise Failure("no %s change from %r" % (kind, name_start))


def play_row(game, r, guess, picked=None, empty_at=None):
    """Plays guess into the open row r with the keys, each line checked; returns the pegs and
    the line after "OK". With empty_at, that hole is emptied and filled again on the way."""
    for p, c in enumerate(guess, start=1):
        if c != picked:
            keys = ("alt+5",) if COLOURS[c] == "orange" else ("F%d" % c,)
            game.take_events()
            expect(game, sentence("%s vald" % COLOURS[c]), *keys, words=WORDS_PER_ACTION)
            check_told_as(game, "accessible-description", "Färg %s" % COLOURS[c])
            picked = c
        shown = "grå" if c == 5 else COLOURS[c]  # a colour switched off is placed as a grey ball
        hole = "Rad %d, plats %d, %s kula" % (r, p, shown)
        # Read, as a screen reader's review reads it; row 12 opened again may show the ball.
        changes = game.hole(r, p).get_name() != hole
        want = sentence("%s på %d" % (COLOURS[c], p))
        expect(game, want, str(p), words=WORDS_PER_ACTION)
        if changes:
            check_told_as(game, "accessible-name", hole)
        if p == empty_at:
            # Said by its place in the row, whichever row: never by its number on the board.
            expect(game, "Plats %d tom." % p, "ctrl+%d" % p, words=WORDS_PER_ACTION)
            if game.hole(r, p).get_name() != "Rad %d, plats %d, tomt hål" % (r, p):
                raise Failure("the hole emptied reads %r" % game.hole(r, p).get_name())
            expect(game, want, str(p), words=WORDS_PER_ACTION)
    if "enabled" not in states(game.button("OK")):
        raise Failure("OK not enabled with row %d full" % r)
    line = hear(game, "Return", settle=False, window=BOARD)
    black, white = pegs_shown(game, r)
    if black == 4:
        if line != "Du vann!":
            raise Failure("the win was first answered %r" % line)
        return black, white, line
    # The pegs, and only what the player does not know: the next row opens after every row.
    want = pegs_said(black, white) + (" Rad 12 igen." if r == 12 else "")
    if line != want:
        raise Failure("after OK on row %d: %r, not %r" % (r, line, want))
    return black, white, line


def start_game(game, want_open, key_in_scramble=None):
    """Starts a game with Enter; with key_in_scramble, that key is pressed while the scramble
    runs. Every line from Enter on is checked, up to the one the game gives as the scramble
    ends, which tells the row opened: however soon that comes after the key's answer, it
    belongs to the end, and any other line is one too many."""
    game.take_events()
    check_unasked(game)
    start = len(game.said)
    key("Return", pause=False)  # the scramble is over in a second
    dialog = wait_for("the scramble's window", lambda: game.secret_shown() and game.secret_window())
    held = [b for b in children(dialog) if role(b) == "image"]
    names = [b.get_name() for b in held]
    if role(dialog) != "dialog" or names != ["Hemlig plats %d" % i for i in range(1, 5)]:
        raise Failure("during the scramble the window reads %s %s" % (role(dialog), names))
    want = [("Return", want_open, BOARD)]
    if key_in_scramble:
        # A key that does nothing during the scramble says why, from the window shown.
        wait_for("the scramble's window active", lambda: "active" in states(dialog))
        key(key_in_scramble, pause=False)
        want.insert(0, (key_in_scramble, "Raden blandas.", SECRET_ROW))
    wait_for("the scramble's end", lambda: not game.secret_shown(), timeout=5)
    wait_for("the main window active again", game.main_active)
    wait_for("the row opened told",
             lambda: any(where[0] == BOARD for _, where in game.said[start:]))
    said = [line for line, _ in game.said[start:]]
    if said != [line for _, line, _ in want]:
        raise Failure("from Enter to the scramble's end: %s, not %s"
                      % (game.said[start:], [line for _, line, _ in want]))
    for index, (pressed, _, speaker) in enumerate(want, start):
        check_heard(game, (pressed,), index, speaker)
    game.heard = start + len(want)
    time.sleep(KEY_PAUSE)
    return held


def row_wanted(game, r):
    return "Rad %d. %s %s" % (r, sentence(", ".join(balls_shown(game, r))),
                              pegs_said(*pegs_shown(game, r)))


def open_row_wanted(game, r):
    """The open row as its holes' names say it: row 12 opened again shows its last balls."""
    return "Rad %d öppen. %s" % (r, sentence(", ".join(balls_shown(game, r))))


def review_wanted(game, scored, open_row):
    return " ".join([row_wanted(game, r) for r in scored] + [open_row_wanted(game, open_row)])


def set_up(game):
    """Before the game, while "Start" holds the focus: the function keys say why they do
    nothing, colours switched off down to one say that "Start" needs two, and back on that
    it can be pressed again; orange stays off for the game."""
    expect(game, "En knapp har fokus. Alt 1 slår av röd. Enter trycker på Start.", "F1")
    for c, want in ((5, "Orange av."), (4, "Grön av."), (3, "Gul av."),
                    (2, "Blå av. Start kräver två färger.")):
        expect(game, want, "alt+%d" % c, words=None if c == 2 else WORDS_PER_ACTION)
    if "enabled" in states(game.button("Start")):
        raise Failure("Start enabled with one colour on")
    expect(game, "Start kräver två färger.", "Return")
    expect(game, "Blå på. Start går igen.", "alt+2")
    expect(game, "Gul på.", "alt+3", words=WORDS_PER_ACTION)
    expect(game, "Grön på.", "alt+4", words=WORDS_PER_ACTION)
    if "enabled" in states(game.controls.get_child_at_index(9)):
        raise Failure("the key label F5 is enabled with orange off")


def refusals_in_play(game):
    expect(game, "Orange är av.", "F5")
    expect(game, "Ingen färg vald.", "1")
    expect(game, "Ingen färg vald.", "Escape")
    expect(game, "Raden är tom.", "Return")
    expect(game, "Blå vald.", "F2", words=WORDS_PER_ACTION)
    expect(game, "Blå på 1.", "1", words=WORDS_PER_ACTION)
    expect(game, "Raden är inte full, en av fyra.", "Return")
    expect(game, "Plats 1 tom.", "ctrl+1", words=WORDS_PER_ACTION)
    if game.hole(1, 1).get_name() != "Rad 1, plats 1, tomt hål":
        raise Failure("the hole emptied reads %r" % game.hole(1, 1).get_name())
    # The keys that do nothing say what to use instead.
    for k in ("Left", "Up", "space"):
        what = "Pilarna" if k != "space" else "Mellanslag"
        expect(game, what + " gör inget. Lägg färgen med 1 till 4.", k)
    expect(game, "Raden har fyra hål, 1 till 4.", "5")
    expect(game, "Raden har fyra hål, 1 till 4.", "9")
    expect(game, "Blå släppt.", "Escape", words=WORDS_PER_ACTION)
    expect(game, "Ingen knapp att gå till. Välj en färg med F1 till F5.", "Tab")
    expect(game, "Pilarna gör inget. Välj en färg med F1 till F5.", "Down")
    # The same control twice: spoken twice, each time from the object not holding the attention.
    expect(game, "Röd vald.", "alt+1", words=WORDS_PER_ACTION)
    expect(game, "Röd vald.", "alt+1", words=WORDS_PER_ACTION)
    expect(game, "Röd släppt.", "Escape")


def in_secret_window(game, review):
    """While the secret-row window holds the focus, the keys that only speak speak, and every
    other does nothing there and says how to leave."""
    keylist = hear(game, "h")
    if not keylist.startswith("Tangenterna. ") or not all(
            k in keylist for k in ("H läser", "R läser", "R igen", "Ctrl R", "Skift R")):
        raise Failure("H said %r" % keylist)
    expect(game, review, "ctrl+r")
    for k in ("x", "1", "F1", "Return"):
        expect(game, "Escape stänger fönstret.", k)
    if not game.secret_shown():
        raise Failure("a key in the secret-row window hid it")


def check_review(game):
    """R reads the last scored row, R again within 3 s the row before, back to row 1; Ctrl+R
    the whole board, Shift+R the open row."""
    rows = [row_wanted(game, r) for r in (3, 2, 1)]
    if rows[0] != "Rad 3. Grå, grå, grå, grå. Inga svarta, inga vita.":
        raise Failure("row 3 would be reviewed as %r" % rows[0])
    for want in rows + ["Inga fler rader.", rows[0]]:
        expect(game, want, "r")
    expect(game, review_wanted(game, [1, 2, 3], 4), "ctrl+r")
    expect(game, "Rad 4 öppen. Tom, tom, tom, tom.", "shift+r")


def main():
    game = Game(sys.argv[1])
    try:
        check_tree_at_start(game)
        if game.main.get_description() != "Gissa den hemliga raden. H läser tangenterna.":
            raise Failure("the main window says %r" % game.main.get_description())
        game.take_events()
        set_up(game)
        if "focused" not in states(game.button("Start")) and "enabled" not in states(game.button("Start")):
            raise Failure("Start can no longer be pressed")
        # The marks on and off again, said as they switch.
        expect(game, "Märken på.", "m")
        expect(game, "Märken av.", "m")
        colours = [1, 2, 3, 4]

        held = start_game(game, "Rad 1 öppen. Färgerna är röd, blå, gul och grön.")
        events = game.take_events()
        print("events from the first start to its scramble's end: %d" % len(events))
        if secret_events(events):
            raise Failure("the scramble told %s" % secret_events(events)[:3])
        check_secret_silent(game, held)
        if game.main.get_description():
            raise Failure("back from the scramble, the main window still says %r"
                          % game.main.get_description())
        refusals_in_play(game)

        # Every row in orange, which is off and so in no secret: no hit, whatever the secret.
        # A hole is emptied on the way in a later row or two.
        for r in range(1, NO_HIT_ROWS + 1):
            black, white, line = play_row(game, r, (5, 5, 5, 5),
                                          empty_at={2: 3, 7: 1, 12: 4}.get(r))
            if (black, white) != (0, 0):
                raise Failure("a row with no hit said %r" % line)
            if game.row(r).get_name() != "Rad %d, inga svarta, inga vita" % r:
                raise Failure("the row with no hit reads %r" % game.row(r).get_name())
            if r == 3:
                check_review(game)
            check_secret_silent(game, held)
        # Row 12 opened again: the review and the holes' names say what the board shows.
        expect(game, open_row_wanted(game, 12), "shift+r")
        if balls_shown(game, 12) != ["grå"] * 4:
            raise Failure("row 12 opened again reads %s" % balls_shown(game, 12))

        # Then row 12 again and again, its old balls still showing, guessed from the pegs told.
        candidates = list(itertools.product(colours, repeat=4))
        r, guesses = 12, 0
        while True:
            guess = candidates[0]
            black, white, line = play_row(game, r, guess)
            print("row %d: %s -> %d black, %d white" % (r, guess, black, white))
            if black == 4:
                break
            check_secret_silent(game, held)
            if secret_events(game.take_events()):
                raise Failure("the hidden secret row sent events in play")
            if "Raden var" in line:
                raise Failure("the secret was told in play: %r" % line)
            candidates = [c for c in candidates if score(guess, c) == (black, white)]
            guesses += 1
            if guesses > 20 or not candidates:
                raise Failure("no win after %d guesses" % guesses)

        # "Du vann!" from the board at once, then the secret row from its own window.
        start = game.heard
        wait_for("the secret row said after the win", lambda: len(game.said) > start)
        line, where = game.said[start]
        game.heard = start + 1
        wait_for("the secret row shown after the win", game.secret_shown)
        dialog = game.secret_window()
        want = ["Hemlig plats %d, %s kula" % (i, COLOURS[c]) for i, c in enumerate(guess, 1)]
        wait_for("the secret row read", lambda: [b.get_name() for b in children(dialog)
                                                  if role(b) == "image"] == want)
        won = "Raden var %s. Alla färger på igen." % ", ".join(COLOURS[c] for c in guess)
        if line != won or where[0] != SECRET_ROW:
            raise Failure("after the win %r said %r, not %r" % (where[0], line, won))
        if dialog.get_description():  # read as it became active, before the line
            raise Failure("the shown secret-row window says %r besides" % dialog.get_description())
        if "vann" not in game.row(r).get_name():
            raise Failure("the winning row says %r" % game.row(r).get_name())
        if "enabled" not in states(game.button("Start")) or "enabled" in states(game.button("OK")):
            raise Failure("after the win Start or OK is wrong")
        for c in range(1, 6):
            if not game.ball(c).get_name().endswith(", på"):
                raise Failure("after the win %r" % game.ball(c).get_name())
        secret = sentence(", ".join(COLOURS[c] for c in guess))
        expect(game, "Rad %d. %s Fyra svarta." % (r, secret), "r")
        in_secret_window(game, review_wanted(game, range(1, r + 1), min(r + 1, 12)))

        key("Escape")
        wait_for("the secret row hidden", lambda: not game.secret_shown())
        wait_for("the main window active again", game.main_active)
        check_secret_silent(game, held + [b for b in children(dialog) if role(b) == "image"])

        # Again, given up with "Visa mej raden".
        start_game(game, "Rad 1 öppen.", key_in_scramble="F1")
        print("events from the second start to its scramble's end: %d" % len(game.take_events()))
        check_secret_silent(game, held)
        line = hear(game, "v", settle=False, window=SECRET_ROW)
        wait_for("the secret row shown", game.secret_shown)
        shown = wait_for("the revealed balls", lambda: [
            b.get_name() for b in children(game.secret_window()) if "kula" in b.get_name()])
        print("revealed: %s" % shown)
        if len(shown) != 4:
            raise Failure("revealed %s" % shown)
        colours_shown = ", ".join(name.split(", ")[1].replace(" kula", "") for name in shown)
        if line != "Raden var %s." % colours_shown:
            raise Failure("V said %r" % line)
        key("Escape")
        wait_for("the secret row hidden", lambda: not game.secret_shown())
        wait_for("the main window active again", game.main_active)
        check_secret_silent(game, held)
        expect(game, "Ingen rad öppen. Enter startar ett nytt spel.", "1")
        if game.main.get_description():
            raise Failure("after two games the main window says %r" % game.main.get_description())
        check_unasked(game)
        for said, _ in game.said:
            check_speakable(said)
        print("lines spoken: %d; won in row %d, then revealed: PASS" % (len(game.said), r))
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        game.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
