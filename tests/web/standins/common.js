// What the SDK stand-ins share: the test's choices (window.__standIn, set before the page loads)
// and a record of every SDK call (window.__sdkCalls).
//   init: 'ok' | 'fail' | 'never'      how the SDK's start ends
//   ad:   'watch' | 'skip' | 'nofill' | 'blocked' | 'late'
//         watched to the end, closed before the end, no ad to show, no callback ever (an ad
//         blocker that swallows the calls), watched and then the callbacks repeated
//   delayMs: time before each callback (default 5)
'use strict';
window.__sdkCalls = window.__sdkCalls || [];
window.__standInOptions = function () {
  return Object.assign({ init: 'ok', ad: 'watch', delayMs: 5 }, window.__standIn || {});
};
window.__record = function (name) { window.__sdkCalls.push(name); };
// Runs the steps one after the other, `delayMs` apart.
window.__steps = function (steps) {
  const { delayMs } = window.__standInOptions();
  steps.forEach((step, i) => setTimeout(step, delayMs * (i + 1)));
};
