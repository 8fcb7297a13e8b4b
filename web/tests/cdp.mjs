// Headless Chromium over the DevTools protocol, through the browser's own pipe
// (--remote-debugging-pipe: JSON messages ending in a NUL byte on file descriptors 3 and 4),
// and a static file server for the page. Node's standard library only.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

// The page's folder on 127.0.0.1, on a free port. Only files inside the folder are served.
export function serve(dir) {
  const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  };
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.resolve(root, '.' + decodeURIComponent(url.pathname).replace(/\/$/, '/index.html'));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

export class Browser {
  // Starts Debian's chromium headless with a new empty profile and its own autoplay policy
  // (sound only after the user's gesture, as a phone's browser). The compositor is Skia's
  // software one unless `gpuCompositing`, where it too runs on SwiftShader, as a phone's GPU
  // composites (no picture read back whole for the compositor).
  static async launch(extraArgs = [], { gpuCompositing = false } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kairon-chromium-'));
    const args = [
      '--headless', ...(gpuCompositing ? [] : ['--disable-gpu']), '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
      // WebGL on the CPU (SwiftShader), since there is no GPU.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // Nothing leaves the machine: every host but the page's own resolves to nowhere.
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
      ...extraArgs,
    ];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const proc = spawn(process.env.CHROMIUM || 'chromium', [...args, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const b = new Browser(proc, profile);
    await b.send('Browser.getVersion');
    return b;
  }

  constructor(proc, profile) {
    this.proc = proc;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    let buffer = Buffer.alloc(0);
    proc.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-20000); });
    proc.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
        const msg = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        if (msg.id && this.pending.has(msg.id)) {
          const { resolve, reject, method } = this.pending.get(msg.id);
          this.pending.delete(msg.id);
          if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
          else resolve(msg.result);
        } else if (msg.method) {
          for (const l of this.listeners) l(msg);
        }
      }
    });
    this.exited = new Promise((resolve) => proc.on('exit', resolve));
    this.exited.then(() => {
      for (const { reject, method } of this.pending.values()) reject(new Error(`${method}: chromium exited\n${this.stderr}`));
      this.pending.clear();
    });
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
    });
  }

  on(fn) { this.listeners.push(fn); }

  // A new tab, attached: its session sends commands to that page alone.
  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return new Page(this, targetId, sessionId);
  }

  async close() {
    try { await this.send('Browser.close'); } catch { /* already gone */ }
    await Promise.race([this.exited, new Promise((r) => setTimeout(r, 3000))]);
    if (this.proc.exitCode === null) this.proc.kill('SIGKILL');
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.errors = [];     // uncaught exceptions, console errors, failed loads
    this.console = [];
    browser.on((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.exceptionThrown') {
        const d = msg.params.exceptionDetails;
        this.errors.push('exception: ' + ((d.exception && d.exception.description) || d.text));
      } else if (msg.method === 'Runtime.consoleAPICalled') {
        const text = msg.params.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' ');
        this.console.push(`${msg.params.type}: ${text}`);
        if (msg.params.type === 'error') this.errors.push('console: ' + text);
      } else if (msg.method === 'Log.entryAdded') {
        const e = msg.params.entry;
        if (e.level === 'error') this.errors.push(`log: ${e.text} ${e.url || ''}`);
      }
    });
  }

  send(method, params) { return this.browser.send(method, params, this.sessionId); }

  async open(url, metrics, touch) {
    await this.send('Runtime.enable');
    await this.send('Log.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setDeviceMetricsOverride', metrics);
    await this.send('Emulation.setTouchEmulationEnabled', touch ? { enabled: true, maxTouchPoints: 5 } : { enabled: false });
    await this.send('Page.navigate', { url });
  }

  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Waits until the expression is true; throws with the last value after `ms`.
  async until(expression, ms, what) {
    const end = Date.now() + ms;
    let last;
    for (;;) {
      try {
        last = await this.eval(expression);
      } catch (e) {
        // A page being reloaded has no context to ask for a moment.
        if (!/navigated or closed|context was destroyed|Cannot find context/.test(e.message)) throw e;
        last = e.message;
      }
      if (last === true || (last && !(typeof last === 'string' && /navigated or closed|context was destroyed|Cannot find context/.test(last)))) return last;
      if (Date.now() > end) throw new Error(`timed out after ${ms} ms: ${what || expression}`);
      await sleep(50);
    }
  }

  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })) });
  }

  mouse(type, x, y, buttons = 1) {
    return this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : buttons, clickCount: 1 });
  }

  key(type, key, code, keyCode) {
    return this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, text: type === 'keyDown' && key.length === 1 ? key : undefined });
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}

export function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }
