#!/usr/bin/env python3
"""Runs the benchmarks and the headless measurements; writes BENCHMARKS.md.

Usage: scripts/bench.py BUILD_DIR [OUTPUT]. Every benchmark "Group/Name" is compared with
"Group/Baseline" of the same run. Figures are medians of the repetitions.
"""
import datetime, json, os, platform, re, statistics, subprocess, sys, tempfile, time

build = sys.argv[1]
output = sys.argv[2] if len(sys.argv) > 2 else "BENCHMARKS.md"
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
env = dict(os.environ, CUBELANE_RESOURCES=os.path.join(root, "resources"))
game = os.path.join(build, "app", "cubelane")
REPS = 5
# BENCH_CPU=N pins every measured process to CPU N (taskset), for an idle core of a busy machine.
PIN = ("taskset", "-c", os.environ["BENCH_CPU"]) if os.environ.get("BENCH_CPU") else ()

TARGETS = {  # name -> (description, check(row) -> bool)
    "Play/FullLane2s": ("frame p50 <= 100 us, p99 <= 180 us, "
                        "<= 1.10x Bullet alone on the same bodies",
                        lambda r: r["frame_p50_us"] <= 100 and r["frame_p99_us"] <= 180
                        and r["ratio"] <= 1.10),
    "Record/SaveBeforeWrite100": ("< 100 us", lambda r: r["ns"] < 100_000),
}
LANE_KINDS = {0: "merging", 1: "resting", 2: "asleep"}  # bench/PlayBench.cpp's LaneKind
# (cubes, kind) -> (description, check(row) -> bool)
SCALE_TARGETS = {
    (80, "merging"): ("mean <= 240 us, p99 <= 400 us",
                      lambda r: r["frame_mean_us"] <= 240 and r["frame_p99_us"] <= 400),
    (40, "asleep"): ("0 allocations a frame", lambda r: r["allocs_per_frame"] == 0),
    (40, "resting"): ("0 allocations a frame", lambda r: r["allocs_per_frame"] == 0),
    (40, "merging"): ("<= 2 allocations a frame", lambda r: r["allocs_per_frame"] <= 2),
}


def cpu_times(cpu):
    """(busy, total) jiffies of one CPU, or of the whole machine for None."""
    name = "cpu" if cpu is None else f"cpu{cpu}"
    with open("/proc/stat") as stat:
        for line in stat:
            fields = line.split()
            if fields[0] == name:
                values = [int(v) for v in fields[1:]]
                return sum(values) - values[3] - values[4], sum(values)
    return 0, 0


def machine():
    model = "unknown"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    load = os.getloadavg()
    return f"{os.cpu_count()} CPUs (nproc), {model}, {platform.system()} {platform.release()}, " \
           f"load average {load[0]:.1f} at the start"


def bullet_build():
    """Which Bullet the build links (cmake/Dependencies.cmake): most of a frame is its step."""
    prefix = ""
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CUBELANE_BULLET_PREFIX:"):
                prefix = line.split("=", 1)[1].strip()
    if prefix and os.path.exists(os.path.join(prefix, ".stamp")):
        return ("Bullet built from Debian's source package by scripts/install-bullet (static, -O3 "
                "with profile feedback, its SSE paths on; its last bits differ from Debian's scalar shared "
                "build)")
    return "Debian's shared libbullet (scripts/install-bullet has not built the faster one)"


def run_bench(name, pin=()):
    exe = os.path.join(build, "bench", f"{name}_bench")
    command = [exe, f"--benchmark_repetitions={REPS}", "--benchmark_format=json"]
    done = subprocess.run([*pin, *command], env=env, capture_output=True, text=True, check=True)
    rows, spread = {}, {}
    for b in json.loads(done.stdout)["benchmarks"]:
        key = b["run_name"].split("/iterations")[0]
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        # Disk writes and manually timed parts are wall-clock; the rest is the thread's CPU time.
        wall = "AtomicWrite" in b["run_name"] or b["run_name"].endswith("/manual_time")
        ns = (b["real_time"] if wall else b["cpu_time"]) * scale
        if b.get("run_type") == "iteration":
            ratio = b.get("x_bullet_alone")
            spread.setdefault(key, []).append((ns, ratio))
            continue
        if b.get("aggregate_name") != "median":
            continue
        row = {k: v for k, v in b.items() if isinstance(v, (int, float))}
        row["ns"] = ns
        rows[key] = row
    for key, row in rows.items():
        runs = spread.get(key, [])
        row["spread"] = (min(n for n, _ in runs), max(n for n, _ in runs)) if runs else None
        ratios = [r for _, r in runs if r is not None]
        row["ratio_spread"] = (min(ratios), max(ratios)) if ratios else None
    for key, row in rows.items():
        group = key.split("/")[0]
        base = rows.get(group + "/Baseline")
        row["ratio"] = row["ns"] / base["ns"] if base and key != group + "/Baseline" else None
        if "x_bullet_alone" in row:  # taken within the benchmark's own iterations
            row["ratio"] = row["x_bullet_alone"]
    return " ".join([*pin, *command[:2]]), rows


