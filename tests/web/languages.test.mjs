// The page in every language in headless Chromium: the browser's languages
// choose it, the brewer's pick changes it at once and is remembered, every text
// is the language's table's, the worked example gives the same numbers, and
// nothing overflows a 360 px phone.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { kSiteDir, useSiteAndBrowser, visitThenVisitOffline, waitUntilReady } from './harness.mjs';
import { typedWorkedExample, workedExample } from './examples.mjs';
import { kLanguages, tableOf } from './texts.mjs';

const kWorkedExample = typedWorkedExample('kWorkedExample');

const site = useSiteAndBrowser();

// A tab whose browser prefers `languages`, in a context of its own, so that
// nothing one test remembers reaches another; `units` as if kept by an earlier
// visit, or none.
async function openWithLanguages(languages, viewport = { width: 800, height: 700 }, units = 'us') {
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  page.scriptErrors = [];
  page.on('pageerror', (error) => page.scriptErrors.push(error.message));
  page.setDefaultTimeout(5000);
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((wished, kept) => {
    Object.defineProperty(navigator, 'languages', { get: () => wished });
    if (kept !== null && localStorage.getItem('kettlewise.units') === null) {
      localStorage.setItem('kettlewise.units', kept);
    }
  }, languages, units);
  await page.goto(site.server.url);
  await waitUntilReady(page);
  page.closeAll = async () => {
    assert.deepEqual(page.scriptErrors, []);
    await context.close();
  };
  return page;
}

// What the page shows of each text it marks: [id, text] for each place.
const shownTexts = (page) => page.evaluate(() => [...document.querySelectorAll('*')]
  .flatMap((element) => [...element.attributes]
    .filter(({ name }) => name === 'data-text' || name.startsWith('data-text-'))
    .map(({ name, value }) => {
      const attribute = name.slice('data-text-'.length);
      return [value, attribute ? element.getAttribute(attribute) : element.textContent];
    })));

const sentences = (page) => page.evaluate(() =>
  ['StrikeResultsLabel', 'BoostResultsLabel'].map((id) => document.getElementById(id).textContent));

const numbersIn = (text) => text.match(/[0-9]+(\.[0-9]+)?/g) ?? [];
// The numbers of the worked example's sentences, which every language shows.
const kWorkedSentences = workedExample('kWorkedExample');
const kWorkedNumbers = [numbersIn(kWorkedSentences.strike), numbersIn(kWorkedSentences.boost)];

async function typeWorkedExample(page) {
  for (const [id, text] of kWorkedExample) {
    await page.click(`#${id}`);
    await page.keyboard.type(text);
    await page.keyboard.press('Tab');
  }
}

// Every text shown is the table's, US or metric ("metric:Label4.caption"), but
// for the places in `writtenOver`, which the calculator has written.
function assertShowsTable(shown, code, writtenOver = []) {
  const us = tableOf(code);
  const metric = tableOf(code, 'metric');
  const textOf = (id) => (id.startsWith('metric:') ? metric.get(id.slice(7)) : us.get(id));
  const wrong = shown.filter(([id, text]) => !writtenOver.includes(id) && text !== textOf(id));
  assert.deepEqual(wrong, [], `${code}: texts not of its table`);
}

describe('a first visit\'s language and units, as tests/support/language-wishes.json says', () => {
  const { cases } = JSON.parse(readFileSync(new URL('../support/language-wishes.json', import.meta.url), 'utf8'));
  for (const { wishes, code, metric } of cases) {
    const units = metric ? 'metric' : 'us';
    test(`${wishes.join(', ')} -> ${code}, ${units}`, async () => {
      const page = await openWithLanguages(wishes, undefined, null);
      const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        picked: document.getElementById('LanguageSelect').value,
        units: document.documentElement.getAttribute('data-units'),
        unitsPicked: document.getElementById('UnitsSelect').value,
      }));
      assert.deepEqual(shown, { lang: code.replace('_', '-'), picked: code, units, unitsPicked: units });
      // The calculator starts in them too: the settings are the system's.
      assert.equal(await page.$eval('#VesselFactorEditBox', (box) => box.value),
        tableOf(code, units).get('VesselFactorEditBox.start'));
      await page.closeAll();
    });
  }
});

// A tab of a German browser (kept US units) in a context of its own, whose
// request for the German texts goes to `onTexts` (to hold or refuse it) and
// every other request through; `use(page)` then opens the page and tests it.
async function inGermanTab(onTexts, use) {
  const context = await site.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.setDefaultTimeout(5000);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['de-DE'] });
      localStorage.setItem('kettlewise.units', 'us');
    });
    await page.setRequestInterception(true);
    page.on('request', (each) => (each.url().endsWith('/texts/de.js') ? onTexts(each) : each.continue()));
    await use(page);
  } finally {
    await context.close();
  }
}

