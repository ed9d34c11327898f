#!/usr/bin/env python3
"""The real binary, ended from outside: SIGTERM, SIGHUP and SIGINT quit the game the way the app
quits (the field saves, exit 0), headless and in a window; a window destroyed by another X client,
or the connection killed as xkill does, ends the run the same way.

usage: quit_signals.py CUBELANE [--no-window]   (--no-window: the headless runs only)
"""
import base64
import ctypes
import json
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

RECORD_KEY = "PlayerPrefs_Persist_Data_SaveData"
# One launch, a dump once it rests, then far more frames than the test waits for.
SCRIPT = "waitfor window MainWindow 8\nwaitfor ready 5\nlaunch 0\nwaitfor still 5\ndump\n" \
         "frames 10000000\n"
DUMP_TIMEOUT = 120
END_TIMEOUT = 30


class Failure(Exception):
    pass


def saved_record(data_dir):
    with open(os.path.join(data_dir, "prefs.json"), encoding="utf-8") as prefs:
        text = json.load(prefs)[RECORD_KEY]
    try:
        return json.loads(text)
    except json.JSONDecodeError:  # the store writes the record Base64-encoded twice
        return json.loads(base64.b64decode(base64.b64decode(text)))


def read_dump(game):
    """The dump line, once the launch has come to rest."""
    deadline = time.monotonic() + DUMP_TIMEOUT
    line = b""
    while time.monotonic() < deadline:
        ready, _, _ = select.select([game.stdout], [], [], 1.0)
        if ready:
            chunk = os.read(game.stdout.fileno(), 65536)
            if not chunk:
                break
            line += chunk
            if b"\n" in line:
                return json.loads(line.split(b"\n", 1)[0])
    raise Failure("no dump line: the game never got to the launch")


def play_and_end(name, binary, work, environment, end):
    """Plays until the launch rests, ends the game with end(game), checks exit 0 and the save."""
    data_dir = os.path.join(work, name)
    script = os.path.join(work, name + ".script")
    with open(script, "w", encoding="utf-8") as out:
        out.write(SCRIPT)
    args = [binary, "--data-dir", data_dir, "--seed", "3", "--script", script]
    if environment is None:
        args.insert(1, "--headless")
    env = dict(os.environ, **(environment or {}))
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"  # Mesa's own
    with open(os.path.join(work, name + ".log"), "w+b") as log:
        game = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=log, env=env)
        try:
            dump = read_dump(game)
            end(game)
            code = game.wait(timeout=END_TIMEOUT)
        except (Failure, subprocess.TimeoutExpired) as error:
            game.kill()
            game.wait()
            log.seek(0)
            raise Failure(f"{name}: {error}\n{log.read().decode(errors='replace')[-3000:]}")
        log.seek(0)
        text = log.read().decode(errors="replace")
    if code != 0:
        raise Failure(f"{name}: exit {code}, expected 0\n{text[-3000:]}")
    if environment is not None and "first frame presented" not in text:
        raise Failure(f"{name}: the game opened no window\n{text[-3000:]}")
    launched = dump["record"]["shotCubeToTalCount"]
    if launched < 1 or not dump["cubes"]:
        raise Failure(f"{name}: the launch did not happen: {dump['record']}")
    try:
        record = saved_record(data_dir)
    except (OSError, KeyError) as error:
        raise Failure(f"{name}: nothing saved ({error!r})")
    if record["shotCubeToTalCount"] != launched:
        raise Failure(f"{name}: saved {record['shotCubeToTalCount']} launches, played {launched}")
    if not record["cubeMatrixData"]:
        raise Failure(f"{name}: the field on screen was not saved")
    print(f"{name}: exit 0, the launch saved")


