// What every portal bridge shares: the game's page calls become global functions, the portal's
// answers go to the game's entry points, and each ad show is answered once.
//
// A bridge file calls PavletteBridge.install(portal) with the portal's own calls (see the four
// files beside this one). The page loads, in this order: the portal's SDK script, this file, the
// portal's bridge, then pavlette.js.
'use strict';
(function () {
  const GAME_OBJECT = 'ExternalCmdsService';
  const MAX_WAITING_CALLS = 100;

  // ---- page → game ----------------------------------------------------------------------------
  // Calls made before the game runs wait for Module.onGameReady and go out in order.
  const waiting = [];
  let gameReady = false;

  function deliver(operation, argument) {
    const module = window.Module;
    try {
      if (argument === undefined) module.SendMessage(GAME_OBJECT, operation);
      else module.SendMessage(GAME_OBJECT, operation, String(argument));
    } catch (error) {
      console.warn('portal bridge: the game did not take ' + operation + ': ' + (error && error.message));
    }
  }

  function toGame(operation, argument) {
    const module = window.Module;
    if (!gameReady || !module || typeof module.SendMessage !== 'function') {
      if (waiting.length >= MAX_WAITING_CALLS) waiting.shift();
      waiting.push([operation, argument]);
      return;
    }
    deliver(operation, argument);
  }

  const module = (window.Module = window.Module || {});
  const pageOnGameReady = module.onGameReady;
  module.onGameReady = function () {
    if (typeof pageOnGameReady === 'function') pageOnGameReady.apply(this, arguments);
    if (gameReady) return;
    gameReady = true;
    for (const [operation, argument] of waiting.splice(0)) deliver(operation, argument);
  };

  // The game's calls into the page must return before any answer reaches it.
  function later(operation, argument) {
    setTimeout(() => toGame(operation, argument), 0);
  }

  // ---- one answer per show ----------------------------------------------------------------------
  // A show's callbacks act only while it is the current show and not yet ended: a second close, a
  // reward after the close and any callback of an earlier show are dropped.
  let currentShow = null;

  function startShow(kind) {
    const names = kind === 'reward'
      ? { open: 'OnAdsRewardOpen', close: 'OnAdsRewardClose', fail: 'OnAdsRewardFailed' }
      : { open: 'OnAdsInterstitialOpen', close: 'OnAdsInterstitialClose', fail: 'OnAdsInterstitialFailed' };
    const show = { kind, opened: false, rewarded: false, ended: false };
    const live = () => currentShow === show && !show.ended;
    const end = () => { show.ended = true; if (currentShow === show) currentShow = null; };
    currentShow = show;
    return {
      open() {
        if (!live() || show.opened) return;
        show.opened = true;
        toGame(names.open);
      },
      reward() {
        if (!live() || kind !== 'reward' || show.rewarded) return;
        show.rewarded = true;
        toGame('OnAdsRewardRecieved');
      },
      close() {
        if (!live()) return;
        end();
        toGame(names.close);
      },
      fail(reason) {
        if (!live()) return;
        end();
        const text = reason === undefined || reason === null ? 'failed' : String(reason);
        if (kind === 'reward') toGame(names.fail, text); else toGame(names.fail);
      },
      isLive: live,
    };
  }

  function failAtOnce(kind, reason) {
    if (kind === 'reward') later('OnAdsRewardFailed', reason); else later('OnAdsInterstitialFailed');
  }

  // ---- focus ----------------------------------------------------------------------------------
  let focusWatching = false;
  let lastFocus = null;

  function reportFocus(focused) {
    if (!focusWatching || lastFocus === focused) return;
    lastFocus = focused;
    toGame('Recieve', focused ? 'Focused' : 'UnFocus');
  }
  document.addEventListener('visibilitychange', () => reportFocus(!document.hidden));
  window.addEventListener('blur', () => reportFocus(false));
  window.addEventListener('focus', () => reportFocus(!document.hidden));

  // ---- install --------------------------------------------------------------------------------
  // portal: { name, init() → promise, language(), showInterstitial(show), showReward(show),
  //           showBanner(), rateAvailable() → promise of bool, showRate() → promise,
  //           gameplayStart(), gameplayStop() }. Only init and the two shows are required.
  function install(portal) {
    let sdkState = 'starting';  // 'ready' or 'failed' once init settles
    const call = (what, fallback) => {
      const fn = portal[what];
      if (typeof fn !== 'function') return fallback;
      try { return fn.call(portal); } catch (error) {
        console.warn('portal bridge (' + portal.name + '): ' + what + ' failed: ' + (error && error.message));
        return fallback;
      }
    };

    function show(kind) {
      if (sdkState !== 'ready') { failAtOnce(kind, 'the portal SDK is not ready'); return; }
      if (currentShow) { failAtOnce(kind, 'an ad is already showing'); return; }
      const handle = startShow(kind);
      try {
        if (kind === 'reward') portal.showReward(handle); else portal.showInterstitial(handle);
      } catch (error) {
        handle.fail(error && error.message ? error.message : 'the portal SDK failed');
      }
    }

    const functions = {
      GetCurrentLanguage: () => later('SetCurrentLanguage', call('language', '') || navigator.language || 'en'),
      GetCurrentDomain: () => later('SetDomain', location.hostname),
      ExecuteFocusWatcher: () => {
        focusWatching = true;
        lastFocus = null;
        reportFocus(!document.hidden && document.hasFocus());
      },
      // None of the four portals' SDKs is used for log-in by this game.
      GetAutentificationState: () => later('SetUserAutentificatedState', 'false'),
      ShowAutentification: () => later('OnAutentificationClose', 'false'),
      ShowAdsInterstitial: () => show('interstitial'),
      ShowAdsReward: () => show('reward'),
      ShowBanner: () => { if (sdkState === 'ready') call('showBanner'); },
      GetRateAvailiableState: () => {
        Promise.resolve(sdkState === 'ready' ? call('rateAvailable', false) : false)
          .then((available) => toGame(available ? 'RateAvailiable' : 'RateUnavailiable'),
                () => toGame('RateUnavailiable'));
      },
      ShowRateNative: () => {
        if (sdkState !== 'ready') return;
        // A portal lets a player rate once; ask again afterwards.
        Promise.resolve(call('showRate')).finally(() => functions.GetRateAvailiableState());
      },
      GamePlayStart: () => { if (sdkState === 'ready') call('gameplayStart'); },
      GamePlayStop: () => { if (sdkState === 'ready') call('gameplayStop'); },
    };
    for (const [name, handle] of Object.entries(functions)) {
      window[name] = function () {
        try { handle(); } catch (error) { console.warn('portal bridge: ' + name + ' failed: ' + error.message); }
      };
    }

    let started;
    try { started = Promise.resolve(portal.init()); } catch (error) { started = Promise.reject(error); }
    started.then(() => { sdkState = 'ready'; toGame('SdkInited'); },
                 (error) => {
                   sdkState = 'failed';
                   console.warn('portal bridge (' + portal.name + '): the SDK did not start: ' +
                                (error && error.message ? error.message : String(error)));
                   toGame('SdkIsNotInited');
                 });
  }

  window.PavletteBridge = {
    install,
    toGame,
    isGameReady: () => gameReady,
    // The portal's own pause and resume (its overlays, its tab handling) count as focus changes.
    pageFocus: (focused) => toGame('Recieve', focused ? 'Focused' : 'UnFocus'),
  };
})();
