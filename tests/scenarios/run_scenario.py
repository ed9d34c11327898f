#!/usr/bin/env python3
"""Plays one scenario with the game binary and checks what it printed and saved.

A scenario file is one or more runs separated by lines "--- run". Each run is a script; its
lines starting with "#!" (comments to the game) tell the runner what to do and expect:

  #! args ARG...            more flags (--data-dir and --script are always given, and
                            --headless unless the run says "#! windowed")
  #! windowed               leave out --headless
  #! stdin                  hand the script over standard input ("--script -")
  #! env NAME=VALUE         set an environment variable for the run
  #! prefs JSON             write DATA/prefs.json before the run
  #! fresh                  start this run without a data folder, as the first run does
  #! record JSON            set these members of the player record that an earlier run saved,
                            keeping all others (to hand the same player a prepared field)
  #! remote JSON            write JSON to a file and pass it as --remote-config
  #! file NAME TEXT         write TEXT to DATA/NAME before the run
  #! mkdir NAME             make the folder DATA/NAME
  #! fifo NAME              make a named pipe DATA/NAME
  #! symlink NAME TARGET    make DATA/NAME a link to TARGET (relative to DATA, as links are)
  #! remove NAME            remove DATA/NAME (a folder with all it holds)
  #! locked                 hold the data folder's lock during the run, as a running copy would
  #! resource NAME TEXT     run with a copy of the game's resources in which NAME holds TEXT
  #! exit N                 expected exit status (default 0)
  #! stderr TEXT            standard error contains TEXT
  #! lines N                standard output has exactly N lines
  #! expect LINE PATH OP JSON   output line LINE (0 = first), member PATH (a.b[2].c; "@keys"
                              gives an object's member names) compared by OP (== != < <= > >=)
  #! saved PATH OP JSON     same, on the player record saved in DATA/prefs.json
  #! nosave                 DATA/prefs.json must not exist after the run
  #! check EXPR             a Python expression that must hold, over `out` (the output lines,
                            each parsed as JSON), `saved()` (the saved record), `stderr`,
                            `previous` (the previous run's output lines, parsed), `rules`
                            (the game's tables and rules, see rules.py), `data` (the data
                            folder), `read(NAME)` (the text of DATA/NAME), `os` and `json`

Every scenario starts without a data folder (the game makes it); its runs share it.

With "--also-platform NAME" a scenario whose runs use "--platform android-sim" is played a
second time with NAME in its place; both must pass and print the same `events` lines.
"""
import base64
import contextlib
import fcntl
import json
import operator
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

import rules

RECORD_KEY = "PlayerPrefs_Persist_Data_SaveData"
LOCK_FILE = "cubelane.lock"
OPERATORS = {"==": operator.eq, "!=": operator.ne, "<": operator.lt, "<=": operator.le,
             ">": operator.gt, ">=": operator.ge}
TIMEOUT_SECONDS = 60


class Failure(Exception):
    pass


def member(value, path):
    for step in re.findall(r"[^.\[\]]+|\[\d+\]", path):
        if step.startswith("["):
            value = value[int(step[1:-1])]
        elif step == "@keys":
            value = list(value.keys())
        else:
            value = value[step]
    return value


def compare(where, document, rule):
    path, op, expected = rule.split(None, 2)
    try:
        actual = member(document, path)
    except (KeyError, IndexError, TypeError) as error:
        raise Failure(f"{where}: no member {path} ({error!r})")
    if not OPERATORS[op](actual, json.loads(expected)):
        raise Failure(f"{where}: {path} is {json.dumps(actual)}, expected {op} {expected}")


def saved_record(data_dir):
    try:
        with open(os.path.join(data_dir, "prefs.json"), encoding="utf-8") as prefs:
            text = json.load(prefs)[RECORD_KEY]
    except (OSError, KeyError) as error:
        raise Failure(f"no saved record ({error!r})")
    try:
        return json.loads(text)
    except json.JSONDecodeError:  # the store writes the record Base64-encoded twice
        return json.loads(base64.b64decode(base64.b64decode(text)))


def check(where, expression, lines, data_dir, stderr, previous):
    try:
        out = [json.loads(line) for line in lines]
    except json.JSONDecodeError as error:
        raise Failure(f"{where}: output is not JSON lines ({error})")
    def read(name):
        with open(os.path.join(data_dir, name), encoding="utf-8") as file:
            return file.read()

    names = {"out": out, "saved": lambda: saved_record(data_dir), "stderr": stderr,
             "previous": [json.loads(line) for line in previous], "rules": rules,
             "data": data_dir, "read": read, "os": os, "json": json}
    try:
        holds = eval(expression, names)  # the scenario files are ours
    except Failure:
        raise
    except Exception as error:  # a missing member or line is a failed check, not a crash
        raise Failure(f"{where}: {expression}: {error!r}")
    if not holds:
        raise Failure(f"{where}: does not hold: {expression}")


def patch_record(data_dir, members):
    record = saved_record(data_dir)
    record.update(json.loads(members))
    path = os.path.join(data_dir, "prefs.json")
    with open(path, encoding="utf-8") as prefs:
        store = json.load(prefs)
    store[RECORD_KEY] = json.dumps(record)  # plain JSON text is a valid stored record
    with open(path, "w", encoding="utf-8") as prefs:
        json.dump(store, prefs)


