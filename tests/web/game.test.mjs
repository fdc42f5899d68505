// The web build in the test portal page, in headless Chromium. Needs build/web (./run.sh --web or
// ./test.sh builds it) and, for the comparison with the desktop build, PAVLETTE_DESKTOP_GAME: the
// desktop game built for the same store. Without them these tests are skipped, unless
// PAVLETTE_WEB_REQUIRED=1 (./test.sh) makes a missing build a failure.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { BUILD_DIR, REPO, gameBuildPresent, launchBrowser, startServer } from './harness.mjs';
import { desktopFrames, desktopGamePresent } from './desktop.mjs';
import { compareImages, compareRegion, colourCount } from './pixels.mjs';
import { CAP_REGION, FIRST_VISIT, GAME_AREA, MUSIC_REGION, SECOND_VISIT } from './scenario.mjs';

const required = process.env.PAVLETTE_WEB_REQUIRED === '1';
const skipWeb = !gameBuildPresent() && !required ? 'no web build in build/web' : false;
const skipDesktop = skipWeb || (!desktopGamePresent() && !required ? 'PAVLETTE_DESKTOP_GAME is not set' : false);
const OUT = join(REPO, 'out', 'web-tests');
// The page's panel takes 20rem beside the game in a landscape window.
const VIEWPORT = { width: GAME_AREA.width + 320, height: GAME_AREA.height };
// A state is reached when at most this share of pixels differs from the desktop frame (beyond the
// channel threshold and one pixel of slack): room for animations at another phase (a pulsing
// button, drifting clouds), too little for a missing cap (1.8 %) or another screen.
const MATCH_SHARE = Number(process.env.PAVLETTE_WEB_MATCH_SHARE || 0.015);
const CHANNEL_THRESHOLD = 40;
// The game's warnings about calls from the page (the ad world's own warnings are not the page's).
const CHANNEL_LINE = /ExternalCmdsService|HostPage|PageEntryPoints|SendMessage/;

