// Under node the game reads the real environment, as the desktop binary does (Emscripten's own
// is a made-up one).
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  Object.assign(ENV, process.env);
});
