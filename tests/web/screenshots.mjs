// Writes the README's pictures of the test portal page around the web build, in a landscape and
// a portrait window: node tests/web/screenshots.mjs (after ./run.sh --web or ./test.sh built it).
import { join } from 'node:path';
import { REPO, gameBuildPresent, launchBrowser, startServer } from './harness.mjs';

// Taps in CSS pixels of the game area, each after the game had `wait` seconds.
const WINDOWS = [
  { file: 'web-landscape.png', viewport: { width: 1600, height: 720 },
    taps: [{ wait: 20, at: [785, 340] }, { wait: 3, at: [70, 576] }, { wait: 3, at: [200, 133] }] },
  { file: 'web-portrait.png', viewport: { width: 480, height: 1000 },
    taps: [{ wait: 20, at: [322, 300] }, { wait: 3, at: [326, 578] }, { wait: 3, at: [38, 137] }] },
];

if (!gameBuildPresent()) {
  console.error('build/web has no web build: run ./run.sh --web or ./test.sh first');
  process.exit(1);
}
const server = await startServer();
const browser = await launchBrowser();
try {
  for (const { file, viewport, taps } of WINDOWS) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    await context.route((url) => url.origin !== new URL(server.url).origin, (route) => route.abort('internetdisconnected'));
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.portal.isGameReady(), null, { timeout: 90000 });
    const canvas = await page.locator('#canvas').boundingBox();
    for (const { wait, at } of taps) {
      await page.waitForTimeout(wait * 1000);
      await page.mouse.click(canvas.x + at[0], canvas.y + at[1]);
    }
    await page.waitForTimeout(taps.length ? 3000 : 20000);
    // A few of the page's answers, so the log shows both directions.
    await page.click('#send-language');
    await page.click('#reward-watch');
    await page.evaluate(() => window.portal.send('Recieve', 'NoSuchCmd'));
    await page.waitForTimeout(500);
    await page.screenshot({ path: join(REPO, 'docs', 'screenshots', file) });
    console.log('wrote docs/screenshots/' + file);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
