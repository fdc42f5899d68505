// A stand-in of the CrazyGames HTML5 SDK v3's documented surface that the bridge uses:
// CrazyGames.SDK.init(), environment, ad.requestAd(type, { adStarted, adFinished, adError }),
// game.loadingStart / loadingStop / gameplayStart / gameplayStop, banner.requestResponsiveBanner.
'use strict';
(function () {
  const record = window.__record;
  const SDK = {
    environment: 'uninitialized',
    init() {
      record('SDK.init');
      const { init } = window.__standInOptions();
      if (init === 'never') return new Promise(() => {});
      if (init === 'fail') return Promise.reject(new Error('init failed'));
      SDK.environment = 'crazygames';
      return Promise.resolve();
    },
    ad: {
      requestAd(type, callbacks = {}) {
        record('ad.requestAd ' + type);
        const { ad } = window.__standInOptions();
        const c = callbacks;
        if (ad === 'blocked') return;
        // An ad closed before its end counts as an error for a rewarded ad; midgame ads just finish.
        if (ad === 'nofill') return window.__steps([() => c.adError && c.adError({ code: 'unfilled', message: 'no fill' })]);
        if (ad === 'skip' && type === 'rewarded') {
          return window.__steps([() => c.adStarted && c.adStarted(), () => c.adError && c.adError({ code: 'other', message: 'closed' })]);
        }
        const steps = [() => c.adStarted && c.adStarted(), () => c.adFinished && c.adFinished()];
        if (ad === 'late') steps.push(() => c.adFinished && c.adFinished(), () => c.adError && c.adError({ code: 'other' }));
        window.__steps(steps);
      },
    },
    game: {
      loadingStart: () => record('game.loadingStart'),
      loadingStop: () => record('game.loadingStop'),
      gameplayStart: () => record('game.gameplayStart'),
      gameplayStop: () => record('game.gameplayStop'),
    },
    banner: { requestResponsiveBanner: (id) => { record('banner.requestResponsiveBanner ' + id); return Promise.resolve(); } },
  };
  window.CrazyGames = { SDK };
})();