class Run:
    def __init__(self, returncode, stdout, stderr, peak_kb):
        self.returncode, self.stdout, self.stderr, self.peak_kb = returncode, stdout, stderr, peak_kb


def headless(script, extra=(), peak=False, pin=()):
    """Runs the game once; answers wall seconds and the run (with its own peak RSS if `peak`).

    The peak comes from GNU time: a child of this interpreter is charged the interpreter's resident
    size at exec in its ru_maxrss, so that figure is Python's whenever Python is the larger."""
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryFile("w+") as out, \
            tempfile.TemporaryFile("w+") as err:
        peak_file = os.path.join(data, "peak")
        args = [*pin] + (["/usr/bin/time", "-f", "%M", "-o", peak_file] if peak else [])
        args += [game, "--headless", "--seed", "1", "--data-dir", os.path.join(data, "save"),
                 "--log-level", "error"]
        args += ["--script", "-"] if script else []
        start = time.perf_counter()
        child = subprocess.Popen([*args, *extra], stdin=subprocess.PIPE, stdout=out, stderr=err,
                                 env=env, text=True)
        child.stdin.write(script)
        child.stdin.close()
        child.wait()
        seconds = time.perf_counter() - start
        peak_kb = None
        if peak:
            with open(peak_file) as measured:
                peak_kb = int(measured.read().split()[-1])
        out.seek(0)
        err.seek(0)
        return seconds, Run(child.returncode, out.read(), err.read(), peak_kb)


def mapped_libraries(script):
    """The shared libraries the dynamic loader maps for a headless run (dlopen included)."""
    with tempfile.TemporaryDirectory() as data:
        child = subprocess.run([game, "--headless", "--seed", "1", "--data-dir",
                                os.path.join(data, "save"), "--log-level", "error", "--script", "-"],
                               input=script, capture_output=True, text=True,
                               env=dict(env, LD_DEBUG="files"))
    found = re.findall(r"file=(\S+) \[0\];\s+(?:needed by|dynamically loaded by)", child.stderr)
    return sorted(set(found))


def last_line(text, otherwise="no output"):
    lines = text.strip().splitlines()
    return lines[-1] if lines else otherwise


def fmt(ns):
    return f"{ns / 1e6:.3f} ms" if ns >= 1e6 else f"{ns / 1e3:.2f} us" if ns >= 1e3 else f"{ns:.1f} ns"


class Display:
    """A display for the windowed measurements: a private Xvfb, else $DISPLAY; None without."""

    def __init__(self):
        self.server, self.name, self.why = None, None, ""
        try:
            read, write = os.pipe()
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1280x24", "-nolisten",
                 "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write)
            with os.fdopen(read) as answer:
                number = answer.readline().strip()
            self.name = f":{number}" if number else None
            self.why = "" if number else "Xvfb did not start"
        except OSError as error:
            self.name = os.environ.get("DISPLAY") or None
            self.why = f"no Xvfb ({error.strerror}) and no DISPLAY"

    def env(self):
        return dict(env, DISPLAY=self.name, SDL_VIDEODRIVER="x11")

    def close(self):
        if self.server:
            self.server.terminate()
            self.server.wait()


def windowed_start(display, cold=False):
    """Process start to the first presented frame of a windowed run (its log line's clock). Cold:
    Mesa's shader cache starts empty, as on a user's very first start; else it is the user's own,
    warm from the runs before."""
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "one.script")
        with open(script, "w") as out:
            out.write("frames 1\n")
        args = [game, "--seed", "1", "--data-dir", os.path.join(data, "d"), "--script", script,
                "--screenshot", os.path.join(data, "shot.png")]
        start = datetime.datetime.now()
        run_env = display.env()
        if cold:
            run_env["MESA_SHADER_CACHE_DIR"] = os.path.join(data, "shader-cache")
        done = subprocess.run([*PIN, *args], env=run_env, capture_output=True, text=True)
        presented = [line for line in done.stderr.splitlines()
                     if "Window: first frame presented" in line]
        if done.returncode != 0 or not presented:
            return None, last_line(done.stderr)
        clock = datetime.datetime.strptime(presented[0][1:13], "%H:%M:%S.%f").time()
        at = datetime.datetime.combine(start.date(), clock)
        if at < start - datetime.timedelta(seconds=1):  # the run crossed midnight
            at += datetime.timedelta(days=1)
        return (at - start).total_seconds() * 1000, ""


