// Reference frames from the desktop build of the same store: the game played headless through a
// scripted session, a screenshot every second.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { REPO } from './harness.mjs';
import { desktopSession, stateSeconds } from './scenario.mjs';

export const DESKTOP_GAME = process.env.PAVLETTE_DESKTOP_GAME || '';

export function desktopGamePresent() {
  return DESKTOP_GAME !== '' && existsSync(DESKTOP_GAME);
}

// Frames (PNG buffers) by state name, for each visit in turn, sharing one data folder.
export function desktopFrames(visits) {
  const work = mkdtempSync(join(tmpdir(), 'pavlette-desktop-'));
  try {
    const frames = {};
    visits.forEach((visit, visitIndex) => {
      const session = join(work, `session-${visitIndex}.json`);
      writeFileSync(session, JSON.stringify({ device: 'desktop', events: desktopSession(visit) }));
      const seconds = stateSeconds(visit.length - 1);
      execFileSync(DESKTOP_GAME, ['--headless', '--device', 'desktop', '--input', session, '--seconds', String(seconds),
        '--screenshot-every', '1', '--screenshot', join(work, `v${visitIndex}.png`), '--data-dir', join(work, 'data')],
      { cwd: REPO, stdio: 'pipe', timeout: 120000 });
      visit.forEach((step, index) => {
        const number = String(stateSeconds(index)).padStart(4, '0');
        frames[step.state] = readFileSync(join(work, `v${visitIndex}_${number}.png`));
      });
    });
    return frames;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}