def autoplay_ended(binary, work):
    """The built-in player stopped by SIGTERM: exit 0, its summary, and the record agreeing."""
    data_dir = os.path.join(work, "autoplay")
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    game = subprocess.Popen([binary, "--headless", "--data-dir", data_dir, "--seed", "1",
                             "--log-level", "error", "--autoplay", "1000000"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    time.sleep(1.5)
    game.send_signal(signal.SIGTERM)
    try:
        out, err = game.communicate(timeout=END_TIMEOUT)
    except subprocess.TimeoutExpired:
        game.kill()
        game.communicate()
        raise Failure("autoplay: SIGTERM did not end the run")
    if game.returncode != 0:
        raise Failure(f"autoplay: exit {game.returncode}, expected 0\n{err.decode()[-3000:]}")
    summary = json.loads(out.decode().splitlines()[-1])
    record = saved_record(data_dir)
    launched = sum(record[key] for key in ("shotCubeToTalCount", "shotBombTotalCount",
                                           "shotMagentTotalCount"))
    if summary["launches"] != launched:
        raise Failure(f"autoplay: summary {summary['launches']} launches, record {launched}")
    print(f"autoplay-SIGTERM: exit 0 after {launched} launches, all saved")


def ended_while_script_waits(binary, work, source):
    """A script that never comes (a pipe nobody writes to, standard input left open): SIGTERM
    still ends the run at once, exit 0, with nothing played and nothing stored."""
    data_dir = os.path.join(work, "waiting-" + source)
    args = [binary, "--headless", "--data-dir", data_dir, "--log-level", "error", "--script"]
    stdin = subprocess.DEVNULL
    if source == "pipe":
        pipe = os.path.join(work, "never-written")
        os.mkfifo(pipe)
        args.append(pipe)
    else:
        args.append("-")
        stdin = subprocess.PIPE
    game = subprocess.Popen(args, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    time.sleep(0.5)
    game.send_signal(signal.SIGTERM)
    try:
        game.wait(timeout=END_TIMEOUT)  # standard input stays open meanwhile
    except subprocess.TimeoutExpired:
        game.kill()
        game.communicate()
        raise Failure(f"script from a {source} that waits: SIGTERM did not end the run")
    _, err = game.communicate()
    if game.returncode != 0:
        raise Failure(f"script from a {source} that waits: exit {game.returncode}, expected 0\n"
                      f"{err.decode()[-3000:]}")
    if os.path.exists(os.path.join(data_dir, "prefs.json")):
        raise Failure(f"script from a {source} that waits: a store was written")
    print(f"script from a {source} that waits, SIGTERM: exit 0, nothing stored")


def send(number):
    return lambda game: game.send_signal(number)


class XClient:
    """Just enough Xlib to find the game's window and break it from outside."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        for call in (x.XDestroyWindow, x.XKillClient):
            call.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = x.XOpenDisplay(display.encode())
        if not self.display:
            raise Failure(f"cannot open display {display}")

    def find(self, window, title):
        name = ctypes.c_char_p()
        if self.x.XFetchName(self.display, window, ctypes.byref(name)) and name.value == title:
            return window
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if self.x.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                             ctypes.byref(children), ctypes.byref(count)):
            for i in range(count.value):
                found = self.find(children[i], title)
                if found:
                    return found
        return 0

    def break_window(self, how):
        window = self.find(self.x.XDefaultRootWindow(self.display), b"Cube Lane")
        if not window:
            raise Failure("the game's window is not on the display")
        how(self.display, window)
        self.x.XSync(self.display, 0)

    def close(self):
        self.x.XCloseDisplay(self.display)


def start_xvfb_once():
    read_end, write_end = os.pipe()
    try:
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                   "1080x1920x24", "-nolisten", "tcp"],
                                  pass_fds=[write_end], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
    except OSError:
        return None, None
    finally:
        os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 10)
    number = os.read(read_end, 32).decode().strip() if ready else ""
    os.close(read_end)
    display = ":" + number
    if number:
        try:
            XClient(display).close()  # servers started side by side can race for a number
            return server, display
        except Failure:
            pass
    server.kill()
    server.wait()
    return None, None


def start_xvfb():
    """A private Xvfb and its display name, or (None, None) where there is none."""
    for _ in range(3):
        server, display = start_xvfb_once()
        if server is not None:
            return server, display
    return None, None


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    binary = sys.argv[1]
    windows = "--no-window" not in sys.argv[2:]
    signals = [("SIGTERM", signal.SIGTERM), ("SIGHUP", signal.SIGHUP), ("SIGINT", signal.SIGINT)]
    server = None
    with tempfile.TemporaryDirectory(prefix="cubelane-signals-") as work:
        try:
            for name, number in signals:
                play_and_end("headless-" + name, binary, work, None, send(number))
            autoplay_ended(binary, work)
            for source in ("pipe", "stdin"):
                ended_while_script_waits(binary, work, source)
            if not windows:
                return
            server, display = start_xvfb()
            if server is None:
                print("no Xvfb here: window runs on SDL's offscreen driver, none destroyed")
                screen = {"SDL_VIDEODRIVER": "offscreen"}
            else:
                screen = {"SDL_VIDEODRIVER": "x11", "DISPLAY": display}
            # A small window: the run is about the ending, not the picture.
            screen.update(SDL_AUDIODRIVER="dummy", CUBELANE_WINDOW_SIZE="180x320")
            for name, number in signals:
                play_and_end("window-" + name, binary, work, screen, send(number))
            if server is None:
                return
            client = XClient(display)
            try:
                for name, how in (("destroyed", client.x.XDestroyWindow),
                                  ("killed", client.x.XKillClient)):
                    play_and_end("window-" + name, binary, work, screen,
                                 lambda game, how=how: client.break_window(how))
            finally:
                client.close()
        except Failure as failure:
            sys.exit(str(failure))
        finally:
            if server is not None:
                server.terminate()
                server.wait()


if __name__ == "__main__":
    main()
