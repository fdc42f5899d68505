// Runs inside pavlette.js before the game starts. The game's persistent data folder
// ("/persistent": the cached ad priority file, the consent answer, saved pictures) lives in the
// page's IndexedDB, read in before main() and written back every two seconds and when the page
// is hidden, so it survives a reload as on a device. Preferences use localStorage instead.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var folder = '/persistent';
  try {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    console.warn('The persistent data folder lives in memory only: ' + e);
    return;
  }
  var syncing = false;
  var save = function () {
    if (syncing) return;
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('The persistent data folder could not be saved: ' + err);
    });
  };
  addRunDependency('pavlette-persistent');
  FS.syncfs(true, function (err) {
    if (err) console.warn('The persistent data folder could not be read: ' + err);
    removeRunDependency('pavlette-persistent');
    setInterval(save, 2000);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') save();
    });
    window.addEventListener('pagehide', save);
  });
});
