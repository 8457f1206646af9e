#!/usr/bin/python3
"""Checks that a package build and the autopkgtests bring every program their tests start.

The programs are read from the tests' own definitions, never from a list kept by hand:
- the X tests, as ctest registered them (`ctest --show-only=json-v1`): the window manager each
  asks of x-session (KLURVA_WM, or x-session's default), the programs x-session and the other
  session scripts in their commands run for it, and the installed programs their commands and
  environment name by path;
- each autopkgtest of debian/tests/control: the programs its script runs.

Each program's Debian package must be in Build-Depends with <!nocheck> (or pulled in by those
Build-Depends), or in the test's Depends in debian/tests/control (or pulled in by them), unless
every Debian system has it (Essential, or of priority required). The tests a package build
leaves out, those under Wayland compositors (label wayland) and the Windows game's under Wine
(label windows, which need a Qt for Windows that no package build has), are not asked for.

usage: check_build_depends.py CTEST BUILD-DIR SOURCE-DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys

# The words of a shell command line that come before the program it runs.
PREFIX_WORDS = {"if", "then", "else", "elif", "while", "until", "do", "!", "exec", "time",
                "command", "nohup", "setsid", "sudo"}
SEPARATORS = re.compile(r"\|\||&&|[|;&(){}`]|\$\(|\bthen\b|\bdo\b|\belse\b")
WORD = re.compile(r"^[A-Za-z][\w.+-]*$")


def strip_quotes_and_comments(text):
    """The shell text with every quoted literal and comment blanked; $( ) inside double
    quotes is kept, since what it runs is run."""
    out = []
    stack = ["normal"]
    i = 0
    heredoc = None
    while i < len(text):
        c = text[i]
        state = stack[-1]
        if heredoc is not None:
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
            if text[i:end].strip() == heredoc:
                heredoc = None
            out.append("\n")
            i = end + 1
            continue
        if state == "single":
            if c == "'":
                stack.pop()
            elif c == "\n":
                out.append("\n")
            i += 1
            continue
        if c == "\\":
            out.append("  " if text[i + 1:i + 2] != "\n" else " ")
            i += 2
            continue
        if state == "double":
            if c == '"':
                stack.pop()
                out.append('"')
            elif text.startswith("$((", i):
                end = text.find("))", i)
                i = len(text) if end < 0 else end + 2
                continue
            elif text.startswith("$(", i):
                stack.append("normal")
                out.append(";")
                i += 2
                continue
            elif c == "\n":
                out.append("\n")
            i += 1
            continue
        # normal
        if text.startswith("$((", i):
            end = text.find("))", i)
            out.append("0")
            i = len(text) if end < 0 else end + 2
            continue
        if c == "'":
            stack.append("single")
            out.append("''")
        elif c == '"':
            stack.append("double")
            out.append('"')
        elif c == "#" and (i == 0 or text[i - 1] in " \t\n;"):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
            continue
        elif c == ")" and len(stack) > 1:
            stack.pop()
            out.append(";")
        elif text.startswith("<<", i) and not text.startswith("<<<", i):
            match = re.match(r"<<-?\s*['\"]?(\w+)['\"]?", text[i:])
            if match:
                end = text.find("\n", i)
                out.append(" " + text[i + match.end():end])
                heredoc = match.group(1)
                i = end
                continue
            out.append(c)
        else:
            out.append(c)
        i += 1
    return "".join(out)


def command_words(text):
    """The programs a shell script runs: the first word of every command, past assignments,
    redirections and env's options. Case patterns are no commands."""
    words = set()
    for line in strip_quotes_and_comments(text).replace("\\\n", " ").splitlines():
        line = re.sub(r"^\s*[^()=]*[^()=\s]\)(?!\))", "", line)  # a case pattern
        for segment in SEPARATORS.split(line):
            tokens = segment.split()
            while tokens:
                token = tokens[0]
                if token in PREFIX_WORDS or re.match(r"^\w+=", token) or re.match(r"^\d*[<>]", token):
                    tokens.pop(0)
                elif token == "env":
                    tokens.pop(0)
                    while tokens and tokens[0].startswith("-"):
                        option = tokens.pop(0)
                        if option == "-u" and tokens:
                            tokens.pop(0)
                elif token == "timeout":
                    tokens = tokens[2:]
                else:
                    break
            if tokens and WORD.match(tokens[0]):
                words.add(tokens[0])
    return words


