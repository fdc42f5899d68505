// The CrazyGames web build in its portal page (web/portals/play.html) with its bridge, against the
// stand-in of the CrazyGames SDK served at the SDK's address: the game uses the portal it runs in.
// Needs build/web, as game.test.mjs does.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { BUILD_DIR, PAGE_DIR, REPO, gameBuildPresent, launchBrowser, startServer } from './harness.mjs';
import { compareRegion } from './pixels.mjs';
import { FIRST_STATE_SECONDS } from './scenario.mjs';

const required = process.env.PAVLETTE_WEB_REQUIRED === '1';
const skip = !gameBuildPresent() && !required ? 'no web build in build/web' : false;
const SDK_URL = 'https://sdk.crazygames.com/crazygames-sdk-v3.js';
const STAND_IN = ['common', 'crazygames'].map((n) => readFileSync(join(REPO, 'tests/web/standins', n + '.js'), 'utf8')).join('\n');
const HELD = 'PortalPageListener: game time stopped, sound off';
const RELEASED = 'PortalPageListener: game time and sound back';
const TITLE_REGION = { x: 400, y: 140, width: 480, height: 70 };  // "Choose your friend!"
const MAYA = [785, 340];
const RESET = [1152, 55];
const GROUPS = [[70, 345], [70, 457]];
const HATS_GROUP = [70, 576];
const CROWN_BADGE = [236, 220];                                  // the lock badge on the crown's button
const BADGE_REGION = { x: 212, y: 194, width: 48, height: 50 };
const CROWN_REGION = { x: 150, y: 208, width: 100, height: 100 };
const WATCH = [640, 518];                                         // the lock dialog's play button
const DIALOG_TEXT_REGION = { x: 460, y: 280, width: 360, height: 90 };

