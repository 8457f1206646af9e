#!/usr/bin/python3
"""One game under Orca, as a blind player plays it: keys about a second apart, each guess
chosen from the key pegs Orca said. The player listens to what it waits for (the row opened
by Start, the pegs after OK, the review it asked for) to its end before the next key; every
other key keeps the pace, whatever is still being said. Runs inside x-session and
atspi-session (bench/orca-game starts it). Prints name=value lines measured from Orca's
debug log."""

import datetime
import itertools
import os
import re
import statistics
import subprocess
import sys
import threading
import time

WORK = os.environ["BENCH_WORK"]
GAME = os.environ["BENCH_GAME"]
PAUSE = float(os.environ.get("BENCH_KEY_PAUSE", "1.0"))
LOG = os.path.join(WORK, "orca.log")
HEARD = os.path.join(WORK, "heard.txt")  # what the speech server was given, line by line
WPM = 180
COLOURS = {1: "röd", 2: "blå", 3: "gul", 4: "grön", 5: "orange"}
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{")
# What Orca adds of its own: the window, its description, frames, roles.
BOILERPLATE = re.compile(r"(frame|panel|push button|dialog|grayed|gråad)\.?$|^Gissa den hemliga|"
                         r"^Klurva av Snurrebo|^Den hemliga raden")

presses = []  # (seconds of the day, kind, keys, lines heard before it)
# Presses whose answer the player waits for; the others are confirmations of an action.
ANSWERS = ("start", "ok", "review")


def now():
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


def spoken():
    """(seconds of the day, text, is key echo) for every line Orca spoke so far."""
    lines = []
    try:
        with open(LOG, encoding="utf-8", errors="replace") as log:
            for raw in log:
                m = SPEECH.match(raw)
                if m:
                    t = int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
                    text = m.group(4)
                    lines.append((t, text, text.endswith(" ")))
    except FileNotFoundError:
        pass
    return lines


def duration(text):
    return len(text.split()) * 60 / WPM


def spoken_until(start, lines):
    """When lines given to speech from start on end, each spoken after the one before."""
    end = start
    for t, text in lines:
        end = max(end, t) + duration(text)
    return end


class Listener(threading.Thread):
    """Stamps each line the speech server is given as it comes, as a player hears it."""

    def __init__(self):
        super().__init__(daemon=True)
        self.lines = []  # (monotonic seconds, text)
        self.lock = threading.Lock()

    def run(self):
        while True:
            got = heard()
            with self.lock:
                stamp = time.monotonic()
                self.lines.extend((stamp, text) for text in got[len(self.lines):])
            time.sleep(0.02)

    def since(self, start):
        with self.lock:
            return [(t, text) for t, text in self.lines if t >= start]


listener = Listener()


def press(keys, kind):
    pressed = time.monotonic()
    presses.append((now(), kind, keys, len(heard())))
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)
    if kind not in ANSWERS:
        time.sleep(max(0.0, pressed + PAUSE - time.monotonic()))
    return pressed


def listen_to_the_end(pressed, pattern):
    """Waits for the answer the player is waiting for, then for it to be spoken to its end
    (and for anything said after it), and keeps the pace all the same."""
    said = wait_said(pattern, presses[-1][3], timeout=15)
    while True:
        lines = listener.since(pressed)
        end = spoken_until(pressed, lines)
        quiet = time.monotonic() - (lines[-1][0] if lines else pressed)
        if time.monotonic() >= max(end, pressed + PAUSE) and quiet >= 0.3:
            return said
        time.sleep(0.05)


def heard():
    try:
        with open(HEARD, "rb") as lines:
            return [decoded(line).strip() for line in lines]
    except FileNotFoundError:
        return []


def decoded(line):
    try:
        return line.decode("utf-8")
    except UnicodeDecodeError:
        return line.decode("latin-1")  # the speech module's fallback for what it cannot tell


