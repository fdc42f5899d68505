// GamePix: the game's page calls through the GamePix SDK (window.GamePix), from its public
// documentation: GamePix.interstitialAd() and GamePix.rewardAd() answer with { success }, the
// language comes from GamePix.lang(), the end of loading is GamePix.loaded(), and the platform
// pauses and resumes the game through the GamePix.pause and GamePix.resume functions the game
// sets. The SDK reports no start of an ad, so the game hears it opened when it is asked for.
// It offers no rating.
'use strict';
(function () {
  let gamepix = null;
  let loadingReported = false;

  function showThen(show, promise, onSuccess) {
    Promise.resolve(promise).then((result) => {
      if (result && result.success) onSuccess(); else show.fail((result && result.message) || 'no ad');
    }, (error) => show.fail(error && error.message ? error.message : 'error'));
  }

  PavletteBridge.install({
    name: 'GamePix',
    init() {
      if (!window.GamePix) throw new Error('GamePix is missing');
      gamepix = window.GamePix;
      gamepix.pause = () => PavletteBridge.pageFocus(false);
      gamepix.resume = () => PavletteBridge.pageFocus(true);
    },
    language: () => (typeof gamepix.lang === 'function' ? gamepix.lang() : ''),
    showInterstitial(show) {
      show.open();
      showThen(show, gamepix.interstitialAd(), () => show.close());
    },
    showReward(show) {
      show.open();
      showThen(show, gamepix.rewardAd(), () => { show.reward(); show.close(); });
    },
    rateAvailable: () => false,
    gameplayStart() {
      if (!loadingReported && typeof gamepix.loaded === 'function') {
        loadingReported = true;
        gamepix.loaded();
      }
    },
  });
})();
