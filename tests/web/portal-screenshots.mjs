// Writes the pictures of a portal ad on the test portal page: node tests/web/portal-screenshots.mjs
// (after ./run.sh --web or ./test.sh built build/web). The page says its SDK started, the player
// resets the outfit, the game asks the page for an interstitial: the page shows its ad over the
// game, which stands still and silent; the tester closes it and the game goes on.
import { join } from 'node:path';
import { REPO, gameBuildPresent, launchBrowser, startServer } from './harness.mjs';
import { FIRST_STATE_SECONDS } from './scenario.mjs';

const MAYA = [785, 340];
const RESET = [1152, 55];

if (!gameBuildPresent()) {
  console.error('build/web has no web build: run ./run.sh --web or ./test.sh first');
  process.exit(1);
}
const server = await startServer();
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1600, height: 720 }, deviceScaleFactor: 1 });
  await context.route((url) => url.origin !== new URL(server.url).origin, (route) => route.abort('internetdisconnected'));
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.portal.isGameReady(), null, { timeout: 90000 });
  await page.click('#sdk-inited');
  await page.waitForFunction((ms) => performance.now() > ms, (FIRST_STATE_SECONDS + 2) * 1000, { timeout: 60000 });
  const canvas = await page.locator('#canvas').boundingBox();
  const tap = ([x, y]) => page.mouse.click(canvas.x + x, canvas.y + y);
  await tap(MAYA);
  await page.waitForTimeout(3000);
  await tap(RESET);
  await page.waitForFunction(() => !document.getElementById('portal-ad').hidden, null, { timeout: 20000 });
  await page.click('#inter-open');
  await page.waitForTimeout(800);
  await page.screenshot({ path: join(REPO, 'docs', 'screenshots', 'portal-ad-shown.png') });
  await page.click('#inter-close');
  await page.waitForTimeout(1500);
  await tap(MAYA);
  await page.waitForTimeout(2500);
  await page.screenshot({ path: join(REPO, 'docs', 'screenshots', 'portal-ad-closed.png') });
  console.log('wrote docs/screenshots/portal-ad-shown.png and portal-ad-closed.png');
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
