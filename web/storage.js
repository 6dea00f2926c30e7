// The page's care for the work it keeps: whether the browser lets it keep any, what a file
// handed to it holds before it replaces anything, and one tab at a time on the working folder.
'use strict';

window.QxStorage = (function () {
  // The state file's layout: the header's slot, then one slot per problem record.
  const RECORD_SIZE = 6049;
  const MAX_PROBLEMS = 35;
  const DEMO_FLAG = 0, MARK = 12, ID = 164, STUDENT = 174, TUTORIAL = 509, COUNT = 632;
  const TUTORIAL_MARK = 89;

  const NOT_KEPT = 'This browser does not let the page keep your work: it is lost when the page ' +
                   'closes. Use "Download tutorial.fil" to keep it on your computer, and ' +
                   '"Upload a state file" to go on with it later.';

  // Whether the browser offers storage to the page at all; a browser that blocks it may throw
  // on the mere mention of IndexedDB.
  function storageOffered() {
    try {
      return typeof window.indexedDB === 'object' && window.indexedDB !== null &&
             typeof window.indexedDB.open === 'function';
    } catch {
      return false;
    }
  }

  function field16(bytes, offset) { return ((bytes[offset] | (bytes[offset + 1] << 8)) << 16) >> 16; }

  function text(bytes, offset, size) {
    let end = offset;
    while (end < offset + size && bytes[end] !== 0) ++end;
    return String.fromCharCode.apply(null, bytes.subarray(offset, end)).trim();
  }

  function problems(count) { return count === 1 ? '1 problem' : count + ' problems'; }

  // What a state file holds, by the tutor's own rule for a whole one: complete slots, no more
  // than the header has room for, and a record for every problem the header counts. Gives
  // { what } for a state file, { reason } for anything else.
  function readStateFile(bytes) {
    const size = bytes.length;
    if (size < RECORD_SIZE || size % RECORD_SIZE !== 0) {
      return { reason: `its size, ${size} bytes, is not a whole number of ${RECORD_SIZE}-byte records` };
    }
    const records = size / RECORD_SIZE - 1;
    if (records > MAX_PROBLEMS) return { reason: `it holds ${records} problems, more than ${MAX_PROBLEMS}` };
    const count = field16(bytes, COUNT);
    if (count < 0 || count > records) {
      return { reason: `its header counts ${count} problems but it holds ${records}` };
    }
    const name = text(bytes, TUTORIAL, 80);
    if (field16(bytes, DEMO_FLAG) !== 0) return { what: 'a demo\'s file' };
    if (field16(bytes, MARK) === TUTORIAL_MARK) {
      return { what: `the tutorial "${name}" with ${problems(count)}` };
    }
    return { what: `a test of ${text(bytes, STUDENT, 80) || 'no name'} (ID ${text(bytes, ID, 10)}), ` +
                   `"${name}", with ${problems(count)}` };
  }

  // Asks in the page's own dialog; resolves to whether the first choice was taken.
  function ask(question, yes, no) {
    const dialog = document.getElementById('ask');
    document.getElementById('ask-text').textContent = question;
    document.getElementById('ask-yes').textContent = yes;
    document.getElementById('ask-no').textContent = no;
    return new Promise(resolve => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue === 'yes'), { once: true });
      dialog.returnValue = '';
      dialog.showModal();
      document.getElementById('ask-no').focus();
    });
  }

  // --- One tab at a time: the tab that holds the lock keeps the working folder. ---
  const LOCK = 'qxtut working folder';
  const CHANNEL = 'qxtut tabs';

  // Calls `start` once this tab may use the working folder; calls `elsewhere(takeOver)` when
  // another tab has it, and `lost(finished)` when another tab takes over from this one, which
  // must then stop saving and call `finished()` once its last write is done. A browser without
  // locks runs every tab as before.
  function oneTab({ start, elsewhere, lost }) {
    if (!navigator.locks || typeof BroadcastChannel !== 'function') { start(); return; }
    const channel = new BroadcastChannel(CHANNEL);
    let release = null;
    const hold = () => new Promise(resolve => { release = resolve; });
    channel.addEventListener('message', event => {
      if (event.data !== 'take over' || !release) return;
      const done = release;
      release = null;
      lost(done);
    });
    navigator.locks.request(LOCK, { ifAvailable: true }, lock => {
      if (lock) { start(); return hold(); }
      elsewhere(() => {
        channel.postMessage('take over');
        navigator.locks.request(LOCK, () => { start(); return hold(); });
      });
      return null;
    });
  }

  return { NOT_KEPT, storageOffered, readStateFile, ask, oneTab };
})();
