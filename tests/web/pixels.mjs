// Picture comparisons for the browser tests, done by the page's browser: PNGs in, figures out.
async function inPage(page, pictures, work, extra) {
  return page.evaluate(async ([list, body, more]) => {
    const decode = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const images = [];
    for (const picture of list) images.push(await decode(picture));
    return new Function('images', 'more', body)(images, more);
  }, [pictures.map((png) => png.toString('base64')), work, extra]);
}

// Share of pixels of `box` (whole picture when null) that differ by more than `threshold` in a
// colour channel from every pixel of the other picture within `slack` pixels (edges that the two
// renderers put one pixel apart are no difference), and the mean channel difference in place.
const DIFFERENCE = `
  const [a, b] = images;
  const { threshold, box, slack } = more;
  if (a.width !== b.width || a.height !== b.height) return { sizeMismatch: [a.width, a.height, b.width, b.height] };
  const area = box || { x: 0, y: 0, width: a.width, height: a.height };
  const near = (i, j) => Math.abs(a.data[i] - b.data[j]) <= threshold && Math.abs(a.data[i + 1] - b.data[j + 1]) <= threshold
    && Math.abs(a.data[i + 2] - b.data[j + 2]) <= threshold;
  let changed = 0, total = 0, pixels = 0;
  for (let y = area.y; y < Math.min(a.height, area.y + area.height); y += 1) {
    for (let x = area.x; x < Math.min(a.width, area.x + area.width); x += 1) {
      const i = (y * a.width + x) * 4;
      for (let c = 0; c < 3; c += 1) total += Math.abs(a.data[i + c] - b.data[i + c]);
      pixels += 1;
      if (near(i, i)) continue;
      let found = false;
      for (let dy = -slack; dy <= slack && !found; dy += 1) {
        for (let dx = -slack; dx <= slack && !found; dx += 1) {
          const u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < a.width && v < a.height) found = near(i, (v * a.width + u) * 4);
        }
      }
      if (!found) changed += 1;
    }
  }
  return { changedFraction: changed / pixels, meanDifference: total / (pixels * 3) };
`;

export function compareImages(page, pngA, pngB, threshold, slack = 1) {
  return inPage(page, [pngA, pngB], DIFFERENCE, { threshold, box: null, slack });
}

export async function compareRegion(page, pngA, pngB, box, threshold, slack = 1) {
  const result = await inPage(page, [pngA, pngB], DIFFERENCE, { threshold, box, slack });
  if (result.sizeMismatch) throw new Error('pictures of different sizes: ' + JSON.stringify(result.sizeMismatch));
  return result.changedFraction;
}

// Distinct colours among a sample of the picture's pixels: a cleared canvas has one.
export function colourCount(page, png) {
  return inPage(page, [png], `
    const data = images[0].data;
    const seen = new Set();
    for (let i = 0; i < data.length && seen.size < 1000; i += 4 * 7) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  `, null);
}
