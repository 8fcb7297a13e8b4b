// Measures the page in headless Chromium with its software WebGL: the first picture after the
// page's start (best and median of RUNS fresh loads), and over a duel of SECONDS on a 2400x1080
// phone screen the updates a second (the game's logic updates run per second of wall time,
// fixed steps of 1/60 s, so 60 when it keeps up) and the pictures a second the browser let it
// draw (one per animation frame it gave).
// usage: node web/tests/bench.mjs PAGE_DIR [SECONDS] [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import { Browser, serve, sleep } from './cdp.mjs';

const [pageDir, secondsArg, runsArg] = process.argv.slice(2);
if (!pageDir) {
  console.error('usage: node web/tests/bench.mjs PAGE_DIR [SECONDS] [RUNS]');
  process.exit(2);
}
const seconds = Number(secondsArg || 60);
const runs = Number(runsArg || 5);
const phone = { width: 960, height: 432, deviceScaleFactor: 2.5, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } };
const firstDuel = JSON.parse(fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'assets', 'project.json'), 'utf8')).build_order[0];

const { server, url } = await serve(pageDir);
try {
  const firsts = [];
  for (let i = 0; i < runs; i++) {
    const browser = await Browser.launch();  // a new profile each time: nothing cached
    const page = await browser.newPage();
    await page.open(url, phone, true);
    await page.until('window.kairon && kairon.firstFrameMs !== null', 30000, 'the first picture');
    const t = await page.eval('kairon.timings');
    firsts.push(t['first frame']);
    console.log(`load ${i + 1}: ${Object.entries(t).map(([k, v]) => `${k} ${v}`).join(', ')} (ms)`);
    await browser.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`first frame: best ${firsts[0]} ms, median ${firsts[Math.floor(firsts.length / 2)]} ms after the page's start`);

  // The duel twice: with the software compositor the tests use, and with the compositor on
  // SwiftShader too.
  for (const gpuCompositing of [false, true]) {
    const browser = await Browser.launch([], { gpuCompositing });
    const page = await browser.newPage();
    await page.open(url, phone, true);
    await page.until('window.kairon && kairon.phase === "ready"', 30000, 'the first picture');
    await page.touch('touchStart', [{ x: 480, y: 216 }]);
    await page.touch('touchEnd', []);
    // Straight into the duel, as the title's super button does.
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: '2', code: 'Digit2', windowsVirtualKeyCode: 50, text: '2' });
    await sleep(100);
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: '2', code: 'Digit2', windowsVirtualKeyCode: 50 });
    await page.until(`kairon.status().scene === ${JSON.stringify(firstDuel)}`, 5000, 'the duel');
    await sleep(1000);
    const a = await page.eval('({ s: kairon.status(), t: performance.now() })');
    await sleep(seconds * 1000);
    const b = await page.eval('({ s: kairon.status(), t: performance.now() })');
    const dt = (b.t - a.t) / 1000;
    console.log(`duel on 2400x1080 (${b.s.renderer}, ${gpuCompositing ? 'compositor on SwiftShader' : 'software compositor'}): ` +
      `${((b.s.frames - a.s.frames) / dt).toFixed(1)} updates/s, ${((b.s.updates - a.s.updates) / dt).toFixed(1)} pictures/s ` +
      `over ${dt.toFixed(1)} s (scene ${b.s.scene}; the last picture ${b.s.batches} draws, ${b.s.triangles} triangles)`);
    await browser.close();
  }
} finally {
  server.close();
}
