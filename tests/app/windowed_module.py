#!/usr/bin/env python3
"""The desktop binary keeps the window, GL, font and sound libraries in a module it loads only for a
windowed run: a headless run maps none of them, and without a loadable module a windowed start
fails with a clear error while headless runs go on unaffected.

usage: windowed_module.py CUBELANE MODULE FOREIGN_MODULE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

WINDOWED_LIBRARIES = re.compile(
    r"lib(SDL2|GL|EGL|epoxy|X11|xcb|wayland|asound|pulse|fontconfig|freetype)[-.]|cubelane-windowed")


def run(binary, data_dir, *args, environment=None, script="frames 1\n"):
    return subprocess.run([binary, "--seed", "1", "--data-dir", data_dir, "--log-level", "error",
                           "--script", "-", *args], input=script, capture_output=True, text=True,
                          env={**os.environ, **(environment or {})}, timeout=120)


def loaded_libraries(loader_log):
    """Every object the dynamic loader mapped, dlopen included."""
    return sorted(set(re.findall(r"file=(\S+) \[0\];\s+(?:needed by|dynamically loaded by)",
                                 loader_log)))


def check_headless_maps_nothing_windowed(binary, work, failures):
    result = run(binary, os.path.join(work, "maps"), "--headless", environment={"LD_DEBUG": "files"})
    mapped = [name for name in loaded_libraries(result.stderr) if WINDOWED_LIBRARIES.search(name)]
    if result.returncode != 0 or mapped:
        failures.append(f"headless run: exit {result.returncode}, windowed libraries mapped: {mapped}")
    if not loaded_libraries(result.stderr):
        failures.append("headless run: the loader's log lists no library at all")


def check_without_module(binary, module, foreign, work, failures):
    """A copy of the binary beside no module, a broken one, then one of another build."""
    lone = os.path.join(work, "lone")
    os.makedirs(lone)
    copy = os.path.join(lone, os.path.basename(binary))
    try:
        os.link(binary, copy)
    except OSError:
        shutil.copy2(binary, copy)
    broken = os.path.join(lone, os.path.basename(module))
    for case, prepare in (("missing", lambda: None),
                          ("broken", lambda: open(broken, "w").write("not a shared object\n")),
                          ("foreign", lambda: shutil.copyfile(foreign, broken))):
        prepare()
        windowed = run(copy, os.path.join(work, case + "-window"),
                       environment={"SDL_VIDEODRIVER": "offscreen"})
        if (windowed.returncode != 1 or "cannot start a window" not in windowed.stderr
                or "foreign windowed module ran" in windowed.stderr):
            failures.append(f"{case} module, windowed: exit {windowed.returncode}, "
                            f"stderr {windowed.stderr[-300:]!r}")
        headless = run(copy, os.path.join(work, case + "-headless"), "--headless",
                       script="frames 1\ndump\n")
        if headless.returncode != 0 or '"cubes"' not in headless.stdout:
            failures.append(f"{case} module, headless: exit {headless.returncode}, "
                            f"stderr {headless.stderr[-300:]!r}")


def main():
    binary, module, foreign = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory(dir=os.path.dirname(binary)) as work:
        check_headless_maps_nothing_windowed(binary, work, failures)
        check_without_module(binary, module, foreign, work, failures)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
