// The tutor in a real browser: the built site served on the loopback address, headless
// chromium driven through playwright-core. Key scripts are typed into the page as key events
// and every screenshot of the page's canvas must equal, pixel for pixel, the native headless
// program's screenshot of the same script and virtual clock. A reload must resume the
// tutorial kept in the browser's storage.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { accessSync, constants, cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync,
         writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { pagePresses } from './key_script.mjs';
import { readPalettePng } from './png.mjs';
import { serveSite } from './site_server.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const SOURCE = resolve(HERE, '../..');
const BUILD = process.env.QX_BUILD || join(SOURCE, 'build');
const WEB_BUILD = process.env.QX_WEB_BUILD || join(SOURCE, 'build-web');
const SITE = join(WEB_BUILD, 'site');
const BUNDLE = join(WEB_BUILD, 'bundle');
const FAILED_SHOTS = join(WEB_BUILD, 'browser-test-failures');
const CLOCK = '1798000000';
const SETTLE_MS = 30000;

// The flags under which Debian's chromium runs headless here; no sandbox for root only.
const CHROMIUM_FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function onPath(program) {
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    const path = join(folder, program);
    try {
      accessSync(path, constants.X_OK);
      return path;
    } catch {}
  }
  throw new Error(`${program} is not on PATH`);
}

const scratch = mkdtempSync(join(tmpdir(), 'qx-browser-'));
let site, browser;

before(async () => {
  site = await serveSite(SITE);
  browser = await chromium.launchPersistentContext(join(scratch, 'profile'), {
    executablePath: onPath('chromium'),
    headless: true,
    timezoneId: 'UTC',
    args: process.getuid && process.getuid() === 0 ? [...CHROMIUM_FLAGS, '--no-sandbox'] : CHROMIUM_FLAGS,
  });
});

