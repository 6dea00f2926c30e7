// The page around the tutor. It turns its address into the program's command line and
// settings, keeps the working folder in the browser's storage, hands the state file and other
// courses in and out as files, and shows the end. scaling.js sizes the screen.
'use strict';

(function () {
  const WORK = '/tutor';    // the working folder: the program's current folder, kept in storage
  const BUNDLE = '/bundle'; // the files the site carries: the course, its index and the font
  const STATE_FILE = 'tutorial.fil';
  const MODE_WORDS = ['master', 'test', 'demo'];
  // The state file's recorded mark (16 bits at byte 12) once a test has ended, by its report
  // or by its time, and its minutes left (signed 16 bits at byte 2), none once the time ran out.
  const MARK_OFFSET = 12;
  const FINISHED_MARK = 2;
  const MINUTES_OFFSET = 2;

  const params = new URLSearchParams(location.search);
  const screen = document.getElementById('screen');
  const status = document.getElementById('status');

  // The address stands for the command line, in its order, and for the environment.
  function commandLine() {
    const words = [];
    for (const [name, value] of params) {
      if (MODE_WORDS.includes(name)) words.push(name);
      else if (name === 'course' && value) words.push('/' + value);
    }
    return words;
  }

  function say(text) { status.textContent = text; }

  function fileNames(folder) {
    const FS = Module.FS;
    return FS.readdir(folder).filter(name => name !== '.' && name !== '..' &&
                                            FS.isFile(FS.stat(folder + '/' + name).mode));
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // --- Storage: the working folder is written through whenever it has changed. ---
  let stored = '';       // what the folder looked like when last written through
  let writing = null;    // the write in progress
  let failed = false;

  function folderState() {
    const FS = Module.FS;
    return fileNames(WORK).sort().map(name => {
      const info = FS.stat(WORK + '/' + name);
      return name + ':' + info.size + ':' + info.mtime.getTime();
    }).join('|');
  }

  // Resolves once the folder as it stands is in storage.
  function keep() {
    if (failed) return Promise.resolve();
    if (writing) return writing.then(keep);
    const now = folderState();
    if (now === stored) return Promise.resolve();
    writing = new Promise(resolve => {
      Module.FS.syncfs(false, error => {
        writing = null;
        if (error) {
          notKept();
        } else {
          stored = now;
        }
        resolve();
      });
    });
    return writing.then(keep);
  }

  // The program says when it has settled (every key dealt with); that is after every save.
  // While it sits idle, a test's timer may still save, so the folder is looked at each second.
  let keysSeen = -1;
  let lastLook = 0;
  function settled() {
    const now = performance.now();
    if (Module.qxKeysTaken === keysSeen && now - lastLook < 1000) return;
    keysSeen = Module.qxKeysTaken;
    lastLook = now;
    keep();
  }

  // Without storage the tutor runs all the same, and the page says plainly what that means.
  function notKept() {
    failed = true;
    say(QxStorage.NOT_KEPT);
  }

  // Another tab took the working folder over: this one writes nothing from now on.
  function stopSaving(finished) {
    failed = true;
    (writing || Promise.resolve()).then(finished);
    showElsewhere('QX Tutor was opened in another tab, which keeps your work from now on. ' +
                  'This tab no longer saves it.', () => location.assign(addressWithout(['fresh'])));
  }

  function showElsewhere(text, takeOver) {
    document.getElementById('elsewhere-text').textContent = text;
    document.getElementById('elsewhere').hidden = false;
    document.getElementById('loading').hidden = true;
    const button = document.getElementById('take-over');
    button.onclick = () => {
      document.getElementById('elsewhere').hidden = true;
      takeOver();
    };
    button.focus();
  }

  function openStorage() {
    const FS = Module.FS;
    FS.mkdir(WORK);
    const clock = params.get('clock');
    if (clock !== null) Module.ENV.QX_CLOCK = clock;
    if (!QxStorage.storageOffered()) {
      notKept();
      return;
    }
    FS.mount(Module.IDBFS, {}, WORK);
    Module.addRunDependency('working folder');
    // The saved work is read only once no other tab has it.
    const readSaved = () => FS.syncfs(true, error => {
      if (error) notKept();
      Module.removeRunDependency('working folder');
    });
    QxStorage.oneTab({
      start: readSaved,
      elsewhere: takeOver => showElsewhere(
        'QX Tutor is open in another tab of this browser, and only one tab at a time can ' +
        'keep your work. Go on there, or take over here: the other tab then stops saving.',
        () => {
          say('Taking over from the other tab...');
          takeOver();
        }),
      lost: stopSaving,
    });
  }

  // Runs when every file is in place, just before the program starts.
  function openWorkingFolder() {
    const FS = Module.FS;
    if (params.has('fresh')) {
      for (const name of fileNames(WORK)) FS.unlink(WORK + '/' + name);
    }
    for (const name of fileNames(BUNDLE)) {
      const carried = FS.readFile(BUNDLE + '/' + name);
      const path = WORK + '/' + name;
      const present = fileNames(WORK).includes(name);
      if (!present || !sameBytes(FS.readFile(path), carried)) FS.writeFile(path, carried);
    }
    FS.chdir(WORK);
    keep();
    screen.focus();
  }

  // --- The end: there is no window to close, so the page says so and offers a new start. ---
  function addressWithout(names, extra) {
    const next = new URLSearchParams();
    for (const [name, value] of params) if (!names.includes(name)) next.append(name, value);
    for (const [name, value] of Object.entries(extra || {})) next.append(name, value);
    const query = next.toString().replace(/=(?=&|$)/g, '');
    return location.pathname + (query ? '?' + query : '');
  }

  function startAgain(extra, without) {
    keep().then(() => location.assign(addressWithout(['fresh'].concat(without || []), extra)));
  }

  function showEnd(text, handIn) {
    document.getElementById('ended-text').textContent = text;
    document.getElementById('hand-in').hidden = !handIn;
    document.getElementById('ended').hidden = false;
    Module.qxEnded = true;
    keep().then(() => { Module.qxStoredAtEnd = true; });
    document.getElementById(handIn ? 'hand-in' : 'again').focus();
  }

  // Demo mode wins over test mode, as on the command line.
  function testMode() { return params.has('test') && !params.has('demo'); }

  // How a test ended, read from the state file it left: null when it has not ended.
  function testEnd() {
    if (!testMode() || !fileNames(WORK).includes(STATE_FILE)) return null;
    const bytes = Module.FS.readFile(WORK + '/' + STATE_FILE);
    if (bytes.length <= MARK_OFFSET + 1) return null;
    const field = offset => ((bytes[offset] | (bytes[offset + 1] << 8)) << 16) >> 16;
    if (field(MARK_OFFSET) !== FINISHED_MARK) return null;
    return { expired: field(MINUTES_OFFSET) <= 0 };
  }

  // A test that has ended is over for good: the page says so and offers the file to hand in,
  // whether the report ended it or its time (which the program ends as an error).
  function ended(code) {
    const test = testEnd();
    if (test) {
      showEnd((test.expired ? 'The time is up: the test is over. ' : 'The test is over. ') +
              'Download tutorial.fil and hand it in.', true);
    } else {
      showEnd(code === 0 ? 'QX Tutor has ended.' : 'QX Tutor has ended after an error.', false);
    }
  }

  document.getElementById('again').addEventListener('click', () => startAgain());

  // --- Files in and out. ---
  function downloadStateFile() {
    const path = WORK + '/' + STATE_FILE;
    if (!fileNames(WORK).includes(STATE_FILE)) {
      say('There is no ' + STATE_FILE + ' yet: choose a tutorial first.');
      return false;
    }
    const blob = new Blob([Module.FS.readFile(path)], { type: 'application/octet-stream' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = STATE_FILE;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    return true;
  }

  document.getElementById('download').addEventListener('click', () => {
    downloadStateFile();
    screen.focus();
  });
  document.getElementById('hand-in').addEventListener('click', downloadStateFile);

  async function bytesOf(file) { return new Uint8Array(await file.arrayBuffer()); }

  // Only a plain file name goes into the working folder.
  function plainName(name) { return /^[A-Za-z0-9_.-]+$/.test(name) && !name.startsWith('.'); }

  // A state file replaces the saved work only once it is known to be one, and only when the
  // student agrees to lose what is saved.
  document.getElementById('upload-state').addEventListener('change', async event => {
    const file = event.target.files[0];
    if (!file) return;
    event.target.value = '';
    const bytes = await bytesOf(file);
    const upload = QxStorage.readStateFile(bytes);
    if (!upload.what) {
      say('"' + file.name + '" is not a state file: ' + upload.reason + '. Your saved work is kept.');
      screen.focus();
      return;
    }
    const path = WORK + '/' + STATE_FILE;
    if (fileNames(WORK).includes(STATE_FILE)) {
      const saved = QxStorage.readStateFile(Module.FS.readFile(path));
      const question = 'Replace your saved work' + (saved.what ? ' (' + saved.what + ')' : '') +
                       ' with "' + file.name + '" (' + upload.what + ')? The saved work is then lost.';
      if (!await QxStorage.ask(question, 'Replace my saved work', 'Keep my saved work')) {
        say('Your saved work is kept.');
        screen.focus();
        return;
      }
    }
    Module.FS.writeFile(path, bytes);
    say('Loaded ' + file.name + ' (' + upload.what + ') as ' + STATE_FILE + '; starting again.');
    startAgain();
  });

  document.getElementById('upload-course').addEventListener('change', async event => {
    const files = Array.from(event.target.files);
    const bad = files.find(file => !plainName(file.name));
    if (bad) { say('"' + bad.name + '" is not a plain file name.'); return; }
    const texts = files.filter(file => file.name.toLowerCase().endsWith('.txt'));
    if (texts.length !== 1) {
      say('Choose one course file (.txt), with its index (.inx) if it has one.');
      return;
    }
    const base = texts[0].name.slice(0, -4);
    // A course given without its index is indexed when the program starts again on it.
    const index = WORK + '/' + base + '.inx';
    if (fileNames(WORK).includes(base + '.inx')) Module.FS.unlink(index);
    for (const file of files) Module.FS.writeFile(WORK + '/' + file.name, await bytesOf(file));
    say('Loaded the course ' + base + '; starting again.');
    startAgain({ course: base }, ['course']);
  });

  window.Module = {
    thisProgram: 'qxtut',
    arguments: commandLine(),
    canvas: screen,
    preRun: [openStorage],
    onRuntimeInitialized: openWorkingFolder,
    onSettled: settled,
    onCourseProblem: problem => say('This course cannot be used: ' + problem),
    onEnded: ended,
    onAbort: what => showEnd('QX Tutor stopped unexpectedly: ' + what, false),
    qxKeysTaken: 0,
    qxSettled: false,
    // For tests: resolves once the working folder as it stands is in storage.
    qxKeep: keep,
  };
})();
