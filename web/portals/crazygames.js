// CrazyGames: the game's page calls through the CrazyGames HTML5 SDK v3 (window.CrazyGames.SDK),
// from its public documentation: init() before anything else, video ads through
// ad.requestAd('midgame' | 'rewarded', { adStarted, adFinished, adError }), loading and gameplay
// through the game module, banners through the banner module. The SDK offers no rating and no
// language, so rating is never available and the language is the browser's.
'use strict';
(function () {
  const BANNER_ID = 'pavlette-portal-banner';
  let sdk = null;
  let loadingReported = false;

  function errorText(error) {
    if (!error) return 'error';
    return error.code || error.message || String(error);
  }

  PavletteBridge.install({
    name: 'CrazyGames',
    init() {
      const crazy = window.CrazyGames && window.CrazyGames.SDK;
      if (!crazy || typeof crazy.init !== 'function') throw new Error('CrazyGames.SDK is missing');
      return crazy.init().then(() => {
        sdk = crazy;
        if (sdk.environment === 'disabled') throw new Error('the SDK is disabled on this domain');
        sdk.game.loadingStart();
      });
    },
    language: () => navigator.language,
    showInterstitial(show) {
      sdk.ad.requestAd('midgame', {
        adStarted: () => show.open(),
        adFinished: () => show.close(),
        adError: (error) => show.fail(errorText(error)),
      });
    },
    showReward(show) {
      // A rewarded ad that finishes was watched: that is the reward.
      sdk.ad.requestAd('rewarded', {
        adStarted: () => show.open(),
        adFinished: () => { show.reward(); show.close(); },
        adError: (error) => show.fail(errorText(error)),
      });
    },
    showBanner() {
      let container = document.getElementById(BANNER_ID);
      if (!container) {
        container = document.createElement('div');
        container.id = BANNER_ID;
        container.style.cssText = 'position:fixed;left:50%;bottom:0;transform:translateX(-50%);width:728px;height:90px';
        document.body.append(container);
      }
      Promise.resolve(sdk.banner.requestResponsiveBanner(BANNER_ID))
        .catch((error) => console.warn('portal bridge (CrazyGames): no banner: ' + errorText(error)));
    },
    rateAvailable: () => false,
    gameplayStart() {
      if (!loadingReported) {
        loadingReported = true;
        sdk.game.loadingStop();
      }
      sdk.game.gameplayStart();
    },
    gameplayStop() { sdk.game.gameplayStop(); },
  });
})();
