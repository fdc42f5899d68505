// One play-through, run by the desktop build (a scripted session, headless) and by the web build
// (clicks in Chromium), in a 1280 × 720 game area. Each state is captured before its tap.
export const GAME_AREA = { width: 1280, height: 720 };
export const FIRST_STATE_SECONDS = 16;
export const STEP_SECONDS = 3;

const MAYA = [785, 340];
const HATS_GROUP = [70, 576];
const FIRST_ITEM = [200, 133];
const MUSIC_SWITCH = [1062, 55];

export const FIRST_VISIT = [
  { state: 'choose-friend', tap: MAYA },
  { state: 'dressing', tap: HATS_GROUP },
  { state: 'hats', tap: FIRST_ITEM },
  { state: 'cap-on', tap: FIRST_ITEM },
  { state: 'cap-off', tap: MUSIC_SWITCH },
  { state: 'music-off' },
];

// After a reload (web) or a second start with the same data folder (desktop).
export const SECOND_VISIT = [
  { state: 'choose-friend-again', tap: MAYA },
  { state: 'dressing-music-off' },
];

// Where the put-on, take-off and the music switch show: x, y, width, height.
export const CAP_REGION = { x: 560, y: 180, width: 260, height: 130 };
export const MUSIC_REGION = { x: 1024, y: 17, width: 76, height: 76 };

export function stateSeconds(index) {
  return FIRST_STATE_SECONDS + STEP_SECONDS * index;
}

// The desktop game's input file for a visit: each tap half a second after its state's frame.
export function desktopSession(visit) {
  return visit.flatMap((step, index) => (step.tap ? [{ t: stateSeconds(index) + 0.5, tap: step.tap }] : []));
}
