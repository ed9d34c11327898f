// A finger on the game's canvas, frame by frame.
import { nextFrames } from './game-page.mjs';

/**
 * Puts a finger on the held cube (the middle of the canvas, `fy` down it), slides it across to
 * `fx` and a little up, and lifts: the cube follows the finger and is launched from there.
 */
export async function swipe(page, fx, fy) {
  const box = await page.$eval('#canvas', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const x0 = box.x + box.width * 0.5;
  const x1 = box.x + box.width * fx;
  const y = box.y + box.height * fy;
  // Each step waits for the page's next frames, so the game sees the finger down, sliding and
  // lifted in frames of their own however slowly SwiftShader draws.
  await page.touchscreen.touchStart(x0, y);
  for (let step = 1; step <= 2; ++step) {
    await nextFrames(page);
    await page.touchscreen.touchMove(x0 + ((x1 - x0) * step) / 2, y - step * 6);
  }
  await nextFrames(page);
  await page.touchscreen.touchEnd();
  await nextFrames(page);
}

/** Taps the middle of a UI element (its path as the `ui` command takes it) with a finger. */
export async function tapElement(game, path) {
  const [element] = await game.run(`ui ${path}`);
  const [x, y, width, height] = element.pixels;  // drawable pixels of the canvas
  const box = await game.page.$eval('#canvas', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, scale: canvas.width / r.width };
  });
  const cx = box.x + (x + width / 2) / box.scale;
  const cy = box.y + (y + height / 2) / box.scale;
  await game.page.touchscreen.touchStart(cx, cy);
  await nextFrames(game.page);
  await game.page.touchscreen.touchEnd();
  await nextFrames(game.page);
}
