// The installable app: a manifest with its icon, and a second visit that starts without the network.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { DESKTOP, openGame } from './game-page.mjs';
import { useBrowserSession } from './session.mjs';

const session = useBrowserSession();

test('the manifest names the game and its icon, and a second visit starts offline', async () => {
  const game = await openGame(session.browser, session.server.url, { ...DESKTOP, width: 540, height: 960 }, '?fresh=1&seed=1');
  try {
    const manifest = await game.page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.name, 'Cube Lane');
    const icon = await game.page.evaluate(async (src) => (await fetch(src)).status, manifest.icons[0].src);
    assert.equal(icon, 200);
    // The service worker has cached the files once it is active.
    const active = await game.page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then(async (registration) => {
        while (registration.active.state !== 'activated') await new Promise((r) => setTimeout(r, 50));
        return true;
      }),
      new Promise((resolve) => setTimeout(() => resolve(false), 10000)),
    ]));
    assert.ok(active, 'a service worker became active');
    await game.page.setOfflineMode(true);
    await game.load('?seed=1');
    const [state] = await game.run('waitfor window MainWindow 10\ndump');
    assert.equal(state.windows[0], 'MainWindow');
    const failed = game.errors().filter((line) => !line.includes('wqy-microhei'));
    assert.deepEqual(failed, []);
  } finally {
    await game.page.setOfflineMode(false).catch(() => {});
    await game.close();
  }
});
