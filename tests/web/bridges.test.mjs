// The four portal bridges (web/portals/) in Chromium, each against a stand-in of its portal's
// documented SDK surface (standins/) and a stand-in game that records what the bridge sends it.
// No game build is needed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { PAGE_DIR, REPO, launchBrowser, startServer } from './harness.mjs';

const PORTALS_DIR = join(PAGE_DIR, 'portals');
const STAND_INS_DIR = join(REPO, 'tests', 'web', 'standins');

// The stand-in game: records every Module.SendMessage call; ready once the bridge is installed.
const GAME = `
  window.__sent = [];
  Module.SendMessage = (object, operation, argument) => {
    window.__sent.push(argument === undefined ? operation : operation + '(' + argument + ')');
  };
  Module.onGameReady();
`;

// GameDistribution's bridge loads the SDK itself, from the address the stand-in is served at.
const GD_SDK_URL = 'https://html5.api.gamedistribution.com/main.min.js';

function pageHtml(portal) {
  const sdk = portal === 'gamedistribution' ? '' : `<script src="/standins/${portal}.js"></script>`;
  return `<!doctype html><html><body><script>window.Module = {};</script>
    <script src="/standins/common.js"></script>${sdk}
    <script src="/bridge.js"></script><script src="/${portal}.js"></script>
    <script src="/game.js"></script></body></html>`;
}

