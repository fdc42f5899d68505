// The test portal page on its own: against no game and against a stand-in game that records
// what the page sends it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { PAGE_DIR, launchBrowser, openPage, startServer } from './harness.mjs';

// Records every Module.SendMessage call; window.__reply decides what it returns or throws.
const STAND_IN_GAME = `
  window.__sent = [];
  Module.SendMessage = (object, operation, argument) => {
    window.__sent.push(argument === undefined ? [object, operation] : [object, operation, argument]);
    if (window.__reply === 'throw') throw new Error('entry point crashed');
    return window.__reply === undefined ? true : window.__reply;
  };
  Module.onGameReady();
`;

let server;
let browser;
before(async () => {
  server = await startServer([PAGE_DIR]);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function openWithStandIn(viewport) {
  const opened = await openPageRouted(viewport, STAND_IN_GAME);
  await opened.page.waitForFunction(() => window.portal.isGameReady());
  return opened;
}

async function openPageRouted(viewport, gameScript) {
  const context = await browser.newContext({ viewport: viewport || { width: 1280, height: 720 } });
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  if (gameScript !== null) {
    await page.route('**/pavlette.js', (route) => route.fulfill({ contentType: 'text/javascript', body: gameScript }));
  }
  await page.goto(server.url);
  return { context, page, pageErrors };
}

const sent = (page) => page.evaluate(() => window.__sent.splice(0));
const logOf = (page) => page.evaluate(() => window.portal.log());

describe('without a game', () => {
  test('the page says the game is missing and its controls still answer', async () => {
    const { context, page, pageErrors } = await openPageRouted(undefined, null);
    await page.waitForFunction(() => document.getElementById('game-status').textContent.includes('not beside this page'));
    for (const id of ['send-language', 'reward-watch', 'inter-open', 'sdk-inited', 'send-raw']) await page.click('#' + id);
    await page.evaluate(() => window.GetCurrentLanguage());
    await page.waitForFunction(() => window.portal.log().some((e) => e.text === 'SetCurrentLanguage("' + document.getElementById('language').value + '")'));
    const log = await logOf(page);
    const toGame = log.filter((entry) => entry.kind === 'to-game');
    const undelivered = log.filter((entry) => entry.text === 'not delivered: the game is not running');
    assert.ok(toGame.length >= 7, JSON.stringify(log));
    assert.equal(undelivered.length, toGame.length);
    assert.ok(log.some((entry) => entry.kind === 'to-page' && entry.text === 'GetCurrentLanguage()'));
    assert.deepEqual(pageErrors, []);
    await context.close();
  });
});

describe('with a stand-in game', () => {
  test('the portal functions answer the game\'s questions from the page\'s controls', async () => {
    const { context, page, pageErrors } = await openWithStandIn();
    const cases = [
      { setup: () => page.selectOption('#language', 'de'), call: 'GetCurrentLanguage', want: [['SetCurrentLanguage', 'de']] },
      { setup: () => page.fill('#domain', 'portal.example'), call: 'GetCurrentDomain', want: [['SetDomain', 'portal.example']] },
      { setup: () => page.setChecked('#logged-in', false), call: 'GetAutentificationState', want: [['SetUserAutentificatedState', 'false']] },
      { setup: () => page.setChecked('#logged-in', true), call: 'GetAutentificationState', want: [['SetUserAutentificatedState', 'true']] },
      { setup: () => page.setChecked('#rate-available', false), call: 'GetRateAvailiableState', want: [['SetRateAvailiableState', 'false']] },
      { setup: () => page.setChecked('#rate-available', true), call: 'GetRateAvailiableState', want: [['SetRateAvailiableState', 'true']] },
      { setup: async () => {}, call: 'ShowRateNative', want: [] },
    ];
    for (const { setup, call, want } of cases) {
      await setup();
      await sent(page);  // a checkbox change reports itself; only the answer matters here
      await page.evaluate((name) => window[name](), call);
      await page.evaluate(() => new Promise((done) => setTimeout(done, 0)));
      const got = await sent(page);
      assert.deepEqual(got, want.map(([operation, argument]) => ['ExternalCmdsService', operation, argument]), call);
      assert.ok((await logOf(page)).some((entry) => entry.kind === 'to-page' && entry.text === call + '()'), call);
    }
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('the ad and log-in controls send the portal\'s answers in order', async () => {
    const { context, page } = await openWithStandIn();
    const cases = [
      { before: 'ShowAdsReward', clicks: ['reward-watch'],
        want: [['OnAdsRewardOpen'], ['OnAdsRewardRecieved'], ['OnAdsRewardClose']], overlayAfter: false },
      { before: 'ShowAdsReward', clicks: ['reward-open', 'reward-earn'],
        want: [['OnAdsRewardOpen'], ['OnAdsRewardRecieved']], overlayAfter: true },
      { before: 'ShowAdsReward', clicks: ['reward-fail'], want: [['OnAdsRewardFailed', 'no fill']], overlayAfter: false },
      { before: 'ShowAdsInterstitial', clicks: ['inter-open', 'inter-close'],
        want: [['OnAdsInterstitialOpen'], ['OnAdsInterstitialClose']], overlayAfter: false },
      { before: 'ShowAdsInterstitial', clicks: ['inter-fail'], want: [['OnAdsInterstitialFailed']], overlayAfter: false },
      { before: 'ShowAutentification', clicks: ['login-cancel'], want: [['OnAutentificationClose', 'false']], overlayAfter: false },
      { before: 'ShowAutentification', clicks: ['login-accept'], want: [['OnAutentificationClose', 'true']], overlayAfter: false },
      { before: null, clicks: ['sdk-inited', 'sdk-not-inited'], want: [['SdkInited'], ['SdkIsNotInited']], overlayAfter: false },
    ];
    for (const { before: call, clicks, want, overlayAfter } of cases) {
      const label = [call, ...clicks].join(' ');
      if (call) await page.evaluate((name) => window[name](), call);
      if (call === 'ShowAdsReward' || call === 'ShowAdsInterstitial') {
        assert.equal(await page.isVisible('#portal-ad'), true, label);
      }
      for (const id of clicks) await page.click('#' + id);
      assert.deepEqual(await sent(page), want.map((parts) => ['ExternalCmdsService', ...parts]), label);
      assert.equal(await page.isVisible('#portal-ad'), overlayAfter, label);
      if (overlayAfter) await page.click('#reward-close');
      await sent(page);
    }
    assert.equal(await page.isChecked('#logged-in'), true, 'an accepted log-in leaves the player logged in');
    assert.equal(await page.isDisabled('#login-accept'), true, 'the log-in dialog closes after an answer');
    await context.close();
  });

  test('the focus watcher reports focus changes once each', async () => {
    const { context, page } = await openWithStandIn();
    await page.evaluate(() => window.ExecuteFocusWatcher());
    const first = await sent(page);
    assert.equal(first.length, 1);
    assert.equal(first[0][1], 'Recieve');
    await page.evaluate(() => {
      window.dispatchEvent(new Event('blur'));
      window.dispatchEvent(new Event('blur'));
      window.dispatchEvent(new Event('focus'));
    });
    const changes = (await sent(page)).map((call) => call[2]);
    const expected = first[0][2] === 'UnFocus' ? ['Focused'] : ['UnFocus', 'Focused'];
    assert.deepEqual(changes, expected);
    await context.close();
  });

  test('a command typed on the page goes to Recieve as it stands', async () => {
    const { context, page } = await openWithStandIn();
    await page.fill('#raw-command', 'NoSuchCommand');
    await page.click('#send-raw');
    assert.deepEqual(await sent(page), [['ExternalCmdsService', 'Recieve', 'NoSuchCommand']]);
    await context.close();
  });

  test('a game that refuses or throws leaves a note and the page working', async () => {
    const { context, page, pageErrors } = await openWithStandIn();
    for (const [reply, note] of [[false, 'the game did not take OnAdsRewardOpen'], ['throw', 'delivery failed: entry point crashed']]) {
      await page.evaluate((value) => { window.__reply = value; }, reply);
      await page.click('#reward-open');
      assert.ok((await logOf(page)).some((entry) => entry.kind === 'note' && entry.text === note), note);
    }
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('text from the game is shown as text, never as markup', async () => {
    const { context, page } = await openWithStandIn();
    const hostile = '<img src=x onerror="window.__ran=1"><b>bold</b>';
    await page.evaluate((text) => { window.ShowAdsReward(text); console.log(text); }, hostile);
    const shown = await page.$$eval('#log .text', (nodes) => nodes.map((node) => node.textContent));
    assert.ok(shown.includes('ShowAdsReward(' + JSON.stringify(hostile) + ')'), JSON.stringify(shown));
    assert.ok(shown.includes(hostile));
    assert.equal(await page.$$eval('#log img, #log b', (nodes) => nodes.length), 0);
    assert.equal(await page.evaluate(() => window.__ran), undefined);
    await context.close();
  });
});

describe('layout', () => {
  const windows = [
    { name: 'landscape', viewport: { width: 1280, height: 720 } },
    { name: 'portrait', viewport: { width: 420, height: 860 } },
  ];
  for (const { name, viewport } of windows) {
    test(`the game fills its area and the panel stays in view (${name})`, async () => {
      const { context, page } = await openWithStandIn(viewport);
      const box = (selector) => page.$eval(selector, (node) => {
        const r = node.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      });
      const area = await box('#game-area');
      const canvas = await box('#canvas');
      const panel = await box('#panel');
      assert.deepEqual(canvas, area);
      if (name === 'landscape') {
        assert.equal(canvas.height, viewport.height);
        assert.ok(panel.x >= canvas.x + canvas.width - 1, JSON.stringify({ canvas, panel }));
        assert.ok(canvas.width > viewport.width / 2);
      } else {
        assert.equal(canvas.width, viewport.width);
        assert.ok(panel.y >= canvas.y + canvas.height - 1, JSON.stringify({ canvas, panel }));
        assert.ok(canvas.height > viewport.height / 2);
      }
      assert.ok(panel.x + panel.width <= viewport.width + 1 && panel.y + panel.height <= viewport.height + 1);
      await context.close();
    });
  }
});
