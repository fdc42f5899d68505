// The web build in the test portal page, in headless Chromium. Needs build/web (./run.sh --web or
// ./test.sh builds it); without it these tests are skipped unless PAVLETTE_WEB_REQUIRED=1.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { gameBuildPresent, launchBrowser, openPage, startServer } from './harness.mjs';

const required = process.env.PAVLETTE_WEB_REQUIRED === '1';
const skip = !gameBuildPresent() && !required ? 'no web build in build/web' : false;

let server;
let browser;
before(async () => {
  if (skip) return;
  assert.ok(gameBuildPresent(), 'build/web has no pavlette.js and pavlette.wasm');
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Share of pixels that differ by more than `threshold` in any channel between two PNG images,
// and the mean absolute channel difference; decoded by the browser.
export async function compareImages(page, pngA, pngB, threshold = 24) {
  return page.evaluate(async ([a, b, limit]) => {
    const decode = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height) return { sizeMismatch: [x.width, x.height, y.width, y.height] };
    let changed = 0;
    let total = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; c += 1) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst > limit) changed += 1;
    }
    const pixels = x.data.length / 4;
    return { changedFraction: changed / pixels, meanDifference: total / (pixels * 3) };
  }, [pngA.toString('base64'), pngB.toString('base64'), threshold]);
}

async function canvasShot(page) {
  return page.locator('#canvas').screenshot({ animations: 'disabled' });
}

// Distinct colours in the canvas picture: a cleared canvas has one.
async function colourCount(page, png) {
  return page.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length && seen.size < 1000; i += 4 * 7) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

async function openGame(viewport) {
  const opened = await openPage(browser, server.url, viewport);
  await opened.page.waitForFunction(() => window.portal && window.portal.isGameReady(), null, { timeout: 60000 });
  return opened;
}

describe('the web build in the portal page', { skip }, () => {
  test('loads, reports ready and draws on the canvas', async () => {
    const { context, page, pageErrors } = await openGame();
    await page.waitForFunction(() => window.portal.frameStats().frames > 30, null, { timeout: 30000 });
    const shot = await canvasShot(page);
    assert.ok(await colourCount(page, shot) > 8, 'the canvas shows a picture, not one colour');
    assert.deepEqual(pageErrors, []);
    await context.close();
  });
});