def windowed_section():
    out = ["## Windowed game (Xvfb, Mesa's software GL)", ""]
    display = Display()
    if not display.name:
        return out + [f"- Skipped: no display could be started here ({display.why}).", ""]
    try:
        exe = os.path.join(build, "bench", "render_bench")
        command = [exe, f"--benchmark_repetitions={REPS}", "--benchmark_report_aggregates_only=true",
                   "--benchmark_format=json"]
        done = subprocess.run(command, env=display.env(), capture_output=True, text=True)
        rows = [b for b in json.loads(done.stdout or '{"benchmarks": []}')["benchmarks"]
                if b.get("aggregate_name") == "median"] if done.returncode == 0 else []
        if rows and not rows[0].get("error_occurred"):
            row = rows[0]
            calls = int(row["draw_calls"])
            out.append(f"- Frame of a full lane (36 cubes under the game-over window), median of "
                       f"{REPS}: {row['real_time']:.2f} {row['time_unit']} a frame, {calls} draw "
                       f"calls, {int(row['instances'])} instances, {int(row['ui_quads'])} UI quads "
                       f"— target at most 12 draw calls: {'met' if calls <= 12 else 'MISSED'}. "
                       f"Command: `DISPLAY={display.name} {' '.join(command[:1] + command[1:3])}`")
        else:
            reason = last_line(done.stderr)
            out.append(f"- Frame of a full lane: not measured (exit {done.returncode}: {reason}).")
        windowed_start(display)  # the user's shader cache is warm after any earlier start
        starts = []
        for _ in range(10):
            ms, err = windowed_start(display)
            if ms is None:
                out.append(f"- Windowed start-up: not measured ({err}).")
                break
            starts.append(ms)
        colds = [ms for ms in (windowed_start(display, cold=True)[0] for _ in range(5)) if ms]
        if starts:
            median = statistics.median(starts)
            cold = (f"; the very first start, with Mesa's shader cache empty, median of "
                    f"{len(colds)}: {statistics.median(colds):.1f} ms (spread {min(colds):.1f} – "
                    f"{max(colds):.1f})" if colds else "")
            out.append(f"- Windowed start-up, process start to the first presented frame (the "
                       f"loading window; the log line 'Window: first frame presented', "
                       f"millisecond clock), Mesa's shader cache warm, median of 10: {median:.1f} "
                       f"ms (spread {min(starts):.1f} – {max(starts):.1f}) — target <= 120 ms: "
                       f"{'met' if median <= 120 else 'MISSED'}{cold}"
                       f". Command: `DISPLAY={display.name} cubelane --seed 1 --data-dir DIR "
                       f"--script FILE(frames 1) --screenshot FILE`")
    finally:
        display.close()
    return out + [""]


def spread_text(row):
    low_high = row.get("spread")
    return f"{fmt(low_high[0])} – {fmt(low_high[1])}" if low_high else ""


def ratio_text(row):
    if row["ratio"] is None:
        return ""
    ratios = row.get("ratio_spread")
    return f"{row['ratio']:.2f}x" + (f" ({ratios[0]:.2f}–{ratios[1]:.2f})" if ratios else "")


