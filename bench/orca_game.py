#!/usr/bin/python3
"""One game under Orca, as a blind player plays it: keys about a second apart, each guess
chosen from the key pegs Orca said. The player listens to what it waits for (the row opened
by Start, the pegs after OK, the review it asked for) to its end before the next key; every
other key keeps the pace, whatever is still being said. Runs inside x-session and
atspi-session (bench/orca-game starts it). Prints name=value lines: words from Orca's debug
log, and real speech time: each line as speech-dispatcher handed it to its output module,
after its punctuation table, rendered by espeak-ng's Swedish voice at the rate Orca asked
for, and timed from the WAV it writes. Then a Keystroke-Level-Model comparison with a sighted
player who plays the same guesses with the mouse."""

import datetime
import itertools
import os
import re
import statistics
import subprocess
import sys
import array
import tempfile
import threading
import time
import wave

WORK = os.environ["BENCH_WORK"]
GAME = os.environ["BENCH_GAME"]
PAUSE = float(os.environ.get("BENCH_KEY_PAUSE", "1.0"))
LOG = os.path.join(WORK, "orca.log")
HEARD = os.path.join(WORK, "heard.txt")  # what the speech server was given, line by line
RATES = os.path.join(WORK, "rates.txt")  # the speech-dispatcher rate of each of those lines
ESPEAK_CONF = "/etc/speech-dispatcher/modules/espeak-ng.conf"
COLOURS = {1: "röd", 2: "blå", 3: "gul", 4: "grön", 5: "orange"}
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{")
# What Orca adds of its own: the window, its description, frames, roles.
BOILERPLATE = re.compile(r"(frame|panel|push button|dialog|grayed|gråad)\.?$|^Gissa den hemliga|"
                         r"^Klurva av Snurrebo|^Den hemliga raden")

presses = []  # (seconds of the day, kind, keys, lines heard before it)
timed_presses = []  # (monotonic seconds, kind, row)
current_row = [0]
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


def espeak_rates():
    """espeak-ng's words a minute at speech-dispatcher's rates -100, 0 and 100, as its
    espeak-ng module maps them."""
    rates = {"EspeakMinRate": 80, "EspeakNormalRate": 170, "EspeakMaxRate": 449}
    try:
        with open(ESPEAK_CONF, encoding="utf-8") as conf:
            for line in conf:
                words = line.split()
                if len(words) == 2 and words[0] in rates:
                    rates[words[0]] = int(words[1])
    except FileNotFoundError:
        pass
    return rates["EspeakMinRate"], rates["EspeakNormalRate"], rates["EspeakMaxRate"]


def words_a_minute(rate):
    low, normal, high = espeak_rates()
    return round(normal + (high - normal if rate >= 0 else normal - low) * rate / 100)


rendered = {}


def render(text, rate):
    """(seconds, seconds of silence at its end) of the line rendered by espeak-ng -v sv at
    the rate speech-dispatcher's espeak-ng module would use, timed from its WAV."""
    key = (text, rate)
    if key not in rendered:
        if not text.strip():
            rendered[key] = (0.0, 0.0)
        else:
            with tempfile.NamedTemporaryFile(suffix=".wav", dir=WORK) as out:
                subprocess.run(["espeak-ng", "-v", "sv", "-s", str(words_a_minute(rate)),
                                "-w", out.name, "--", text], check=True)
                with wave.open(out.name) as w:
                    frames, rate_hz = w.getnframes(), w.getframerate()
                    samples = array.array("h", w.readframes(frames))
            loud = [i for i in range(len(samples) - 1, -1, -1) if abs(samples[i]) > 300][:1]
            rendered[key] = (frames / rate_hz, (frames - (loud[0] if loud else 0)) / rate_hz)
    return rendered[key]


def duration(text, rate=0.0):
    return render(text, rate)[0]


def spoken_until(start, lines):
    """When lines given to speech from start on end are heard to their end, each spoken after
    the one before: the pause after a line is heard only when another follows."""
    end, pause = start, 0.0
    for t, text, rate in lines:
        seconds, pause = render(text, rate)
        end = max(end, t) + seconds
    return end - pause


def is_key_echo(text):
    """Orca's echo of a key: a key's name, where every line of the game ends a sentence."""
    return len(text.split()) <= 2 and not re.search(r"[.!?]$", text.strip())


class Listener(threading.Thread):
    """Stamps each line the speech server is given as it comes, as a player hears it."""

    def __init__(self):
        super().__init__(daemon=True)
        self.lines = []  # (monotonic seconds, text, speech-dispatcher rate)
        self.lock = threading.Lock()

    def start_listening(self):
        """Starts, once what was said before is taken in, stamped with the time before."""
        with self.lock:
            stamp = time.monotonic() - 3600
            self.lines = [(stamp, text, rate) for text, rate in zip(heard(), heard_rates())]
        self.start()

    def run(self):
        while True:
            got, rates = heard(), heard_rates()
            with self.lock:
                stamp = time.monotonic()
                for i in range(len(self.lines), min(len(got), len(rates))):
                    self.lines.append((stamp, got[i], rates[i]))
            time.sleep(0.02)

    def since(self, start, until=float("inf")):
        with self.lock:
            return [line for line in self.lines if start <= line[0] < until]


listener = Listener()


def press(keys, kind):
    pressed = time.monotonic()
    presses.append((now(), kind, keys, len(heard())))
    timed_presses.append((pressed, kind, current_row[0]))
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
        for _, text, rate in lines:
            duration(text, rate)  # rendered now, while the player listens
        if time.monotonic() >= max(end, pressed + PAUSE) and quiet >= 0.3:
            return said
        time.sleep(0.05)


def heard_rates():
    try:
        with open(RATES, encoding="utf-8") as lines:
            return [float(line.strip() or 0) for line in lines if line.endswith("\n")]
    except (FileNotFoundError, ValueError):
        return []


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


COUNT_WORDS = {"inga": 0, "en": 1, "två": 2, "tre": 3, "fyra": 4}
guesses = []  # the guess of each row


def play():
    listen_to_the_end(press("Return", "start"), r"^Rad 1 öppen")
    candidates = list(itertools.product(COLOURS, repeat=4))
    for row in range(1, 13):
        current_row[0] = row
        guess = candidates[0]
        guesses.append(guess)
        # Each colour picked once, and put in every place it goes.
        for colour in sorted(set(guess), key=guess.index):
            press("F%d" % colour, "pick")
            for place in (p for p, c in enumerate(guess, start=1) if c == colour):
                press(str(place), "put")
        if row == 1:  # the last ball taken out and put back, as a player corrects a slip
            press("ctrl+%d" % place, "empty")
            press(str(place), "put")
        said = listen_to_the_end(press("Return", "ok"),
                                 r"^(?:(\w+) svarta?, (\w+) vita?|Du vann)")
        if said.group(1) is None:
            return row
        black = COUNT_WORDS[said.group(1).lower()]
        white = COUNT_WORDS[said.group(2).lower()]
        candidates = [c for c in candidates if score(guess, c) == (black, white)]
        if row == 3:
            current_row[0] = 0  # not part of playing the row
            listen_to_the_end(press("r", "review"), r"^Rad 3\.")
    raise SystemExit("orca-game: no win by row 12")


def run_rate():
    rates = heard_rates()
    return statistics.median(rates) if rates else 0.0


# The Keystroke-Level Model's operators, in seconds.
P, B, K, M = 1.1, 0.1, 0.28, 1.35
LOOK_AT_PEGS = 0.5
SCRAMBLE = 1.0


def press_spans(end):
    """For each press: (kind, row, seconds from the key to the end of the last line it was
    answered with, key echo included, seconds of that answer without the echo, its lines)."""
    spans = []
    for i, (t, kind, row) in enumerate(timed_presses):
        until = timed_presses[i + 1][0] if i + 1 < len(timed_presses) else end
        lines = listener.since(t, until)
        answer = spoken_until(0.0, [(0.0, text, rate) for _, text, rate in lines
                                    if not is_key_echo(text)])
        spans.append((kind, row, spoken_until(t, lines) - t, answer, lines))
    return spans


def real_report(rows, end):
    spans = press_spans(end)
    print("speech_rate_speechd=%g" % run_rate())
    print("speech_rate_espeak_words_a_minute=%d" % words_a_minute(run_rate()))
    everything = listener.since(timed_presses[0][0], end)
    print("real_speech_seconds_per_game=%.1f"
          % sum(duration(text, rate) for _, text, rate in everything))
    # Words the punctuation table puts in for a sign, as espeak-ng was given them.
    signs = re.compile(r"\b(kolon|semikolon|parentes|plus|snedstreck|citat|stjärna)\b")
    print("lines_with_a_sign_read_aloud=%d of %d"
          % (sum(bool(signs.search(text)) for _, text, _ in everything), len(everything)))
    in_rows = [s for s in spans if s[1] >= 1]
    print("real_speech_seconds_per_row=%.1f" % (sum(s[2] for s in in_rows) / rows))
    for kind in ("start", "pick", "put", "empty", "ok", "review"):
        of_kind = [s for s in spans if s[0] == kind]
        if of_kind:
            print("real_seconds_%s_median=%.2f (key to end of answer, echo included; "
                  "answer alone %.2f)" % (kind, statistics.median(s[2] for s in of_kind),
                                          statistics.median(s[3] for s in of_kind)))
    oks = [s for s in spans if s[0] == "ok"]
    ordinary = [s for s in oks[:-1] if s[1] < 12]  # not the win, not row 12 opened again
    if ordinary:
        worst = max(ordinary, key=lambda s: s[3])
        print("goal_ok_answer_ordinary_row_seconds_max=%.2f (at most 2.0; %r)"
              % (worst[3], [text for _, text, _ in worst[4] if not is_key_echo(text)]))
        print("ok_answer_ordinary_row_seconds_median=%.2f"
              % statistics.median(s[3] for s in ordinary))
    win = oks[-1]
    t0 = timed_presses[[i for i, s in enumerate(spans) if s is win][0]][0]
    heard_win = None
    end_so_far = t0
    for stamp, text, rate in win[4]:
        start_at = max(end_so_far, stamp)
        end_so_far = start_at + duration(text, rate)
        if heard_win is None and "Du vann" in text:
            heard_win = (start_at - t0, end_so_far - render(text, rate)[1] - t0)
    if heard_win:
        print("goal_win_heard_seconds_after_the_key=%.2f to %.2f (within 1.0)" % heard_win)
    print("win_answer_lines=%r" % [text for _, text, _ in win[4]])
    klm(spans, rows)


def klm(spans, rows):
    """The same guesses played by a sighted mouse player and by the blind player, keys and
    the real speech waited for: the answers only ("lean"), or every confirmation too."""
    picks = [len(set(guess)) for guess in guesses[:rows]]
    sighted = P + 2 * B + SCRAMBLE
    sighted += sum(M + (P + 2 * B) * (n + 4 + 1) + LOOK_AT_PEGS for n in picks)
    start = [s for s in spans if s[0] == "start"][0]
    oks = [s for s in spans if s[0] == "ok"]
    lean = K + start[2] + sum(M + K * (n + 4 + 1) for n in picks) + sum(s[2] for s in oks)
    # A slip put right in row 1 is no part of the same guesses: its two keys are left out.
    confirmations = [s for s in spans if s[0] in ("pick", "put")]
    slips = sum(s[0] == "empty" for s in spans)
    careful = lean + sum(s[2] for s in confirmations) - slips * statistics.median(
        s[2] for s in confirmations if s[0] == "put")
    print("klm_sighted_seconds=%.1f" % sighted)
    print("klm_blind_lean_seconds=%.1f" % lean)
    print("klm_blind_careful_seconds=%.1f" % careful)
    print("klm_ratio_lean=%.2f (goal at most 0.9)" % (lean / sighted))
    print("klm_ratio_careful=%.2f (goal at most 1.5)" % (careful / sighted))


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
        told = spoken_until(t, [(lt, text, run_rate()) for lt, text, _ in lines
                                if t <= lt < until])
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
    print("speech_words_per_row=%.1f" % ((words - review) / rows))
    print("key_echo_words_per_game=%d" % echo_words)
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
        # The punctuation table as a desktop's speech server has it: the module is handed
        # the text after it, as espeak-ng would be.
        conf.write('SymbolsPreproc "char"\n')
        for table in ("gender-neutral", "font-variants", "symbols", "emojis", "orca",
                      "orca-chars"):
            conf.write('SymbolsPreprocFile "%s.dic"\n' % table)
    with open(os.path.join(config, "modules", "silent.conf"), "w") as conf:
        # Each message Orca sends is written down as it comes: Orca's own log is written in
        # blocks, too late to choose the next guess by.
        conf.write('GenericExecuteSynth "echo \\\'$DATA\\\' >> %s; echo $RATE >> %s"\n'
                   'AddVoice "sv" "MALE1" "sv"\nGenericLanguage "sv" "sv" "utf-8"\n'
                   % (HEARD, RATES))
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
            listener.start_listening()
            rows = play()
            time.sleep(4 * PAUSE)  # the win, heard to its end
            end = time.monotonic()
            # Orca writes its log in blocks: a few Shift presses, which the game ignores,
            # push out of Orca what it logged of the game.
            presses.append((now(), "end", "", len(heard())))
            for _ in range(5):
                subprocess.run(["xdotool", "key", "shift"], check=True)
                time.sleep(0.3)
            real_report(rows, end)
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
