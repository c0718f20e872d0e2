// Visitors across a deploy, returning and first: two marked builds of the
// site, served by a server the test switches file by file, visited in
// headless Chromium.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  appendFileSync, cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { kSiteDir, launchChromium, waitUntilReady } from './harness.mjs';

const kWebDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web');
// The files that say which build they came from once the page has run them.
const kMarkedScripts = ['page.js', 'calculator.js', 'kettlewise.js'];
const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// A site assembled as the build assembles its own (site-inputs.json), by its
// AssembleSite.cmake, from copies of the page's and the module's files in which
// index.html and the scripts carry `build`, and of the text tables in which
// the German name of the language list does.
function markedSite(folder, build) {
  const inputs = JSON.parse(readFileSync(path.join(kSiteDir, '../site-inputs.json'), 'utf8'));
  const site = path.join(folder, build);
  const copies = { PAGE_DIR: `${build}-page`, MODULE_DIR: `${build}-module`,
    TEXT_DIR: `${build}-texts` };
  for (const [input, copy] of Object.entries(copies)) {
    cpSync(inputs[input], path.join(folder, copy), { recursive: true });
    inputs[input] = path.join(folder, copy);
  }
  // The numbers every language shows, where the tables' folder finds them.
  cpSync(path.resolve(kWebDir, '../calc/mash/numbers.json'), path.join(folder, 'mash/numbers.json'));
  const html = path.join(inputs.PAGE_DIR, 'index.html.in');
  writeFileSync(html, readFileSync(html, 'utf8')
    .replace('<head>', `<head>\n<meta name="kettlewise-build" content="${build}">`));
  for (const script of kMarkedScripts) {
    const folderOf = inputs.MODULE_FILES.split(';').includes(script) ? inputs.MODULE_DIR :
      inputs.PAGE_DIR;
    appendFileSync(path.join(folderOf, script),
      `\nglobalThis.kettlewiseBuilds = { ...globalThis.kettlewiseBuilds, '${script}': '${build}' };\n`);
  }
  const german = path.join(inputs.TEXT_DIR, 'de.json');
  const texts = JSON.parse(readFileSync(german, 'utf8'));
  texts.texts['Page.language'] += ` ${build}`;
  writeFileSync(german, JSON.stringify(texts, null, 4));
  execFileSync('cmake', [...Object.entries(inputs).map(([name, value]) => `-D${name}=${value}`),
    `-DSITE_DIR=${site}`, '-P', path.join(kWebDir, 'AssembleSite.cmake')]);
  return site;
}

// The name a file has among the sources: the site names scripts and the
// module by their digests ("page.0123456789abcdef.js" is page.js).
const sourceName = (file) => file.replace(/\.[0-9a-f]{16}(\.[a-z]+)$/, '$1');

// Serves the site as a deploy that copies one build over another leaves it:
// each file of `build`, and of `newerBuild` those whose sources are `newer`.
function startServer() {
  const state = { build: null, newerBuild: null, newer: new Set(), workerFetches: 0 };
  const server = createServer((request, response) => {
    let file = new URL(request.url, 'http://localhost').pathname.slice(1);
    if (file === '' || file.endsWith('/')) {
      file += 'index.html';
    }
    if (file === 'sw.js') {
      ++state.workerFetches;
    }
    const folders = state.newer.has(sourceName(file)) ? [state.newerBuild, state.build] :
      [state.build];
    const folder = folders.find((each) => existsSync(path.join(each, file)));
    try {
      const body = readFileSync(path.join(folder ?? state.build, file));
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      state,
      url: `http://127.0.0.1:${server.address().port}/`,
      stop: () => new Promise((done) => server.close(done)),
    }));
  });
}

let folder;
let builds;
let server;
let browser;

before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'kettlewise-deploys-'));
  builds = { v1: markedSite(folder, 'v1'), v2: markedSite(folder, 'v2') };
  server = await startServer();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
  if (folder) {
    rmSync(folder, { recursive: true, force: true });
  }
});

// Serves `build`, with the files whose sources are `newer` copied over it from `newerBuild`.
function deploy(build, newer = [], newerBuild = null) {
  Object.assign(server.state, { build: builds[build], newerBuild: builds[newerBuild],
    newer: new Set(newer) });
}

