// The page around the game: query parameters to flags, the saves on IndexedDB, the log on the
// console, the automation hooks (window.cubelane) and the offline cache.
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const DATA = '/data';
  const REMOTE_CONFIG = '/tmp/remote-config.json';

  // Query parameters that are flags of the command line, passed on as they are.
  const args = ['--data-dir', DATA];
  for (const name of ['seed', 'network-time', 'platform', 'log-level']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }
  if (query.has('remote-config')) args.push('--remote-config', REMOTE_CONFIG);
  // Nothing drawn, time only as scripts say: the game's own frames in this browser (benchmarks).
  if (query.get('headless') === '1') args.push('--headless');

  let settleReady;
  const ready = new Promise((resolve, reject) => { settleReady = { resolve, reject }; });

  // One IndexedDB copy at a time (each is one transaction: old or new store, never half);
  // writes during a copy are folded into one more copy after it.
  let copying = false;
  let copyAgain = false;
  function persist() {
    if (copying) { copyAgain = true; return; }
    copying = true;
    FS.syncfs(false, (error) => {
      copying = false;
      if (error) console.error('store: the copy to IndexedDB failed: ' + error);
      if (copyAgain) { copyAgain = false; persist(); }
    });
  }

  function clearFolder(path) {
    for (const name of FS.readdir(path)) {
      if (name === '.' || name === '..') continue;
      const child = path + '/' + name;
      if (FS.isDir(FS.stat(child).mode)) { clearFolder(child); FS.rmdir(child); } else FS.unlink(child);
    }
  }

  function mountSaves() {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    Module.addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (error) console.error('store: IndexedDB could not be read, starting empty: ' + error);
      if (query.get('fresh') === '1') { clearFolder(DATA); persist(); }
      Module.removeRunDependency('saves');
    });
  }

  function fetchRemoteConfig() {
    if (!query.has('remote-config')) return;
    Module.addRunDependency('remote-config');
    fetch(query.get('remote-config'))
      .then((response) => {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.text();
      })
      .then((text) => FS.writeFile(REMOTE_CONFIG, text))
      .catch((error) => console.warn('remote config: ' + error + ', the defaults apply'))
      .finally(() => Module.removeRunDependency('remote-config'));
  }

  // The Chinese face is a file of its own, fetched once the game runs.
  function fetchCjkFont() {
    fetch('fonts/wqy-microhei.ttc')
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(response.status)))
      .then((bytes) => FS.writeFile('/fonts/wqy-microhei.ttc', new Uint8Array(bytes)))
      .catch((error) => console.warn('fonts: the Chinese face is not available: ' + error));
  }

  // Browsers start audio only from a gesture that counts as one: the end of a touch, a click, a
  // key. SDL's own hook waits for the start of a touch, which phones do not count, and gives up
  // after it; this one keeps listening, so a context the browser suspended comes back too.
  function resumeAudioOnGestures() {
    const resume = () => {
      const context = Module.SDL2?.audioContext;
      if (context?.state === 'suspended') context.resume().catch(() => {});
    };
    for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
      document.addEventListener(type, resume, { capture: true, passive: true });
    }
  }
  resumeAudioOnGestures();

  const runs = new Map();
  let nextRun = 1;

  // A log line "[time] [level] text": errors to console.error, as the desktop's standard error.
  function logLine(line) {
    const level = /^\[[^\]]*\] \[(\w+)\]/.exec(line);
    const name = level ? level[1] : '';
    if (name === 'error' || name === 'critical') console.error(line);
    else if (name === 'warning') console.warn(line);
    else console.log(line);
  }

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: (line) => console.log(line),
    printErr: logLine,
    preRun: [() => {
      ENV.CUBELANE_RESOURCES = '/resources';
      ENV.CUBELANE_GENERATED_RESOURCES = '/generated';
      ENV.CUBELANE_FONTS = '/fonts';
      mountSaves();
      fetchRemoteConfig();
    }],
    cubelanePersist: persist,
    cubelaneFirstFrame: () => {
      document.body.classList.add('running');
      settleReady.resolve();
      fetchCjkFont();
    },
    cubelaneRunDone: (id, ok, text, busyMs) => {
      const run = runs.get(id);
      if (!run) return;
      runs.delete(id);
      if (!ok) { run.reject(new Error(text)); return; }
      const lines = text.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
      run.resolve({ lines, ms: busyMs });
    },
    cubelaneStopped: () => { document.getElementById('status').textContent = 'Cube Lane has ended.'; document.body.classList.remove('running'); },
    // A start that fails (a bad query parameter, no WebGL 2) says so instead of loading for ever.
    cubelaneStartFailed: (text) => {
      document.getElementById('status').textContent = 'Cube Lane could not start: ' + text;
      settleReady.reject(new Error('the game did not start: ' + text));
    },
    onAbort: (reason) => settleReady.reject(new Error('the game stopped: ' + reason)),
  };

  function runScript(text) {
    return new Promise((resolve, reject) => {
      const id = nextRun++;
      runs.set(id, { resolve, reject });
      ready.then(() => Module.ccall('cubelane_run', null, ['number', 'string'], [id, String(text)]), reject);
    });
  }

  window.cubelane = {
    ready,
    run: (text) => runScript(text).then((done) => done.lines),
    // As run, and the milliseconds the game spent inside the commands (not the waits for
    // animation frames between them).
    runTimed: runScript,
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('offline cache: ' + error));
  }
})();