@contextlib.contextmanager
def data_folder_lock(data_dir):
    """Holds the lock a running copy of the game holds on its data folder."""
    os.makedirs(data_dir, exist_ok=True)
    with open(os.path.join(data_dir, LOCK_FILE), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        lock.write(f"{os.getpid()}\n")
        lock.flush()
        yield


def prepare_data(data_dir, word, rest):
    """Directives that lay out the data folder; answers whether `word` was one."""
    if word not in ("file", "mkdir", "fifo", "symlink", "remove"):
        return False
    os.makedirs(data_dir, exist_ok=True)
    name, _, text = rest.partition(" ")
    path = os.path.join(data_dir, name)
    if word == "file":
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
    elif word == "mkdir":
        os.makedirs(path)
    elif word == "fifo":
        os.mkfifo(path)
    elif word == "symlink":
        os.symlink(text, path)
    elif os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    else:
        os.remove(path)
    return True


def changed_resources(data_dir, number, rest):
    """A copy of the resources for run `number` with one file replaced; answers its folder."""
    folder = os.path.join(os.path.dirname(data_dir), f"resources{number}")
    if not os.path.isdir(folder):
        shutil.copytree(os.environ["CUBELANE_RESOURCES"], folder)
    name, _, text = rest.partition(" ")
    with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
        file.write(text)
    return folder


def play(binary, data_dir, number, script, previous):
    directives = [line[2:].strip() for line in script.splitlines() if line.startswith("#!")]
    args = [binary, "--data-dir", data_dir]
    if "windowed" not in directives:
        args.insert(1, "--headless")
    use_stdin = False
    locked = False
    environment = dict(os.environ)
    for directive in directives:
        word, _, rest = directive.partition(" ")
        if prepare_data(data_dir, word, rest):
            continue
        if word == "locked":
            locked = True
        elif word == "resource":
            environment["CUBELANE_RESOURCES"] = changed_resources(data_dir, number, rest)
        elif word == "args":
            args += shlex.split(rest)
        elif word == "env":
            name, _, value = rest.partition("=")
            environment[name] = value
        elif word == "stdin":
            use_stdin = True
        elif word == "fresh":
            shutil.rmtree(data_dir, ignore_errors=True)
        elif word == "prefs":
            os.makedirs(data_dir, exist_ok=True)
            with open(os.path.join(data_dir, "prefs.json"), "w", encoding="utf-8") as prefs:
                prefs.write(rest)
        elif word == "record":
            patch_record(data_dir, rest)
        elif word == "remote":
            remote_file = os.path.join(os.path.dirname(data_dir), f"remote{number}.json")
            with open(remote_file, "w", encoding="utf-8") as remote:
                remote.write(rest)
            args += ["--remote-config", remote_file]
    script_file = os.path.join(os.path.dirname(data_dir), f"run{number}.script")
    with open(script_file, "w", encoding="utf-8") as out:
        out.write(script)
    args += ["--script", "-" if use_stdin else script_file]
    with data_folder_lock(data_dir) if locked else contextlib.nullcontext():
        done = subprocess.run(args, input=script if use_stdin else "", capture_output=True,
                              text=True, timeout=TIMEOUT_SECONDS, env=environment)
    lines = done.stdout.splitlines()
    where = f"run {number}"
    expected_exit = 0
    for directive in directives:
        word, _, rest = directive.partition(" ")
        if word == "exit":
            expected_exit = int(rest)
        elif word == "stderr" and rest not in done.stderr:
            raise Failure(f"{where}: standard error lacks {rest!r}:\n{done.stderr}")
        elif word == "lines" and len(lines) != int(rest):
            raise Failure(f"{where}: {len(lines)} output lines, expected {rest}")
        elif word == "expect":
            index, rule = rest.split(None, 1)
            if int(index) >= len(lines):
                raise Failure(f"{where}: no output line {index}")
            compare(f"{where}, line {index}", json.loads(lines[int(index)]), rule)
        elif word == "saved":
            compare(f"{where}, saved record", saved_record(data_dir), rest)
        elif word == "nosave" and os.path.exists(os.path.join(data_dir, "prefs.json")):
            raise Failure(f"{where}: prefs.json was written")
        elif word == "check":
            check(where, rest, lines, data_dir, done.stderr, previous)
    if done.returncode != expected_exit:
        raise Failure(f"{where}: exit {done.returncode}, expected {expected_exit}\n{done.stderr}")
    return lines


def play_all(binary, runs):
    """Plays the runs in order in one fresh data folder; answers every run's output lines."""
    outputs = []
    with tempfile.TemporaryDirectory(prefix="cubelane-scenario-") as work:
        data_dir = os.path.join(work, "data")  # the game creates it
        previous = []
        for number, script in enumerate(runs, start=1):
            previous = play(binary, data_dir, number, script, previous)
            outputs.append(previous)
    return outputs


def events_lines(outputs):
    return [[line for line in lines if line.startswith("[")] for lines in outputs]


def main():
    arguments = sys.argv[1:]
    also = None
    if len(arguments) == 4 and arguments[2] == "--also-platform":
        also = arguments[3]
        arguments = arguments[:2]
    if len(arguments) != 2:
        sys.exit("usage: run_scenario.py CUBELANE SCENARIO [--also-platform NAME]")
    binary, scenario = arguments
    with open(scenario, encoding="utf-8") as file:
        runs = re.split(r"^--- run\s*$\n?", file.read(), flags=re.MULTILINE)
    name = os.path.basename(scenario)
    try:
        outputs = play_all(binary, runs)
        if also is not None:
            other = [script.replace("--platform android-sim", "--platform " + also)
                     for script in runs]
            other_outputs = play_all(binary, other)
            for number, (mine, theirs) in enumerate(
                    zip(events_lines(outputs), events_lines(other_outputs)), start=1):
                if mine != theirs:
                    raise Failure(f"run {number}: the events lines differ with --platform {also}")
    except Failure as failure:
        sys.exit(f"{name}: {failure}")
    except subprocess.TimeoutExpired:
        sys.exit(f"{name}: the game did not end within {TIMEOUT_SECONDS} s")


if __name__ == "__main__":
    main()