// One visit: opens the page, waits for the calculator and for the service
// worker's check for a new build to end, and returns which build each marked
// file came from and whether a new build waits.
async function visit(context) {
  const fetchesBefore = server.state.workerFetches;
  const page = await context.newPage();
  page.setDefaultTimeout(10000);
  try {
    await page.goto(server.url);
    await waitUntilReady(page);
    await page.waitForFunction(() => globalThis.kettlewiseBuilds?.['page.js'] !== undefined);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // This visit's check fetches sw.js; its install, if any, then ends.
    const deadline = Date.now() + 10000;
    while (server.state.workerFetches === fetchesBefore && Date.now() < deadline) {
      await new Promise((wait) => setTimeout(wait, 20));
    }
    assert.ok(server.state.workerFetches > fetchesBefore, 'the visit never looked for a new build');
    return await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const installing = registration.installing;
      if (installing !== null) {
        await new Promise((settled) => installing.addEventListener('statechange', () => {
          if (installing.state !== 'installing') {
            settled();
          }
        }));
      }
      return {
        files: {
          'index.html': document.querySelector('meta[name="kettlewise-build"]').content,
          ...globalThis.kettlewiseBuilds,
        },
        waiting: registration.waiting !== null,
      };
    });
  } finally {
    await page.close();
  }
}

const allOf = (build) => Object.fromEntries(
  ['index.html', ...kMarkedScripts].map((file) => [file, build]));

test('a returning visitor stays whole on the old build during a deploy and has the new one at the second visit after it',
  async () => {
    const context = await browser.createBrowserContext();
    try {
      deploy('v1');
      assert.deepEqual((await visit(context)).files, allOf('v1'));

      // Half-way: the new service worker and page are up, the old scripts still.
      deploy('v1', ['sw.js', 'index.html', 'page.js'], 'v2');
      assert.deepEqual(await visit(context), { files: allOf('v1'), waiting: false });
      assert.deepEqual(await visit(context), { files: allOf('v1'), waiting: false },
        'a mixed build was installed at the second visit of the deploy');

      deploy('v2');
      assert.deepEqual(await visit(context), { files: allOf('v1'), waiting: true });
      assert.deepEqual((await visit(context)).files, allOf('v2'));
    } finally {
      await context.close();
    }
  });

// A first visit, with no service worker yet, by a browser that prefers
// `languages`: the build of the page and of each marked script it ran, whether
// its calculator got ready, or else it said that it cannot calculate, and the
// language it speaks.
async function firstVisit(languages) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.setDefaultTimeout(10000);
    await page.evaluateOnNewDocument((wished) => {
      Object.defineProperty(navigator, 'languages', { get: () => wished });
    }, languages);
    await page.goto(server.url);
    await page.waitForFunction(() => performance.getEntriesByName('calculator-ready').length === 1 ||
      !document.getElementById('CalculatorNote').hidden);
    return await page.evaluate(() => ({
      files: {
        'index.html': document.querySelector('meta[name="kettlewise-build"]').content,
        ...globalThis.kettlewiseBuilds,
      },
      ready: performance.getEntriesByName('calculator-ready').length === 1,
      language: document.documentElement.lang,
    }));
  } finally {
    await context.close();
  }
}

// Files whose sources are these copied from v2 over v1 so far, and what a
// first visit in the browser's languages then runs: its own build's files
// only, whole, or else as far as they are there, saying it cannot calculate;
// in the language wished for only where its texts are of the page's build.
const kScripts = ['page.js', 'typing.js', 'tun-dialog.js', 'mash-steps.js', 'boiling-point.js',
  'calculator.js', 'kettlewise.js', 'kettlewise.wasm'];
const kHalfDone = [
  ['the page first', ['index.html'], ['en-US'],
    { files: { 'index.html': 'v2' }, ready: false, language: 'en' }],
  ['the page and its script first', ['index.html', 'page.js', 'typing.js'], ['en-US'],
    { files: { 'index.html': 'v2', 'page.js': 'v2' }, ready: false, language: 'en' }],
  ['everything but the page', ['sw.js', ...kScripts], ['en-US'],
    { files: allOf('v1'), ready: true, language: 'en' }],
  ['everything but the German texts', ['index.html', 'sw.js', ...kScripts], ['de-DE'],
    { files: allOf('v2'), ready: true, language: 'en' }],
  ['everything', ['index.html', 'sw.js', ...kScripts, 'texts/de.js'], ['de-DE'],
    { files: allOf('v2'), ready: true, language: 'de' }],
];
for (const [name, copied, languages, expected] of kHalfDone) {
  test(`a first visit in ${languages} while a deploy has copied ${name} runs one build only`,
    async () => {
      deploy('v1', copied, 'v2');
      assert.deepEqual(await firstVisit(languages), expected);
    });
}
