// Opens the game's page in Debian's chromium (headless, WebGL 2 through SwiftShader) and keeps
// what the console said.
import puppeteer from 'puppeteer-core';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

export function launchBrowser(extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    // CI runs as root, where chromium's sandbox cannot start.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
      '--autoplay-policy=no-user-gesture-required', ...extraArgs],
  });
}

/** A page of its own (own storage) at `viewport`; `console` collects { type, text }. */
export async function openGame(browser, baseUrl, viewport, query = '') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const console = [];
  page.on('console', (message) => console.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => console.push({ type: 'error', text: 'page error: ' + error.message }));
  const game = {
    page, context, console,
    async load(search = query) {
      await page.goto(baseUrl + 'index.html' + search);
      await page.evaluate(() => window.cubelane.ready);
    },
    run: (text) => page.evaluate((script) => window.cubelane.run(script), text),
    async dump() { return (await game.run('dump'))[0]; },
    errors: () => console.filter((line) => line.type === 'error').map((line) => line.text),
    close: () => context.close(),
  };
  await game.load(query);
  return game;
}

/** Waits until IndexedDB holds a prefs.json whose text passes `test`. */
export async function waitForSavedPrefs(page, test, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const text = await page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/data');
      open.onerror = () => resolve('');
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(''); return; }
        const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/prefs.json');
        get.onsuccess = () => resolve(get.result?.contents ? new TextDecoder().decode(get.result.contents) : '');
        get.onerror = () => resolve('');
      };
    }));
    if (text && test(text)) return text;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('prefs.json never reached IndexedDB as expected');
}

/** Resolves after the page has drawn two more frames. */
export const nextFrames = (page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

/**
 * Puts `prefs` (the text of prefs.json) into the page's IndexedDB store from a page of the same
 * site that is not the game: a running game would save its own field over it on leaving. The
 * next load() starts from it.
 */
export async function storePrefs(game, baseUrl, prefs) {
  await game.page.goto(baseUrl + 'manifest.webmanifest');
  await game.page.evaluate((text) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const put = store.put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) },
        '/data/prefs.json');
      put.onsuccess = () => resolve();
      put.onerror = () => reject(put.error);
    };
  }), prefs);
}