after(async () => {
  await browser?.close();
  await site?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// A key script and the address it is played under (its "# address:" line).
function readScript(name) {
  const text = readFileSync(join(HERE, 'scripts', name + '.keys'), 'utf8');
  const address = (text.match(/^# address: (.*)$/m) || [])[1] || '';
  return { name, text, address };
}

// The command line the page makes of its address: the mode words and /NAME, in order.
function commandWords(address) {
  const words = [];
  for (const [name, value] of new URLSearchParams(address)) {
    if (['master', 'test', 'demo'].includes(name)) words.push(name);
    else if (name === 'course') words.push('/' + value);
  }
  return words;
}

// A folder holding what the site carries, as the page's working folder starts.
function workingFolder(name) {
  const folder = join(scratch, name);
  mkdirSync(folder, { recursive: true });
  for (const file of readdirSync(BUNDLE)) cpSync(join(BUNDLE, file), join(folder, file));
  return folder;
}

// Runs the native tutor headless on the script in `folder`; its shots land in folder/NAME/.
function runNative(folder, script) {
  writeScript(folder, script);
  const env = { ...process.env, QX_VIDEO: 'headless', QX_KEYS: script.name + '.keys',
                QX_SHOTS: script.name, QX_CLOCK: CLOCK, TZ: 'UTC' };
  delete env.QXTUT;
  delete env.QXTEST;
  delete env.QX_EVENTS;
  const run = spawnSync(join(BUILD, 'qxtut'), commandWords(script.address),
                        { cwd: folder, env, encoding: 'utf8', timeout: 60000 });
  assert.ok(run.status === 0 || run.status === 1, `native run of ${script.name}: ${run.stderr}`);
  return run;
}

// Runs qxtool in `folder` under the virtual clock; its exit code must be 0.
function runTool(folder, args) {
  const env = { ...process.env, QX_CLOCK: CLOCK, TZ: 'UTC' };
  const run = spawnSync(join(BUILD, 'qxtool'), args, { cwd: folder, env, encoding: 'utf8' });
  assert.equal(run.status, 0, `qxtool ${args[0]}: ${run.stderr}`);
  return run.stdout;
}

function writeScript(folder, script) {
  cpSync(join(HERE, 'scripts', script.name + '.keys'), join(folder, script.name + '.keys'));
}

async function openPage(address) {
  const page = browser.pages()[0] || await browser.newPage();
  const errors = [];
  page.removeAllListeners('pageerror');
  page.on('pageerror', error => errors.push(String(error)));
  const query = [address, `clock=${CLOCK}`].filter(Boolean).join('&');
  await page.goto(`${site.url}?${query}`);
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });
  await page.focus('#screen');
  return { page, errors };
}

// Waits until the program has taken `keys` keys, dealt with them and shown the result.
async function settle(page, keys) {
  await page.waitForFunction(count => Module.qxKeysTaken === count && Module.qxSettled, keys,
                             { timeout: SETTLE_MS });
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// The canvas must be the native screenshot exactly; a differing one is kept for a look.
async function compareShot(page, nativeShot, label) {
  const native = readPalettePng(readFileSync(nativeShot));
  const rgba = await canvasPixels(page);
  assert.equal(rgba.length, native.width * native.height * 4, `${label}: canvas size`);
  let differing = 0, first = -1;
  for (let i = 0; i < native.width * native.height; ++i) {
    const same = rgba[i * 4] === native.rgb[i * 3] && rgba[i * 4 + 1] === native.rgb[i * 3 + 1] &&
                 rgba[i * 4 + 2] === native.rgb[i * 3 + 2] && rgba[i * 4 + 3] === 255;
    if (!same && differing++ === 0) first = i;
  }
  if (differing > 0) {
    mkdirSync(FAILED_SHOTS, { recursive: true });
    const kept = join(FAILED_SHOTS, label.replace(/\W+/g, '-') + '.png');
    await page.locator('#screen').screenshot({ path: kept });
  }
  assert.equal(differing, 0, `${label}: ${differing} pixels differ from the native screen, ` +
               `the first at x=${first % native.width}, y=${Math.floor(first / native.width)}`);
}

// Types the script into the page, comparing the canvas at each shot; returns the shots seen.
async function playOnPage(page, script, folder) {
  let keys = await page.evaluate(() => Module.qxKeysTaken);
  const shots = [];
  for (const step of pagePresses(script.text)) {
    if (step.press) {
      await page.keyboard.press(step.press);
      ++keys;
    } else {
      await settle(page, keys);
      await compareShot(page, join(folder, script.name, step.shot + '.png'), `${script.name} ${step.shot}`);
      shots.push(step.shot);
    }
  }
  await page.waitForFunction(count => Module.qxKeysTaken === count && (Module.qxSettled || Module.qxEnded),
                             keys, { timeout: SETTLE_MS });
  return shots;
}

test('the browser build reads decimal numbers as the native build does', () => {
  const run = spawnSync('node', ['--no-experimental-fetch', join(WEB_BUILD, 'decimal_check.js')],
                        { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stdout + run.stderr);
});

for (const name of ['tutorial', 'master', 'editor']) {
  test(`the ${name} key script gives the native screens`, async () => {
    const script = readScript(name);
    const folder = workingFolder(name);
    assert.equal(runNative(folder, script).status, 0);
    const { page, errors } = await openPage(['fresh', script.address].filter(Boolean).join('&'));
    const shots = await playOnPage(page, script, folder);
    assert.ok(shots.length > 0, 'the script takes shots');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen',
                 'a tutor key leaves the focus on the screen');
    assert.deepEqual(errors, []);
  });
}

test('a reload resumes the tutorial kept in the browser', async () => {
  const before = readScript('resume_before');
  const afterwards = readScript('resume_after');
  const folder = workingFolder('resume');
  assert.equal(runNative(folder, before).status, 0);
  assert.equal(runNative(folder, afterwards).status, 0);

  let { page, errors } = await openPage('fresh');
  await playOnPage(page, before, folder);
  await page.evaluate(() => Module.qxKeep());
  assert.deepEqual(errors, []);

  ({ page, errors } = await openPage(''));
  await playOnPage(page, afterwards, folder);
  assert.deepEqual(errors, []);
});

test('a fatal error gives the native screens and ends the page with its message', async () => {
  const script = readScript('missing_course');
  const folder = workingFolder(script.name);
  const native = runNative(folder, script);
  assert.equal(native.status, 1, 'the native run ends with exit code 1');
  const { page, errors } = await openPage(['fresh', script.address].join('&'));
  await playOnPage(page, script, folder);
  await page.waitForSelector('#ended:not([hidden])', { timeout: SETTLE_MS });
  assert.equal(await page.textContent('#ended-text'), 'QX Tutor has ended after an error.');
  assert.deepEqual(errors, []);
});

test('the end of the program shows on the page, which starts again on the kept folder', async () => {
  const { page, errors } = await openPage('fresh');
  // The title, the first tutorial, its report, back to the menu and F10 there, typed fast.
  for (const press of ['Enter', 'Enter', 'F10', 'Space', 'F10']) await page.keyboard.press(press);
  await page.waitForSelector('#ended:not([hidden])', { timeout: SETTLE_MS });
  assert.equal(await page.textContent('#ended-text'), 'QX Tutor has ended.');
  await page.waitForFunction(() => Module.qxStoredAtEnd, null, { timeout: SETTLE_MS });

  await Promise.all([page.waitForNavigation(), page.click('#again')]);
  assert.ok(!new URL(page.url()).searchParams.has('fresh'), 'starting again keeps the folder');
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });
  const kept = await page.evaluate(() => Module.FS.readdir('/tutor'));
  assert.ok(kept.includes('tutorial.fil'), `the tutorial is still there: ${kept}`);
  assert.deepEqual(errors, []);
});

test('a state file uploaded to the page is resumed and downloads unchanged', async () => {
  const script = readScript('uploaded');
  const folder = workingFolder(script.name);
  runTool(folder, ['prepare', 'zedevur.txt', '5 6', '--name', 'Handed out']);
  const handedOut = readFileSync(join(folder, 'tutorial.fil'));
  cpSync(join(folder, 'tutorial.fil'), join(scratch, 'handed-out.fil'));
  assert.equal(runNative(folder, script).status, 0);

  let { page, errors } = await openPage('fresh');
  await Promise.all([page.waitForNavigation(),
                     page.setInputFiles('#upload-state', join(scratch, 'handed-out.fil'))]);
  assert.ok(!new URL(page.url()).searchParams.has('fresh'), 'the upload starts again on the folder');
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  assert.equal(download.suggestedFilename(), 'tutorial.fil');
  const downloaded = join(scratch, 'downloaded.fil');
  await download.saveAs(downloaded);
  assert.ok(readFileSync(downloaded).equals(handedOut), 'the download is the file handed out');

  await page.focus('#screen');
  await playOnPage(page, script, folder);
  assert.deepEqual(errors, []);
});

test('a course loaded from its file alone is indexed and starts under its own name', async () => {
  const script = readScript('loaded_course');
  const folder = workingFolder(script.name);
  const files = join(scratch, 'course-files');
  mkdirSync(files, { recursive: true });
  cpSync(join(BUNDLE, 'zedevur.txt'), join(files, 'algebra.txt'));
  cpSync(join(BUNDLE, 'zedevur.txt'), join(folder, 'algebra.txt'));
  runTool(folder, ['index', 'algebra.txt']);
  assert.equal(runNative(folder, { ...script, address: 'course=algebra' }).status, 0);

  const { page, errors } = await openPage('fresh');
  // A course whose markers are wrong starts to its fatal box; the page says why.
  const broken = join(files, 'broken.txt');
  writeFileSync(broken, '*\nTitle\n*\nOne\n1\n\n#problem 1\nx\n#problem 1\ny\n');
  await Promise.all([page.waitForNavigation(), page.setInputFiles('#upload-course', broken)]);
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });
  assert.match(await page.textContent('#status'), /broken\.txt: line 9: problem 1 is given twice/);

  await Promise.all([page.waitForNavigation(),
                     page.setInputFiles('#upload-course', join(files, 'algebra.txt'))]);
  assert.equal(new URL(page.url()).searchParams.get('course'), 'algebra');
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });
  const index = await page.evaluate(() => Array.from(Module.FS.readFile('/tutor/algebra.inx')));
  assert.ok(Buffer.from(index).equals(readFileSync(join(folder, 'algebra.inx'))),
            'the page made the index qxtool makes');
  await page.focus('#screen');
  await playOnPage(page, script, folder);
  assert.deepEqual(errors, []);
});

