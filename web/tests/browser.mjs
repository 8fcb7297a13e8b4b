// The page in headless Chromium, played as a player would: on a landscape phone (its screen,
// pixel ratio and touch) and on a desktop window (mouse and keys). Each run loads the page,
// checks nothing went wrong, starts the super campaign from the title, moves the fighter and
// strikes, and keeps a screenshot of the duel in OUTDIR. The phone's first tap starts the sound
// under the browser's own autoplay policy and asks for fullscreen (again on the next gesture
// when refused); Quit in the desktop's menu goes back to the title.
// usage: node web/tests/browser.mjs PAGE_DIR OUTDIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { Browser, serve, sleep } from './cdp.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node web/tests/browser.mjs PAGE_DIR OUTDIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const here = path.dirname(new URL(import.meta.url).pathname);
const assets = path.join(here, '..', '..', 'assets');
const project = JSON.parse(fs.readFileSync(path.join(assets, 'project.json'), 'utf8'));
const title = JSON.parse(fs.readFileSync(path.join(assets, 'scenes', 'title.json'), 'utf8'));
const buildOrder = project.build_order;
const firstDuel = buildOrder[0];

// Where a title button is on the page, in CSS pixels: its rectangle on the game's 1280x720
// screen (anchored at the centre or the bottom, offsets upwards), letterboxed into the window.
const LOGICAL = { w: 1280, h: 720 };
function buttonAt(name, view) {
  const e = title.entities.find((x) => x.name === name);
  if (!e || !e.ui) throw new Error(`the title has no button ${name}`);
  const { anchor, offset } = e.ui;
  const cx = LOGICAL.w / 2 + offset[0];
  const cy = anchor === 'bottom' ? LOGICAL.h - offset[1] : LOGICAL.h / 2 - offset[1];
  const s = Math.min(view.width / LOGICAL.w, view.height / LOGICAL.h);
  return { x: (view.width - LOGICAL.w * s) / 2 + cx * s, y: (view.height - LOGICAL.h * s) / 2 + cy * s };
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium's screenshots are) into pixels.
function decodePng(buf) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at);
    const type = buf.toString('ascii', at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || (data[9] !== 2 && data[9] !== 6) || data[12] !== 0) throw new Error('unexpected PNG format');
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') idat.push(data);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) for (let k = 0; k < 3; k++) out[(y * width + x) * 3 + k] = line[x * channels + k];
    prev = line;
  }
  return { width, height, pixels: out };
}

// A duel's picture: the scene fills the screen with many colours (sky, ground, two fighters,
// health bars), unlike a blank, black or single-colour canvas.
function looksLikeADuel(png) {
  const { width, height, pixels } = decodePng(png);
  const colours = new Set();
  let dark = 0;
  for (let i = 0; i < width * height; i += 7) {
    const r = pixels[i * 3], g = pixels[i * 3 + 1], b = pixels[i * 3 + 2];
    colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
    if (r + g + b < 24) dark++;
  }
  return { width, height, colours: colours.size, darkShare: dark / Math.ceil((width * height) / 7) };
}

