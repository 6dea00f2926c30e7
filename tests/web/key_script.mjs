// Key scripts as a student types them on the page: each key becomes the key press that the
// browser would see for it, and each shot a point at which the screen is compared.
const NAMED = {
  enter: 'Enter', return: 'Enter', esc: 'Escape', escape: 'Escape', tab: 'Tab',
  backspace: 'Backspace', space: 'Space', del: 'Delete', delete: 'Delete', ins: 'Insert',
  insert: 'Insert', home: 'Home', end: 'End', left: 'ArrowLeft', right: 'ArrowRight',
  up: 'ArrowUp', down: 'ArrowDown', pgup: 'PageUp', pgdn: 'PageDown',
};
const MODIFIERS = { shift: 'Shift', ctrl: 'Control', alt: 'Alt' };

function pressFor(name) {
  const lower = name.toLowerCase();
  const plus = lower.indexOf('+');
  const base = plus < 0 ? lower : lower.slice(plus + 1);
  const modifier = plus < 0 ? null : MODIFIERS[lower.slice(0, plus)];
  if (plus >= 0 && !modifier) throw new Error(`unknown key ${name}`);
  let key = NAMED[base];
  if (!key && /^f([1-9]|10)$/.test(base)) key = base.toUpperCase();
  if (!key && modifier && /^[a-z0-9]$/.test(base)) key = base;
  if (!key) throw new Error(`key ${name} cannot be pressed on the page`);
  return modifier ? `${modifier}+${key}` : key;
}

function characterPress(ch) {
  if (ch === ' ') return 'Space';
  if (ch < ' ' || ch > '~') throw new Error(`character ${JSON.stringify(ch)} cannot be typed`);
  return ch;
}

// [{ press }, { shot }] in script order; `wait` and `key:N` have no key press on a page.
export function pagePresses(text) {
  const steps = [];
  // A quoted text first, then a comment to the end of the line, then a word.
  const tokens = [];
  for (const match of text.matchAll(/"((?:\\.|[^"\\\n])*)"|#[^\n]*|[^\s#]+/g)) {
    if (!match[0].startsWith('#')) tokens.push(match[0]);
  }
  for (let i = 0; i < tokens.length; ++i) {
    const token = tokens[i];
    if (token.startsWith('"')) {
      for (const ch of token.slice(1, -1).replace(/\\(.)/g, '$1')) {
        steps.push({ press: characterPress(ch) });
      }
    } else if (token.toLowerCase() === 'shot') {
      steps.push({ shot: tokens[++i] });
    } else if (token === 'wait' || token.startsWith('key:')) {
      throw new Error(`${token} has no key press on the page`);
    } else {
      steps.push({ press: pressFor(token) });
    }
  }
  return steps;
}