// The screen's box on the page, whether the page is wider than the window, and its filter.
async function layout(page) {
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const root = document.documentElement;
    const controls = document.getElementById('controls').getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height,
             overflow: root.scrollWidth > root.clientWidth,
             controlsInside: controls.left >= 0 && controls.right <= root.clientWidth,
             smooth: document.getElementById('screen').classList.contains('smooth') };
  });
}

test('the screen fills the window in its own shape, with the controls in reach', async () => {
  const { page } = await openPage('fresh');
  // Width, height, the least scale, and whether a whole factor (sharp pixels) is expected.
  for (const [width, height, least, sharp] of [[1920, 969, 1.6, true], [390, 844, 0.6, false],
                                               [844, 390, 0.6, false], [320, 568, 0.49, false],
                                               [1300, 1100, 2, true]]) {
    await page.setViewportSize({ width, height });
    await page.waitForFunction(w => document.documentElement.clientWidth === w, width);
    await page.evaluate(() => new Promise(requestAnimationFrame));
    const shown = await layout(page);
    const label = `${width}x${height}: ${JSON.stringify(shown)}`;
    assert.ok(shown.width >= 640 * least, label);
    assert.ok(Math.abs(shown.width * 3 - shown.height * 4) < 1, label);
    assert.ok(shown.left >= 0 && shown.top >= 0 && shown.left + shown.width <= width &&
              shown.top + shown.height <= height, `the whole screen is in view at ${label}`);
    assert.ok(!shown.overflow && shown.controlsInside, `nothing overflows at ${label}`);
    assert.equal(shown.smooth, !sharp, label);
  }
  await page.setViewportSize({ width: 1280, height: 720 });
});

