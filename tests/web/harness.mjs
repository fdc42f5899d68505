// What the browser tests share: a static server on a free loopback port that serves the test
// portal page beside a web build, and Debian's Chromium driven by playwright-core.
import { createServer } from 'node:http';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { delimiter, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const REPO = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const PAGE_DIR = join(REPO, 'web');
export const BUILD_DIR = resolve(process.env.PAVLETTE_WEB_BUILD || join(REPO, 'build', 'web'));

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

// The first root that holds the requested file answers; nothing outside the roots is reachable.
function findFile(roots, urlPath) {
  let relative;
  try { relative = decodeURIComponent(urlPath.split('?')[0]); } catch { return null; }
  if (relative.endsWith('/')) relative += 'index.html';
  for (const root of roots) {
    const file = resolve(root, '.' + relative);
    if (file !== root && !file.startsWith(root + sep)) return null;
    if (existsSync(file) && statSync(file).isFile()) return file;
  }
  return null;
}

export async function startServer(roots = [PAGE_DIR, BUILD_DIR]) {
  const absolute = roots.map((root) => resolve(root));
  const server = createServer((request, response) => {
    const file = request.method === 'GET' || request.method === 'HEAD' ? findFile(absolute, request.url) : null;
    if (!file) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      return;
    }
    response.writeHead(200, {
      'content-type': TYPES[extname(file)] || 'application/octet-stream',
      'content-length': statSync(file).size,
      'cache-control': 'no-store',
    });
    if (request.method === 'HEAD') response.end(); else createReadStream(file).pipe(response);
  });
  await new Promise((done, fail) => server.once('error', fail).listen(0, '127.0.0.1', done));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  };
}

// Debian's chromium from PAVLETTE_CHROMIUM or PATH; a browser is never downloaded.
export function chromiumPath() {
  if (process.env.PAVLETTE_CHROMIUM) return process.env.PAVLETTE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium was not found on PATH (apt-get install chromium, or set PAVLETTE_CHROMIUM)');
}

export async function launchBrowser() {
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required'];
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    chromiumSandbox: process.getuid ? process.getuid() !== 0 : true,
  });
}

// A page whose console lines are kept, so a test can wait for the game's log.
export async function openPage(browser, url, viewport = { width: 1280, height: 720 }) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const consoleLines = [];
  const pageErrors = [];
  page.on('console', (message) => consoleLines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.goto(url);
  return { context, page, consoleLines, pageErrors };
}

export function gameBuildPresent() {
  return ['pavlette.js', 'pavlette.wasm'].every((name) => existsSync(join(BUILD_DIR, name)));
}
