// A whole game played with the finger on a phone-shaped page, to game over; the best score is
// still there after a reload. The phone is a small one at one pixel a point: SwiftShader draws
// a 3x screen too slowly for the dozens of launches a game takes.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';

import { launchBrowser, openGame, waitForSavedPrefs } from '../game-page.mjs';
import { serve } from '../server.mjs';
import { swipe, tapElement } from '../touch.mjs';

const WEB = fileURLToPath(new URL('../../../build/web/', import.meta.url));
const MAX_LAUNCHES = 200;
const SMALL_PHONE = { width: 216, height: 468, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
let browser;
let server;

before(async () => {
  server = await serve(process.env.CUBELANE_WEB ?? WEB);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Pop-ups a game brings up on its way, and the button a player closes each with.
const CLOSERS = {
  CubeCreatedWindow: 'CubeCreatedWindow/bntNo',
  FreePropsWindow: 'FreePropsWindow/close',
  MaxCubeWindow: 'MaxCubeWindow/btnGreat',
  EvaluateWindow: 'EvaluateWindow/m_btnClose',
  StartGameWindow: 'StartGameWindow/btnNo',
};

const unbase64 = (text) => Buffer.from(text, 'base64').toString('utf8');
const savedRecord = (prefs) =>
  JSON.parse(unbase64(unbase64(JSON.parse(prefs).PlayerPrefs_Persist_Data_SaveData)));

test('a game played by touch to game over keeps its best score across a reload', async () => {
  const game = await openGame(browser, server.url, SMALL_PHONE, '?fresh=1&seed=7');
  try {
    let state = (await game.run('waitfor ready 15\ndump'))[0];
    let launches = 0;
    // Straight down the middle, mostly: the lane fills there first.
    const aims = [0.5, 0.5, 0.4, 0.5, 0.6];
    while (!state.windows.includes('GameOverWindow') && launches < MAX_LAUNCHES) {
      await swipe(game.page, aims[launches % aims.length], 0.72);
      ++launches;
      if (process.env.CUBELANE_TEST_VERBOSE) console.log(`launch ${launches}: score ${state.record.score}, windows ${state.windows}`);
      state = (await game.run('wait 2\ndump'))[0];
      for (let closed = 0; CLOSERS[state.windows.at(-1)] && closed < 5; ++closed) {
        await tapElement(game, CLOSERS[state.windows.at(-1)]);
        state = (await game.run('wait 0.5\ndump'))[0];
      }
      if (!state.windows.includes('GameOverWindow')) {
        // The next cube comes once the field has settled; a game over may open its window first.
        state = (await game.run('waitfor ready 15\ndump').catch(() => game.run('dump')))[0];
      }
    }
    assert.ok(state.windows.includes('GameOverWindow'), `no game over after ${launches} launches`);
    const best = state.record.bestScore;
    assert.ok(best > 0, 'the game scored');
    await waitForSavedPrefs(game.page, (prefs) => savedRecord(prefs).bestScore === best);
    await game.load('?seed=7');
    const [back] = await game.run('waitfor window MainWindow 15\ndump');
    assert.equal(back.record.bestScore, best);
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.close();
  }
});
