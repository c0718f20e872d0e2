// Measures the page in headless Chromium: what a first visit loads, how soon
// its fields take typing against a floor page (one input, one labelled select,
// one storage read and one script), how soon its calculator has loaded, and
// one calculation through the binding. Prints medians and PASS or MISS per target.
// Usage: node bench/web/PageBench.mjs [RUNS]   (page loads of each, default 30)
import { mkdirSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { workedExample } from '../../tests/web/examples.mjs';
import { kSiteDir, launchChromium, serveSite, waitUntilReady } from '../../tests/web/harness.mjs';

const runs = Number(process.argv[2] ?? 30);
const kMaxBytes = 300 * 1000;
const kMaxReadyRatio = 1.5;
const kMaxCalculationUs = 10;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
// The first and third quartiles, "56.3-64.9": how far one run's visits spread
// around the median, against which a ratio's distance from its target is read.
const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const half = Math.floor(sorted.length / 2);
  return `${median(sorted.slice(0, half)).toFixed(1)}-${median(sorted.slice(-half)).toFixed(1)}`;
};
const verdict = (pass) => (pass ? 'PASS' : 'MISS');

// The files a first visit loads, by a browser that prefers `languages`: those
// the page asks for, the service worker, and the files it caches for the next
// visits (each counted once, by its size on the server). Resolves to [[file, bytes]].
async function firstVisitFiles(browser, url, languages) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument((wished) => {
      Object.defineProperty(navigator, 'languages', { get: () => wished });
    }, languages);
    const asked = new Set();
    page.on('requestfinished', (request) => asked.add(request.url()));
    await page.goto(url);
    await waitUntilReady(page);
    const cached = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const [name] = await caches.keys();
      return (await (await caches.open(name)).keys()).map((request) => request.url);
    });
    const files = new Set(['sw.js', ...[...asked, ...cached].map((each) => {
      const file = new URL(each).pathname.slice(new URL(url).pathname.length);
      return file === '' ? 'index.html' : file;
    })]);
    return [...files].sort().map((file) => [file, statSync(path.join(kSiteDir, file)).size]);
  } finally {
    await context.close();
  }
}

// The floor: what any page that remembers a choice pays before it takes
// typing: one field, one labelled select, the choice read from the browser's
// storage before the first paint, and one script. `beforePaint` is more of
// the head's inline script.
function writeFloor(folder, beforePaint = '') {
  mkdirSync(folder, { recursive: true });
  writeFileSync(path.join(folder, 'index.html'), `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Floor</title>
<script>document.documentElement.dataset.choice = localStorage.getItem('floor.choice') ?? '';${beforePaint}</script>
<script type="module" src="floor.js"></script></head>
<body><label for="box">Box</label><input id="box" type="text">
<label for="choice">Choice</label><select id="choice"><option>One</option><option>Two</option></select>
</body></html>
`);
  writeFileSync(path.join(folder, 'floor.js'),
    "document.getElementById('box').focus();\nperformance.mark('fields-ready');\n");
}

// The page's marks: its fields take typing (by the calculator's rule, which
// the page has before the calculator), and its calculator has loaded.
const kPageMarks = ['fields-ready', 'calculator-ready'];
const kFloorMarks = ['fields-ready'];

// Milliseconds from the start of navigation to each of the performance marks
// named, on a first visit in a fresh profile (no HTTP cache, no service
// worker), by a browser that prefers `languages` (headless Chromium's own,
// en-US, by default).
async function timeToMarks(browser, url, marks, languages = null) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    if (languages) {
      await page.evaluateOnNewDocument((wished) => {
        Object.defineProperty(navigator, 'languages', { get: () => wished });
      }, languages);
    }
    await page.goto(url);
    return await page.waitForFunction((names) => {
      const times = names.map((name) => performance.getEntriesByName(name)[0]?.startTime);
      return times.every((time) => time !== undefined) && times;
    }, {}, marks).then((handle) => handle.jsonValue());
  } finally {
    await context.close();
  }
}

// Microseconds per call of each handler, median over repetitions of a batch.
async function timeCalculation(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await waitUntilReady(page);
  const { inputs, strike } = workedExample('kWorkedExample');
  const perCall = await page.evaluate(async (texts, expectedStrike) => {
    // The calculator's script, by the name the page gives it.
    const { loadCalculator } = await import(
      document.querySelector('link[rel="modulepreload"][href^="calculator."]').href);
    const calculator = await loadCalculator();
    const outcome = calculator.recalculateIfInputsPresent(texts);
    if (outcome.written.StrikeResultsLabel !== expectedStrike) {
      throw new Error(`unexpected outcome ${JSON.stringify(outcome)}`);
    }
    const batch = 2000;
    const repetitions = 21;
    const times = [];
    for (let repetition = 0; repetition < repetitions; ++repetition) {
      const start = performance.now();
      for (let call = 0; call < batch; ++call) {
        calculator.recalculateIfInputsPresent(texts);
      }
      times.push(((performance.now() - start) * 1000) / batch);
    }
    return times;
  }, Object.fromEntries(inputs), strike);
  await page.close();
  return median(perCall);
}

