// A CPU profile of the game page's load up to its first animation frame (Chromium's sampling
// profiler over the DevTools protocol): self time per function, the heaviest first. Not run by CI.
//   node bench/web/profile_first_frame.mjs [TOP]      (30 unless given)
import { join } from 'node:path';
import { BUILD_DIR, REPO, launchBrowser, startServer } from '../../tests/web/harness.mjs';

const TOP = Number(process.argv[2] || 30);
const server = await startServer([join(REPO, 'bench', 'web'), BUILD_DIR]);
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  await context.addInitScript(() => {
    const first = window.__pvFirstFrame = { drawnAt: null, frameAt: null };
    const proto = CanvasRenderingContext2D.prototype;
    for (const name of ['fillRect', 'drawImage', 'putImageData', 'fillText']) {
      const original = proto[name];
      proto[name] = function (...args) {
        if (first.drawnAt === null && this.canvas.isConnected) first.drawnAt = performance.now();
        return original.apply(this, args);
      };
    }
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => raf((time) => {
      try { return callback(time); } finally {
        if (first.drawnAt !== null && first.frameAt === null) first.frameAt = performance.now();
      }
    });
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
  await page.goto(server.url + 'pavlette.html');
  await page.waitForFunction(() => window.__pvFirstFrame.frameAt !== null, null, { timeout: 60000, polling: 50 });
  const { profile } = await cdp.send('Profiler.stop');
  const marks = await page.evaluate(() => window.__pvFirstFrame);
  console.log(`first draw ${marks.drawnAt.toFixed(0)} ms, first frame ${marks.frameAt.toFixed(0)} ms`);
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = profile.timeDeltas;
  let total = 0;
  profile.samples.forEach((id, i) => {
    const node = byId.get(id);
    const f = node.callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url.split('/').pop()}:${f.lineNumber}`;
    const ms = (dt[i + 1] || 0) / 1000;
    total += ms;
    self.set(name, (self.get(name) || 0) + ms);
  });
  console.log(`profiled ${total.toFixed(0)} ms`);
  for (const [name, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, TOP)) {
    console.log(`${ms.toFixed(1).padStart(8)} ms  ${name}`);
  }
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