// Frames drawn in two seconds of the page left alone.
async function idleFrames(page) {
  return page.evaluate(async () => {
    const start = Module.qxFramesDrawn;
    await new Promise(resolve => setTimeout(resolve, 2000));
    return Module.qxFramesDrawn - start;
  });
}

test('the idle page draws only what changes: next to nothing on the menu and in a problem', async () => {
  const { page } = await openPage('fresh');
  await page.keyboard.press('Enter');
  await settle(page, 1);
  assert.ok(await idleFrames(page) <= 6, 'the menu');
  await page.keyboard.press('Enter');
  await settle(page, 2);
  assert.ok(await idleFrames(page) <= 10, 'a problem with its blinking cursor');
});

test('the caret types a power and Ctrl+D the division sign, as natively', async () => {
  const script = readScript('caret');
  const folder = workingFolder(script.name);
  assert.equal(runNative(folder, script).status, 0);
  const { page, errors } = await openPage('fresh');
  await playOnPage(page, script, folder);
  assert.deepEqual(errors, []);
});

// Runs `act` (clicks on the page) and waits until the program has dealt with the keys it sent:
// a click may send several, so the program must stay settled, drawing nothing, for a while.
async function afterClicks(page, act) {
  const before = await page.evaluate(() => Module.qxKeysTaken);
  await act();
  await page.waitForFunction(count => Module.qxKeysTaken > count && Module.qxSettled, before,
                             { timeout: SETTLE_MS });
  const stillness = () => page.evaluate(() => [Module.qxFramesDrawn, Module.qxKeysTaken]);
  for (const deadline = Date.now() + SETTLE_MS; Date.now() < deadline;) {
    const seen = await stillness();
    await new Promise(resolve => setTimeout(resolve, 300));
    const now = await stillness();
    if (now[0] === seen[0] && now[1] === seen[1] && await page.evaluate(() => Module.qxSettled)) {
      return;
    }
  }
  assert.fail('the program did not settle after the click');
}