def scale_table(rows):
    """The cube-count scaling rows of play_bench, one line per lane."""
    out = ["### Lanes of 10 to 80 cubes", "",
           "Each row plays its lane 10 rounds of 2 s; after each round Bullet alone steps the "
           "same recorded round (the interleaved ratio, with its spread over the repetitions). "
           "The game's share is the part of its frames outside Bullet's own step. Allocations "
           "are every heap allocation (operator new and Bullet's allocator) inside the game's "
           "timed frames, per frame. Merging: equal numbers side by side; resting: no two "
           "neighbours equal, the pile settling as it is timed; asleep: the resting lane after "
           "ten seconds, every body at rest. Ten cubes is the opening formation alone, so its "
           "resting and merging rows play the same lane.", "",
           "| cubes | lane | frame mean | frame p99 | game's share | x Bullet alone | "
           "allocations a frame | target |", "|---|---|---|---|---|---|---|---|"]
    for key, row in rows.items():
        parts = key.split("/")
        cubes, kind = int(parts[2]), LANE_KINDS[int(parts[3])]
        target = ""
        if (cubes, kind) in SCALE_TARGETS:
            description, check = SCALE_TARGETS[(cubes, kind)]
            target = f"{description}: {'met' if check(row) else 'MISSED'}"
        out.append(f"| {cubes} | {kind} | {row['frame_mean_us']:.1f} us | "
                   f"{row['frame_p99_us']:.1f} us | {100 * row.get('own_share', 0):.1f} % | "
                   f"{ratio_text(row)} | {row['allocs_per_frame']:.2f} | {target} |")
    return out + [""]


WEB_TARGET = 1.5  # the browser build's frame against the native one, at most


def browser_figures():
    """The browser build's figures (tests/web/bench.mjs), else the reason there are none."""
    wasm = os.path.join(root, "build", "wasm", "app", "cubelane-node")
    web = os.path.join(root, "build", "web")
    if not (os.path.exists(wasm) and os.path.exists(os.path.join(web, "cubelane.wasm"))):
        return None, "no browser build: run `make web` before `make bench`"
    done = subprocess.run(["node", os.path.join(root, "tests", "web", "bench.mjs"), game, wasm, web],
                          capture_output=True, text=True, env=env)
    if done.returncode != 0:
        return None, f"exit {done.returncode}: {last_line(done.stderr)}"
    return json.loads(last_line(done.stdout)), ""


def us_text(us):
    return f"{us / 1000:.2f} ms" if us >= 1000 else f"{us:.1f} us"


def round_rows(f, why):
    """The recorded full-lane round, native and wasm, as rows of play_bench's table."""
    if f is None:
        return [f"| Round/Native, Round/WasmNode, Round/WasmChromium | not measured ({why}) | | | | |"]
    native = f["native"]

    def row(name, figures, extra, target=True):
        ratio = figures["us"] / native["us"]
        low, high = figures["spread"]
        check = (f"<= {WEB_TARGET}x Round/Native: {'met' if ratio <= WEB_TARGET else 'MISSED'}"
                 if target else "")
        return (f"| {name} | {us_text(figures['us'])} | {us_text(low)} – {us_text(high)} | "
                f"{f'{ratio:.2f}x' if target else ''} | {figures['frames']} frames, "
                f"cubes {figures['cubes'][0]} -> {figures['cubes'][1]}, score {figures['score']}"
                f"{extra} | {check} |")
    return [row("Round/Native", native, "", target=False),
            row("Round/WasmNode", f["node"], f", node {f['nodeFlags']}"),
            row("Round/WasmChromium", f["chromium"], ", headless page (nothing drawn), "
                f"chromium --js-flags='{f['chromiumFlags']}'"),
            row("Round/ChromiumDrawn", f["chromiumDrawn"], f", the page drawing every frame at "
                f"{f['pageScreen']}: the game and its WebGL calls; SwiftShader rasterizes in "
                "Chromium's GPU process, inside this time only while its queue is full",
                target=False)]


ROUND_TEXT = ("Round/* is one recorded round that the native game, the wasm game under node and the "
              "page in headless Chromium all play: the full lane of bench/full-lane/prefs.json (the "
              "places of Play/FullLane2s's lane) and bench/full-lane/round.script (its first two "
              "seconds, then 20 launches a second apart), seed 1; each figure is the time from the "
              "round's first `dump` to its last over the frames between them, so start-up and "
              "loading stay out: the median of seven plays, each a native, a node and a page play "
              "in turn, so that all three meet the machine in the same moments. With BENCH_CPU the "
              "native and node games and the page's renderer (all its threads; its main thread "
              "runs the game) are pinned to that CPU, the browser's other processes (browser, GPU, "
              "network, storage) to the other CPUs, as the harness and the rest of the machine run "
              "beside a native play. Native and node take it from "
              "the arrival of the two dump lines on the game's standard output; the page from "
              "window.cubelane.runTimed, the time the game spent inside the commands. The wasm "
              "engines compile the whole module optimised before the first frame (the flags "
              "given): the state a page reaches once V8 has tiered up, without the compile jobs "
              "of its first seconds inside the timed part. Round/WasmChromium runs the page with "
              "`headless=1`: the game's frames, physics and game code as in the native headless "
              "run, with nothing drawn, and like that run it plays the script's commands back to "
              "back within one animation frame: frames back to back on both sides (a drawn page "
              "plays one command an animation frame, so that it keeps drawing, and each command "
              "then starts after the browser's rest of the frame, as a native window's frame "
              "starts after its wait for the next one). Round/ChromiumDrawn is the same round in the page as a "
              "player sees it, every frame also drawn through WebGL 2 (SwiftShader on the CPU "
              "here), which no native figure matches: no ratio. The browser rows need `make web` before "
              "`make bench`; the wasm rounds may part from the native one in physics' last bits "
              "(then their frames, cubes and score differ).")