def functions(text):
    """The script's shell functions: name -> body (empty for those defined on one line)."""
    found = {match.group(1): "" for match in re.finditer(r"^\s*([\w-]+)\(\)", text, re.M)}
    for match in re.finditer(r"^(\w+)\(\) \{\n(.*?)^\}", text, re.M | re.S):
        found[match.group(1)] = match.group(2)
    return found


def programs_of_script(path, wanted_wms=None):
    """The external programs a script runs. Of x-session's start_WM functions, only those of
    the window managers wanted count."""
    text = open(path, encoding="utf-8").read()
    defined = functions(text)
    if wanted_wms is not None:
        known = x_session_window_managers(text)
        for wm in known - wanted_wms:
            text = text.replace(defined.get(f"start_{wm}", "\0"), "")
    builtins = set(defined) | {"local", "export", "unset", "set", "shift", "wait", "trap",
                               "return", "exit", "read", "echo", "printf", "kill", "cd", "true",
                               "false", "test", "case", "esac", "fi", "done", "for", "in",
                               "break", "continue", "eval", "source", "declare", "readonly",
                               "type", "hash", "ulimit", "umask", "getopts", "let", "mapfile",
                               "pwd", "alias", "fg", "bg", "jobs", "disown"}
    return {word for word in command_words(text) if word not in builtins}


def x_session_window_managers(text):
    """The window managers x-session knows, from the case that refuses any other."""
    match = re.search(r'case "\$wm" in\n\s*([\w|\s-]+)\)', text)
    if not match:
        sys.exit("FAIL: x-session has no case \"$wm\" in listing the window managers it knows")
    return {wm.strip() for wm in match.group(1).split("|")}


def x_session_default(text):
    match = re.search(r"^wm=\$\{KLURVA_WM:-(\w+)\}", text, re.M)
    if not match:
        sys.exit("FAIL: x-session names no default window manager (wm=${KLURVA_WM:-...})")
    return match.group(1)


def dependency_field(text, field):
    match = re.search(rf"^{field}:(.*(?:\n[ \t].*)*)", text, re.M)
    return match.group(1) if match else ""


def relations(value):
    """name -> its restriction list text, of a relationship field; alternatives each."""
    found = {}
    for entry in value.split(","):
        for alternative in entry.split("|"):
            alternative = alternative.strip()
            if not alternative:
                continue
            name = re.split(r"[\s(\[<:]", alternative, maxsplit=1)[0]
            found[name] = " ".join(re.findall(r"<[^>]*>", alternative))
    return found


def installed_packages():
    """Each installed package: its Essential and Priority, what it provides and depends on."""
    output = subprocess.run(
        ["dpkg-query", "-W", "-f", "${db:Status-Status}\t${Package}\t${Essential}\t${Priority}\t"
         "${Provides}\t${Depends}, ${Pre-Depends}\n"],
        capture_output=True, text=True, check=True).stdout
    packages = {}
    for line in output.splitlines():
        status, name, essential, priority, provides, depends = line.split("\t")
        if status != "installed":
            continue
        packages[name] = {"always": essential == "yes" or priority == "required",
                          "provides": set(relations(provides)), "depends": set(relations(depends))}
    return packages


def closure(names, packages):
    """The installed packages that names bring, all the way down."""
    providers = {}
    for name, package in packages.items():
        for provided in package["provides"] | {name}:
            providers.setdefault(provided, set()).add(name)
    seen = set()
    todo = list(names)
    while todo:
        for name in providers.get(todo.pop(), ()):
            if name not in seen:
                seen.add(name)
                todo.extend(packages[name]["depends"])
    return seen


def package_of(program):
    """The installed package that holds the program, or None if it is not installed."""
    path = shutil.which(program) if not os.path.isabs(program) else program
    if not path or not os.path.exists(path):
        return None
    candidates = [path, os.path.realpath(path)]
    candidates += [re.sub(r"^/usr/", "/", p) for p in candidates if p.startswith("/usr/")]
    # dpkg names the paths it knows and leaves out the others.
    result = subprocess.run(["dpkg-query", "-S", *dict.fromkeys(candidates)], capture_output=True,
                            text=True)
    for line in result.stdout.splitlines():
        if not line.startswith("diversion by"):
            return line.split(":")[0].split(",")[0].strip()
    return None