test('a tutorial worked by clicks on the buttons and the screen is graded as by keys', async () => {
  const script = readScript('clicked');
  const folder = workingFolder(script.name);
  assert.equal(runNative(folder, script).status, 0);
  const { page, errors } = await openPage('fresh');
  await page.setViewportSize({ width: 1000, height: 900 });
  const shot = name => compareShot(page, join(folder, script.name, name + '.png'), `clicked ${name}`);
  const screen = page.locator('#screen');
  const button = name => page.getByRole('button', { name, exact: true });
  // A screen point given in its own pixels, wherever the page has put and scaled it.
  const at = async (x, y) => {
    const box = await screen.boundingBox();
    return { position: { x: x * box.width / 640, y: y * box.height / 480 } };
  };

  await afterClicks(page, async () => screen.click(await at(320, 240)));
  await afterClicks(page, async () => screen.click(await at(100, 83)));  // the second line
  await shot('problem');
  assert.match(await button('Check').getAttribute('title'), /Ctrl\+End/);
  await afterClicks(page, async () => screen.click(await at(320, 300)));
  await afterClicks(page, () => page.keyboard.press('3'));
  await afterClicks(page, () => button('Check').click());
  await shot('graded');
  await afterClicks(page, () => button('Continue').click());
  await shot('returned');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await afterClicks(page, () => button('Finish').click());
  await shot('report');
  assert.deepEqual(errors, []);
});

test('a click inside a typed answer puts the cursor there, and what follows is graded as by keys', async () => {
  const script = readScript('clicked_inside');
  const folder = workingFolder(script.name);
  assert.equal(runNative(folder, script).status, 0);
  const { page, errors } = await openPage('fresh');
  const screen = page.locator('#screen');
  const at = async (x, y) => {
    const box = await screen.boundingBox();
    return { position: { x: x * box.width / 640, y: y * box.height / 480 } };
  };
  await afterClicks(page, () => page.keyboard.press('Enter'));
  await afterClicks(page, () => page.keyboard.press('ArrowDown'));
  await afterClicks(page, () => page.keyboard.press('Enter'));
  await afterClicks(page, () => page.keyboard.press('ArrowDown'));
  const before = await canvasPixels(page);
  await afterClicks(page, () => page.keyboard.press('8'));
  // Typing the "8" changed its cell and the cell the cursor went on to (and the status line,
  // below the problem window's bottom at 438): the left edge of the change in the window is
  // the "8"'s, and a click there is on the position before it.
  const typed = await canvasPixels(page);
  let left = 640, top = 480, bottom = -1;
  for (let i = 0; i < 438 * 640; ++i) {
    if (typed.readUInt32LE(4 * i) === before.readUInt32LE(4 * i)) continue;
    const x = i % 640, y = Math.floor(i / 640);
    left = Math.min(left, x);
    top = Math.min(top, y);
    bottom = Math.max(bottom, y);
  }
  assert.ok(bottom >= 0, 'typing changed the screen');
  await afterClicks(page, async () => screen.click(await at(left + 1, (top + bottom) / 2)));
  await afterClicks(page, () => page.keyboard.press('-'));
  await compareShot(page, join(folder, script.name, 'mended.png'), 'clicked inside mended');
  await afterClicks(page, () => page.keyboard.press('Control+End'));
  await compareShot(page, join(folder, script.name, 'graded.png'), 'clicked inside graded');
  assert.deepEqual(errors, []);
});

