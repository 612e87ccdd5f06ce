// Runs before the game starts on the page. The profile folder (SDL's
// /libsdl/storygame/) lives in the browser's own database: it is read in
// before main() and written out after every durable save of the
// preferences, when the page is hidden, and when it goes away.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('storygame-profile');
  FS.syncfs(true, function (error) {
    if (error) console.error('storygame: the saved profile could not be read: ' + error);
    removeRunDependency('storygame-profile');
  });
});

// One write at a time; a request during a write makes one more after it,
// so the last save always reaches the database.
Module.storygameSync = (function () {
  var writing = false, again = false;
  function write() {
    var requested = Module.storygameSyncRequests;
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      Module.storygameSynced = requested;
      if (error) console.error('storygame: the profile could not be stored: ' + error);
      Module.storygameSyncs = (Module.storygameSyncs || 0) + 1;
      if (again) {
        again = false;
        write();
      }
    });
  }
  return function () {
    Module.storygameSyncRequests = (Module.storygameSyncRequests || 0) + 1;
    if (writing) again = true;
    else write();
  };
})();

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.calledRun) Module.storygameSync();
});
window.addEventListener('pagehide', function () {
  if (Module.calledRun) Module.storygameSync();
});