const failures = [];
function check(ok, what) {
  console.log(`  ${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

async function status(page) { return page.eval('kairon.status()'); }

// Loads the page and waits for the game's first picture under the cover.
async function load(page, url, metrics, touch) {
  await page.open(url, metrics, touch);
  await page.until('window.kairon && (kairon.phase === "ready" || kairon.phase === "failed")', 30000, 'the first picture');
  const st = await page.eval('({ phase: kairon.phase, firstFrameMs: kairon.firstFrameMs, errors: kairon.errors, canvas: [canvas.width, canvas.height] })');
  check(st.phase === 'ready', `the page loads and shows "tap to play" (${st.phase}; ${st.errors.join('; ')})`);
  console.log(`  first frame ${Math.round(st.firstFrameMs)} ms after the page's start`);
  const want = [Math.round(metrics.width * metrics.deviceScaleFactor), Math.round(metrics.height * metrics.deviceScaleFactor)];
  check(st.canvas[0] === want[0] && st.canvas[1] === want[1], `the canvas is drawn at the device's pixels (${st.canvas.join('x')}, want ${want.join('x')})`);
  return st;
}

async function noErrors(page, what) {
  const own = await page.eval('kairon.errors');
  const all = [...page.errors, ...own];
  check(all.length === 0, `${what}: no error (${all.join(' | ') || 'none'})`);
}

async function intoDuel(page, press) {
  const st = await status(page);
  check(st.scene === 'title', `the game starts at the title (${st.scene})`);
  await press();
  await page.until(`kairon.status().scene === ${JSON.stringify(firstDuel)} && kairon.status().fighter !== undefined`, 5000, `the duel ${firstDuel}`);
  check(true, `a press on the super campaign's button starts ${firstDuel}`);
  await sleep(1500);  // the fighter lands
}

async function phone(browser, url) {
  console.log('phone: 960x432 CSS pixels at 2.5 (2400x1080), touch');
  const metrics = { width: 960, height: 432, deviceScaleFactor: 2.5, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } };
  const page = await browser.newPage();
  await load(page, url, metrics, true);
  const tap = async (p) => {
    await page.touch('touchStart', [p]);
    await sleep(60);
    await page.touch('touchEnd', []);
  };
  // The browser's own autoplay policy holds the sound until a gesture; a touch's pointerdown
  // is not one, its pointerup and touchend are.
  const sound = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
  const waiting = await page.eval(sound);
  check(waiting === 'suspended', `before any tap the sound waits for one (${waiting})`);
  // The first request for fullscreen is refused, as a browser may refuse it: the next gesture
  // asks again.
  await page.eval(`(() => {
    const real = Element.prototype.requestFullscreen;
    let refuse = true;
    Element.prototype.requestFullscreen = function (o) {
      if (!refuse) return real.call(this, o);
      refuse = false;
      return Promise.reject(new TypeError('refused by the test'));
    };
    return true;
  })()`);
  await tap({ x: metrics.width / 2, y: metrics.height / 2 });
  await page.until('kairon.phase === "playing"', 2000, 'the cover goes on the first tap');
  check(true, 'the first tap takes the cover away');
  const running = await page.until(`(${sound}) === 'running' || false`, 2000, 'the sound').catch(() => page.eval(sound));
  check(running === true, `the sound runs after the first tap (${running})`);
  await sleep(400);
  const refused = await page.eval('({ full: !!document.fullscreenElement, asked: kairon.asked.fullscreen })');
  check(!refused.full && refused.asked === 1, `the first tap asks for fullscreen (asked ${refused.asked}, refused)`);
  await page.key('keyDown', 'Shift', 'ShiftLeft', 16);
  await page.key('keyUp', 'Shift', 'ShiftLeft', 16);
  const full = await page.until('!!document.fullscreenElement', 2000, 'fullscreen').catch(() => false);
  const lock = await page.until('kairon.asked.landscape > 0', 2000, 'the landscape lock').catch(() => false);
  check(full === true && lock === true, `the next gesture asks again: fullscreen (${full}), then the landscape lock (${lock})`);

  await intoDuel(page, () => tap(buttonAt('SuperButton', metrics)));
  const strike = { x: metrics.width * 0.8, y: metrics.height * 0.6, id: 2 };
  // A touch landing on the right half strikes; held on, it charges the energy ball. Done while
  // the boss is still far off, so its first blow cannot turn the strike into a hurt.
  await sleep(300);
  await page.touch('touchStart', [strike]);
  await page.until('/attack\\d/.test(kairon.status().fighter.states)', 1000, 'a strike').catch(() => {});
  const struck = (await status(page)).fighter;
  check(/attack\d/.test(struck.states), `a touch on the right half strikes (states: ${struck.states})`);
  await page.until('/magia/.test(kairon.status().fighter.states)', 2000, 'the charge').catch(() => {});
  await page.touch('touchEnd', []);
  const charged = (await status(page)).fighter;
  check(/magia/.test(charged.states), `held on, it charges the energy ball (states: ${charged.states})`);
  await sleep(300);
  const before = (await status(page)).fighter;
  // The left thumb lands and pushes the joystick right.
  const stick = { x: metrics.width * 0.2, y: metrics.height * 0.65, id: 1 };
  await page.touch('touchStart', [stick]);
  await sleep(50);
  for (let dx = 10; dx <= 60; dx += 10) {
    await page.touch('touchMove', [{ ...stick, x: stick.x + dx }]);
    await sleep(30);
  }
  const pushed = { ...stick, x: stick.x + 60 };
  for (let i = 0; i < 10; i++) {  // held for a second
    await sleep(100);
    await page.touch('touchMove', [pushed]);
  }
  const held = (await status(page)).fighter;
  await page.touch('touchEnd', []);
  check(held.x > before.x + 0.5, `the held joystick moves the fighter right (x ${before.x.toFixed(2)} -> ${held.x.toFixed(2)})`);
  const shot = await page.screenshot();
  fs.writeFileSync(path.join(outDir, 'phone-duel.png'), shot);
  const look = looksLikeADuel(shot);
  check(look.width === 2400 && look.height === 1080 && look.colours >= 40 && look.darkShare < 0.6,
    `the screenshot shows the duel (${look.width}x${look.height}, ${look.colours} colours, ${(100 * look.darkShare).toFixed(0)}% black)`);
  // Turned to portrait and back, the canvas follows the screen at its device pixels.
  const portrait = { ...metrics, width: metrics.height, height: metrics.width, screenOrientation: { type: 'portraitPrimary', angle: 0 } };
  for (const m of [portrait, metrics]) {
    await page.send('Emulation.setDeviceMetricsOverride', m);
    const want = `${Math.round(m.width * m.deviceScaleFactor)}x${Math.round(m.height * m.deviceScaleFactor)}`;
    const got = await page.until(`(() => { const s = canvas.width + 'x' + canvas.height; return s === ${JSON.stringify(want)} && s; })()`, 3000, `the canvas at ${want}`).catch(() => page.eval('canvas.width + "x" + canvas.height'));
    check(got === want, `turned to ${m.screenOrientation.type}, the canvas fills the screen (${got}, want ${want})`);
  }
  await noErrors(page, 'phone');

  // The duel reached is progress: kept in the browser's storage, it is there after a reload.
  const progressFile = '/libsdl/kairon/kairon/progress.json';
  await page.eval('new Promise((r) => { kairon.persist(); setTimeout(r, 500); })');
  await page.send('Page.reload');
  await page.until('window.kairon && kairon.phase === "ready"', 30000, 'the first picture after the reload');
  const kept = await page.eval(`(() => { try { return Module.FS.readFile(${JSON.stringify(progressFile)}, { encoding: 'utf8' }); } catch (e) { return 'none: ' + e; } })()`);
  check(kept.includes(firstDuel), `after a reload the progress is kept (${progressFile}: ${kept.replace(/\s+/g, ' ').slice(0, 120)})`);
  await noErrors(page, 'phone, reloaded');
  await page.send('Page.close');
}