test('what is typed into the field a touch keyboard fills reaches the tutor', async () => {
  const { page, errors } = await openPage('fresh');
  await page.evaluate(() => { document.getElementById('typing').hidden = false; });
  await page.focus('#typing');
  for (const press of ['Enter', 'Enter', 'ArrowDown']) await page.keyboard.press(press);
  await page.keyboard.type('3');
  await settle(page, 4);
  assert.equal(await page.evaluate(() => Module.qxScreen), 'editing answer');
  assert.equal(await page.inputValue('#typing'), '', 'the field passes on what it is given');
  assert.deepEqual(errors, []);
});

test('a test handed out as a file is sat on the page, its result kept in the browser', async () => {
  const script = readScript('test_sitting');
  const folder = workingFolder(script.name);
  runTool(folder, ['mktest', 'probfile.txt', '101 102 103', '--student', 'Ada Lovelace',
                   '--id', '4711', '--minutes', '30']);
  cpSync(join(folder, 'tutorial.fil'), join(scratch, 'test.fil'));
  assert.equal(runNative(folder, script).status, 0);

  const { page, errors } = await openPage('fresh&test');
  await Promise.all([page.waitForNavigation(),
                     page.setInputFiles('#upload-state', join(scratch, 'test.fil'))]);
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });
  await page.focus('#screen');
  await playOnPage(page, script, folder);

  // The check was saved at once: the kept file holds the same tries and score as the native one.
  await page.evaluate(() => Module.qxKeep());
  const kept = await page.evaluate(() => Array.from(Module.FS.readFile('/tutor/tutorial.fil')));
  writeFileSync(join(scratch, 'kept.fil'), Buffer.from(kept));
  const results = file => runTool(scratch, ['show', file]).split('\n')
    .filter(line => /^(problem\.\d+\.(tries|score)|mark|student)=/.test(line));
  const webResults = results(join(scratch, 'kept.fil'));
  assert.ok(webResults.includes('problem.1.tries=1'), webResults.join(' '));
  assert.deepEqual(webResults, results(join(folder, 'tutorial.fil')));
  assert.deepEqual(errors, []);
});

// Uploads the test `file` to a fresh page in test mode, on the virtual clock unless `realClock`.
async function openTest(file, realClock) {
  let page, errors;
  if (realClock) {
    page = browser.pages()[0] || await browser.newPage();
    errors = [];
    page.removeAllListeners('pageerror');
    page.on('pageerror', error => errors.push(String(error)));
    await page.goto(`${site.url}?fresh&test`);
  } else {
    ({ page, errors } = await openPage('fresh&test'));
  }
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });
  await Promise.all([page.waitForNavigation(), page.setInputFiles('#upload-state', file)]);
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });
  await page.focus('#screen');
  return { page, errors };
}

