// A stand-in of the GamePix SDK's documented surface that the bridge uses: GamePix.interstitialAd()
// and GamePix.rewardAd() answering { success }, GamePix.lang(), GamePix.loaded(), and the pause and
// resume functions the game sets on it. With init 'fail' the SDK object is missing, as when its
// script did not load.
'use strict';
(function () {
  const record = window.__record;
  if (window.__standInOptions().init === 'fail') return;
  function ad(kind) {
    record(kind);
    const { ad: mode } = window.__standInOptions();
    if (mode === 'blocked') return new Promise(() => {});
    return new Promise((resolve) => {
      window.__steps([() => resolve({ success: mode === 'watch' || mode === 'late' })]);
    });
  }
  window.GamePix = {
    lang: () => 'es',
    loaded: () => { record('loaded'); return Promise.resolve(); },
    interstitialAd: () => ad('interstitialAd'),
    rewardAd: () => ad('rewardAd'),
    pause: null,
    resume: null,
  };
})();
