// Figures of the browser build beside the native game (scripts/bench.py prints them):
//   node bench.mjs NATIVE_GAME WASM_GAME WEB_DIR   -> one line of JSON
// Native, wasm under node and the page in Chromium play one recorded round: the full lane of
// bench/full-lane/prefs.json and the script beside it. A frame's cost is the time between the
// round's first and last dump over the frames between them, so start-up and loading stay out.
// The wasm engines run code fully optimised from the first frame (no baseline tier, no lazy
// compilation): the steady state a page reaches once it has warmed up, not its first seconds.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, copyFileSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { PHONE, launchBrowser, openGame, storePrefs } from './game-page.mjs';
import { serve } from './server.mjs';

const ROUND_DIR = fileURLToPath(new URL('../../bench/full-lane/', import.meta.url));
const PREFS = join(ROUND_DIR, 'prefs.json');
const ROUND = join(ROUND_DIR, 'round.script');
// Optimised code before the first frame; one thread, so no compile job runs beside the round.
const OPTIMISED = ['--no-liftoff', '--no-wasm-lazy-compilation'];
// The drawn page: every frame is drawn too, by SwiftShader on the CPU here, on a small screen.
const PAGE_SCREEN = { width: 216, height: 468, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const REPS = 7;
const [native, wasm, web] = process.argv.slice(2);
// BENCH_CPU=N pins the games to CPU N, as scripts/bench.py does the native benchmarks: the
// headless ones, and the page's renderer, whose main thread runs the game; the browser's other
// processes go to the other CPUs, as the harness and the rest of the machine do beside a native play.
const CPU = process.env.BENCH_CPU;
const PIN = CPU ? ['taskset', '-c', CPU] : [];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values) => [Math.min(...values), Math.max(...values)];

/** The command line of the node launcher (cubelane-node): its flags and the game's script. */
function nodeCommand(launcher) {
  const found = /exec node (.*) (\S+\.js) "\$@"/.exec(readFileSync(launcher, 'utf8'));
  if (!found) throw new Error(`${launcher} is not the node launcher of the wasm game`);
  return ['node', ...found[1].split(' '), '--single-threaded', ...OPTIMISED, found[2]];
}

/** One headless play of the round: microseconds a frame between its first and last dump. */
function playRound(command) {
  const dir = mkdtempSync(join(tmpdir(), 'cubelane-round-'));
  copyFileSync(PREFS, join(dir, 'prefs.json'));
  const [program, ...args] = [...PIN, ...command, '--headless', '--seed', '1', '--data-dir', dir,
    '--log-level', 'error', '--script', ROUND];
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, { stdio: ['ignore', 'pipe', 'inherit'] });
    const marks = [];
    let pending = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      const now = performance.now();
      pending += chunk;
      let end;
      while ((end = pending.indexOf('\n')) >= 0) {
        marks.push({ at: now, state: JSON.parse(pending.slice(0, end)) });
        pending = pending.slice(end + 1);
      }
    });
    child.on('error', reject);
    child.on('close', (code) => {
      rmSync(dir, { recursive: true, force: true });
      if (code !== 0 || marks.length < 2) { reject(new Error(`${command.join(' ')}: exit ${code}`)); return; }
      resolve(roundFigures(marks[0].state, marks.at(-1).state, (marks.at(-1).at - marks[0].at) * 1000));
    });
  });
}

function roundFigures(first, last, micros) {
  const frames = last.frame - first.frame;
  return { us: micros / frames, frames, cubes: [first.cubes.length, last.cubes.length], score: last.record.score };
}

/** The round's script split at its first dump: the way in (untimed), then the timed part. */
function roundParts() {
  const lines = readFileSync(ROUND, 'utf8').split('\n');
  const first = lines.findIndex((line) => line.trim() === 'dump');
  return { opening: lines.slice(0, first + 1).join('\n'), timed: lines.slice(first + 1).join('\n') };
}

/** The pids of the browser's processes: the browser and all it started. */
function browserProcesses(browser) {
  const parents = new Map();
  for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const root = browser.process().pid;
  const descends = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at)) if (at === root) return true;
    return false;
  };
  return [...parents.keys()].filter(descends);
}