test('a test ended by its report or its time says it is over and offers the file to hand in', async () => {
  const folder = workingFolder('test_end');
  runTool(folder, ['mktest', 'probfile.txt', '101 102', '--student', 'Ada Lovelace', '--id', '4711',
                   '--minutes', '30']);
  const made = readFileSync(join(folder, 'tutorial.fil'));
  writeFileSync(join(scratch, 'test-end.fil'), made);

  // One F10 only asks; "n" goes back, then F10 and "y" end the test with its report.
  let { page, errors } = await openTest(join(scratch, 'test-end.fil'), false);
  for (const press of ['4', '7', '1', '1', 'Enter', 'F10', 'n', 'F10', 'y', 'Space']) {
    await page.keyboard.press(press);
  }
  await page.waitForSelector('#ended:not([hidden])', { timeout: SETTLE_MS });
  assert.equal(await page.textContent('#ended-text'),
               'The test is over. Download tutorial.fil and hand it in.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'hand-in');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#hand-in')]);
  assert.equal(download.suggestedFilename(), 'tutorial.fil');
  const handedIn = join(scratch, 'handed-in.fil');
  await download.saveAs(handedIn);
  const shown = runTool(scratch, ['show', handedIn]).split('\n');
  assert.ok(shown.includes('mark=2'), 'the file handed in is the finished test');
  assert.ok(shown.includes('virtual_clock=1'), 'the page\'s clock= marks the test');
  assert.deepEqual(errors, []);

  // One second left on the real clock: the time runs out while the problem is open.
  const late = Buffer.from(made);
  late.writeInt16LE(1, 2);    // one minute left
  late.writeUInt16LE(59, 4);  // of which 59 seconds are used
  writeFileSync(join(scratch, 'test-late.fil'), late);
  ({ page, errors } = await openTest(join(scratch, 'test-late.fil'), true));
  for (const press of ['4', '7', '1', '1', 'Enter']) await page.keyboard.press(press);
  await page.waitForFunction(() => Module.FS.readFile('/tutor/tutorial.fil')[12] === 2, null,
                             { timeout: SETTLE_MS });
  await page.keyboard.press('Space');  // the "Time has expired." box
  await page.waitForSelector('#ended:not([hidden])', { timeout: SETTLE_MS });
  assert.equal(await page.textContent('#ended-text'),
               'The time is up: the test is over. Download tutorial.fil and hand it in.');
  assert.ok(await page.isVisible('#hand-in'));
  assert.deepEqual(errors, []);
});

// --- The work kept safe: uploads checked, storage missing, two tabs, a start that fails. ---

// Opens the site in a page of its own, for what must not disturb the first tab.
async function openOwnPage(query, prepare) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(String(error)));
  if (prepare) await prepare(page);
  await page.goto(`${site.url}?${query}`);
  return { page, errors };
}

const keptStateFile = page => page.evaluate(() => Array.from(Module.FS.readFile('/tutor/tutorial.fil')));

test('an upload that is not a state file, or is refused, leaves the saved work as it was', async () => {
  const folder = workingFolder('upload_check');
  runTool(folder, ['prepare', 'zedevur.txt', '5 6', '--name', 'Handed out']);
  const { page, errors } = await openPage('fresh');
  for (const press of ['Enter', 'Enter']) await page.keyboard.press(press);  // a tutorial begun
  await settle(page, 2);
  const saved = await keptStateFile(page);

  const random = join(scratch, 'random.fil');
  writeFileSync(random, Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 7919 + 13) & 255)));
  await page.setInputFiles('#upload-state', random);
  await page.waitForFunction(() => /not a state file/.test(document.getElementById('status').textContent));
  assert.match(await page.textContent('#status'), /3000 bytes, is not a whole number .* kept/);
  assert.deepEqual(await keptStateFile(page), saved);

  await page.setInputFiles('#upload-state', join(folder, 'tutorial.fil'));
  await page.waitForSelector('#ask[open]');
  assert.match(await page.textContent('#ask-text'),
               /Replace your saved work \(the tutorial ".*" with \d+ problems?\) with "tutorial.fil" \(the tutorial "Handed out" with 2 problems\)/);
  await page.click('#ask-no');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Your saved work is kept.');
  assert.deepEqual(await keptStateFile(page), saved);
  assert.deepEqual(errors, []);
});

test('without storage the tutor runs and says that the work is not kept', async () => {
  const { page, errors } = await openOwnPage('fresh', own => own.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', {
      get() { throw new DOMException('The page may not use storage.', 'SecurityError'); },
    });
  }));
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });
  assert.match(await page.textContent('#status'), /does not let the page keep your work.*Download tutorial\.fil/);
  await page.close();
  assert.deepEqual(errors, []);
});

