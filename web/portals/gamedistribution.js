// GameDistribution: the game's page calls through the GameDistribution HTML5 SDK (window.gdsdk,
// set up by window.GD_OPTIONS before the SDK script loads), from its public documentation:
// gdsdk.showAd() for an interstitial and gdsdk.showAd('rewarded') for a rewarded ad, both
// promises; its onEvent reports SDK_READY, SDK_ERROR, SDK_GAME_PAUSE (an ad starts: pause and
// mute), SDK_GAME_START (the ad is over: resume) and SDK_REWARDED_WATCH_COMPLETE (the reward).
// The SDK offers no rating and no language, so rating is never available and the language is
// the browser's. The page sets window.PAVLETTE_GD_GAME_ID to the game's GameDistribution id.
// As GameDistribution's snippet does, this file sets GD_OPTIONS and then loads the SDK itself,
// which reads them when it starts.
'use strict';
(function () {
  let ready = null;  // settles with SDK_READY or SDK_ERROR
  let settle = null;
  let show = null;   // the bridge's current show while the SDK runs one
  let pausedByPortal = false;

  const SDK_URL = 'https://html5.api.gamedistribution.com/main.min.js';
  ready = new Promise((resolve, reject) => { settle = { resolve, reject }; });
  const options = (window.GD_OPTIONS = window.GD_OPTIONS || {});
  options.gameId = options.gameId || window.PAVLETTE_GD_GAME_ID || '';
  const pageOnEvent = options.onEvent;
  options.onEvent = function (event) {
    if (typeof pageOnEvent === 'function') pageOnEvent(event);
    const name = event && event.name;
    if (name === 'SDK_READY') settle.resolve();
    else if (name === 'SDK_ERROR') settle.reject(new Error((event && event.message) || 'SDK_ERROR'));
    else if (name === 'SDK_GAME_PAUSE') {
      if (show && show.isLive()) show.open();
      else { pausedByPortal = true; PavletteBridge.pageFocus(false); }  // an ad of the portal's own
    } else if (name === 'SDK_GAME_START') {
      if (pausedByPortal) { pausedByPortal = false; PavletteBridge.pageFocus(true); }
    } else if (name === 'SDK_REWARDED_WATCH_COMPLETE') {
      if (show && show.isLive()) show.reward();
    }
  };

  function run(kind, handle) {
    show = handle;
    const promise = kind === 'reward' ? window.gdsdk.showAd('rewarded') : window.gdsdk.showAd();
    Promise.resolve(promise).then(() => handle.close(),
                                  (error) => handle.fail(error && error.message ? error.message : String(error)));
  }

  PavletteBridge.install({
    name: 'GameDistribution',
    init() {
      const script = document.createElement('script');
      script.src = SDK_URL;
      script.onerror = () => settle.reject(new Error('the SDK did not load'));
      document.head.append(script);
      return ready.then(() => {
        if (!window.gdsdk || typeof window.gdsdk.showAd !== 'function') throw new Error('gdsdk.showAd is missing');
      });
    },
    language: () => navigator.language,
    showInterstitial: (handle) => run('interstitial', handle),
    showReward: (handle) => run('reward', handle),
    rateAvailable: () => false,
  });
})();
