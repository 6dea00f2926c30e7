// The screen's size on the page: the largest that the window leaves room for, in the 4:3 shape
// of its 640 by 480 pixels, with the page's controls under it or beside it, whichever leaves the
// screen larger. Sizes are worked out in the device's own pixels, so browser zoom and
// high-density displays are followed: the screen gets the same device pixels at any zoom.
//
// At a whole number of device pixels per screen pixel the pixels are repeated exactly
// (pixelated). Between whole numbers the browser's smooth filter is used instead: repeating
// pixels there would make some columns and rows of a letter one device pixel wider than the
// rest, so thin strokes, fraction bars and root signs would change weight across the screen;
// the smooth filter keeps every stroke the same weight at the cost of a slight softness.
// A size a little above a whole number is taken down to it, since the sharp picture reads
// better than the few percent more.
'use strict';

(function () {
  const WIDTH = 640, HEIGHT = 480;
  const SIDE_WIDTH = 240;  // CSS pixels of the controls' column when they stand beside
  const SNAP = 0.1;        // how far above a whole factor (as a fraction of it) is taken down

  const main = document.querySelector('main');
  const screen = document.getElementById('screen');
  const stage = document.getElementById('stage');

  // The height of everything on the page but the screen, as laid out in the current mode.
  function restHeight() {
    let total = 0;
    for (const child of main.children) {
      if (child !== stage && !child.hidden) total += child.getBoundingClientRect().height;
    }
    return total;
  }

  // Device pixels per screen pixel that fit `width` by `height` CSS pixels.
  function factorFor(width, height, ratio) {
    return Math.max(0, Math.min(width * ratio / WIDTH, height * ratio / HEIGHT));
  }

  function roomFor(beside) {
    main.classList.toggle('beside', beside);
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight;
    return beside ? factorFor(width - SIDE_WIDTH, height, ratio)
                  : factorFor(width, height - restHeight(), ratio);
  }

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const under = roomFor(false);
    const beside = roomFor(true);
    const useBeside = beside > under;
    main.classList.toggle('beside', useBeside);
    let factor = useBeside ? beside : under;
    const whole = Math.floor(factor);
    if (whole >= 1 && factor - whole <= whole * SNAP) factor = whole;
    const sharp = Number.isInteger(factor);
    screen.classList.toggle('smooth', !sharp);
    screen.style.width = (WIDTH * factor / ratio) + 'px';
    screen.style.height = (HEIGHT * factor / ratio) + 'px';
  }

  // Zoom changes the device pixel ratio and fires a resize; the controls change their height
  // as the screen changes what it waits for.
  window.addEventListener('resize', fit);
  if (window.ResizeObserver) {
    let lastRest = -1;
    new ResizeObserver(() => {
      const rest = restHeight();
      if (rest !== lastRest) { lastRest = rest; fit(); }
    }).observe(main);
  }
  fit();
  window.qxFit = fit;
})();
