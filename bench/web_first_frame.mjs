// The web build's first animation frame against a bare canvas page, in headless Chromium (Debian's,
// driven as tests/web does). Not run by CI.
//
//   cd tests/web && npm ci && cd ../.. && node bench/web_first_frame.mjs [RUNS [BUILD_DIR...]]
//   (10 runs and build/web unless given)
//
// Each run loads pavlette.html of each build and bench/web/bare.html from loopback servers, each
// in a fresh browser context (nothing cached), in turn, the order reversed every other run. The
// figure of a load is the time from the start of navigation to the end of the first animation
// frame whose callbacks drew on a canvas of the page: a script that runs before the page's own
// watches the drawing calls (fillRect, drawImage, putImageData, fillText) on canvases that are in
// the document (not those the game keeps its pictures in) and wraps every requestAnimationFrame
// callback to time its end. The first end after such a draw is the frame that shows the page's
// first picture; for the game that is the first frame of its loading scene, which its frame loop
// draws whole within one animation frame. Also reported for the game: when pavlette.wasm and
// pavlette.data had arrived, when WebAssembly instantiation ended, when the game logged its first
// line (main is running) and when it first drew on the page's canvas.
import { join } from 'node:path';
import { BUILD_DIR, REPO, launchBrowser, startServer } from '../tests/web/harness.mjs';

const RUNS = Number(process.argv[2] || 10);
const VIEWPORT = { width: 1280, height: 720 };

function watchFirstFrame() {
  const first = { drawnAt: null, frameAt: null, instantiatedAt: null, firstLogAt: null };
  window.__pvFirstFrame = first;
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['fillRect', 'drawImage', 'putImageData', 'fillText']) {
    const original = proto[name];
    proto[name] = function (...args) {
      // Pictures made on canvases outside the page (the game's textures) are not the frame.
      if (first.drawnAt === null && this.canvas.isConnected) first.drawnAt = performance.now();
      return original.apply(this, args);
    };
  }
  const frameEnded = () => {
    if (first.drawnAt !== null && first.frameAt === null) first.frameAt = performance.now();
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    try { return callback(time); } finally { frameEnded(); }
  });
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      return original.apply(this, args).then((result) => {
        if (first.instantiatedAt === null) first.instantiatedAt = performance.now();
        return result;
      });
    };
  }
  const log = console.log;
  console.log = function (...args) {
    if (first.firstLogAt === null) first.firstLogAt = performance.now();
    return log.apply(this, args);
  };
}

async function load(browser, url) {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1 });
  await context.addInitScript(watchFirstFrame);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.__pvFirstFrame.frameAt !== null, null, { timeout: 60000, polling: 50 });
  const figures = await page.evaluate(() => {
    const arrived = (name) => {
      const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith(name));
      return entry ? entry.responseEnd : null;
    };
    return { ...window.__pvFirstFrame, wasmAt: arrived('pavlette.wasm'), dataAt: arrived('pavlette.data') };
  });
  await context.close();
  return figures;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const range = (values) => `${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)}`;

// Several builds (paths after RUNS) are measured in the same runs, each against the same bare
// loads: a before-and-after comparison under the same load of the machine.
const builds = process.argv.length > 3 ? process.argv.slice(3) : [BUILD_DIR];
const servers = [];
for (const build of builds) servers.push(await startServer([join(REPO, 'bench', 'web'), build]));
const browser = await launchBrowser();
try {
  // One load of each first, not counted: the browser's own first start.
  await load(browser, servers[0].url + 'bare.html');
  for (const server of servers) await load(browser, server.url + 'pavlette.html');
  const games = servers.map(() => []);
  const bare = [];
  for (let run = 0; run < RUNS; ++run) {
    const order = [-1, ...servers.keys()];
    if (run % 2) order.reverse();
    for (const index of order) {
      if (index >= 0) games[index].push(await load(browser, servers[index].url + 'pavlette.html'));
      else bare.push(await load(browser, servers[0].url + 'bare.html'));
    }
  }
  const ms = (list, key) => list.map((f) => f[key]).filter((v) => v !== null);
  const bareFrames = ms(bare, 'frameAt');
  console.log(`first frame, bare page: median ${median(bareFrames).toFixed(0)} ms (${range(bareFrames)})`);
  games.forEach((game, index) => {
    const gameFrames = ms(game, 'frameAt');
    const ratios = gameFrames.map((value, i) => value / bareFrames[i]);
    console.log(`${builds[index]}: first frame median ${median(gameFrames).toFixed(0)} ms (${range(gameFrames)}); ` +
      `${(median(gameFrames) / median(bareFrames)).toFixed(2)}x the bare page's median, ` +
      `per run ${Math.min(...ratios).toFixed(2)}–${Math.max(...ratios).toFixed(2)}x`);
    for (const key of ['wasmAt', 'dataAt', 'instantiatedAt', 'firstLogAt', 'drawnAt']) {
      const values = ms(game, key);
      if (values.length) console.log(`  ${key}: median ${median(values).toFixed(0)} ms (${range(values)})`);
    }
  });
} finally {
  await browser.close();
  for (const server of servers) await server.close();
}
