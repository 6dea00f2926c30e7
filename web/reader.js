// A way out of the screen for the keyboard: every key reaches the tutor while the screen has
// the focus, except Ctrl+M, which the tutor does not use and which moves the focus on to the
// page's next control. The words of the screen reach a screen reader through the live
// region that the tutor fills.
'use strict';

(function () {
  const screen = document.getElementById('screen');
  const status = document.getElementById('status');

  function shown(element) {
    return !element.disabled && element.getClientRects().length > 0;
  }

  // The first control after the screen in the page's order, or else the first before it.
  function nextControl() {
    const controls = Array.from(document.querySelectorAll('button, input, select, textarea, a[href]'))
      .filter(shown);
    const after = controls.find(control =>
      screen.compareDocumentPosition(control) & Node.DOCUMENT_POSITION_FOLLOWING);
    return after || controls[0];
  }

  // Registered before the tutor's own key handler, and in the capture phase as it is, so the
  // tutor never sees the key.
  screen.addEventListener('keydown', event => {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.code !== 'KeyM') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const control = nextControl();
    if (!control) return;
    control.focus();
    status.textContent = 'The focus has left the screen: Tab and Shift+Tab move through the ' +
                         'page\'s controls; click the screen, or Tab back to it, to type again.';
  }, true);

  screen.setAttribute('aria-describedby', 'screen-keys');
  const hint = document.createElement('p');
  hint.id = 'screen-keys';
  hint.className = 'reader-only';
  hint.textContent = 'Every key goes to the tutor while the screen has the focus. ' +
                     'Ctrl+M moves the focus on to the page\'s controls.';
  screen.after(hint);
})();