/** With BENCH_CPU: every renderer on that CPU, the rest of the browser on all the others. */
function pinBrowser(browser) {
  if (!CPU) return;
  const pinned = new Set(CPU.split(','));
  const others = [...Array(availableParallelism()).keys()].filter((cpu) => !pinned.has(String(cpu))).join(',');
  for (const pid of browserProcesses(browser)) {
    let renderer;
    try {
      renderer = readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
    } catch {
      continue;
    }
    try {
      execFileSync('taskset', ['-a', '-p', '-c', renderer ? CPU : others, String(pid)], { stdio: 'ignore' });
    } catch {
      // a process that ended meanwhile
    }
  }
}

/** The round in a page of `query`: microseconds a frame the game spent in it. */
async function pageRound(browser, url, query) {
  const { opening, timed } = roundParts();
  const game = await openGame(browser, url, PAGE_SCREEN, '?fresh=1&seed=1&log-level=error');
  try {
    await storePrefs(game, url, readFileSync(PREFS, 'utf8'));
    await game.load(query);
    pinBrowser(browser);
    const [first] = (await game.page.evaluate((text) => window.cubelane.runTimed(text), opening)).lines;
    const done = await game.page.evaluate((text) => window.cubelane.runTimed(text), timed);
    return { ...roundFigures(first, done.lines.at(-1), done.ms * 1000), errors: game.errors() };
  } finally {
    await game.close();
  }
}

/** First frame from navigation: a first visit, empty store, the browser as it ships. */
async function firstFrameMs(url) {
  const browser = await launchBrowser();
  try {
    const starts = [];
    for (let i = 0; i < 3; ++i) {
      const game = await openGame(browser, url, PHONE, '?fresh=1&seed=1');
      starts.push(await game.page.evaluate(async () => { await window.cubelane.ready; return performance.now(); }));
      await game.close();
    }
    return median(starts);
  } finally {
    await browser.close();
  }
}

/** The three plays of the round interleaved, so that each sees the machine in the same moments. */
async function rounds(url) {
  const nodeGame = nodeCommand(wasm);
  const browser = await launchBrowser([`--js-flags=${OPTIMISED.join(' ')}`]);
  try {
    const plays = { native: [], node: [], chromium: [], chromiumDrawn: [] };
    for (let i = 0; i < REPS; ++i) {
      plays.native.push(await playRound([native]));
      plays.node.push(await playRound(nodeGame));
      plays.chromium.push(await pageRound(browser, url, '?seed=1&log-level=error&headless=1'));
    }
    for (let i = 0; i < 3; ++i) plays.chromiumDrawn.push(await pageRound(browser, url, '?seed=1&log-level=error'));
    return plays;
  } finally {
    await browser.close();
  }
}

async function measure() {
  const server = await serve(web);
  try {
    return { firstFrameMs: await firstFrameMs(server.url), ...(await rounds(server.url)) };
  } finally {
    await server.close();
  }
}

function gzipped(path) {
  const bytes = readFileSync(path);
  return { bytes: statSync(path).size, gzip: gzipSync(bytes, { level: 9 }).length };
}

function summary(rounds) {
  const us = rounds.map((round) => round.us);
  const { frames, cubes, score } = rounds[0];
  return { us: median(us), spread: spread(us), frames, cubes, score };
}

const page = await measure();
const figures = {
  native: summary(page.native),
  node: summary(page.node),
  chromium: summary(page.chromium),
  chromiumDrawn: summary(page.chromiumDrawn),
  pageErrors: [...page.chromium, ...page.chromiumDrawn].flatMap((round) => round.errors),
  firstFrameMs: page.firstFrameMs,
  sizes: Object.fromEntries(['cubelane.wasm', 'cubelane.js', 'cubelane.data'].map((name) => [name, gzipped(join(web, name))])),
  // The Chinese face: a file of its own the page fetches after the first frame.
  lateFont: gzipped(join(web, 'fonts', 'wqy-microhei.ttc')),
  pageScreen: `${PAGE_SCREEN.width}x${PAGE_SCREEN.height}`,
  nodeFlags: OPTIMISED.concat('--single-threaded').join(' '),
  chromiumFlags: OPTIMISED.join(' '),
};
console.log(JSON.stringify(figures));