async function desktop(browser, url) {
  console.log('desktop: 1280x720 window, mouse and keys');
  const metrics = { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false };
  const page = await browser.newPage();
  await load(page, url, metrics, false);
  const click = async (p) => {
    await page.mouse('mouseMoved', p.x, p.y, 0);
    await page.mouse('mousePressed', p.x, p.y);
    await sleep(60);
    await page.mouse('mouseReleased', p.x, p.y);
  };
  await click({ x: 640, y: 600 });
  await page.until('kairon.phase === "playing"', 2000, 'the cover goes on the first click');
  check(true, 'the first click takes the cover away');

  // The link button opens its address from the click, past the pop-up blocker.
  const want = title.entities.find((e) => e.name === 'LinkButton').behaviours[0].fields.websiteAddress;
  const opened = new Promise((resolve) => {
    // The new tab comes blank, then is given its address.
    browser.on((m) => {
      const t = m.params && m.params.targetInfo;
      if ((m.method === 'Target.targetCreated' || m.method === 'Target.targetInfoChanged') && t.type === 'page' && t.openerId === page.targetId && t.url === want) resolve(t);
    });
  });
  await browser.send('Target.setDiscoverTargets', { discover: true });
  await click(buttonAt('LinkButton', metrics));
  const popup = await Promise.race([opened, sleep(3000).then(() => null)]);
  check(popup !== null && (await page.eval('kairon.opened')).includes(want), `the link button opens ${want} in a new tab`);
  if (popup) await browser.send('Target.closeTarget', { targetId: popup.targetId });
  await browser.send('Target.activateTarget', { targetId: page.targetId });
  await sleep(300);

  await intoDuel(page, () => click(buttonAt('SuperButton', metrics)));
  // Space first, while the boss is still far off, so its first blow cannot turn the strike
  // into a hurt; then D walks the fighter toward it.
  await page.key('keyDown', ' ', 'Space', 32);
  await sleep(200);
  await page.key('keyUp', ' ', 'Space', 32);
  await sleep(300);
  const after = (await status(page)).fighter;
  const before = (await status(page)).fighter;
  await page.key('keyDown', 'd', 'KeyD', 68);
  await sleep(1000);
  await page.key('keyUp', 'd', 'KeyD', 68);
  const moved = (await status(page)).fighter;
  check(moved.x > before.x + 0.5, `D moves the fighter right (x ${before.x.toFixed(2)} -> ${moved.x.toFixed(2)})`);
  check(/attack\d/.test(after.states), `Space strikes (states: ${after.states})`);
  const shot = await page.screenshot();
  fs.writeFileSync(path.join(outDir, 'desktop-duel.png'), shot);
  const look = looksLikeADuel(shot);
  check(look.width === 1280 && look.height === 720 && look.colours >= 40 && look.darkShare < 0.6,
    `the screenshot shows the duel (${look.width}x${look.height}, ${look.colours} colours, ${(100 * look.darkShare).toFixed(0)}% black)`);
  // A page cannot close itself: Quit from the pause menu (its last item) goes to the title,
  // and the game goes on there.
  await page.key('keyDown', 'Escape', 'Escape', 27);
  await page.key('keyUp', 'Escape', 'Escape', 27);
  await sleep(200);
  for (const [key, code, n] of [['ArrowUp', 'ArrowUp', 38], ['Enter', 'Enter', 13]]) {
    await page.key('keyDown', key, code, n);
    await page.key('keyUp', key, code, n);
    await sleep(150);
  }
  const quit = await page.until('kairon.status().scene === "title" || false', 3000, 'the title after Quit').catch(() => status(page).then((st) => st.scene));
  const goes = (await status(page)).updates;
  await sleep(500);
  const still = (await status(page)).updates;
  check(quit === true && still > goes, `Quit in the menu goes to the title (${quit}), where the game goes on (updates ${goes} -> ${still})`);
  await noErrors(page, 'desktop');

  // Installable: the manifest reads without a fault; offline, the service worker's copy
  // starts the game again.
  const manifest = await page.send('Page.getAppManifest');
  const icons = manifest.data ? JSON.parse(manifest.data).icons || [] : [];
  check(manifest.errors.length === 0 && icons.some((i) => i.sizes === '512x512'),
    `the web app manifest reads with its icons (${manifest.errors.map((e) => e.message).join('; ') || 'no fault'})`);
  await page.until('navigator.serviceWorker.controller !== null', 10000, 'the service worker takes the page');
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.send('Page.reload');
  await page.until('window.kairon && (kairon.phase === "ready" || kairon.phase === "failed")', 30000, 'the first picture offline');
  check((await page.eval('kairon.phase')) === 'ready', 'offline, the page starts from its offline copy');
  await page.send('Page.close');
}

const { server, url } = await serve(pageDir);
const browser = await Browser.launch();
try {
  await phone(browser, url);
  await desktop(browser, url);
} catch (e) {
  failures.push(e.message);
  console.log(`  FAIL ${e.message}`);
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.log(`browser: ${failures.length} failed`);
  process.exit(1);
}
console.log('browser: all passed');