def is_shell_script(path):
    with open(path, "rb") as script:
        return re.match(rb"#!\S*(/env )?\S*\b(ba|da)?sh\b", script.readline()) is not None


def x_tests(ctest, build_dir, unlabelled):
    """The X tests a package build runs; those in a session without the label x11, which
    `ctest -LE x11` would wrongly count among the quick ones, go to unlabelled."""
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build_dir, capture_output=True,
                             text=True, check=True).stdout
    for test in json.loads(listing)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        labels = properties.get("LABELS", [])
        command = test.get("command", [])
        if not any(os.path.basename(w) in ("x-session", "wayland-session") for w in command):
            continue
        if "x11" not in labels:
            unlabelled.append(test["name"])
        if "wayland" in labels or "windows" in labels:
            continue
        environment = dict(e.split("=", 1) for e in properties.get("ENVIRONMENT", []))
        yield test["name"], command, environment


def programs_of_x_tests(ctest, build_dir, source_dir, unlabelled):
    """program -> the X tests that start it."""
    x_session = os.path.join(source_dir, "tests", "x11", "x-session")
    text = open(x_session, encoding="utf-8").read()
    default = x_session_default(text)
    started = {}
    trees = (os.path.realpath(source_dir), os.path.realpath(build_dir))
    for name, command, environment in x_tests(ctest, build_dir, unlabelled):
        wm = environment.get("KLURVA_WM", default)
        programs = set() if wm == "none" else {wm}
        programs |= programs_of_script(x_session, {wm})
        for word in command[1:] + list(environment.values()):
            if not os.path.isabs(word) or not os.access(word, os.X_OK) or os.path.isdir(word):
                continue
            if os.path.realpath(word).startswith(trees):
                if os.path.basename(word) != "x-session" and is_shell_script(word):
                    programs |= programs_of_script(word)
            else:
                programs.add(word)
        for program in programs:
            started.setdefault(program, set()).add(name)
    return started


def autopkgtests(source_dir):
    """(test name, its Depends) of debian/tests/control."""
    control = open(os.path.join(source_dir, "debian", "tests", "control"), encoding="utf-8").read()
    for stanza in re.split(r"\n\s*\n", control):
        tests = dependency_field(stanza, "Tests").split()
        depends = set(relations(dependency_field(stanza, "Depends"))) - {"@"}
        for test in tests:
            yield test, depends


def main():
    ctest, build_dir, source_dir = sys.argv[1:4]
    packages = installed_packages()
    control = open(os.path.join(source_dir, "debian", "control"), encoding="utf-8").read()
    build_depends = relations(dependency_field(control, "Build-Depends"))
    nocheck = {name for name, profiles in build_depends.items() if "<!nocheck>" in profiles}
    failures = []
    brought = {}

    def check(program, users, listed, where):
        key = frozenset(listed)
        if key not in brought:
            brought[key] = closure(listed, packages)
        package = package_of(program)
        if package is None:
            failures.append(f"{program}, which {users} start, is not installed here, so its "
                            f"package cannot be told; it belongs in {where}")
        elif not packages.get(package, {}).get("always") and package not in brought[key]:
            failures.append(f"{program} ({package}), which {users} start, is not in {where}")

    unlabelled = []
    x_programs = programs_of_x_tests(ctest, build_dir, source_dir, unlabelled)
    for name in unlabelled:
        failures.append(f"{name} runs in an X session but has no label x11")
    if not x_programs:
        failures.append("ctest lists no X test (a command through x-session)")
    for program, tests in sorted(x_programs.items()):
        users = ", ".join(sorted(tests)[:3]) + (" and more" if len(tests) > 3 else "")
        check(program, users, nocheck, "Build-Depends with <!nocheck>")

    count = 0
    for test, depends in autopkgtests(source_dir):
        script = os.path.join(source_dir, "debian", "tests", test)
        for program in sorted(programs_of_script(script)):
            count += 1
            check(program, f"the autopkgtest {test}", depends, f"the Depends of {test} in debian/tests/control")

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(f"OK: the {len(x_programs)} programs of the X tests ({', '.join(sorted(x_programs))}) "
          f"come with Build-Depends, and the {count} of the autopkgtests with their Depends")
    return 0


if __name__ == "__main__":
    sys.exit(main())
