// A game played with the finger on a phone-shaped page, to game over; the best score is still
// there after a reload. A game from the start runs to hundreds of launches before the lane fills,
// so this one takes over the nearly full lane of the lane_full scenario (a column of unequal
// cubes down to just short of the game-over line) with its score. The phone is a small one at
// one pixel a point: SwiftShader draws a 3x screen too slowly for a game's worth of frames.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';

import { readFileSync } from 'node:fs';

import { openGame, storePrefs } from '../game-page.mjs';
import { useBrowserSession } from '../session.mjs';
import { swipe, tapElement } from '../touch.mjs';

const MAX_LAUNCHES = 40;
const LANE_FULL = fileURLToPath(new URL('../../scenarios/lane_full.scenario', import.meta.url));
const SMALL_PHONE = { width: 216, height: 468, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const session = useBrowserSession();

// Pop-ups a game brings up on its way, and the button a player closes each with.
const CLOSERS = {
  CubeCreatedWindow: 'CubeCreatedWindow/bntNo',
  FreePropsWindow: 'FreePropsWindow/close',
  MaxCubeWindow: 'MaxCubeWindow/btnGreat',
  EvaluateWindow: 'EvaluateWindow/m_btnClose',
  StartGameWindow: 'StartGameWindow/btnNo',
};

test('a game played by touch to game over keeps its best score across a reload', async () => {
  const game = await openGame(session.browser, session.server.url, SMALL_PHONE, '?fresh=1&seed=4');
  try {
    const prefs = readFileSync(LANE_FULL, 'utf8').match(/^#! prefs (.*)$/m)[1];
    await storePrefs(game, session.server.url, prefs);
    await game.load('?seed=4');
    let state = (await game.run('waitfor ready 15\ndump'))[0];
    let launches = 0;
    // Along the column, a little to either side in turn.
    const aims = [0.62, 0.55, 0.68];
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
    // Straight to the reload: leaving the page is the app going away, which saves.
    await game.load('?seed=4');
    const [back] = await game.run('waitfor window MainWindow 15\nwait 1\ndump');
    assert.equal(back.record.bestScore, best);
    assert.ok(back.windows.includes('GameOverWindow') || back.record.isGameOver === false,
      'the lost game is over after the reload too (its window, or a new game)');
    assert.deepEqual(game.errors(), []);
  } finally {
    await game.close();
  }
});
