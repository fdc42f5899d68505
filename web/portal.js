// The test portal: stands in for a web portal's page around the game. It answers the commands the
// game sends (global functions named after them), lets a tester answer the portal's log-in,
// rating and ad calls by hand, and logs every command in both directions. Everything the game
// says is shown as text only.
'use strict';
(function () {
  const GAME_OBJECT = 'ExternalCmdsService';
  const MAX_LOG_ENTRIES = 500;
  const FRAME_SAMPLES = 600;
  const $ = (id) => document.getElementById(id);

  // ---- log ----------------------------------------------------------------------------------
  const logList = $('log');
  const entries = [];
  let showGameLog = true;

  function addLog(kind, text) {
    const entry = { kind, text: String(text), time: performance.now() };
    entries.push(entry);
    if (entries.length > MAX_LOG_ENTRIES) entries.shift();
    if (kind === 'game-log' && !showGameLog) return entry;
    const item = document.createElement('li');
    item.className = kind;
    const arrow = document.createElement('span');
    arrow.className = 'dir';
    arrow.textContent = { 'to-page': 'game → page', 'to-game': 'page → game', 'game-log': 'game log', note: 'page' }[kind] || kind;
    const body = document.createElement('span');
    body.className = 'text';
    body.textContent = entry.text;
    item.append(arrow, body);
    logList.prepend(item);
    while (logList.childElementCount > MAX_LOG_ENTRIES) logList.lastElementChild.remove();
    return entry;
  }

  function callText(name, argument) {
    return argument === undefined ? name + '()' : name + '(' + JSON.stringify(String(argument)) + ')';
  }

  // The game's own lines reach the console; mirror them into the page log as well.
  for (const level of ['log', 'info', 'warn', 'error']) {
    const original = console[level].bind(console);
    console[level] = (...parts) => {
      original(...parts);
      try { addLog('game-log', parts.map(String).join(' ')); } catch (e) { /* the log never breaks the console */ }
    };
  }

  // ---- page → game ----------------------------------------------------------------------------
  let gameReady = false;

  // True when the game took the call. The page must keep working when the game is missing,
  // has not started yet or throws.
  function sendToGame(operation, argument) {
    addLog('to-game', callText(operation, argument));
    const module = window.Module;
    if (!module || typeof module.SendMessage !== 'function') {
      addLog('note', 'not delivered: the game is not running');
      return false;
    }
    try {
      const result = argument === undefined ? module.SendMessage(GAME_OBJECT, operation)
                                            : module.SendMessage(GAME_OBJECT, operation, String(argument));
      if (result === false) addLog('note', 'the game did not take ' + operation);
      return result !== false;
    } catch (error) {
      addLog('note', 'delivery failed: ' + (error && error.message ? error.message : String(error)));
      return false;
    }
  }

  // Answers go out after the game's call has returned, as a real portal's would.
  function answerLater(operation, argument) {
    queueMicrotask(() => sendToGame(operation, argument));
  }

  const truth = (flag) => (flag ? 'true' : 'false');

  // ---- game → page: the portal functions -------------------------------------------------------
  const loginPrompt = $('login-prompt');
  const adOverlay = $('portal-ad');
  const banner = $('portal-banner');
  let focusWatching = false;
  let lastFocus = null;

  function showAd(title) {
    $('portal-ad-title').textContent = title;
    adOverlay.hidden = false;
  }
  function hideAd() { adOverlay.hidden = true; }

  function reportFocus(focused) {
    if (!focusWatching || lastFocus === focused) return;
    lastFocus = focused;
    sendToGame('Recieve', focused ? 'Focused' : 'UnFocus');
  }
  function startFocusWatcher() {
    focusWatching = true;
    $('focus-watch').checked = true;
    lastFocus = null;
    reportFocus(!document.hidden && document.hasFocus());
  }
  document.addEventListener('visibilitychange', () => reportFocus(!document.hidden));
  window.addEventListener('blur', () => reportFocus(false));
  window.addEventListener('focus', () => reportFocus(true));

  const portalFunctions = {
    GetCurrentLanguage: () => answerLater('SetCurrentLanguage', $('language').value),
    GetCurrentDomain: () => answerLater('SetDomain', $('domain').value),
    ExecuteFocusWatcher: () => startFocusWatcher(),
    GetAutentificationState: () => answerLater('SetUserAutentificatedState', truth($('logged-in').checked)),
    ShowAutentification: () => { loginPrompt.disabled = false; },
    ShowAdsInterstitial: () => showAd('Portal interstitial'),
    ShowAdsReward: () => showAd('Portal rewarded ad'),
    ShowBanner: () => { banner.hidden = false; },
    GetRateAvailiableState: () => answerLater('SetRateAvailiableState', truth($('rate-available').checked)),
    ShowRateNative: () => addLog('note', 'the portal\'s rating dialog would open here'),
    GamePlayStart: () => setGameplay(true),
    GamePlayStop: () => setGameplay(false),
  };
  for (const [name, handle] of Object.entries(portalFunctions)) {
    window[name] = function (argument) {
      addLog('to-page', callText(name, argument));
      try { handle(argument); } catch (error) { addLog('note', name + ' failed: ' + error.message); }
    };
  }

  function setGameplay(running) {
    const badge = $('gameplay-state');
    badge.textContent = 'Gameplay: ' + (running ? 'running' : 'stopped');
    badge.classList.toggle('on', running);
  }

  // ---- controls -------------------------------------------------------------------------------
  function onClick(id, action) { $(id).addEventListener('click', action); }

  onClick('send-language', () => sendToGame('SetCurrentLanguage', $('language').value));
  $('focus-watch').addEventListener('change', (event) => {
    if (event.target.checked) startFocusWatcher(); else focusWatching = false;
  });
  function closeLogin(loggedIn) {
    loginPrompt.disabled = true;
    if (loggedIn) $('logged-in').checked = true;
    sendToGame('OnAutentificationClose', truth(loggedIn));
  }
  onClick('login-accept', () => closeLogin(true));
  onClick('login-cancel', () => closeLogin(false));
  $('logged-in').addEventListener('change', (event) => sendToGame(event.target.checked ? 'UserLogined' : 'UserUnlogined'));
  $('rate-available').addEventListener('change', (event) => sendToGame(event.target.checked ? 'RateAvailiable' : 'RateUnavailiable'));

  onClick('inter-open', () => { showAd('Portal interstitial'); sendToGame('OnAdsInterstitialOpen'); });
  onClick('inter-close', () => { hideAd(); sendToGame('OnAdsInterstitialClose'); });
  onClick('inter-fail', () => { hideAd(); sendToGame('OnAdsInterstitialFailed'); });
  onClick('reward-open', () => { showAd('Portal rewarded ad'); sendToGame('OnAdsRewardOpen'); });
  onClick('reward-earn', () => sendToGame('OnAdsRewardRecieved'));
  onClick('reward-close', () => { hideAd(); sendToGame('OnAdsRewardClose'); });
  onClick('reward-fail', () => { hideAd(); sendToGame('OnAdsRewardFailed', $('reward-fail-reason').value); });
  onClick('reward-watch', () => {
    sendToGame('OnAdsRewardOpen');
    sendToGame('OnAdsRewardRecieved');
    hideAd();
    sendToGame('OnAdsRewardClose');
  });
  banner.addEventListener('click', () => { banner.hidden = true; addLog('note', 'portal banner closed'); });

  onClick('sdk-inited', () => sendToGame('SdkInited'));
  onClick('sdk-not-inited', () => sendToGame('SdkIsNotInited'));
  onClick('send-focused', () => sendToGame('Recieve', 'Focused'));
  onClick('send-unfocus', () => sendToGame('Recieve', 'UnFocus'));
  onClick('send-raw', () => sendToGame('Recieve', $('raw-command').value));
  $('show-game-log').addEventListener('change', (event) => { showGameLog = event.target.checked; });
  onClick('clear-log', () => { entries.length = 0; logList.replaceChildren(); });

  const browserLanguage = (navigator.language || 'en').slice(0, 2).toLowerCase();
  if ([...$('language').options].some((option) => option.value === browserLanguage)) $('language').value = browserLanguage;

  // ---- frame timing ---------------------------------------------------------------------------
  // The game's loop runs on animation frames; timing each callback gives the work per frame and
  // the time between frames.
  const work = [];
  const intervals = [];
  let frames = 0;
  let lastFrameStart = null;
  const nativeRequestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => nativeRequestFrame((timestamp) => {
    const start = performance.now();
    try {
      callback(timestamp);
    } finally {
      frames += 1;
      work.push(performance.now() - start);
      if (lastFrameStart !== null) intervals.push(start - lastFrameStart);
      lastFrameStart = start;
      if (work.length > FRAME_SAMPLES) work.shift();
      if (intervals.length > FRAME_SAMPLES) intervals.shift();
    }
  });
  function percentile(values, p) {
    if (values.length === 0) return null;
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
  }
  function mean(values) { return values.length ? values.reduce((a, b) => a + b, 0) / values.length : null; }
  function frameStats() {
    return { frames, workMeanMs: mean(work), workP95Ms: percentile(work, 0.95), intervalMeanMs: mean(intervals) };
  }
  setInterval(() => {
    const stats = frameStats();
    $('frame-time').textContent = stats.workMeanMs === null ? 'frame: –'
      : 'frame: ' + stats.workMeanMs.toFixed(1) + ' ms';
  }, 1000);

  // ---- canvas ---------------------------------------------------------------------------------
  const canvas = $('canvas');
  const status = $('game-status');
  function setStatus(text) {
    status.textContent = text;
    status.hidden = !text;
  }

  // ---- the game -------------------------------------------------------------------------------
  window.Module = Object.assign(window.Module || {}, {
    canvas,
    onGameReady() {
      if (gameReady) return;
      gameReady = true;
      performance.mark('pavlette-ready');
      setStatus('');
      addLog('note', 'the game is ready');
    },
    setStatus: (text) => { if (!gameReady) setStatus(text || 'Loading the game…'); },
    onAbort: (what) => setStatus('The game stopped: ' + String(what)),
  });

  const script = document.createElement('script');
  script.src = 'pavlette.js';
  script.async = true;
  script.onerror = () => {
    setStatus('The game (pavlette.js) is not beside this page: build it with ./run.sh --web');
    addLog('note', 'pavlette.js could not be loaded');
  };
  document.body.append(script);

  // For tests and testers at the console.
  window.portal = {
    log: () => entries.map((entry) => ({ kind: entry.kind, text: entry.text })),
    send: sendToGame,
    frameStats,
    isGameReady: () => gameReady,
  };
})();