let server;
let browser;
const figures = {};
before(async () => {
  if (skipWeb) return;
  assert.ok(gameBuildPresent(), 'build/web has no pavlette.js and pavlette.wasm');
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (Object.keys(figures).length) {
    mkdirSync(OUT, { recursive: true });
    writeFileSync(join(OUT, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    console.log('web figures: ' + JSON.stringify(figures));
  }
});

// A page of the portal in its own browser context (own storage); requests that leave the
// loopback server are recorded and refused, so the test never reaches the internet.
async function openGame() {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const consoleLines = [];
  const pageErrors = [];
  const outsideRequests = [];
  page.on('console', (message) => consoleLines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await context.route((url) => url.origin !== new URL(server.url).origin, (route) => {
    outsideRequests.push(route.request().url());
    return route.abort('internetdisconnected');
  });
  await page.goto(server.url);
  await waitUntilReady(page);
  return { context, page, consoleLines, pageErrors, outsideRequests };
}

async function waitUntilReady(page) {
  await page.waitForFunction(() => window.portal && window.portal.isGameReady(), null, { timeout: 90000 });
}

async function waitFrames(page, count) {
  const start = await page.evaluate(() => window.portal.frameStats().frames);
  await page.waitForFunction((target) => window.portal.frameStats().frames >= target, start + count, { timeout: 30000 });
}

const canvasShot = (page) => page.locator('#canvas').screenshot();

// Polls the canvas until it shows `reference` twice in a row (a panel still growing in can
// already look close); on a time-out keeps both pictures in out/web-tests.
async function waitForState(page, name, reference, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let last;
  let matchedBefore = false;
  for (;;) {
    const shot = await canvasShot(page);
    last = await compareImages(page, shot, reference, CHANNEL_THRESHOLD);
    const matched = !last.sizeMismatch && last.changedFraction <= MATCH_SHARE;
    if (matched && matchedBefore) return { shot, ...last };
    matchedBefore = matched;
    if (Date.now() > deadline) {
      mkdirSync(OUT, { recursive: true });
      writeFileSync(join(OUT, `${name}-web.png`), shot);
      writeFileSync(join(OUT, `${name}-desktop.png`), reference);
      assert.fail(`the page never showed "${name}" (last difference ${JSON.stringify(last)}; pictures in ${OUT})`);
    }
    await page.waitForTimeout(250);
  }
}

async function play(page, visit, references, shots) {
  const canvas = await page.locator('#canvas').boundingBox();
  for (const [index, step] of visit.entries()) {
    const reached = await waitForState(page, step.state, references[step.state], index === 0 ? 90000 : 30000);
    shots[step.state] = reached.shot;
    const key = figures[`match:${step.state}`] === undefined ? step.state : `${step.state} (again)`;
    figures[`match:${key}`] = Number(reached.changedFraction.toFixed(4));
    figures[`ms:${key}`] = Math.round(await page.evaluate(() => performance.now()));
    // PAVLETTE_WEB_KEEP=1 keeps every state's two pictures for a look.
    if (process.env.PAVLETTE_WEB_KEEP === '1') {
      mkdirSync(OUT, { recursive: true });
      writeFileSync(join(OUT, `${step.state}-web.png`), reached.shot);
      writeFileSync(join(OUT, `${step.state}-desktop.png`), references[step.state]);
    }
    if (step.tap) await page.mouse.click(canvas.x + step.tap[0], canvas.y + step.tap[1]);
  }
}

describe('the web build in the portal page', { skip: skipWeb }, () => {
  test('the CrazyGames build loads, reports ready and draws', async () => {
    const { context, page, pageErrors, outsideRequests } = await openGame();
    figures.readyMs = Math.round(await page.evaluate(() => performance.getEntriesByName('pavlette-ready')[0].startTime));
    await waitFrames(page, 60);
    assert.ok(await colourCount(page, await canvasShot(page)) > 8, 'the canvas shows a picture, not one colour');
    // The ad configuration is asked for with the build's store.
    const deadline = Date.now() + 30000;
    const isPriority = (url) => url.includes('ads/ads.php');
    while (!outsideRequests.some(isPriority) && Date.now() < deadline) await page.waitForTimeout(200);
    const priority = outsideRequests.find(isPriority);
    assert.ok(priority, 'no request for the ad priority: ' + JSON.stringify(outsideRequests));
    assert.match(priority, /[?&]store=[^&]*crazy/);
    assert.deepEqual(pageErrors, []);
    await context.close();
    for (const name of ['pavlette.js', 'pavlette.wasm', 'pavlette.data']) {
      figures[`bytes:${name}`] = statSync(join(BUILD_DIR, name)).size;
      figures[`gzip9:${name}`] = gzipSync(readFileSync(join(BUILD_DIR, name)), { level: 9 }).length;
    }
  });

  test('the command channel hears the page', async () => {
    const { context, page, consoleLines, pageErrors } = await openGame();
    const warningsAfter = async (action) => {
      const from = consoleLines.length;
      await action();
      await waitFrames(page, 5);
      return consoleLines.slice(from).filter((line) => (line.type === 'warning' || line.type === 'error')
        && CHANNEL_LINE.test(line.text)).map((line) => line.text);
    };
    // The channel is made with the play scene, after the loading scene reported ready; what the
    // page sends before then waits for it, and arrives once. An unknown name is logged with the
    // text directly after the message.
    const parseError = 'ExternalCmdsService: Cannot parse cmdNoSuchCmd <b>';
    const from = consoleLines.length;
    await page.evaluate(() => window.portal.send('Recieve', 'NoSuchCmd <b>'));
    const channelWarnings = () => consoleLines.slice(from).filter((line) => (line.type === 'warning' || line.type === 'error')
      && CHANNEL_LINE.test(line.text)).map((line) => line.text);
    const deadline = Date.now() + 60000;
    while (!channelWarnings().includes(parseError) && Date.now() < deadline) await waitFrames(page, 5);
    await waitFrames(page, 5);
    const heard = channelWarnings();
    assert.deepEqual(heard, [parseError]);
    // What the page's controls send reaches entry points that exist: no warning at all.
    await page.click('#clear-log');
    const controls = [
      async () => { await page.selectOption('#language', 'de'); await page.click('#send-language'); },
      () => page.click('#reward-watch'),
      () => page.click('#send-focused'),
      () => page.click('#sdk-inited'),
      () => page.click('#inter-open'),
      () => page.click('#inter-close'),
    ];
    for (const control of controls) assert.deepEqual(await warningsAfter(control), []);
    const sent = (await page.evaluate(() => window.portal.log())).filter((e) => e.kind === 'to-game').map((e) => e.text);
    assert.deepEqual(sent.slice(0, 4), ['SetCurrentLanguage("de")', 'OnAdsRewardOpen()', 'OnAdsRewardRecieved()', 'OnAdsRewardClose()']);
    // …while a name the game does not have is reported, so the silence above means delivery.
    const misspelt = await warningsAfter(() => page.evaluate(() => window.portal.send('SetCurrentLanguag', 'de')));
    assert.equal(misspelt.length, 1, JSON.stringify(misspelt));
    assert.match(misspelt[0], /SetCurrentLanguag/);
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('a page call with a NUL is refused whole, and a flood of calls is two lines', async () => {
    const { context, page, consoleLines, pageErrors } = await openGame();
    const channelWarnings = (from) => consoleLines.slice(from).filter((line) => (line.type === 'warning' || line.type === 'error')
      && CHANNEL_LINE.test(line.text)).map((line) => line.text);
    // Wait until the channel answers, so that nothing below is held for it.
    let from = consoleLines.length;
    await page.evaluate(() => window.portal.send('Recieve', 'NoSuchCmd'));
    const deadline = Date.now() + 60000;
    while (!channelWarnings(from).includes('ExternalCmdsService: Cannot parse cmdNoSuchCmd') && Date.now() < deadline) {
      await waitFrames(page, 5);
    }
    from = consoleLines.length;
    await page.evaluate(() => window.portal.send('Recieve', 'Nul\u0000Tail'));
    await waitFrames(page, 5);
    assert.deepEqual(channelWarnings(from), ['PageEntryPoints: call dropped: argument holds a NUL character']);
    // 10,000 calls fit in one frame's queue; the 2,500 beyond it are dropped with one line as the
    // flood starts and one with its count at the next frame.
    from = consoleLines.length;
    await page.evaluate(() => {
      for (let i = 0; i < 12500; ++i) Module.SendMessage('ExternalCmdsService', 'Recieve', 'None');
    });
    await waitFrames(page, 5);
    const flood = channelWarnings(from).filter((text) => text.startsWith('SendMessage'));
    assert.deepEqual(flood, ['SendMessage: too many calls queued; call dropped',
      'SendMessage: too many calls queued; 2499 more dropped']);
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('dressing up in the page looks like the desktop build, and preferences survive a reload', { skip: skipDesktop }, async () => {
    const references = desktopFrames([FIRST_VISIT, SECOND_VISIT]);
    const { context, page, pageErrors } = await openGame();
    const shots = {};
    await play(page, FIRST_VISIT, references, shots);
    // The whole pictures match within the share above; where the change shows, the page's own
    // pictures must differ before and after, and match the desktop build's.
    const region = (a, b, box) => compareRegion(page, a, b, box, CHANNEL_THRESHOLD);
    assert.ok(await region(shots.hats, shots['cap-on'], CAP_REGION) > 0.3, 'the cap went on');
    assert.ok(await region(shots['cap-on'], references['cap-on'], CAP_REGION) < 0.05, 'the cap looks as on desktop');
    assert.ok(await region(shots.hats, shots['cap-off'], CAP_REGION) < 0.05, 'the cap came off again');
    assert.ok(await region(shots['cap-off'], shots['music-off'], MUSIC_REGION) > 0.2, 'the music switch changed');
    assert.ok(await region(shots['music-off'], references['music-off'], MUSIC_REGION) < 0.05, 'the switch looks as on desktop');
    figures.frame = await page.evaluate(() => window.portal.frameStats());

    await page.reload();
    await waitUntilReady(page);
    await play(page, SECOND_VISIT, references, shots);
    const after = shots['dressing-music-off'];
    assert.ok(await region(after, references['dressing-music-off'], MUSIC_REGION) < 0.05, 'the music stayed off after the reload');
    assert.ok(await region(after, references.dressing, MUSIC_REGION) > 0.2, 'the switch shows off, not on');
    assert.deepEqual(pageErrors, []);
    await context.close();
  });
});
