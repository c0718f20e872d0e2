// Serves the built site on the loopback address and drives it in headless
// Chromium from Debian: shared by the page's tests and its benchmark.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kSiteDir = path.resolve(here, '../../build/web/site');

// Serves the site as scripts/web does (python3's http.server on 127.0.0.1), on
// a port the system chooses. Resolves to { url, stop }.
export function serveSite(siteDir = kSiteDir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
      '--directory', siteDir, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
    let output = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}: ${output}`)));
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const port = /port (\d+)/.exec(output)?.[1];
      if (port !== undefined) {
        server.removeAllListeners('exit');
        resolve({
          url: `http://127.0.0.1:${port}/`,
          stop: () => new Promise((done) => {
            if (server.exitCode !== null || server.signalCode !== null) {
              done();
              return;
            }
            server.once('exit', done);
            server.kill();
          }),
        });
      }
    });
  });
}

// KETTLEWISE_CHROMIUM, or chromium on the PATH.
function chromiumPath() {
  if (process.env.KETTLEWISE_CHROMIUM) {
    return process.env.KETTLEWISE_CHROMIUM;
  }
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium is not on the PATH; install it (scripts/install-deps) or set KETTLEWISE_CHROMIUM');
  }
}

// A headless Chromium with a profile of its own, which close() removes.
export async function launchChromium() {
  const profile = mkdtempSync(path.join(tmpdir(), 'kettlewise-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start its sandbox as root.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  // A page that never answers fails its test in seconds, not in Puppeteer's three minutes.
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, protocolTimeout: 30000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Opens the page as a visitor of its own would (a fresh browser context: its
// own storage, no service worker yet, the clipboard allowed for the key cases)
// and waits until its calculator has loaded, or for `untilReady(page)`. The
// page's uncaught script errors collect in page.scriptErrors; closing the page
// ends its context. `beforeLoad(page)` runs before the page is first loaded
// (to stub an API).
export async function openCalculator(browser, url, viewport = { width: 800, height: 700 },
  beforeLoad = async () => {}, untilReady = waitUntilReady) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(url,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  const close = page.close.bind(page);
  page.close = async () => {
    await close();
    await context.close();
  };
  page.scriptErrors = [];
  page.on('pageerror', (error) => page.scriptErrors.push(error.message));
  // Every wait here is for something that takes milliseconds.
  page.setDefaultTimeout(5000);
  await page.setViewport(viewport);
  await beforeLoad(page);
  await page.goto(url);
  await untilReady(page);
  return page;
}

// A first visit, then a second one in the same browser context with the
// server stopped, as a phone that has lost its network. `beforeFirst(page)`
// runs before the first page loads, `first(page)` once it is ready; the second
// visit starts once the service worker has taken the first page over and the
// server answers no more, and `second(page)` runs once it is ready.
export async function visitThenVisitOffline(browser, { beforeFirst = async () => {}, first, second }) {
  const server = await serveSite();
  const context = await browser.createBrowserContext();
  const open = async (prepare) => {
    const page = await context.newPage();
    page.setDefaultTimeout(5000);
    await prepare(page);
    await page.goto(server.url);
    await waitUntilReady(page);
    return page;
  };
  try {
    const online = await open(beforeFirst);
    await first(online);
    await online.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
    await online.close();
    await server.stop();
    if (await fetch(server.url).then(() => true, () => false)) {
      throw new Error('the server still answers');
    }
    const offline = await open(async () => {});
    await second(offline);
    await offline.close();
  } finally {
    await context.close();
    await server.stop();
  }
}

// Whether a URL asks for a file of the site by its name among the sources
// ("page.js"), which the site names by its digest ("page.0123456789abcdef.js").
export function asksFor(url, file) {
  const [, stem, extension] = /^(.*)(\.[a-z]+)$/.exec(file);
  const escaped = (text) => text.replaceAll('.', '\\.');
  return new RegExp(`/${escaped(stem)}(\\.[0-9a-f]{16})?${escaped(extension)}$`)
    .test(new URL(url).pathname);
}

// Holds back the page's request for the calculator's module (kettlewise.wasm),
// or for another of the calculator's files, and lets every other request pass.
// Resolves, once requests are intercepted, to { request }: a promise of the
// held request, which the caller answers (continue, abort or respond). The
// browser asks again for a script whose preload failed: such a later request
// gets the same answer.
export async function holdCalculatorModule(page, file = 'kettlewise.wasm') {
  await page.setRequestInterception(true);
  let held = null;
  // How the held request was answered, for those that come after it.
  let answer = null;
  const waiting = [];
  const request = new Promise((hold) => {
    page.on('request', (each) => {
      if (!asksFor(each.url(), file)) {
        each.continue();
      } else if (answer !== null) {
        answer(each);
      } else if (held !== null) {
        waiting.push(each);
      } else {
        held = each;
        for (const name of ['continue', 'abort', 'respond']) {
          const original = each[name].bind(each);
          each[name] = (...args) => {
            answer = (again) => again[name](...args);
            waiting.splice(0).forEach(answer);
            return original(...args);
          };
        }
        hold(each);
      }
    });
  });
  return { request };
}

// Until the calculator has loaded.
export async function waitUntilReady(page) {
  await page.waitForFunction(() => performance.getEntriesByName('calculator-ready').length === 1);
}

// Until the fields take typing, which they do before the calculator has loaded.
export async function waitUntilFieldsReady(page) {
  await page.waitForFunction(() => performance.getEntriesByName('fields-ready').length === 1);
}

// What axe-core finds wrong with the page as it stands, one line a rule.
export async function axeViolations(page) {
  // Evaluated, not added as a script: the page's content policy would block that.
  await page.evaluate(readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
    'utf8'));
  const results = await page.evaluate(() => globalThis.axe.run(document));
  return results.violations.map((violation) =>
    `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

// For a file of tests: serves the site and launches Chromium before its tests
// and ends both after them. The returned object holds `server` and `browser`
// once the tests run.
export function useSiteAndBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await serveSite();
    shared.browser = await launchChromium();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.stop();
  });
  return shared;
}
