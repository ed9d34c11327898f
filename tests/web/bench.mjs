// Figures of the browser build beside the native game (scripts/bench.py prints them):
//   node bench.mjs NATIVE_GAME WASM_GAME WEB_DIR   -> one line of JSON
// Headless, native and wasm play the built-in player's round of one seed. The page plays the full
// lane of the screenshot tests (nine rows of four cubes); a frame's cost there is
// (long run - one-frame run) / PAGE_FRAMES.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { PHONE, launchBrowser, openGame, storePrefs } from './game-page.mjs';
import { serve } from './server.mjs';

// In the page every frame is drawn too, by SwiftShader on the CPU here: fewer frames, a small screen.
const PAGE_FRAMES = 300;
const PAGE_SCREEN = { width: 216, height: 468, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const REPS = 3;
const [native, wasm, web] = process.argv.slice(2);

function fullLanePrefs() {
  const cubes = [];
  let number = 2;
  for (let row = 0; row < 9; ++row) {
    for (let column = 0; column < 4; ++column) {
      cubes.push(`{\\"num\\": ${number}, \\"pos\\": {\\"x\\": ${-1.5 + column}, \\"y\\": 1.0, \\"z\\": ${(5.3 - 1.05 * row).toFixed(2)}}, \\"rotation\\": {\\"x\\": 0.0, \\"y\\": 0.0, \\"z\\": 0.0}}`);
      number = number >= 4096 ? 2 : number * 2;
    }
  }
  return `{"PlayerPrefs_Persist_Data_SaveData": "{\\"isFirstLogin\\": false, \\"score\\": 900, \\"bestScore\\": 900, \\"playerItemType\\": 0, \\"playerNumber\\": 2, \\"curMatrixType\\": 1, \\"curNormalMaritxIndex\\": 0, \\"isGameOver\\": false, \\"cubeMatrixData\\": [${cubes.join(', ')}]}"}`;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** Microseconds a frame of the built-in player's round (same seed, same round) over `launches`. */
function autoplayFrameUs(game, launches = 300) {
  const runs = [];
  for (let i = 0; i < REPS; ++i) {
    const dir = mkdtempSync(join(tmpdir(), 'cubelane-bench-'));
    try {
      const out = execFileSync(game, ['--headless', '--seed', '1', '--data-dir', dir, '--log-level',
        'error', '--autoplay', String(launches)], { encoding: 'utf8' });
      const summary = JSON.parse(out.trim().split('\n').at(-1));
      runs.push({ us: summary.wall_seconds / summary.frames * 1e6, frames: summary.frames });
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
  return runs.sort((a, b) => a.us - b.us)[Math.floor(runs.length / 2)];
}


async function browserFigures() {
  const server = await serve(web);
  const browser = await launchBrowser();
  try {
    // First frame from navigation: a first visit, empty store.
    const starts = [];
    for (let i = 0; i < REPS; ++i) {
      const game = await openGame(browser, server.url, PHONE, '?fresh=1&seed=1');
      starts.push(await game.page.evaluate(async () => { await window.cubelane.ready; return performance.now(); }));
      await game.close();
    }
    // The full lane, from the store.
    const game = await openGame(browser, server.url, PAGE_SCREEN, '?fresh=1&seed=1');
    await storePrefs(game, server.url, fullLanePrefs());
    await game.load('?seed=1');
    const [state] = await game.run('wait 4\ndump');
    const frames = [];
    for (let i = 0; i < REPS; ++i) {
      const timed = (text) => game.page.evaluate(async (script) => {
        const start = performance.now();
        await window.cubelane.run(script);
        return performance.now() - start;
      }, text);
      const one = await timed('frames 1');
      const long = await timed(`frames ${PAGE_FRAMES + 1}`);
      frames.push((long - one) / PAGE_FRAMES * 1000);
    }
    await game.close();
    return { firstFrameMs: median(starts), chromiumFrameUs: median(frames), chromiumCubes: state.cubes.length };
  } finally {
    await browser.close();
    await server.close();
  }
}

function sizes() {
  const out = {};
  for (const name of ['cubelane.wasm', 'cubelane.js', 'cubelane.data']) {
    const bytes = readFileSync(join(web, name));
    out[name] = { bytes: statSync(join(web, name)).size, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  return out;
}

// The Chinese face: a file of its own the page fetches after the first frame.
function lateFontSize() {
  const bytes = readFileSync(join(web, 'fonts', 'wqy-microhei.ttc'));
  return { bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}

const figures = {
  nativeRound: autoplayFrameUs(native),
  nodeRound: autoplayFrameUs(wasm),
  ...(await browserFigures()),
  sizes: sizes(),
  lateFont: lateFontSize(),
  pageFrames: PAGE_FRAMES,
  pageScreen: `${PAGE_SCREEN.width}x${PAGE_SCREEN.height}`,
};
console.log(JSON.stringify(figures));