describe('a language\'s texts, loaded only to speak it', () => {
  test('the first paint waits for them, and shows them', async () => {
    let hold;
    const textsRequest = new Promise((resolve) => {
      hold = resolve;
    });
    await inGermanTab((request) => hold(request), async (page) => {
      const navigation = page.goto(site.server.url);
      const held = await textsRequest;
      // Long enough for the page, its scripts and the calculator to have come.
      await new Promise((later) => setTimeout(later, 500));
      assert.equal(await page.evaluate(() =>
        performance.getEntriesByName('first-contentful-paint').length), 0);
      await held.continue();
      await navigation;
      await page.waitForFunction(() =>
        performance.getEntriesByName('first-contentful-paint').length === 1);
      await waitUntilReady(page);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
      assertShowsTable(await shownTexts(page), 'de');
    });
  });

  // The German texts as another build would write them, during a deploy half
  // done: for ids in another order, so of another digest.
  function germanOfAnotherBuild() {
    const german = readFileSync(path.join(kSiteDir, 'texts', 'de.js'), 'utf8');
    const texts = JSON.parse(german.slice(german.indexOf('['), german.lastIndexOf(']') + 1));
    const digest = german.match(/arrived\('de', '([0-9a-f]+)'/)[1];
    const otherDigest = digest.replace(/^./, (first) => (first === '0' ? '1' : '0'));
    return `kettlewiseLanguage.arrived('de', '${otherDigest}', ${JSON.stringify(texts.reverse())});\n`;
  }

  const kUnusableTexts = [
    ['cannot be had', (request) => request.abort()],
    ['were written for other ids', (request) => request.respond({
      status: 200, contentType: 'text/javascript', body: germanOfAnotherBuild(),
    })],
  ];
  for (const [why, answer] of kUnusableTexts) {
    test(`where they ${why}, the page starts in English and says so`, async () => {
      await inGermanTab(answer, async (page) => {
        await page.goto(site.server.url);
        await waitUntilReady(page);
        assert.equal(await page.$eval('#LanguageNote', (note) => note.hidden), false);
        assertShowsTable(await shownTexts(page), 'en');
        await typeWorkedExample(page);
        const { strike, boost } = workedExample('kWorkedExample');
        assert.deepEqual(await sentences(page), [strike, boost]);
      });
    });
  }

  // The module has English alone built in: another language it speaks only
  // once handed that language's texts, all of them, from its texts file.
  test('the calculator refuses a language it has not been handed the texts of, and writes on in English',
    async () => {
      const page = await openWithLanguages(['de-DE']);
      const { inputs, strike } = workedExample('kWorkedExample');
      const outcome = await page.evaluate(async (texts) => {
        const { loadCalculator } = await import(
          document.querySelector('link[rel="modulepreload"][href^="calculator."]').href);
        const calculator = await loadCalculator();
        const german = window.kettlewiseLanguage.calculatorTexts('de');
        const sentence = () => calculator.calculate(texts).written.StrikeResultsLabel;
        const refused = [undefined, german.slice(1), [...german, 'Rast']]
          .map((handed) => calculator.useLanguage('de', handed));
        const english = sentence();
        return { refused, english, spoken: calculator.useLanguage('de', german), german: sentence() };
      }, Object.fromEntries(inputs));
      assert.deepEqual(outcome.refused, [false, false, false]);
      assert.equal(outcome.english, strike);
      assert.equal(outcome.spoken, true);
      const germanStart = tableOf('de').get('Strike.sentence').split('%1')[0];
      assert.ok(outcome.german.startsWith(germanStart), outcome.german);
      assert.deepEqual(numbersIn(outcome.german), numbersIn(strike));
      await page.closeAll();
    });

  test('offline, the languages loaded before are spoken, one never loaded is not picked and a note says so',
    async () => {
      const pick = async (page, code) => {
        await page.select('#LanguageSelect', code);
        await page.waitForFunction((wished) => document.documentElement.dataset.language === wished, {}, code);
      };
      await visitThenVisitOffline(site.browser, {
        async beforeFirst(page) {
          // The service worker is registered when the test lets it, and
          // Swedish's texts arrive when the test lets them.
          await page.evaluateOnNewDocument(() => {
            localStorage.setItem('kettlewise.units', 'us');
            const register = ServiceWorkerContainer.prototype.register;
            const registering = new Promise((resolve) => {
              window.registerServiceWorker = resolve;
            });
            ServiceWorkerContainer.prototype.register = function (...wanted) {
              return registering.then(() => register.apply(this, wanted));
            };
          });
          await page.setRequestInterception(true);
          page.swedish = new Promise((hold) => {
            page.on('request', (request) => (request.url().endsWith('/texts/sv.js') ? hold(request)
              : request.continue()));
          });
        },
        async first(page) {
          // Swedish picked before the service worker takes the page over, its
          // texts arriving after it has; Dutch picked after.
          await page.select('#LanguageSelect', 'sv');
          const swedish = await Promise.race([page.swedish, new Promise((_, fail) => {
            setTimeout(() => fail(new Error('no request for the Swedish texts')), 5000).unref();
          })]);
          await page.evaluate(() => window.registerServiceWorker());
          await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
          await swedish.continue();
          await page.waitForFunction(() => document.documentElement.dataset.language === 'sv');
          await page.waitForFunction(async () => {
            const [name] = await caches.keys();
            const kept = await (await caches.open(name)).keys();
            return kept.some((request) => request.url.endsWith('/texts/sv.js'));
          });
          await pick(page, 'nl');
        },
        async second(page) {
          assertShowsTable(await shownTexts(page), 'nl');
          await typeWorkedExample(page);
          assert.deepEqual((await sentences(page)).map(numbersIn), kWorkedNumbers);
          await pick(page, 'sv');
          const written = ['StrikeResultsLabel.start', 'BoostResultsLabel.start'];
          assertShowsTable(await shownTexts(page), 'sv', written);
          const swedishSentences = await sentences(page);
          assert.deepEqual(swedishSentences.map(numbersIn), kWorkedNumbers);
          await page.select('#LanguageSelect', 'pl');
          await page.waitForSelector('#LanguageNote:not([hidden])');
          const after = await page.evaluate(() => ({
            picked: document.getElementById('LanguageSelect').value,
            lang: document.documentElement.lang,
          }));
          assert.deepEqual(after, { picked: 'sv', lang: 'sv' });
          assert.deepEqual(await sentences(page), swedishSentences);
          assertShowsTable(await shownTexts(page), 'sv', written);
          // English, the markup's own, is always kept.
          await pick(page, 'en');
          assert.equal(await page.$eval('#LanguageNote', (note) => note.hidden), true);
          assertShowsTable(await shownTexts(page), 'en', written);
        },
      });
    });
});

describe('every language', () => {
  for (const code of kLanguages) {
    test(`${code}: its texts, the worked example's numbers, and a 360 px phone without overflow`,
      async () => {
        const page = await openWithLanguages([code.replace('_', '-')],
          { width: 360, height: 640, isMobile: true, hasTouch: true });
        assertShowsTable(await shownTexts(page), code);
        await typeWorkedExample(page);
        const [strike, boost] = await sentences(page);
        assert.deepEqual([numbersIn(strike), numbersIn(boost)], kWorkedNumbers, `${strike} / ${boost}`);
        // Text wider than its box is cut or runs over; the hidden legend is 1 px by design.
        const overflowing = await page.evaluate(() => [...document.querySelectorAll('body *')]
          .filter((element) => !element.closest('.visually-hidden'))
          .filter((element) => element.getBoundingClientRect().right > 360 ||
            element.scrollWidth > element.clientWidth + 1)
          .map((element) => element.id || element.tagName));
        assert.deepEqual(overflowing, [], `${code}: overflowing at 360 px`);
        // A list shows its choice cut where the text is wider than the box less
        // its padding and arrow; overflow does not tell.
        const cutChoices = await page.evaluate(() => {
          const context = document.createElement('canvas').getContext('2d');
          return [...document.querySelectorAll('select')].flatMap((select) => {
            const style = getComputedStyle(select);
            context.font = `${style.fontSize} ${style.fontFamily}`;
            const room = select.clientWidth - parseFloat(style.paddingLeft) -
              parseFloat(style.paddingRight) - 20;
            return [...select.options].filter((option) => context.measureText(option.text).width > room)
              .map((option) => `${select.id}: ${option.text}`);
          });
        });
        assert.deepEqual(cutChoices, [], `${code}: choices cut at 360 px`);
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
        // The Mash Steps dialog too, with its longest lines: a reading put
        // right with cold water, a rest that cannot be reached, a mash too big.
        await page.click('#MashStepsButton');
        await page.waitForSelector('#MashStepsDialog:modal');
        for (const [id, text] of [['RestReadingEditBox1', '156.5'], ['RestTempEditBox3', '215'],
          ['TunCapacityEditBox', '1']]) {
          await page.click(`#${id}`);
          await page.keyboard.type(text);
        }
        await page.keyboard.press('Tab');
        const lines = ['RestResultLabel1', 'RestResultLabel2', 'RestResultLabel3',
          'TotalWaterLabel'];
        assertShowsTable(await shownTexts(page), code,
          ['StrikeResultsLabel.start', 'BoostResultsLabel.start', 'TotalWaterLabel.start']);
        const steps = await page.evaluate((ids) => ids.map((id) =>
          document.getElementById(id).textContent), lines);
        assert.equal(steps.filter((line) => line !== '').length, 4, steps.join(' / '));
        const stepsOverflowing = await page.evaluate(() =>
          [...document.querySelectorAll('#MashStepsDialog, #MashStepsDialog *')]
            .filter((element) => element.getBoundingClientRect().right > 360 ||
              element.scrollWidth > element.clientWidth + 1)
            .map((element) => element.id || element.tagName));
        assert.deepEqual(stepsOverflowing, [], `${code}: the Mash Steps dialog overflows at 360 px`);
        if (code === 'de' || code === 'fr') {
          const screenshot = path.resolve(kSiteDir, `../screenshot-${code}-360x640.png`);
          mkdirSync(path.dirname(screenshot), { recursive: true });
          await page.screenshot({ path: screenshot, fullPage: true });
        }
        // And the Boiling Point dialog with its longest line, a refusal.
        await page.keyboard.press('Escape');
        await page.$eval('#BoilingPointButton', (button) => button.scrollIntoView({ block: 'center' }));
        await page.click('#BoilingPointButton');
        await page.waitForSelector('#BoilingPointDialog:modal');
        await page.keyboard.type('30000');
        assertShowsTable(await shownTexts(page), code, ['StrikeResultsLabel.start',
          'BoostResultsLabel.start', 'TotalWaterLabel.start', 'BoilingPointResultLabel.start']);
        assert.notEqual(await page.$eval('#BoilingPointResultLabel', (line) => line.textContent),
          tableOf(code).get('BoilingPointResultLabel.start'));
        const boilingOverflowing = await page.evaluate(() =>
          [...document.querySelectorAll('#BoilingPointDialog, #BoilingPointDialog *')]
            .filter((element) => element.getBoundingClientRect().right > 360 ||
              element.scrollWidth > element.clientWidth + 1)
            .map((element) => element.id || element.tagName));
        assert.deepEqual(boilingOverflowing, [],
          `${code}: the Boiling Point dialog overflows at 360 px`);
        await page.closeAll();
      });
  }
});

describe('the brewer\'s pick', () => {
  test('speaks once its texts are there, keeps what was typed, writes the sentences anew, and is remembered', async () => {
    const page = await openWithLanguages(['de-DE']);
    await typeWorkedExample(page);
    const germanSentences = await sentences(page);
    await page.select('#LanguageSelect', 'fr');
    await page.waitForFunction(() => document.documentElement.dataset.language === 'fr');
    assertShowsTable(await shownTexts(page), 'fr', ['StrikeResultsLabel.start', 'BoostResultsLabel.start']);
    const frenchSentences = await sentences(page);
    assert.notDeepEqual(frenchSentences, germanSentences);
    assert.deepEqual(frenchSentences.map(numbersIn), kWorkedNumbers);
    const typed = await page.evaluate((ids) => ids.map((id) => document.getElementById(id).value),
      kWorkedExample.map(([id]) => id));
    assert.deepEqual(typed, kWorkedExample.map(([, text]) => text));
    await page.reload();
    await waitUntilReady(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'fr');
    assertShowsTable(await shownTexts(page), 'fr');
    await page.closeAll();
  });

  test('a fault\'s message speaks the language', async () => {
    const page = await openWithLanguages(['it']);
    await page.click('#FirstRestEditBox');
    await page.keyboard.type('152');
    await page.$eval('#VesselFactorEditBox', (box) => { box.value = 'x'; });
    for (const [id, text] of kWorkedExample.slice(1, 4)) {
      await page.click(`#${id}`);
      await page.keyboard.type(text);
    }
    await page.click('#CalculateButton');
    await page.waitForSelector('#ErrorBox:modal');
    const message = await page.$eval('#ErrorBoxText', (text) => text.textContent);
    // The fault, then the line that says what to fix, naming the field in Italian.
    const italian = tableOf('it');
    const [fault, fix] = message.split('\n');
    assert.equal(fault, `${italian.get('Fault.notANumber').replace('%1', 'x')}.`);
    const caption = italian.get('Label5.caption').replace(/[(:].*$/, '').trim();
    assert.equal(fix, italian.get('Fix.aNumber').replace('%1', caption));
    await page.closeAll();
  });
});