let server;
let browser;
before(async () => {
  server = await startServer([PORTALS_DIR, REPO + '/tests/web']);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function open(portal, options = {}) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await context.route((url) => url.origin !== new URL(server.url).origin, (route) => route.abort());
  await page.route('**/test.html', (route) => route.fulfill({ contentType: 'text/html', body: pageHtml(portal) }));
  await page.route('**/game.js', (route) => route.fulfill({ contentType: 'text/javascript', body: GAME }));
  await page.route(GD_SDK_URL, (route) => route.fulfill({ path: join(STAND_INS_DIR, 'gamedistribution.js'),
                                                          contentType: 'text/javascript' }));
  await page.addInitScript((o) => { window.__standIn = o; }, options);
  await page.goto(server.url + 'test.html');
  await page.waitForFunction(() => Array.isArray(window.__sent));
  return { context, page, pageErrors };
}

const sent = (page) => page.evaluate(() => window.__sent.splice(0));
const sdkCalls = (page) => page.evaluate(() => window.__sdkCalls.splice(0));
const settle = (page, ms = 150) => page.waitForTimeout(ms);
async function startedPage(portal, options) {
  const opened = await open(portal, options);
  await opened.page.waitForFunction(() => window.__sent.some((s) => s === 'SdkInited' || s === 'SdkIsNotInited'));
  await settle(opened.page, 30);
  await sent(opened.page);
  return opened;
}

const PORTALS = ['yandex', 'crazygames', 'gamepix', 'gamedistribution'];

// What each bridge sends the game for a rewarded and an interstitial show, per stand-in outcome.
const REWARD = {
  watch: ['OnAdsRewardOpen', 'OnAdsRewardRecieved', 'OnAdsRewardClose'],
  late: ['OnAdsRewardOpen', 'OnAdsRewardRecieved', 'OnAdsRewardClose'],
};
const EXPECTED = {
  yandex: {
    reward: { ...REWARD, skip: ['OnAdsRewardOpen', 'OnAdsRewardClose'], nofill: ['OnAdsRewardFailed(no fill)'], blocked: [] },
    interstitial: { watch: ['OnAdsInterstitialOpen', 'OnAdsInterstitialClose'], skip: ['OnAdsInterstitialFailed'],
                    nofill: ['OnAdsInterstitialFailed'], blocked: [] },
    language: 'tr',
    rate: true,
  },
  crazygames: {
    reward: { ...REWARD, skip: ['OnAdsRewardOpen', 'OnAdsRewardFailed(other)'], nofill: ['OnAdsRewardFailed(unfilled)'], blocked: [] },
    interstitial: { watch: ['OnAdsInterstitialOpen', 'OnAdsInterstitialClose'],
                    skip: ['OnAdsInterstitialOpen', 'OnAdsInterstitialClose'], nofill: ['OnAdsInterstitialFailed'], blocked: [] },
    language: 'en-US',
    rate: false,
  },
  gamepix: {
    reward: { ...REWARD, skip: ['OnAdsRewardOpen', 'OnAdsRewardFailed(no ad)'], nofill: ['OnAdsRewardOpen', 'OnAdsRewardFailed(no ad)'],
              blocked: ['OnAdsRewardOpen'] },
    interstitial: { watch: ['OnAdsInterstitialOpen', 'OnAdsInterstitialClose'], skip: ['OnAdsInterstitialOpen', 'OnAdsInterstitialFailed'],
                    nofill: ['OnAdsInterstitialOpen', 'OnAdsInterstitialFailed'], blocked: ['OnAdsInterstitialOpen'] },
    language: 'es',
    rate: false,
  },
  gamedistribution: {
    reward: { ...REWARD, skip: ['OnAdsRewardOpen', 'OnAdsRewardClose'], nofill: ['OnAdsRewardFailed(No ad available)'], blocked: [] },
    interstitial: { watch: ['OnAdsInterstitialOpen', 'OnAdsInterstitialClose'], skip: ['OnAdsInterstitialOpen', 'OnAdsInterstitialClose'],
                    nofill: ['OnAdsInterstitialFailed'], blocked: [] },
    language: 'en-US',
    rate: false,
  },
};

for (const portal of PORTALS) {
  describe(portal, () => {
    test('the SDK\'s start and its failure reach the game once it runs', async () => {
      for (const [init, expected] of [['ok', 'SdkInited'], ['fail', 'SdkIsNotInited']]) {
        const { context, page, pageErrors } = await open(portal, { init });
        await page.waitForFunction(() => window.__sent.length > 0);
        await settle(page, 50);
        assert.deepEqual(await sent(page), [expected], init);
        assert.deepEqual(pageErrors, []);
        await context.close();
      }
    });

    for (const kind of ['reward', 'interstitial']) {
      test(`each ${kind} show is answered once, whatever the SDK reports`, async () => {
        for (const [outcome, expected] of Object.entries(EXPECTED[portal][kind])) {
          const { context, page, pageErrors } = await startedPage(portal, { ad: outcome });
          await page.evaluate((k) => (k === 'reward' ? window.ShowAdsReward() : window.ShowAdsInterstitial()), kind);
          await settle(page);
          assert.deepEqual(await sent(page), expected, outcome);
          if (outcome === 'late' || outcome === 'watch') {
            // A second show after the first was answered is a new one.
            await page.evaluate((k) => (k === 'reward' ? window.ShowAdsReward() : window.ShowAdsInterstitial()), kind);
            await settle(page);
            assert.equal((await sent(page)).length, expected.length, outcome + ', second show');
          }
          assert.deepEqual(pageErrors, []);
          await context.close();
        }
      });
    }

    test('a show while one runs, or before the SDK started, fails at once', async () => {
      let { context, page } = await startedPage(portal, { ad: 'blocked' });
      await page.evaluate(() => window.ShowAdsReward());
      await settle(page, 30);
      const first = await sent(page);
      await page.evaluate(() => window.ShowAdsReward());
      await settle(page, 30);
      assert.deepEqual(await sent(page), ['OnAdsRewardFailed(an ad is already showing)']);
      assert.ok(first.every((s) => s === 'OnAdsRewardOpen'), JSON.stringify(first));
      await context.close();

      if (portal === 'gamepix') return;  // its SDK has no start to wait for
      ({ context, page } = await open(portal, { init: 'never' }));
      await page.evaluate(() => { window.ShowAdsInterstitial(); window.ShowAdsReward(); });
      await settle(page, 50);
      assert.deepEqual(await sent(page), ['OnAdsInterstitialFailed', 'OnAdsRewardFailed(the portal SDK is not ready)']);
      await context.close();
    });

    test('language, rating and gameplay go through the portal\'s SDK', async () => {
      const { context, page, pageErrors } = await startedPage(portal);
      await sdkCalls(page);
      await page.evaluate(() => window.GetCurrentLanguage());
      await page.evaluate(() => window.GetRateAvailiableState());
      await settle(page, 50);
      const expected = EXPECTED[portal];
      assert.deepEqual(await sent(page), ['SetCurrentLanguage(' + expected.language + ')',
                                          expected.rate ? 'RateAvailiable' : 'RateUnavailiable']);
      if (expected.rate) {
        await page.evaluate(() => window.ShowRateNative());
        await settle(page, 50);
        assert.deepEqual(await sent(page), ['RateUnavailiable'], 'a portal takes one rating');
      }
      await page.evaluate(() => { window.GamePlayStart(); window.GamePlayStop(); window.GamePlayStart(); });
      const calls = (await sdkCalls(page)).filter((c) => !c.startsWith('feedback'));
      const GAMEPLAY = {
        yandex: ['LoadingAPI.ready', 'GameplayAPI.start', 'GameplayAPI.stop', 'GameplayAPI.start'],
        crazygames: ['game.loadingStop', 'game.gameplayStart', 'game.gameplayStop', 'game.gameplayStart'],
        gamepix: ['loaded'],
        gamedistribution: [],
      };
      assert.deepEqual(calls, GAMEPLAY[portal]);
      assert.deepEqual(pageErrors, []);
      await context.close();
    });
  });
}

describe('the pages around the bridges', () => {
  test('the portal\'s own pause and the window\'s focus reach the game as focus changes', async () => {
    const PAUSE = {
      yandex: [() => window.__emit('game_api_pause'), () => window.__emit('game_api_resume')],
      gamepix: [() => window.GamePix.pause(), () => window.GamePix.resume()],
      gamedistribution: [() => window.__emit('SDK_GAME_PAUSE'), () => window.__emit('SDK_GAME_START')],
    };
    for (const [portal, [pause, resume]] of Object.entries(PAUSE)) {
      const { context, page } = await startedPage(portal);
      await page.evaluate(pause);
      await page.evaluate(resume);
      await settle(page, 20);
      assert.deepEqual(await sent(page), ['Recieve(UnFocus)', 'Recieve(Focused)'], portal);
      await context.close();
    }
    const { context, page } = await startedPage('crazygames');
    await page.evaluate(() => window.ExecuteFocusWatcher());
    await sent(page);
    await page.evaluate(() => { window.dispatchEvent(new Event('blur')); window.dispatchEvent(new Event('blur')); });
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    assert.deepEqual(await sent(page), ['Recieve(UnFocus)', 'Recieve(Focused)']);
    await context.close();
  });

  test('calls made before the game runs wait for it and go out in order', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await context.route((url) => url.origin !== new URL(server.url).origin, (route) => route.abort());
    await page.route('**/test.html', (route) => route.fulfill({ contentType: 'text/html', body: pageHtml('yandex') }));
    // A game that starts late.
    await page.route('**/game.js', (route) => route.fulfill({ contentType: 'text/javascript',
      body: 'window.__sent = []; setTimeout(() => { Module.SendMessage = (o, op, a) => window.__sent.push(a === undefined ? op : op + "(" + a + ")"); Module.onGameReady(); }, 200);' }));
    await page.goto(server.url + 'test.html');
    await page.evaluate(() => { window.ExecuteFocusWatcher(); window.GetCurrentLanguage(); });
    await page.waitForFunction(() => window.__sent.length >= 3, null, { timeout: 5000 });
    const got = await sent(page);
    assert.equal(got[0], 'SdkInited');
    assert.ok(got.includes('SetCurrentLanguage(tr)'), JSON.stringify(got));
    await context.close();
  });
});
