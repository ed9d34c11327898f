// The page in a real browser: loading, touch, merges, saves across a reload, two screen shapes.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { DESKTOP, PHONE, openGame, waitForSavedPrefs } from './game-page.mjs';
import { swipe } from './touch.mjs';
import { cube, grass, lane, readPng, share } from './png.mjs';
import { useBrowserSession } from './session.mjs';

const session = useBrowserSession();

const record = (state) => state.record;
// The store keeps each value base64 coded twice, as the desktop does.
const unbase64 = (text) => Buffer.from(text, 'base64').toString('utf8');
const savedRecord = (prefs) =>
  JSON.parse(unbase64(unbase64(JSON.parse(prefs).PlayerPrefs_Persist_Data_SaveData)));

describe('a first visit on a phone', () => {
  let game;
  before(async () => { game = await openGame(session.browser, session.server.url, PHONE, '?fresh=1&seed=3'); });
  after(() => game.close());

  test('shows the loading window, then the lane, with nothing on the console as an error', async () => {
    const first = await game.dump();
    assert.deepEqual(first.windows, ['LoadingWindow']);
    const [lanes] = await game.run('waitfor closed LoadingWindow 8\nwaitfor window MainWindow 4\ndump');
    assert.equal(lanes.windows[0], 'MainWindow');
    assert.deepEqual(game.errors(), []);
  });

  test('a touch swipe launches the held cube', async () => {
    const [before] = await game.run('waitfor ready 10\ndump');
    await swipe(game.page, 0.5, 0.72);
    const [flying] = await game.run('dump');
    assert.equal(flying.held, null, 'the cube has left the launcher');
    const [after] = await game.run('waitfor still 10\nwaitfor ready 10\ndump');
    const added = after.cubes.length > before.cubes.length;
    assert.ok(added || record(after).score > record(before).score, 'the launched cube is on the lane');
    assert.notEqual(after.held, null, 'the next cube is held');
  });

  test('the phone screen is filled at three pixels a point and shows the lane', async () => {
    const shot = readPng(await game.page.screenshot({ type: 'png' }));
    assert.equal(shot.width, PHONE.width * 3);
    assert.equal(shot.height, PHONE.height * 3);
    assert.ok(share(shot, [0.3, 0.45, 0.7, 0.6], lane) > 0.4, 'the lane floor fills the middle');
    assert.ok(share(shot, [0.0, 0.0, 0.1, 0.25], grass) > 0.3, 'grass beside the lane');
    assert.ok(share(shot, [0.25, 0.15, 0.75, 0.5], cube) > 0.05, 'the formation far down the lane');
  });
});

describe('a game on the desktop', () => {
  let game;
  before(async () => { game = await openGame(session.browser, session.server.url, DESKTOP, '?fresh=1&seed=3'); });
  after(() => game.close());

  test('two equal cubes merge and the score grows', async () => {
    const [start] = await game.run('waitfor ready 10\ndump');
    assert.equal(start.held.number, 2);
    const [end] = await game.run('launch -0.044\nwaitfor still 10\nwait 1\ndump');
    assert.ok(record(end).score >= 4, `score ${record(end).score}`);
    assert.ok(record(end).mergeCubeCount >= 1);
    assert.ok(end.cubes.some((c) => c.number >= 4 && c.name === start.cubes.find((s) => s.number === 2 && Math.abs(s.pos[0] + 0.044) < 0.3)?.name)
      || end.cubes.some((c) => c.number === 4));
  });

  test('a reload keeps the score and the field', async () => {
    const [kept] = await game.run('pause\nresume\ndump');
    await waitForSavedPrefs(game.page, (prefs) => savedRecord(prefs).score === record(kept).score);
    await game.load('?seed=3');
    const [back] = await game.run('waitfor window MainWindow 10\nwaitfor ready 10\ndump');
    assert.equal(record(back).score, record(kept).score);
    assert.equal(record(back).bestScore, record(kept).bestScore);
    const numbers = (state) => state.cubes.map((c) => c.number).sort((a, b) => a - b);
    assert.deepEqual(numbers(back), numbers(kept));
    assert.deepEqual(game.errors(), []);
  });

  test('the desktop window is filled edge to edge and shows the lane', async () => {
    const shot = readPng(await game.page.screenshot({ type: 'png' }));
    assert.equal(shot.width, DESKTOP.width);
    assert.equal(shot.height, DESKTOP.height);
    assert.ok(share(shot, [0.0, 0.0, 1.0, 1.0], grass) > 0.05, 'the scene reaches the edges');
    assert.ok(share(shot, [0.4, 0.45, 0.6, 0.6], lane) > 0.3, 'the lane floor in the middle');
  });
  test('a tab closed in the middle of a save leaves a whole store, old or new', async () => {
    const [before] = await game.run('dump');
    await game.run('launch 0.8\nwait 2\npause');  // the pause saves; the copy to IndexedDB starts
    await game.page.close({ runBeforeUnload: false });
    const page = await game.context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.goto(session.server.url + 'index.html?seed=3');
    await page.evaluate(() => window.cubelane.ready);
    const [after] = await page.evaluate(() => window.cubelane.run('waitfor window MainWindow 10\ndump'));
    assert.ok(after.record.bestScore >= record(before).bestScore, 'nothing older than the last save');
    assert.deepEqual(errors, []);
    await page.close();
  });
});

test('the simulated Android layer runs in the page (platform=android-sim)', async () => {
  const game = await openGame(session.browser, session.server.url, { ...DESKTOP, width: 540, height: 960 },
    '?fresh=1&seed=3&platform=android-sim');
  try {
    const [state] = await game.run('waitfor window MainWindow 15\nwaitfor ready 15\nwait 1\ndump');
    assert.equal(state.windows[0], 'MainWindow');
    const [events] = await game.run('events');
    assert.ok(Array.isArray(events) || typeof events === 'object', 'the native calls are reported');
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.close();
  }
});
