// A returning visitor across a deploy: two marked builds of the site, served
// by a server the test switches file by file, visited in headless Chromium.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { kSiteDir, launchChromium, waitUntilReady } from './harness.mjs';

const kWebDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web');
const kModuleFiles = ['kettlewise.js', 'kettlewise.wasm', 'typing.js'];
// The files that say which build they came from once the page has run them.
const kMarkedScripts = ['page.js', 'calculator.js', 'kettlewise.js'];
const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// A copy of the built site in which index.html and the scripts carry `build`,
// put together by the build's own AssembleSite.cmake, so that its service
// worker lists the marked files' digests.
function markedSite(folder, build) {
  const site = path.join(folder, build);
  const pageDir = path.join(folder, `${build}-page`);
  cpSync(kSiteDir, site, { recursive: true });
  const pageFiles = readdirSync(kSiteDir, { withFileTypes: true })
    .filter((entry) => entry.isFile() && entry.name !== 'sw.js' && !kModuleFiles.includes(entry.name))
    .map((entry) => entry.name);
  cpSync(kSiteDir, pageDir, { recursive: true });
  cpSync(path.join(kWebDir, 'sw.js.in'), path.join(pageDir, 'sw.js.in'));
  const html = path.join(pageDir, 'index.html');
  const marked = readFileSync(html, 'utf8')
    .replace('<head>', `<head>\n<meta name="kettlewise-build" content="${build}">`);
  writeFileSync(html, marked);
  for (const script of kMarkedScripts) {
    const folderOf = kModuleFiles.includes(script) ? site : pageDir;
    appendFileSync(path.join(folderOf, script),
      `\nglobalThis.kettlewiseBuilds = { ...globalThis.kettlewiseBuilds, '${script}': '${build}' };\n`);
  }
  execFileSync('cmake', [
    `-DPAGE_DIR=${pageDir}`, `-DICON_DIR=${path.join(kSiteDir, 'icons')}`, `-DSITE_DIR=${site}`,
    `-DPAGE_FILES=${pageFiles.join(';')}`,
    `-DICON_FILES=${readdirSync(path.join(kSiteDir, 'icons')).join(';')}`,
    `-DMODULE_FILES=${kModuleFiles.join(';')}`, '-P', path.join(kWebDir, 'AssembleSite.cmake'),
  ]);
  return site;
}

// Serves each file from the build `deployed` names for it, else from `build`.
function startServer() {
  const state = { build: null, deployed: {}, workerFetches: 0 };
  const server = createServer((request, response) => {
    let file = new URL(request.url, 'http://localhost').pathname.slice(1);
    if (file === '' || file.endsWith('/')) {
      file += 'index.html';
    }
    if (file === 'sw.js') {
      ++state.workerFetches;
    }
    try {
      const body = readFileSync(path.join(state.deployed[file] ?? state.build, file));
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

// Serves `build`, with the files in `newer` from `newerBuild`.
function deploy(build, newer = [], newerBuild = null) {
  server.state.build = builds[build];
  server.state.deployed = Object.fromEntries(newer.map((file) => [file, builds[newerBuild]]));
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