test('a second tab is told the tutor is open elsewhere and may take over', async () => {
  const first = (await openPage('fresh')).page;
  const { page: second, errors } = await openOwnPage('');
  await second.waitForSelector('#elsewhere:not([hidden])', { timeout: SETTLE_MS });
  assert.match(await second.textContent('#elsewhere-text'), /open in another tab/);
  assert.ok(!await second.evaluate(() => Module.qxSettled), 'the second tab waits');

  await second.click('#take-over');
  await first.waitForSelector('#elsewhere:not([hidden])', { timeout: SETTLE_MS });
  assert.match(await first.textContent('#elsewhere-text'), /no longer saves/);
  await second.waitForFunction(() => Module.qxSettled, null, { timeout: SETTLE_MS });
  await second.close();
  assert.deepEqual(errors, []);
});

test('a wrong address value or a file that does not arrive is named on the page', async () => {
  let { page } = await openOwnPage('clock=soon');
  await page.waitForSelector('#loading:not([hidden])');
  assert.equal(await page.textContent('#loading-text'),
               'The address is wrong: clock=soon: it must be a whole number of seconds since 1970, ' +
               'as clock=1798000000.');
  assert.equal(await page.evaluate(() => fetch('favicon.svg').then(response => response.status)), 200);
  await page.close();

  ({ page } = await openOwnPage('fresh', own => own.route('**/qxtut.data',
                                                           route => route.fulfill({ status: 404 }))));
  await page.waitForFunction(() => /qxtut\.data did not arrive/.test(
    document.getElementById('loading-text').textContent), null, { timeout: SETTLE_MS });
  await page.close();
});

// --- A way out and a way in: Ctrl+M leaves the screen; the live region holds its words. ---

test('Ctrl+M moves the focus on from the screen, and the live region holds the screen\'s words', async () => {
  const { page, errors } = await openPage('fresh');
  const spoken = () => page.textContent('#spoken');
  const presses = ['Enter', 'ArrowDown', 'Enter'];
  for (const press of presses) await page.keyboard.press(press);
  await settle(page, presses.length);
  assert.equal(await spoken(), 'Solve for x: 5x plus 13 equals minus 27');
  const answer = ['ArrowDown', '-', '8', 'Control+End'];
  for (const press of answer) await page.keyboard.press(press);
  await settle(page, presses.length + answer.length);
  assert.match(await spoken(), /^Correct\./);

  await page.keyboard.press('Control+m');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.match(await page.textContent('#status'), /focus has left the screen/);
  assert.equal(await page.evaluate(() => Module.qxKeysTaken), presses.length + answer.length,
               'the tutor never sees Ctrl+M');
  assert.deepEqual(errors, []);
});

test('demo mode runs the p.pas and s.pas handed to the page', async () => {
  const script = readScript('demo');
  const folder = workingFolder(script.name);
  writeFileSync(join(folder, 'p.pas'), "procedure demo_problem;\nbegin\n  text1 := 'Type 4.';\n" +
                "  answer := '4';\n  type := 'R';\n  key := 12\nend;\n");
  writeFileSync(join(folder, 's.pas'), "procedure demo_grading;\nbegin\n  if response = answer then\n" +
                "    result := 'T'\n  else\n    result := 'F'\nend;\n");
  assert.equal(runNative(folder, script).status, 0);

  const { page, errors } = await openPage('fresh');
  await Promise.all([page.waitForNavigation(),
                     page.setInputFiles('#upload-demo', ['p.pas', 's.pas'].map(name => join(folder, name)))]);
  assert.ok(new URL(page.url()).searchParams.has('demo'));
  await page.waitForFunction(() => window.Module && Module.qxSettled, null, { timeout: SETTLE_MS });
  await page.focus('#screen');
  await playOnPage(page, script, folder);
  assert.deepEqual(errors, []);
});