const server = await serveSite(path.dirname(kSiteDir));
const browser = await launchChromium();
try {
  writeFloor(path.join(path.dirname(kSiteDir), 'floor'));
  // A page in a language chosen as it loads must have its texts before its
  // first paint, or it would be painted in another: the floor for a German
  // browser also loads the site's German texts, as the page does, before the body.
  writeFloor(path.join(path.dirname(kSiteDir), 'floor-de'), `
window.kettlewiseLanguage = { arrived() {} };
document.write('<script src="../site/texts/de.js"><\\/script>');`);
  const pageUrl = `${server.url}site/`;
  const floorUrl = `${server.url}floor/`;
  const germanFloorUrl = `${server.url}floor-de/`;

  // Every file of the site is loaded: the page's own, and the service worker caches the rest.
  const loads = {};
  for (const [name, languages] of [['English', ['en-US', 'en']], ['German', ['de-DE', 'de']]]) {
    const files = await firstVisitFiles(browser, pageUrl, languages);
    loads[name] = files.reduce((sum, [, size]) => sum + size, 0);
    console.log(`== everything a first visit loads, ${name} browser: ${files.length} files`);
    for (const [file, size] of files) {
      console.log(`  ${String(size).padStart(7)}  ${file}`);
    }
  }

  console.log(`== navigation to fields ready, ${runs} first visits of each, alternating`);
  const page = [];
  const german = [];
  const floor = [];
  const germanFloor = [];
  const calculator = [];
  await timeToMarks(browser, pageUrl, kPageMarks);  // uncounted, so that neither pays for a cold file cache
  await timeToMarks(browser, floorUrl, kFloorMarks);
  await timeToMarks(browser, germanFloorUrl, kFloorMarks);
  for (let run = 0; run < runs; ++run) {
    const [fields, calculatorLoaded] = await timeToMarks(browser, pageUrl, kPageMarks);
    page.push(fields);
    calculator.push(calculatorLoaded);
    // A translated page paints its texts in an inline step before the first paint.
    german.push((await timeToMarks(browser, pageUrl, kPageMarks, ['de-DE', 'de']))[0]);
    floor.push((await timeToMarks(browser, floorUrl, kFloorMarks))[0]);
    germanFloor.push((await timeToMarks(browser, germanFloorUrl, kFloorMarks))[0]);
  }

  console.log('== one calculation through the binding');
  const calculationUs = await timeCalculation(browser, pageUrl);

  console.log('== summary (medians)');
  for (const [name, bytes] of Object.entries(loads)) {
    console.log(`first visit loads (${name.padEnd(7)}) ${(bytes / 1000).toFixed(1)} kB (${bytes} bytes, uncompressed; target <= ${kMaxBytes / 1000} kB)  ${verdict(bytes <= kMaxBytes)}`);
  }
  const ratio = median(page) / median(floor);
  console.log(`navigation to fields ready    Kettlewise ${median(page).toFixed(1)} ms   floor ${median(floor).toFixed(1)} ms   ratio ${ratio.toFixed(3)} (target <= ${kMaxReadyRatio})  ${verdict(ratio <= kMaxReadyRatio)}`);
  const germanRatio = median(german) / median(germanFloor);
  console.log(`  ... in a German browser     Kettlewise ${median(german).toFixed(1)} ms   floor with its texts ${median(germanFloor).toFixed(1)} ms   ratio ${germanRatio.toFixed(3)} (target <= ${kMaxReadyRatio})  ${verdict(germanRatio <= kMaxReadyRatio)}; ${(median(german) / median(floor)).toFixed(3)} x the floor`);
  console.log(`  quartiles of the visits      Kettlewise ${spread(page)} ms   German ${spread(german)} ms   floor ${spread(floor)} ms   floor with German texts ${spread(germanFloor)} ms`);
  console.log(`navigation to the calculator  Kettlewise ${median(calculator).toFixed(1)} ms (quartiles ${spread(calculator)})   ${(median(calculator) / median(floor)).toFixed(3)} x the floor (no target)`);
  console.log(`calculation through binding   ${calculationUs.toFixed(2)} us (worked example; target < ${kMaxCalculationUs} us)  ${verdict(calculationUs < kMaxCalculationUs)}`);
} finally {
  await browser.close();
  await server.stop();
}