let server;
let browser;
before(async () => {
  if (skip) return;
  server = await startServer([PAGE_DIR, BUILD_DIR]);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function openGame(standIn = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const lines = [];
  const pageErrors = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => pageErrors.push(String(e)));
  await context.route((url) => url.origin !== new URL(server.url).origin, (route) => route.abort('internetdisconnected'));
  await page.route(SDK_URL, (route) => route.fulfill({ contentType: 'text/javascript', body: STAND_IN }));
  await page.addInitScript((o) => { window.__standIn = o; }, standIn);
  await page.goto(server.url + 'portals/play.html?portal=crazygames');
  await page.waitForFunction(() => window.PavletteBridge && window.PavletteBridge.isGameReady(), null, { timeout: 90000 });
  await waitForLine(lines, 'Portal - Reward - Init', 60000);
  // The loading screen runs its course first (as in scenario.mjs: the doll selection by 16 s).
  await page.waitForFunction((ms) => performance.now() > ms, (FIRST_STATE_SECONDS + 1) * 1000, { timeout: 60000 });
  return { context, page, lines, pageErrors };
}

async function waitForLine(lines, text, timeoutMs = 20000, from = 0) {
  const deadline = Date.now() + timeoutMs;
  while (!lines.slice(from).some((l) => l.includes(text))) {
    if (Date.now() > deadline) assert.fail(`the game never logged "${text}"`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
const sdkCalls = (page) => page.evaluate(() => window.__sdkCalls.slice());
const shot = (page) => page.screenshot();
const click = (page, [x, y]) => page.mouse.click(x, y);
async function waitForSdkCall(page, call, timeoutMs = 20000) {
  await page.waitForFunction((c) => window.__sdkCalls.includes(c), call, { timeout: timeoutMs });
}

// Chooses Maya, opens the hats and presses the crown's lock badge: the screen before the badge
// was pressed, and with the lock dialog up.
async function openCrownLock(page) {
  await click(page, MAYA);
  await waitForSdkCall(page, 'game.gameplayStart');
  await click(page, HATS_GROUP);
  await page.waitForTimeout(1500);
  const locked = await shot(page);
  await click(page, CROWN_BADGE);
  await page.waitForTimeout(1000);
  return { locked, question: await shot(page) };
}

describe('the CrazyGames build with its bridge', { skip }, () => {
  test('the portal\'s ads, gameplay and language go through its SDK, and the page\'s language re-labels the screen', async () => {
    const { context, page, lines, pageErrors } = await openGame();
    assert.ok(lines.some((l) => l.includes('RemotePriority - USED: (1) [Portal, ]')), 'the portal adapter leads the set');
    await waitForSdkCall(page, 'game.loadingStart');

    // The doll selection's title, in English, in German, and in English again.
    const english = await shot(page);
    await page.evaluate(() => Module.SendMessage('ExternalCmdsService', 'SetCurrentLanguage', 'de'));
    await page.waitForTimeout(500);
    const german = await shot(page);
    await page.evaluate(() => Module.SendMessage('ExternalCmdsService', 'SetCurrentLanguage', 'xx'));
    await page.waitForTimeout(500);
    const fallback = await shot(page);
    assert.ok(await compareRegion(page, english, german, TITLE_REGION, 40) > 0.05, 'the title changed to German');
    assert.ok(await compareRegion(page, english, fallback, TITLE_REGION, 40) < 0.02, 'a language without texts falls back to English');

    // Loading ends and gameplay starts once a doll is chosen.
    assert.ok(!(await sdkCalls(page)).includes('game.gameplayStart'), 'no gameplay while the selection covers the game');
    await click(page, MAYA);
    await waitForSdkCall(page, 'game.gameplayStart');
    const calls = await sdkCalls(page);
    assert.ok(calls.indexOf('game.loadingStop') < calls.indexOf('game.gameplayStart'), JSON.stringify(calls));
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('an interstitial through the portal stops and silences the game, and gives it back', async () => {
    const { context, page, lines, pageErrors } = await openGame({ delayMs: 400 });
    await click(page, MAYA);
    await waitForSdkCall(page, 'game.gameplayStart');
    const from = lines.length;
    await click(page, RESET);
    await waitForSdkCall(page, 'ad.requestAd midgame');
    await waitForLine(lines, HELD, 10000, from);
    await waitForSdkCall(page, 'game.gameplayStop');
    await waitForLine(lines, RELEASED, 10000, from);
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('a hidden tab stops and silences the game until it shows again', async () => {
    const { context, page, lines, pageErrors } = await openGame();
    const from = lines.length;
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await waitForLine(lines, HELD, 10000, from);
    await setHidden(false);
    await waitForLine(lines, RELEASED, 10000, from);
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('with the portal\'s ads blocked the game stays playable', async () => {
    const { context, page, lines, pageErrors } = await openGame({ ad: 'blocked' });
    await click(page, MAYA);
    await waitForSdkCall(page, 'game.gameplayStart');
    await click(page, RESET);
    await waitForSdkCall(page, 'ad.requestAd midgame');
    // The page never answers: the show is answered after its time-out and the game goes on.
    await waitForLine(lines, 'Portal - Interstitial - the page did not answer the show in time', 20000);
    assert.ok(!lines.includes(HELD), 'never held: the ad never opened');
    await click(page, MAYA);
    await page.waitForTimeout(1500);
    const before = await shot(page);
    await click(page, GROUPS[0]);
    await page.waitForTimeout(1000);
    await click(page, GROUPS[1]);
    await page.waitForTimeout(1500);
    const after = await shot(page);
    assert.ok(await compareRegion(page, before, after, { x: 137, y: 116, width: 126, height: 530 }, 40) > 0.05,
              'the item list follows the group buttons');
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('a locked crown is unlocked by watching the portal\'s rewarded ad to its end', async () => {
    const { context, page, lines, pageErrors } = await openGame();
    const { locked, question } = await openCrownLock(page);
    assert.ok(await compareRegion(page, locked, question, DIALOG_TEXT_REGION, 40) > 0.05, 'the lock dialog opened');
    const from = lines.length;
    await click(page, WATCH);
    await waitForSdkCall(page, 'ad.requestAd rewarded');
    await waitForLine(lines, 'Portal - Reward - OnRewarded', 15000, from);
    await waitForLine(lines, 'Portal - Reward - HandleOnClose: gain=True', 10000, from);
    // The badge plays its exit and goes once the unlock has finished.
    await page.waitForTimeout(3000);
    const unlocked = await shot(page);
    assert.ok(await compareRegion(page, locked, unlocked, BADGE_REGION, 40) > 0.2, 'the lock badge is gone');
    assert.ok(await compareRegion(page, locked, unlocked, CROWN_REGION, 40) > 0.1, 'the crown is no longer greyed');
    assert.ok(await compareRegion(page, locked, unlocked, DIALOG_TEXT_REGION, 40) < 0.02, 'the dialog closed');
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('a rewarded ad closed before its end leaves the crown locked and says why', async () => {
    const { context, page, lines, pageErrors } = await openGame({ ad: 'skip' });
    const { locked, question } = await openCrownLock(page);
    const from = lines.length;
    await click(page, WATCH);
    await waitForSdkCall(page, 'ad.requestAd rewarded');
    await waitForLine(lines, 'Portal - Reward - HandleOnClose: gain=False', 15000, from);
    await page.waitForTimeout(1500);
    const after = await shot(page);
    assert.ok(!lines.slice(from).some((l) => l.includes('OnRewarded')), 'no reward was given');
    assert.ok(await compareRegion(page, question, after, DIALOG_TEXT_REGION, 40) > 0.05, 'the dialog shows another text');
    assert.ok(await compareRegion(page, locked, after, DIALOG_TEXT_REGION, 40) > 0.05, 'the dialog is still open');
    await click(page, [802, 178]);                                 // the dialog's X
    await page.waitForTimeout(3000);
    const closed = await shot(page);
    assert.ok(await compareRegion(page, locked, closed, BADGE_REGION, 40) < 0.02, 'the lock badge stays');
    assert.deepEqual(pageErrors, []);
    await context.close();
  });
});
