// Runs before the game starts, in the page and under node.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  // The text-break data is packed at /icu.
  ENV['ICU_DATA'] = '/icu';
  // Under node (the headless test drive) the machine's files are reachable under /host, so a run
  // can read and write real ones: --report /host/tmp/run/report.json.
  if (ENVIRONMENT_IS_NODE) {
    FS.mkdir('/host');
    FS.mount(NODEFS, {root: '/'}, '/host');
  }
});
