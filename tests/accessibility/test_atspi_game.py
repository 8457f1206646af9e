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
        wait_for("the board in the tree", lambda: self.main.get_child_count() == 2)
        self.controls = by_name(self.main, "Kontroller")
        self.board = by_name(self.main, "Spelplan")
        self.events = []
        self.listener = Atspi.EventListener.new(self.on_event)
        for kind in ("object:property-change:accessible-name",
                     "object:property-change:accessible-description"):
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
            self.events.append((event.type, source.get_name(), role(source),
                                source.get_description() or ""))
        except GLib.Error:
            pass

    def take_events(self):
        pump()
        events, self.events = self.events, []
        return events

    def close(self):
        self.listener.deregister("object:property-change:accessible-name")
        self.listener.deregister("object:property-change:accessible-description")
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
    if "Tangenter" not in game.main.get_description():
        raise Failure("the main window does not tell its keys")
    expected = [("image", "Färg %s (F%d): på" % (COLOURS[c], c)) if i == 0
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
        want = [("image", "Rad %d, plats %d: tomt hål" % (r, p)) for p in range(1, 5)]
        want += [("image", "Rad %d, plats %d, stift" % (r, p)) for p in range(1, 5)]
        if names != want:
            raise Failure("row %d holds %s" % (r, names))
        for p in range(1, 5):
            hole = states(game.hole(r, p))
            if ("enabled" in hole) != (r == 1) or "showing" not in hole:
                raise Failure("hole %d of row %d: %s" % (p, r, sorted(hole)))
    for obj in walk(game.app):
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
        if "Hemlig" in obj.get_name() and ("kula" in text or ":" in text):
            raise Failure("the hidden secret row reads %r" % text)


def secret_events(events):
    """The events from the secret-row window that tell a ball: its name or description as
    the event is read, which is no later than the check that follows it."""
    colour = re.compile("|".join(COLOURS.values()) + "|kula|grå")
    return [e for e in events if (e[2] == "dialog" or e[1].startswith("Hemlig"))
            and colour.search(e[1] + e[3])]


def play_row(game, r, guess):
    for p, c in enumerate(guess, start=1):
        key("F%d" % c)
        wait_for("colour %d picked" % c,
                 lambda: game.ball(c).get_name().endswith("på, vald"))
        key(str(p))
        want = "Rad %d, plats %d: %s kula" % (r, p, COLOURS[c])
        wait_for(want, lambda: game.hole(r, p).get_name() == want)
    wait_for("OK enabled", lambda: "enabled" in states(game.button("OK")))
    key("Return")
    name = wait_for("row %d scored" % r,
                    lambda: re.match(r"Rad %d: (\d) svarta? och (\d) vita?" % r,
                                     game.row(r).get_name()))
    return int(name.group(1)), int(name.group(2))


def start_game(game):
    key("Return", pause=False)  # the scramble is over in a second
    dialog = wait_for("the scramble's window", lambda: game.secret_shown() and game.secret_window())
    held = children(dialog)
    names = [b.get_name() for b in held]
    if role(dialog) != "dialog" or names != ["Hemlig plats %d" % i for i in range(1, 5)]:
        raise Failure("during the scramble the window reads %s %s" % (role(dialog), names))
    wait_for("the scramble's end", lambda: not game.secret_shown(), timeout=5)
    wait_for("the main window active again", game.main_active)
    return held


def main():
    game = Game(sys.argv[1])
    try:
        check_tree_at_start(game)
        game.take_events()

        # Before the game: orange off and on again, then off for the game, while "Start"
        # keeps the focus; the secret is then drawn from four colours.
        for want in ("av", "på", "av"):
            key("alt+5")
            wait_for("orange " + want, lambda: game.ball(5).get_name() == "Färg orange (F5): " + want)
        if "enabled" in states(game.controls.get_child_at_index(9)):
            raise Failure("the key label F5 is enabled with orange off")
        if "focused" not in states(game.button("Start")):
            raise Failure("Start lost the focus to the colour keys")
        # The marks on and off again: the palette's frame tells which, the focus stays.
        for want in ("Märken på", "Märken av"):
            key("m")
            wait_for(want, lambda: game.controls.get_description() == want)
        if "focused" not in states(game.button("Start")):
            raise Failure("Start lost the focus to the marks key")
        colours = [1, 2, 3, 4]

        game.take_events()
        held = start_game(game)
        events = game.take_events()
        print("events from the first start to its scramble's end: %d" % len(events))
        if secret_events(events):
            raise Failure("the scramble told %s" % secret_events(events)[:3])
        check_secret_silent(game, held)

        # A ball put in and taken out again.
        key("F2")
        key("1")
        wait_for("a blue ball in", lambda: game.hole(1, 1).get_name() == "Rad 1, plats 1: blå kula")
        key("ctrl+1")
        wait_for("the hole emptied", lambda: game.hole(1, 1).get_name() == "Rad 1, plats 1: tomt hål")

        candidates = list(itertools.product(colours, repeat=4))
        r = 1
        while True:
            guess = candidates[0]
            black, white = play_row(game, r, guess)
            print("row %d: %s -> %d black, %d white" % (r, guess, black, white))
            if black == 4:
                break
            check_secret_silent(game, held)
            if secret_events(game.take_events()):
                raise Failure("the hidden secret row sent events in play")
            candidates = [c for c in candidates if score(guess, c) == (black, white)]
            r += 1
            if r > 12 or not candidates:
                raise Failure("no win by row 12")

        wait_for("the secret row shown after the win", game.secret_shown)
        time.sleep(4 * KEY_PAUSE)  # a player listens to the win before going on
        dialog = game.secret_window()
        want = ["Hemlig plats %d: %s kula" % (i, COLOURS[c]) for i, c in enumerate(guess, 1)]
        wait_for("the secret row read", lambda: [b.get_name() for b in children(dialog)] == want)
        if "vann" not in game.row(r).get_name():
            raise Failure("the winning row says %r" % game.row(r).get_name())
        if "enabled" not in states(game.button("Start")) or "enabled" in states(game.button("OK")):
            raise Failure("after the win Start or OK is wrong")
        for c in range(1, 6):
            if not game.ball(c).get_name().endswith(": på"):
                raise Failure("after the win %r" % game.ball(c).get_name())

        key("Escape")
        wait_for("the secret row hidden", lambda: not game.secret_shown())
        wait_for("the main window active again", game.main_active)
        check_secret_silent(game, held + children(dialog))

        # Again, given up with "Visa mej raden".
        game.take_events()
        start_game(game)
        print("events from the second start to its scramble's end: %d" % len(game.take_events()))
        check_secret_silent(game, held)
        key("v")
        wait_for("the secret row shown", game.secret_shown)
        shown = wait_for("the revealed balls", lambda: [
            b.get_name() for b in children(game.secret_window()) if "kula" in b.get_name()])
        print("revealed: %s" % shown)
        if len(shown) != 4:
            raise Failure("revealed %s" % shown)
        key("Escape")
        wait_for("the secret row hidden", lambda: not game.secret_shown())
        check_secret_silent(game, held)
        print("won in row %d, then revealed: PASS" % r)
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        game.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
