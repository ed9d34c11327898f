// The page as a phone lives it: keys, sound after the first touch, hidden and shown, rotated.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { PHONE, nextFrames, openGame, waitForSavedPrefs } from './game-page.mjs';
import { swipe } from './touch.mjs';
import { useBrowserSession } from './session.mjs';

const session = useBrowserSession();

const unbase64 = (text) => Buffer.from(text, 'base64').toString('utf8');
const savedRecord = (prefs) =>
  JSON.parse(unbase64(unbase64(JSON.parse(prefs).PlayerPrefs_Persist_Data_SaveData)));

/** Holds `key` down for a few of the page's frames, as a player's press is. */
async function press(page, key) {
  await page.keyboard.down(key);
  for (let i = 0; i < 3; ++i) await nextFrames(page);
  await page.keyboard.up(key);
  await nextFrames(page);
}

/** The loudest sample the game's audio output sends over `buffers` buffers. */
const audioPeak = (page, buffers) => page.evaluate((count) => new Promise((resolve, reject) => {
  const node = Module.SDL2?.audio?.scriptProcessorNode;
  if (!node) { reject(new Error('no audio output')); return; }
  const fill = node.onaudioprocess;
  let peak = 0;
  let seen = 0;
  node.onaudioprocess = (event) => {
    fill(event);
    for (const sample of event.outputBuffer.getChannelData(0)) peak = Math.max(peak, Math.abs(sample));
    if (++seen === count) { node.onaudioprocess = fill; resolve(peak); }
  };
}), buffers);

describe('a phone game', () => {
  let game;
  before(async () => {
    game = await openGame(session.browser, session.server.url, PHONE, '?fresh=1&seed=3');
    await game.run('waitfor window MainWindow 10\nwaitfor ready 10');
  });
  after(() => game.close());

  test('sound runs after the first touch and the clips reach the output', async () => {
    // The test browser lets audio start on its own; suspend it to stand for a phone's rule.
    await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
    await swipe(game.page, 0.5, 0.72);
    assert.equal(await game.page.evaluate(() => Module.SDL2.audioContext.state), 'running');
    assert.ok(await audioPeak(game.page, 8) > 0.01, 'something is heard');
  });

  test('the arrow keys slide the held cube and space launches it', async () => {
    const [start] = await game.run('waitfor still 10\nwaitfor ready 10\ndump');
    await press(game.page, 'ArrowLeft');
    const [slid] = await game.run('dump');
    assert.ok(slid.held.pos[0] < start.held.pos[0] - 0.05, `x ${start.held.pos[0]} -> ${slid.held.pos[0]}`);
    await press(game.page, 'Space');
    const [landed] = await game.run('waitfor still 10\nwaitfor ready 10\ndump');
    assert.equal(landed.record.shotCubeCount, start.record.shotCubeCount + 1);
  });

  test('a hidden page saves the field, and shown again the game plays on', async () => {
    const [live] = await game.run('dump');
    const other = await game.context.newPage();
    await other.goto(session.server.url + 'manifest.webmanifest');
    await other.bringToFront();
    assert.equal(await game.page.evaluate(() => document.visibilityState), 'hidden');
    const prefs = await waitForSavedPrefs(game.page, (text) =>
      savedRecord(text).shotCubeCount === live.record.shotCubeCount);
    const stored = savedRecord(prefs);
    assert.equal(stored.score, live.record.score);
    await other.close();
    await game.page.bringToFront();
    assert.equal(await game.page.evaluate(() => document.visibilityState), 'visible');
    const [back] = await game.run('waitfor ready 10\ndump');
    await swipe(game.page, 0.4, 0.72);
    const [after] = await game.run('waitfor still 10\nwaitfor ready 10\ndump');
    assert.equal(after.record.shotCubeCount, back.record.shotCubeCount + 1, 'a swipe launches again');
  });

  test('a rotation keeps the canvas filling the screen at the pixel ratio, the UI fitted', async () => {
    for (const shape of [{ width: 844, height: 390 }, { width: 360, height: 800 }]) {
      await game.page.setViewport({ ...PHONE, ...shape });
      await nextFrames(game.page);
      const [state] = await game.run('frames 2\ndump');
      const [window] = await game.run('ui MainWindow');
      const [w, h] = [shape.width * 3, shape.height * 3];
      assert.deepEqual([state.screen.width, state.screen.height], [w, h]);
      assert.deepEqual(await game.page.$eval('#canvas', (c) => [c.width, c.height]), [w, h]);
      const [x, y, width, height] = window.pixels;
      assert.ok(x >= -1 && y >= -1 && x + width <= w + 1 && y + height <= h + 1, `UI ${window.pixels} on ${w}x${h}`);
      assert.ok(Math.max(width / w, height / h) > 0.99, 'the UI fills the screen one way');
    }
  });
});

test('a page whose start fails says why instead of loading for ever', async () => {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(session.server.url + 'index.html?log-level=loud');
  const outcome = await page.evaluate(() => window.cubelane.ready.then(() => 'ready', (error) => error.message));
  assert.match(outcome, /did not start: .*log-level/);
  assert.match(await page.$eval('#status', (status) => status.textContent), /could not start/);
  await context.close();
});

test('a headless page plays only the frames its scripts ask for and says how long they took', async () => {
  const game = await openGame(session.browser, session.server.url, PHONE, '?fresh=1&seed=1&headless=1');
  try {
    const [start] = await game.run('waitfor ready 20\ndump');
    for (let i = 0; i < 3; ++i) await nextFrames(game.page);
    const [idle] = await game.run('dump');
    assert.equal(idle.frame, start.frame, 'no game time passes between scripts');
    const done = await game.page.evaluate(() => window.cubelane.runTimed('launch 0.5\nframes 30\ndump'));
    const [played] = done.lines;
    assert.ok(played.frame > start.frame + 30, `frame ${start.frame} -> ${played.frame}`);
    assert.equal(played.record.shotCubeCount, start.record.shotCubeCount + 1);
    assert.ok(done.ms > 0, `${done.ms} ms`);
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.close();
  }
});
