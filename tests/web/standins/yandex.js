// A stand-in of the Yandex Games SDK's documented surface that the bridge uses: YaGames.init(),
// ysdk.adv.showFullscreenAdv / showRewardedVideo with their callbacks, ysdk.environment.i18n.lang,
// ysdk.features.LoadingAPI / GameplayAPI, ysdk.feedback.canReview / requestReview, ysdk.on.
'use strict';
(function () {
  const listeners = {};
  let reviewed = false;
  const record = window.__record;
  const ysdk = {
    environment: { i18n: { lang: 'tr' } },
    features: {
      LoadingAPI: { ready: () => record('LoadingAPI.ready') },
      GameplayAPI: { start: () => record('GameplayAPI.start'), stop: () => record('GameplayAPI.stop') },
    },
    feedback: {
      canReview: () => Promise.resolve(reviewed ? { value: false, reason: 'GAME_RATED' } : { value: true }),
      requestReview: () => { record('feedback.requestReview'); reviewed = true; return Promise.resolve({ feedbackSent: true }); },
    },
    on: (name, fn) => { (listeners[name] = listeners[name] || []).push(fn); },
    adv: {
      showFullscreenAdv({ callbacks = {} } = {}) {
        record('adv.showFullscreenAdv');
        const { ad } = window.__standInOptions();
        const c = callbacks;
        if (ad === 'blocked') return;
        if (ad === 'nofill') return window.__steps([() => c.onError && c.onError(new Error('no fill'))]);
        if (ad === 'skip') return window.__steps([() => c.onClose && c.onClose(false)]);
        const steps = [() => c.onOpen && c.onOpen(), () => c.onClose && c.onClose(true)];
        if (ad === 'late') steps.push(() => c.onClose && c.onClose(true), () => c.onError && c.onError(new Error('late')));
        window.__steps(steps);
      },
      showRewardedVideo({ callbacks = {} } = {}) {
        record('adv.showRewardedVideo');
        const { ad } = window.__standInOptions();
        const c = callbacks;
        if (ad === 'blocked') return;
        if (ad === 'nofill') return window.__steps([() => c.onError && c.onError(new Error('no fill'))]);
        const steps = [() => c.onOpen && c.onOpen()];
        if (ad !== 'skip') steps.push(() => c.onRewarded && c.onRewarded());
        steps.push(() => c.onClose && c.onClose());
        if (ad === 'late') steps.push(() => c.onRewarded && c.onRewarded(), () => c.onClose && c.onClose());
        window.__steps(steps);
      },
      showBannerAdv: () => { record('adv.showBannerAdv'); return Promise.resolve({ stickyAdvIsShowing: true }); },
    },
  };
  window.__emit = (name) => (listeners[name] || []).forEach((fn) => fn());
  window.YaGames = {
    init() {
      record('YaGames.init');
      const { init } = window.__standInOptions();
      if (init === 'never') return new Promise(() => {});
      return init === 'fail' ? Promise.reject(new Error('init failed')) : Promise.resolve(ysdk);
    },
  };
})();