def browser_section(f, why):
    """What the browser build costs beyond its frame (make web first; tests/web/bench.mjs)."""
    if f is None:
        return ["## The browser build", "", f"- Not measured ({why}).", ""]
    total = sum(v["bytes"] for v in f["sizes"].values())
    gzip = sum(v["gzip"] for v in f["sizes"].values())
    mb = lambda n: f"{n / 1e6:.2f} MB"
    parts = ", ".join(f"{name} {mb(v['bytes'])} ({mb(v['gzip'])} gzip)" for name, v in f["sizes"].items())
    out = ["## The browser build", "",
           "- Its frame: the Round/* rows of play_bench's table above.",
           f"- First frame in headless Chromium from navigation (a first visit, 390 x 844 at 3x, "
           f"window.cubelane.ready against performance.now()): {f['firstFrameMs']:.0f} ms — target "
           f"<= 1.5 s: {'met' if f['firstFrameMs'] <= 1500 else 'MISSED'}.",
           f"- Download: {parts}; together {mb(total)}, {mb(gzip)} gzip — targets 6 MB / 2.5 MB: "
           f"{'met' if total <= 6e6 and gzip <= 2.5e6 else 'MISSED'}. The Chinese face "
           f"(fonts/wqy-microhei.ttc, {mb(f['lateFont']['bytes'])}, {mb(f['lateFont']['gzip'])} "
           f"gzip) is a separate file, fetched after the first frame and not counted here."]
    if f["pageErrors"]:
        out.append(f"- The page logged errors during the rounds: {f['pageErrors'][:3]}")
    return out + [""]


def filesystem_of(path):
    done = subprocess.run(["stat", "-f", "-c", "%T", path], capture_output=True, text=True)
    return done.stdout.strip() or "unknown"


pin = PIN
cpu_busy = cpu_times(None)
lines = ["# Benchmarks", "", f"Machine: {machine()}.", "", f"Physics: {bullet_build()}.", "",
         "Produced by `make bench` (scripts/bench.py build/release): release build (-O2), one "
         f"thread, medians of {REPS} repetitions with their spread (lowest – highest); each "
         "ratio is against the group's Baseline measured in the same run. "
         + (f"Every measured process ran pinned to CPU {pin[2]} (taskset). " if pin else "")
         + "Figures from a shared machine under load vary between runs.", ""]
web_figures, web_why = browser_figures()
for name in ("core", "play"):
    command, rows = run_bench(name, pin)
    lines += [f"## {name}_bench", "", f"Command: `CUBELANE_RESOURCES=resources {command}`", "",
              "| benchmark | median | spread | ratio to baseline | extra | target |",
              "|---|---|---|---|---|---|"]
    scaling = {key: row for key, row in rows.items() if key.startswith("Scale/")}
    for key, row in rows.items():
        if key in scaling:
            continue
        extra = ", ".join(f"{k} {row[k]:.1f}" for k in ("cubes", "bodies", "steps", "frame_p50_us",
                                                         "frame_p99_us", "sim_seconds") if k in row)
        if "allocs_per_frame" in row:
            extra += f", {row['allocs_per_frame']:.2f} allocations a frame"
        if "x_own_bullet_step" in row:
            extra += f", {row['x_own_bullet_step']:.2f}x its own Bullet step"
        if key == "Play/FullLane2s" and "Play/BarePile" in rows:
            extra += f", {row['ns'] / rows['Play/BarePile']['ns']:.2f}x the lane left to itself"
        if "AtomicWrite" in key:
            extra += f"fsync-bound, on {filesystem_of(tempfile.gettempdir())} " \
                     f"({tempfile.gettempdir()})"
        target = ""
        if key in TARGETS:
            description, check = TARGETS[key]
            target = f"{description}: {'met' if check(row) else 'MISSED'}"
        lines.append(f"| {key} | {fmt(row['ns'])} | {spread_text(row)} | {ratio_text(row)} | "
                     f"{extra} | {target} |")
    if name == "play":
        lines += round_rows(web_figures, web_why)
    lines.append("")
    if name == "play":
        lines += [ROUND_TEXT, "", "Play/Baseline is Bullet alone stepping the bodies of the game's frames: the game's "
                  "world is recorded just before each of its steps, and a bare Bullet world takes "
                  "those bodies in that state (untimed) and steps them (timed), so it does the very "
                  "physics of those frames, merges and wake-ups included, and nothing of the game. "
                  "Play/FullLane2s takes its ratio to it within its own iterations: each round of "
                  "the game is followed by Bullet alone through the same round, so both sides see "
                  "the machine in the same moments (the two rows' medians come from different "
                  "moments). \"Its own Bullet step\" sets the game's frames against Bullet's step "
                  "inside the same frames. Play/BarePile is the lane's bodies left to themselves in "
                  "a bare world: with no merges the pile falls asleep sooner, so Bullet does less "
                  "there than in the game's frames.",
                  ""]
        lines += scale_table(scaling)

