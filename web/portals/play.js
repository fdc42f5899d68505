// Loads, one after the other, the SDK of the portal named by ?portal=, the bridge and the game.
// A portal SDK that cannot load (offline, blocked) still lets the game run: the bridge then
// tells the game the SDK did not start, and the game plays without the portal's ads.
'use strict';
(function () {
  const PORTALS = {
    yandex: { sdk: '/sdk.js', bridge: 'yandex.js' },
    crazygames: { sdk: 'https://sdk.crazygames.com/crazygames-sdk-v3.js', bridge: 'crazygames.js' },
    gamepix: { sdk: 'https://integration.gamepix.com/sdk/v3/gamepix.sdk.js', bridge: 'gamepix.js' },
    // Its bridge loads the SDK itself, after setting the options the SDK reads as it starts.
    gamedistribution: { sdk: null, bridge: 'gamedistribution.js' },
  };
  const name = (new URLSearchParams(location.search).get('portal') || 'crazygames').toLowerCase();
  const portal = PORTALS[name];
  // The game's files are one folder up, beside the test portal page.
  window.Module = Object.assign(window.Module || {}, {
    canvas: document.getElementById('canvas'),
    locateFile: (path) => '../' + path,
  });

  function load(src, next) {
    const script = document.createElement('script');
    script.src = src;
    script.onload = next;
    script.onerror = () => { console.warn('could not load ' + src); next(); };
    document.body.append(script);
  }
  if (!portal) {
    console.error('unknown portal "' + name + '"; one of ' + Object.keys(PORTALS).join(', '));
    return;
  }
  // The game is beside this folder (build/web/portals/../pavlette.js).
  const rest = () => load('bridge.js', () => load(portal.bridge, () => load('../pavlette.js', () => {})));
  if (portal.sdk) load(portal.sdk, rest); else rest();
})();
