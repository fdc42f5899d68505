// A stand-in of the GameDistribution HTML5 SDK's documented surface that the bridge uses, served
// at the SDK's address: it reads window.GD_OPTIONS, which the bridge set before loading it, reports
// SDK_READY or SDK_ERROR through onEvent, and gdsdk.showAd(type) returns a promise while onEvent
// reports SDK_GAME_PAUSE, SDK_REWARDED_WATCH_COMPLETE and SDK_GAME_START.
'use strict';
(function () {
  const record = window.__record;
  const emit = (name) => { const o = window.GD_OPTIONS; if (o && typeof o.onEvent === 'function') o.onEvent({ name, message: name }); };
  window.__emit = emit;
  window.gdsdk = {
    showAd(type) {
      record('showAd ' + (type || 'interstitial'));
      const { ad } = window.__standInOptions();
      if (ad === 'blocked') return new Promise(() => {});
      return new Promise((resolve, reject) => {
        if (ad === 'nofill') return window.__steps([() => reject(new Error('No ad available'))]);
        const steps = [() => emit('SDK_GAME_PAUSE')];
        if (type === 'rewarded' && ad !== 'skip') steps.push(() => emit('SDK_REWARDED_WATCH_COMPLETE'));
        steps.push(() => emit('SDK_GAME_START'), () => resolve());
        if (ad === 'late') steps.push(() => emit('SDK_REWARDED_WATCH_COMPLETE'), () => emit('SDK_GAME_START'));
        window.__steps(steps);
      });
    },
  };
  setTimeout(() => {
    const { init } = window.__standInOptions();
    if (init === 'ok') emit('SDK_READY');
    else if (init === 'fail') emit('SDK_ERROR');
  }, 20);
})();