def wait_said(pattern, since, timeout=10.0):
    """Waits for a line Orca has sent to speech since line number since."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for text in heard()[since:]:
            m = re.search(pattern, text)
            if m:
                return m
        time.sleep(0.05)
    raise SystemExit("orca-game: Orca never said %r (its log: %s)" % (pattern, LOG))


def score(guess, secret):
    black = sum(g == s for g, s in zip(guess, secret))
    common = sum(min(guess.count(c), secret.count(c)) for c in set(guess))
    return black, common - black


def play():
    listen_to_the_end(press("Return", "start"), r"^Rad 1 öppen")
    candidates = list(itertools.product(COLOURS, repeat=4))
    for row in range(1, 13):
        guess = candidates[0]
        # Each colour picked once, and put in every place it goes.
        for colour in sorted(set(guess), key=guess.index):
            press("F%d" % colour, "pick")
            for place in (p for p, c in enumerate(guess, start=1) if c == colour):
                press(str(place), "put")
        if row == 1:  # the last ball taken out and put back, as a player corrects a slip
            press("ctrl+%d" % place, "empty")
            press(str(place), "put")
        said = listen_to_the_end(press("Return", "ok"),
                                 r"^Rad %d: (\d) svarta?(?:, (\d) vita?)?" % row)
        black, white = int(said.group(1)), int(said.group(2) or 0)
        if black == 4:
            return row
        candidates = [c for c in candidates if score(guess, c) == (black, white)]
        if row == 3:
            listen_to_the_end(press("r", "review"), r"^Rad 1: ")
    raise SystemExit("orca-game: no win by row 12")


def report(rows):
    end = presses.pop()[0]
    lines = [line for line in spoken() if line[0] < end]
    launch = presses[0][0]
    answers = {}
    echo_only = 0
    longest = 0
    cut_off = {"confirmations": 0, "answers": 0}
    longer_than_the_pause = 0
    for i, (t, kind, keys, _) in enumerate(presses):
        until = presses[i + 1][0] if i + 1 < len(presses) else end
        timed = [(lt, text) for lt, text, echo in lines if t <= lt < until and not echo]
        said = [text for _, text in timed]
        if not said:
            echo_only += 1
        # Orca's key echo first, then its lines one after another: the next key cuts off
        # what is still being spoken.
        told = spoken_until(t, [(lt, text) for lt, text, _ in lines if t <= lt < until])
        if told > until:
            cut_off["answers" if kind in ANSWERS else "confirmations"] += 1
        if told - t > PAUSE:
            longer_than_the_pause += 1
        words = sum(len(text.split()) for text in said if not BOILERPLATE.search(text))
        answers.setdefault(kind, []).append(words)
        if kind not in ("review", "help"):
            longest = max([longest] + [len(text.split()) for text in said])
    after = [(text, echo) for lt, text, echo in lines if lt >= launch]
    words = sum(len(text.split()) for text, echo in after if not echo)
    echo_words = sum(len(text.split()) for text, echo in after if echo)
    boilerplate = sum(len(text.split()) for text, echo in after
                      if not echo and BOILERPLATE.search(text))
    review = sum(answers.get("review", [0]))
    for kind in ("pick", "put", "empty", "ok"):
        counts = answers.get(kind, [0])
        print("words_%s_median=%g" % (kind, statistics.median(counts)))
        print("words_%s_max=%d" % (kind, max(counts)))
    actions = [w for kind in ("pick", "put", "empty", "ok") for w in answers.get(kind, [])]
    print("words_per_action_mean=%.1f" % statistics.mean(actions))
    print("rows_scored=%d" % rows)
    print("presses=%d" % len(presses))
    print("boilerplate_words_per_game=%d" % boilerplate)
    print("speech_words_per_game=%d" % words)
    print("speech_seconds_per_game=%.1f" % (words * 60 / WPM))
    print("speech_seconds_per_row=%.1f" % ((words - review) * 60 / WPM / rows))
    print("key_echo_words_per_game=%d" % echo_words)
    print("speech_seconds_per_row_with_key_echo=%.1f"
          % ((words - review + echo_words) * 60 / WPM / rows))
    print("longest_line_words_except_h_and_r=%d" % longest)
    print("presses_answered_by_key_echo_alone=%d" % echo_only)
    confirmations = sum(kind not in ANSWERS for _, kind, _, _ in presses)
    print("confirmations_cut_off_by_the_next_key=%d of %d"
          % (cut_off["confirmations"], confirmations))
    print("waited_for_answers_cut_off_by_the_next_key=%d of %d"
          % (cut_off["answers"], len(presses) - confirmations))
    print("presses_answered_for_longer_than_the_key_pause=%d" % longer_than_the_pause)
    print("key_pause_seconds=%g" % PAUSE)


def main():
    home = os.path.join(WORK, "home")
    os.makedirs(home)
    run = os.path.join(WORK, "run")
    os.makedirs(os.path.join(run, "speech-dispatcher"), mode=0o700)
    socket = os.path.join(run, "speech-dispatcher", "speechd.sock")
    # A speech server of the run's own, which Orca finds by its address; what it is told to say
    # is in Orca's log, which is what counts here, whether or not any sound comes out.
    env = dict(os.environ, HOME=home, LANG="C.UTF-8", XDG_RUNTIME_DIR=run,
               SPEECHD_ADDRESS="unix_socket:" + socket)
    config = os.path.join(WORK, "speechd")
    os.makedirs(os.path.join(config, "modules"))
    with open(os.path.join(config, "speechd.conf"), "w") as conf:
        # No sound card here: a module that speaks by running a command that does nothing.
        conf.write('AddModule "silent" "sd_generic" "silent.conf"\nDefaultModule silent\n'
                   'DefaultLanguage "sv"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
    with open(os.path.join(config, "modules", "silent.conf"), "w") as conf:
        # Each message Orca sends is written down as it comes: Orca's own log is written in
        # blocks, too late to choose the next guess by.
        conf.write('GenericExecuteSynth "echo \\\'$DATA\\\' >> %s"\n'
                   'AddVoice "sv" "MALE1" "sv"\nGenericLanguage "sv" "sv" "utf-8"\n'
                   % HEARD)
    speechd = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket",
                                "-S", socket, "-P", os.path.join(WORK, "speechd.pid"),
                                "-L", WORK, "-C", config], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(socket):
            break
        time.sleep(0.05)
    orca = subprocess.Popen(["orca", "--replace", "--debug-file=" + LOG], env=env,
                            stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(WORK, "orca.stderr"), "w"))
    try:
        wait_said(r"Skärmläsare på|Screen reader on", 0, timeout=30)
        game = subprocess.Popen([GAME], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        try:
            wait_said(r"^Gissa den hemliga", 0, timeout=30)
            time.sleep(PAUSE)
            listener.start()
            rows = play()
            time.sleep(4 * PAUSE)  # the win, heard to its end
            # Orca writes its log in blocks: a few Shift presses, which the game ignores,
            # push out of Orca what it logged of the game.
            presses.append((now(), "end", "", len(heard())))
            for _ in range(5):
                subprocess.run(["xdotool", "key", "shift"], check=True)
                time.sleep(0.3)
            report(rows)
        finally:
            game.terminate()
            game.wait(timeout=10)
    finally:
        for server in (orca, speechd):
            server.terminate()
            try:
                server.wait(timeout=15)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
