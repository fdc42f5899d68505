// The web build packs the game font cut to the glyphs its texts can show (cmake/web/subset_font.py).
// Every text the game ships must be drawn by the browser with the cut font exactly as with the whole
// font, pixel for pixel at several sizes: a glyph left out, or a script cut so far that the
// browser's hinting measures it differently, shows here. Needs build/web (its packed/ folder).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { BUILD_DIR, REPO, launchBrowser } from './harness.mjs';

const WHOLE = join(REPO, 'assets', 'Fonts', 'DejaVuSans.ttf');
const CUT = join(BUILD_DIR, 'packed', 'Fonts', 'DejaVuSans.ttf');
const required = process.env.PAVLETTE_WEB_REQUIRED === '1';
const skip = !existsSync(CUT) && !required ? 'no packed font in build/web' : false;

// The localisation tables, the app's names and the house ad's "Install" in every language, and the
// printable characters of Latin-1 a line at a time.
function shippedTexts() {
  const texts = [];
  const tables = join(REPO, 'assets', 'Localization');
  for (const name of readdirSync(tables)) {
    for (const entry of Object.values(JSON.parse(readFileSync(join(tables, name), 'utf8')))) texts.push(...Object.values(entry));
  }
  const config = JSON.parse(readFileSync(join(REPO, 'assets', 'Resources', 'AppConfig', 'com.quillfable.pavlette.json'), 'utf8'));
  texts.push(...Object.values(config.LocalizedAppName));
  const install = readFileSync(join(REPO, 'ads', 'house', 'IndependentTranslationForInstall.cpp'), 'utf8');
  for (const match of install.matchAll(/\{"[^"]+", "([^"]+)"\}/g)) texts.push(match[1]);
  const latin = [];
  for (let code = 0x20; code <= 0xff; ++code) if (code < 0x7f || code > 0xa0) latin.push(String.fromCodePoint(code));
  for (let i = 0; i < latin.length; i += 48) texts.push(latin.slice(i, i + 48).join(''));
  return texts;
}

let browser;
before(async () => { if (!skip) browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

describe('the packed font', { skip }, () => {
  test('draws every shipped text as the whole font does', async () => {
    const texts = shippedTexts();
    assert.ok(texts.length > 40, 'the texts were found');
    const page = await (await browser.newContext({ deviceScaleFactor: 1 })).newPage();
    const differing = await page.evaluate(async ({ whole, cut, texts }) => {
      const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)).buffer;
      document.fonts.add(await new FontFace('Whole', bytes(whole)).load());
      document.fonts.add(await new FontFace('Cut', bytes(cut)).load());
      const draw = (family, text, size) => {
        const canvas = document.createElement('canvas');
        const ctx = canvas.getContext('2d');
        ctx.font = `${size}px ${family}`;
        canvas.width = Math.ceil(ctx.measureText(text).width) + 20;
        canvas.height = Math.ceil(size * 1.6);
        ctx.font = `${size}px ${family}`;
        ctx.fillStyle = '#fff';
        ctx.fillRect(0, 0, canvas.width, canvas.height);
        ctx.fillStyle = '#123';
        ctx.textBaseline = 'top';
        ctx.fillText(text, 10, size * 0.2);
        return ctx.getImageData(0, 0, canvas.width, canvas.height).data;
      };
      const found = [];
      for (const text of texts) {
        for (const size of [11, 16, 23, 36, 57]) {
          const a = draw('Whole', text, size);
          const b = draw('Cut', text, size);
          if (a.length !== b.length || a.some((value, i) => value !== b[i])) found.push(`${size}px ${text}`);
        }
      }
      return found;
    }, { whole: readFileSync(WHOLE).toString('base64'), cut: readFileSync(CUT).toString('base64'), texts });
    assert.deepEqual(differing, []);
  });
});
