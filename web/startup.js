// The page's start: the address checked before the tutor runs, a loading bar while its files
// arrive and a plain word when one does not, and the demo's two files handed in. It adds its
// hooks to the Module that page.js made, before the tutor's script reads them.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loading-text');
  const bar = document.getElementById('loading-bar');
  const BASE_NAME_LIMIT = 45;  // the longest name the tutor takes after "/"
  let stopped = false;         // the tutor will not run: the overlay keeps what went wrong

  // Each checked address value: empty when it is good, else why it is not.
  const VALUE_RULES = {
    clock: value => /^-?\d{1,15}$/.test(value) ? '' :
      'it must be a whole number of seconds since 1970, as clock=1798000000',
    course: value => {
      if (value === '') return 'it names no course';
      if (value.length > BASE_NAME_LIMIT) return `a course's name has at most ${BASE_NAME_LIMIT} characters`;
      return /^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/.test(value) ? '' :
        'a course\'s name has only letters, digits, "_", "-" and "."';
    },
  };

  function addressProblem() {
    for (const [name, value] of params) {
      const rule = VALUE_RULES[name];
      const reason = rule ? rule(value) : '';
      if (reason) return `The address is wrong: ${name}=${value}: ${reason}.`;
    }
    return '';
  }

  // The overlay stays, naming what went wrong; the status line says it too.
  function stop(text) {
    stopped = true;
    loadingText.textContent = text;
    bar.hidden = true;
    loading.hidden = false;
    status.textContent = text;
  }

  function couldNotLoad(file, why) {
    if (stopped) return;
    stop(`QX Tutor could not be loaded: the file ${file} did not arrive (${why}). ` +
         'Check the connection and reload the page.');
  }

  // The tutor's script reports its download as "Downloading data... (LOADED/TOTAL)", then
  // "Running..." and "" once it starts.
  function setStatus(text) {
    if (stopped) return;
    const counts = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (counts) {
      bar.max = Number(counts[2]);
      bar.value = Number(counts[1]);
    }
    if (text === '' || text === 'Running...') loading.hidden = true;
  }

  // A script that does not arrive is an error of its element; the data file's failure is an
  // error the tutor's script throws.
  window.addEventListener('error', event => {
    const source = event.target;
    if (source && source.tagName === 'SCRIPT') {
      couldNotLoad(source.getAttribute('src'), 'it could not be fetched');
    } else if (/qxtut\.data/.test(String(event.message))) {
      couldNotLoad('qxtut.data', String(event.message).replace(/^Uncaught Error: /, ''));
    }
  }, true);

  const abortedByProgram = Module.onAbort;
  Module.onAbort = what => {
    if (/wasm/.test(String(what)) && !Module.calledRun) couldNotLoad('qxtut.wasm', String(what));
    else abortedByProgram(what);
  };
  Module.setStatus = setStatus;

  const problem = addressProblem();
  if (problem) {
    stop(problem);
    Module.noInitialRun = true;
  }

  // Demo mode runs the two files an author wrote, p.pas and s.pas, from the working folder.
  document.getElementById('upload-demo').addEventListener('change', async event => {
    const files = Array.from(event.target.files);
    event.target.value = '';
    const names = files.map(file => file.name.toLowerCase()).sort();
    if (names.join(' ') !== 'p.pas s.pas') {
      status.textContent = 'Choose the two demo files together: p.pas and s.pas.';
      return;
    }
    for (const file of files) {
      Module.FS.writeFile('/tutor/' + file.name.toLowerCase(), new Uint8Array(await file.arrayBuffer()));
    }
    await Module.qxKeep();
    const next = new URLSearchParams();
    for (const [name, value] of params) if (name !== 'fresh' && name !== 'demo') next.append(name, value);
    next.append('demo', '');
    location.assign(location.pathname + '?' + next.toString().replace(/=(?=&|$)/g, ''));
  });
})();