lines += ["## Headless runs of the game", ""]
startups = []
for _ in range(20):
    seconds, done = headless("frames 1\n", pin=pin)
    startups.append(seconds * 1000)
median = statistics.median(startups)
lines.append(f"- Start-up to the first frame, then quit (process start to exit), median of 20: "
             f"{median:.1f} ms (spread {min(startups):.1f} – {max(startups):.1f}) — target <= 10 "
             f"ms: {'met' if median <= 10 else 'MISSED'}. Command: `printf 'frames 1\\n' | "
             f"cubelane --headless --seed 1 --data-dir DIR --log-level error --script -`")
mapped = mapped_libraries("frames 1\n")
lines.append(f"- Shared libraries a headless start maps: {len(mapped)} ({', '.join(mapped)}); the "
             "window, GL, fonts and sound are loaded only by a windowed run.")
seconds, done = headless("frames 3600\ndump\n", peak=True, pin=pin)
field = json.loads(last_line(done.stdout, "{}"))
lines.append(f"- State of those headless runs after 3,600 frames: {len(field.get('cubes', []))} "
             f"cubes on the field, held item {json.dumps(field.get('held'))} (what the headless "
             "game plays on this build).")
peak_mb = done.peak_kb / 1024
lines.append(f"- Peak memory (max RSS of the process) over 3,600 headless frames: {peak_mb:.1f} MB "
             f"— target < 50 MB: {'met' if peak_mb < 50 else 'MISSED'}. Command: "
             "`printf 'frames 3600\\n' | cubelane --headless --seed 1 ... --script -`")
for launches, fps_target, peak_target in ((1000, 20_000, None), (20_000, None, 16)):
    seconds, done = headless("", ["--autoplay", str(launches)], peak=True, pin=pin)
    if done.returncode != 0 or not done.stdout.strip():
        lines.append(f"- Autoplay of {launches:,} launches: not measured (exit {done.returncode}: "
                     f"{last_line(done.stderr)}).")
        continue
    summary = json.loads(last_line(done.stdout))
    fps = summary["frames"] / summary["wall_seconds"] if summary["wall_seconds"] else 0
    peak_mb = done.peak_kb / 1024
    text = (f"- Autoplay of {launches:,} launches: {summary['frames']} frames in "
            f"{summary['wall_seconds']:.2f} s = {fps:.0f} frames/s, peak memory {peak_mb:.1f} MB")
    if fps_target:
        text += f" — target >= {fps_target:,} frames/s: {'met' if fps >= fps_target else 'MISSED'}"
    if peak_target:
        text += (f" — target peak <= {peak_target} MB: "
                 f"{'met' if peak_mb <= peak_target else 'MISSED'}")
    lines.append(text + f". Command: `cubelane --headless --autoplay {launches} --seed 1 "
                 "--data-dir DIR`")
lines.append("")
lines += windowed_section()
lines += browser_section(web_figures, web_why)
busy, total = (end - start for end, start in zip(cpu_times(None), cpu_busy))
lines += ["## Conditions", "",
          f"Load average {os.getloadavg()[0]:.1f} at the end; the machine's {os.cpu_count()} CPUs "
          f"were {100 * busy / max(total, 1):.0f} % busy over the run, this one's own process "
          "included.", ""]
with open(output, "w") as out:
    out.write("\n".join(lines))
print("\n".join(lines))
