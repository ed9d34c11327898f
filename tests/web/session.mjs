// One served build/web (or CUBELANE_WEB) and one browser for the tests of a file, closed after them.
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from './game-page.mjs';
import { serve } from './server.mjs';

const WEB = fileURLToPath(new URL('../../build/web/', import.meta.url));

export function useBrowserSession() {
  const session = { browser: null, server: null };
  before(async () => {
    session.server = await serve(process.env.CUBELANE_WEB ?? WEB);
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}
