// Buttons for what the tutor's keys do, clicks and taps on the screen, and a text field that
// brings up a touch device's keyboard. Everything here becomes the key events the screen
// itself receives, so the tutor sees the same keys in the same order as from a keyboard.
// The tutor says what its screen waits for (Module.onScreenState): "menu SELECTED FIRST
// COUNT", "editing", "report" and so on; the buttons that fit are shown.
'use strict';

(function () {
  const screen = document.getElementById('screen');
  const controls = document.getElementById('controls');
  const typing = document.getElementById('typing');

  // Key events as a keyboard gives them; `key` and `code` are the event's own fields.
  const KEYS = {
    check: { key: 'End', code: 'End', ctrlKey: true },
    next: { key: 'PageDown', code: 'PageDown' },
    previous: { key: 'PageUp', code: 'PageUp' },
    help: { key: 'F1', code: 'F1' },
    keys: { key: 'F2', code: 'F2' },
    calculator: { key: 'F9', code: 'F9' },
    finish: { key: 'F10', code: 'F10' },
    enter: { key: 'Enter', code: 'Enter' },
    space: { key: ' ', code: 'Space' },
    up: { key: 'ArrowUp', code: 'ArrowUp' },
    down: { key: 'ArrowDown', code: 'ArrowDown' },
    yes: { key: 'y', code: 'KeyY' },
    no: { key: 'n', code: 'KeyN' },
    another: { key: ' ', code: 'Space' },
    choose: { key: 'y', code: 'KeyY' },
    statement: { key: ' ', code: 'Space' },
    fraction: { key: 'F3', code: 'F3' },
    root: { key: 'F4', code: 'F4' },
    power: { key: 'e', code: 'KeyE', ctrlKey: true },
    matrix: { key: 'F5', code: 'F5' },
    system: { key: 'F2', code: 'F2', shiftKey: true },
    integral: { key: 'F6', code: 'F6' },
    definite: { key: 'F7', code: 'F7' },
    limit: { key: 'F8', code: 'F8' },
    pi: { key: '~', code: 'Backquote', shiftKey: true },
  };

  // Each button: its name, the key it sends, and the key as its tooltip names it.
  const BUTTON = {
    check: ['Check', 'Ctrl+End'], next: ['Next', 'PgDn'], previous: ['Previous', 'PgUp'],
    help: ['Help', 'F1'], keys: ['Keys', 'F2'], calculator: ['Calculator', 'F9'],
    finish: ['Finish', 'F10'], enter: ['Open', 'Enter'], space: ['Continue', 'Space'],
    yes: ['Yes', 'Y'], no: ['No', 'N'], another: ['Next choice', 'Space'],
    choose: ['Choose', 'Y'], statement: ['Next statement', 'Space'],
    fraction: ['Fraction', 'F3'], root: ['Root', 'F4'], power: ['Power', '^ or Ctrl+E'],
    matrix: ['Matrix', 'F5'], system: ['System', 'Shift+F2'], integral: ['Integral', 'F6'],
    definite: ['Definite integral', 'F7'], limit: ['Limit', 'F8'], pi: ['\u03c0', '~'],
  };
  const PROBLEM = ['check', 'previous', 'next', 'help', 'keys', 'calculator', 'finish'];
  const STRUCTURES = ['fraction', 'root', 'power', 'matrix', 'system', 'integral', 'definite',
                      'limit', 'pi'];

  // The rows of buttons for each state of the screen; the title screen waits for any key.
  const ROWS = {
    title: [['space']],
    menu: [['enter', 'finish']],
    editing: [PROBLEM, STRUCTURES],
    calculator: [['calculator']],
    multiple_choice: [['another', 'choose'], PROBLEM],
    selective_choice: [['yes', 'no', 'statement'], PROBLEM],
    report: [['space', 'previous', 'next']],
    feedback: [['space']],
    graded_twice: [['space']],
    confirm_end: [['yes', 'no']],
  };

  function press(fields) {
    screen.dispatchEvent(new KeyboardEvent('keydown', Object.assign(
      { bubbles: true, cancelable: true, ctrlKey: false, shiftKey: false, altKey: false }, fields)));
  }

  // What the screen waits for, and on the menu where its selection is.
  let state = 'start';
  let menu = null;

  function show(what) {
    const words = what.split(' ');
    state = words[0];
    menu = state === 'menu' ? { selected: +words[1], first: +words[2], count: +words[3] } : null;
    controls.replaceChildren();
    for (const names of ROWS[state] || []) {
      const row = document.createElement('div');
      row.className = 'row';
      for (const name of names) {
        const [label, key] = BUTTON[name];
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.title = label + ' (' + key + ')';
        button.dataset.key = name;
        row.append(button);
      }
      controls.append(row);
    }
  }

  // After a button the focus is back where typing goes on.
  controls.addEventListener('click', event => {
    const button = event.target.closest('button');
    if (!button) return;
    press(KEYS[button.dataset.key]);
    refocus();
  });

  const touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  typing.hidden = !touch;
  function refocus() { (touch ? typing : screen).focus(); }

  // --- The screen: a click on a menu line opens it, on a multiple choice's candidate chooses
  // it, on a message goes on as a key does. In an answer or the calculator's input the tutor
  // puts the cursor where the click is, and on a selective choice's answer grid shows the
  // statement clicked, told by a "Pointer" key whose code is the pixel. ---
  const MENU_TOP = 56;        // the screen row where the first visible menu line starts
  const MENU_STEP = 18;       // screen rows from one menu line to the next
  const MENU_LINES = 23;      // menu lines on the screen at once
  const CANDIDATE_LEFT = 328; // a multiple choice shows its one candidate right of this column

  function screenPoint(event) {
    const box = screen.getBoundingClientRect();
    return { x: (event.clientX - box.left) * 640 / box.width,
             y: (event.clientY - box.top) * 480 / box.height };
  }

  function clickMenu(point) {
    const line = Math.floor((point.y - MENU_TOP) / MENU_STEP);
    const entry = menu.first + line;
    if (line < 0 || line >= MENU_LINES || entry >= menu.count) return;
    const moves = entry - menu.selected;
    for (let i = 0; i < Math.abs(moves); ++i) press(moves > 0 ? KEYS.down : KEYS.up);
    press(KEYS.enter);
  }

  function clickAt(point) {
    const x = Math.min(639, Math.max(0, Math.floor(point.x)));
    const y = Math.min(479, Math.max(0, Math.floor(point.y)));
    press({ key: 'Pointer', code: x + ' ' + y });
  }

  screen.addEventListener('pointerdown', event => {
    refocus();
    event.preventDefault();
    if (menu) clickMenu(screenPoint(event));
    else if (['editing', 'calculator', 'selective_choice'].includes(state)) {
      clickAt(screenPoint(event));
    }
    else if (state === 'multiple_choice' && screenPoint(event).x >= CANDIDATE_LEFT) {
      press(KEYS.choose);
    }
    else if (state === 'title' || state === 'feedback' || state === 'graded_twice') {
      press(KEYS.space);
    }
  });

  // --- A touch device's keyboard: what is typed into the field goes to the tutor. ---
  const FIELD_KEYS = ['Enter', 'Backspace', 'Tab', 'Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
                      'ArrowRight', 'Delete', 'Home', 'End', 'PageUp', 'PageDown'];
  typing.addEventListener('keydown', event => {
    if (!FIELD_KEYS.includes(event.key) && !/^F\d+$/.test(event.key)) return;
    event.preventDefault();
    press({ key: event.key, code: event.code, ctrlKey: event.ctrlKey, shiftKey: event.shiftKey });
  });
  // Touch keyboards often give no key for Backspace and Enter, only the edit they make.
  const FIELD_EDITS = { deleteContentBackward: 'Backspace', insertLineBreak: 'Enter' };
  typing.addEventListener('beforeinput', event => {
    const key = FIELD_EDITS[event.inputType];
    if (!key) return;
    event.preventDefault();
    press({ key, code: key });
  });
  typing.addEventListener('input', () => {
    for (const ch of typing.value) press({ key: ch, code: '' });
    typing.value = '';
  });

  show(state);
  Module.onScreenState = show;
})();
