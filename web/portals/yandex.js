// Yandex Games: the game's page calls through the Yandex Games SDK (YaGames.init → ysdk), from its
// public documentation: ads through ysdk.adv, gameplay through ysdk.features.GameplayAPI, the end
// of loading through ysdk.features.LoadingAPI.ready, the language from ysdk.environment.i18n.lang,
// ratings through ysdk.feedback, and the platform's pause and resume events.
// The page loads the SDK from "/sdk.js", as Yandex serves it to hosted games.
'use strict';
(function () {
  let ysdk = null;
  let loadingReported = false;

  PavletteBridge.install({
    name: 'Yandex',
    init() {
      if (!window.YaGames || typeof window.YaGames.init !== 'function') throw new Error('YaGames is missing');
      return window.YaGames.init().then((sdk) => {
        ysdk = sdk;
        if (typeof sdk.on === 'function') {
          sdk.on('game_api_pause', () => PavletteBridge.pageFocus(false));
          sdk.on('game_api_resume', () => PavletteBridge.pageFocus(true));
        }
      });
    },
    language: () => ysdk && ysdk.environment && ysdk.environment.i18n && ysdk.environment.i18n.lang,
    showInterstitial(show) {
      ysdk.adv.showFullscreenAdv({
        callbacks: {
          onOpen: () => show.open(),
          // wasShown is false when the platform skipped the ad (too soon after the last one).
          onClose: (wasShown) => (wasShown === false ? show.fail('not shown') : show.close()),
          onError: (error) => show.fail(error && error.message ? error.message : 'error'),
          onOffline: () => show.fail('offline'),
        },
      });
    },
    showReward(show) {
      ysdk.adv.showRewardedVideo({
        callbacks: {
          onOpen: () => show.open(),
          onRewarded: () => show.reward(),
          onClose: () => show.close(),
          onError: (error) => show.fail(error && error.message ? error.message : 'error'),
        },
      });
    },
    showBanner() { if (ysdk.adv.showBannerAdv) ysdk.adv.showBannerAdv(); },
    rateAvailable: () => ysdk.feedback.canReview().then((answer) => Boolean(answer && answer.value)),
    showRate: () => ysdk.feedback.requestReview(),
    gameplayStart() {
      const features = ysdk.features || {};
      if (!loadingReported && features.LoadingAPI) {
        loadingReported = true;
        features.LoadingAPI.ready();
      }
      if (features.GameplayAPI) features.GameplayAPI.start();
    },
    gameplayStop() {
      const features = ysdk.features || {};
      if (features.GameplayAPI) features.GameplayAPI.stop();
    },
  });
})();
