// The page in headless Chromium: its content, the window's behaviour through
// the calculator compiled to WebAssembly, the phone layout, accessibility and
// the offline second visit.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import {
  axeViolations, holdCalculatorModule, openCalculator, useSiteAndBrowser, visitThenVisitOffline,
  waitUntilFieldsReady, waitUntilReady,
} from './harness.mjs';
import { typedWorkedExample, workedExample } from './examples.mjs';
import { kTexts, textOf } from './texts.mjs';
import {
  drag, errorBoxText, finish, focusedId, labels, openDialogs, replaceText, typeInto, values,
} from './steps.mjs';

const kStrikeAtRest = textOf('StrikeResultsLabel.start');
const kBoostAtRest = textOf('BoostResultsLabel.start');
const { strike: kWorkedStrike, boost: kWorkedBoost } = workedExample('kWorkedExample');
const kWorkedExample = typedWorkedExample('kWorkedExample');

// id, the label that captions it, whether typing is filtered; in the page's order.
const kFields = [
  ['FirstRestEditBox', 'Label1', true],
  ['GrainWeightEditBox', 'Label2', true],
  ['MashThicknessEditBox', 'Label4', true],
  ['GrainTempEditBox', 'Label3', true],
  ['VesselFactorEditBox', 'Label5', false],
  ['BoilTempEditBox', 'Label6', false],
  ['SecondRestTempEditBox', 'Label7', true],
];
const kFilteredIds = kFields.filter((field) => field[2]).map((field) => field[0]);
const kSettingIds = kFields.filter((field) => !field[2]).map((field) => field[0]);

// The focus moves once the error box's closing is over.
async function waitForFocus(page, id) {
  await page.waitForFunction((expected) => document.activeElement?.id === expected, {}, id)
    .catch(async () => assert.fail(`the focus is on ${await focusedId(page)}, not ${id}`));
}

// Sets the browser's language for a page before it loads: what
// navigator.language and Intl see, and what its requests ask for.
function inLanguage(language) {
  return async (page) => {
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', { locale: language });
    await page.setExtraHTTPHeaders({ 'Accept-Language': language });
    await page.evaluateOnNewDocument((tag) => {
      Object.defineProperty(navigator, 'language', { get: () => tag });
    }, language);
  };
}

// Presses the keys of a key case: a text key by key, <Ctrl+Alt+x> as one chord.
async function pressKeys(page, steps) {
  const modifierKeys = { Ctrl: 'Control', Alt: 'Alt', Shift: 'Shift' };
  const namedKeys = { Backspace: 'Backspace', Delete: 'Delete', Home: 'Home', Left: 'ArrowLeft',
    Insert: 'Insert' };
  for (const step of steps) {
    const chord = /^<(.+)>$/.exec(step)?.[1];
    if (chord === undefined) {
      await page.keyboard.type(step);
      continue;
    }
    const parts = chord.split('+');
    const key = parts.pop();
    const modifiers = parts.map((part) => modifierKeys[part] ??
      assert.fail(`no modifier ${part} in ${step}`));
    for (const modifier of modifiers) {
      await page.keyboard.down(modifier);
    }
    await page.keyboard.press(namedKeys[key] ?? key);
    for (const modifier of modifiers.reverse()) {
      await page.keyboard.up(modifier);
    }
  }
}

async function typeWorkedExample(page) {
  for (const [id, text] of kWorkedExample) {
    await typeInto(page, id, text);
  }
  assert.deepEqual(await labels(page), [kWorkedStrike, kWorkedBoost]);
}

const kKeyCasesFile = path.resolve(path.dirname(new URL(import.meta.url).pathname),
  '../support/key-cases.json');

const site = useSiteAndBrowser();

describe('the page shows the window', () => {
  test('fields carry the table\'s captions, tool tips, defaults and keypads', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    const found = await page.evaluate(() =>
      [...document.querySelectorAll('#Form1 input')].map((box) => [
        box.id,
        document.querySelector(`label[for="${box.id}"]`)?.innerText,
        box.title,
        document.getElementById(box.getAttribute('aria-describedby'))?.innerText,
        box.value,
        box.inputMode,
      ]));
    assert.deepEqual(found, kFields.map(([id, label, filtered]) => [id,
      textOf(`${label}.caption`), textOf(`${id}.tip`), textOf(`${id}.tip`),
      kTexts.get(`${id}.start`) ?? '', filtered ? 'decimal' : '']));
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('button')]
      .map((button) => [button.id, button.textContent, button.title])),
    ['BoilingPointButton', 'CalculateButton', 'ResetButton', 'Button1', 'MeasureTunButton',
      'MashStepsButton', 'ErrorBoxOKButton', 'OKButton'].map((id) =>
      [id, textOf(`${id}.caption`), kTexts.get(`${id}.tip`) ?? '']));
    assert.deepEqual(await labels(page), [kStrikeAtRest, kBoostAtRest]);
    assert.deepEqual(await page.evaluate(() => ({
      live: document.getElementById('StrikeResultsLabel').closest('[aria-live]')?.ariaLive,
      sameRegion: document.getElementById('StrikeResultsLabel').parentElement ===
        document.getElementById('BoostResultsLabel').parentElement,
    })), { live: 'polite', sameRegion: true });
    assert.equal(await focusedId(page), 'FirstRestEditBox');
    await finish(page);
  });

  // The page's markup is filled from the table when it is built: every place
  // holds its text, and none is left unfilled.
  test('titles, group captions, the About box, the manifest and the page\'s texts are the table\'s',
    async () => {
      const page = await openCalculator(site.browser, site.server.url);
      const shown = await page.evaluate(async () => {
        const text = (selector) => document.querySelector(selector).textContent;
        const manifest = await (await fetch('manifest.webmanifest')).json();
        return {
          markup: document.documentElement.outerHTML.includes('{{'),
          manifest: [manifest.name, manifest.short_name, manifest.description],
          'Form1.title': [document.title, text('h1'), text('#ErrorBoxTitle')],
          'GroupBox1.title': text('#GroupBox1 > legend'),
          'GroupBox2.title': text('#GroupBox2 > legend'),
          'GroupBox3.title': text('#GroupBox3 > legend'),
          'AboutBox.title': text('#AboutBoxTitle'),
          'Name.caption': text('#Name'),
          'Version.caption': text('#Version'),
          'Copyright.caption': text('#Copyright'),
          'Comments.caption': text('#Comments'),
          'Page.description': document.querySelector('meta[name="description"]').content,
          'Page.formLegend': text('#Form1 > legend'),
          'Page.results': document.getElementById('GroupBox4').ariaLabel,
        };
      });
      const title = textOf('Form1.title');
      const expected = {
        markup: false,
        manifest: [title, title, textOf('Page.description')],
        'Form1.title': [title, title, title],
      };
      for (const id of Object.keys(shown)) {
        expected[id] ??= textOf(id);
      }
      assert.deepEqual(shown, expected);
      await finish(page);
    });
});

// A first visit in a context of its own, whose request for the calculator's
// module (or another of its files) is held: `use(page, request, navigation)` answers it.
async function visitWithModuleHeld(use, file = 'kettlewise.wasm') {
  const context = await site.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.setDefaultTimeout(5000);
    page.scriptErrors = [];
    page.on('pageerror', (error) => page.scriptErrors.push(error.message));
    const { request } = await holdCalculatorModule(page, file);
    const navigation = page.goto(site.server.url);
    await use(page, await request, navigation);
  } finally {
    await context.close();
  }
}

describe('while the calculator loads', () => {
  test('keys typed are filtered as they are typed, and a field left is run once it has loaded',
    () => visitWithModuleHeld(async (page, heldRequest, navigation) => {
      await waitUntilFieldsReady(page);
      assert.equal(await focusedId(page), 'FirstRestEditBox');
      // Each strike input left with Tab, as fast as a brewer types; a letter slips in.
      for (const [id, text] of kWorkedExample.slice(0, 4)) {
        assert.equal(await focusedId(page), id);
        await page.keyboard.type(id === 'GrainWeightEditBox' ? '1x0' : text);
        await page.keyboard.press('Tab');
      }
      assert.equal(await focusedId(page), 'VesselFactorEditBox');
      assert.deepEqual(await values(page, kFilteredIds.slice(0, 4)), ['152', '10', '1.25', '68']);
      assert.deepEqual(await labels(page), [kStrikeAtRest, kBoostAtRest]);
      // What runs the calculator waits for it.
      assert.deepEqual(await page.$$eval('#UnitsSelect, button', (controls) => controls
        .filter((control) => control.disabled).map((control) => control.id)),
      ['UnitsSelect', 'BoilingPointButton', 'CalculateButton', 'ResetButton', 'MeasureTunButton',
        'MashStepsButton']);

      await heldRequest.continue();
      await navigation;
      await waitUntilReady(page);
      assert.deepEqual(await values(page, kFilteredIds.slice(0, 4)), ['152', '10', '1.25', '68']);
      assert.deepEqual(await labels(page), [kWorkedStrike, kBoostAtRest]);
      assert.equal(await focusedId(page), 'VesselFactorEditBox');
      assert.equal(await page.$eval('#CalculateButton', (button) => button.disabled), false);
      await finish(page);
    }));
});

describe('where the calculator cannot be loaded', () => {
  // A first visit whose request for the module fails, or whose module is
  // not one WebAssembly can compile (as in a browser without its exceptions),
  // or one of whose scripts cannot be had; whether its fields got ready
  // for typing by the calculator's rule before.
  const abort = (request) => request.abort();
  const cases = [
    ['the request fails', 'kettlewise.wasm', abort, true],
    ['the module cannot be compiled', 'kettlewise.wasm', (request) => request.respond({
      status: 200, contentType: 'application/wasm', body: Buffer.from('not a module'),
    }), true],
    ['the calculator\'s script cannot be had', 'calculator.js', abort, true],
    ['the Measure Tun dialog\'s script cannot be had', 'tun-dialog.js', abort, true],
    ['the Mash Steps dialog\'s script cannot be had', 'mash-steps.js', abort, true],
    ['the Boiling Point dialog\'s script cannot be had', 'boiling-point.js', abort, true],
    ['the page\'s script cannot be had', 'page.js', abort, false],
    ['the typing rule cannot be had', 'typing.js', abort, false],
  ];
  for (const [name, file, answer, fieldsReady] of cases) {
    test(`${name}: the page says so, the fields still take typing and nothing is worked out`,
      () => visitWithModuleHeld(async (page, request, navigation) => {
        await answer(request);
        await navigation;
        await page.waitForSelector('#CalculatorNote:not([hidden])');
        assert.deepEqual(await page.$eval('#CalculatorNote', (note) => [note.getAttribute('role'),
          note.textContent]), ['alert', textOf('Page.calculatorUnavailable')]);
        assert.equal(await page.$eval('#Form1', (form) => form.hasAttribute('aria-busy')), false);
        for (const [id, text] of kWorkedExample) {
          await typeInto(page, id, text);
        }
        assert.deepEqual(await values(page, kWorkedExample.map(([id]) => id)),
          kWorkedExample.map(([, text]) => text));
        assert.deepEqual(await labels(page), [kStrikeAtRest, kBoostAtRest]);
        assert.deepEqual(await page.$$eval('[data-needs-calculator]', (controls) =>
          controls.filter((control) => !control.disabled).map((control) => control.id)), []);
        assert.deepEqual(await page.evaluate(() => ['fields-ready', 'calculator-ready']
          .map((name) => performance.getEntriesByName(name).length)), [fieldsReady ? 1 : 0, 0]);
        assert.deepEqual(await axeViolations(page), []);
        await finish(page);
      }, file));
  }
});

describe('the window\'s behaviour', () => {
  // The cases the window's tests run too; a case for the window only, or for
  // another language, is left out. The page runs them in a language that
  // writes decimals with a comma and in one that writes them with a point,
  // once its calculator has loaded and while it is still loading (the page
  // has its typing rule before).
  const kStates = [
    ['once the calculator has loaded', async () => {}, waitUntilReady, async () => {}],
    ['before the calculator has loaded', async (page) => {
      page.heldModule = (await holdCalculatorModule(page)).request;
    }, waitUntilFieldsReady, async (page) => {
      assert.equal(await page.evaluate(() =>
        performance.getEntriesByName('calculator-ready').length), 0);
      await (await page.heldModule).continue();
      await waitUntilReady(page);
    }],
  ];
  for (const language of ['de-DE', 'en-US']) {
    for (const [state, prepare, untilReady, afterCases] of kStates) {
    test(`keys do in each field what tests/support/key-cases.json says, in ${language}, ${state}`,
      async () => {
        const page = await openCalculator(site.browser, site.server.url, undefined, async (opened) => {
          await inLanguage(language)(opened);
          await prepare(opened);
        }, untilReady);
        assert.equal(await page.evaluate(() => navigator.language), language);
        const keyCases = JSON.parse(readFileSync(kKeyCasesFile, 'utf8'));
        const forPage = keyCases.cases.filter((c) =>
          (c.views === undefined || c.views.includes('page')) &&
          (c.locales === undefined || c.locales.includes(language)));
        assert.ok(forPage.some((c) => c.locales !== undefined), `no cases for ${language} only`);
        const failures = [];
        for (const c of forPage) {
          const clipboard = c.clipboard ?? keyCases.clipboard;
          await page.evaluate(async ({ field, before, text }) => {
            await navigator.clipboard.writeText(text);
            const box = document.getElementById(field);
            box.value = before;
            box.focus();
            box.setSelectionRange(before.length, before.length);
          }, { ...c, text: clipboard });
          await pressKeys(page, c.keys);
          const found = await page.evaluate(async (field) =>
            [document.getElementById(field).value, await navigator.clipboard.readText()], c.field);
          const expected = [c.after, c.clipboardAfter ?? clipboard];
          if (JSON.stringify(found) !== JSON.stringify(expected)) {
            failures.push(`${c.name}: ${JSON.stringify(found)}, not ${JSON.stringify(expected)}`);
          }
        }
        assert.deepEqual(failures, []);
        await afterCases(page);
        await finish(page);
      });
    }
  }

  // "1,5" typed as the worked example's mash thickness, then Tab.
  const kCommaTyped = [
    ['de-DE', '1.5', 'Strike Liquor: Add grain to  3.75 gallons at 169.36 degrees F.', null],
    ['en-US', '1,5', kStrikeAtRest,
      '\'1,5\' is not a valid number.\nMash Thickness must be a number, with a point for decimals.'],
  ];
  for (const [language, entered, strike, box] of kCommaTyped) {
    test(`a typed comma in ${language} enters as ${JSON.stringify(entered)}`, async () => {
      const page = await openCalculator(site.browser, site.server.url, undefined, inLanguage(language));
      await typeWorkedExample(page);
      await typeInto(page, 'MashThicknessEditBox', '1,5');
      const shown = box === null ? null : await errorBoxText(page);
      const [field] = await values(page, ['MashThicknessEditBox']);
      console.log(`1,5 typed in ${language}: the field holds ${JSON.stringify(field)}, ` +
        `the strike label ${JSON.stringify((await labels(page))[0])}, the box ${JSON.stringify(shown)}`);
      assert.equal(field, entered);
      assert.equal(shown, box);
      if (box !== null) {
        await page.keyboard.press('Enter');
        await waitForFocus(page, 'MashThicknessEditBox');
      }
      assert.equal((await labels(page))[0], strike);
      await finish(page);
    });
  }

  test('the worked example typed key by key, moving on with Tab', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    // Nothing is calculated until the four strike inputs hold text.
    for (const [id, text] of kWorkedExample.slice(0, 3)) {
      assert.equal(await focusedId(page), id);
      await page.keyboard.type(text);
      await page.keyboard.press('Tab');
      assert.deepEqual(await labels(page), [kStrikeAtRest, kBoostAtRest], id);
    }
    await page.keyboard.type('68');
    await page.keyboard.press('Tab');
    assert.deepEqual(await labels(page), [kWorkedStrike, kBoostAtRest]);
    // Past the two settings and the Boiling Point button beside the second.
    for (const id of ['VesselFactorEditBox', 'BoilTempEditBox', 'BoilingPointButton']) {
      assert.equal(await focusedId(page), id);
      await page.keyboard.press('Tab');
    }
    assert.equal(await focusedId(page), 'SecondRestTempEditBox');
    await page.keyboard.type('158');
    await page.keyboard.press('Tab');
    assert.deepEqual(await labels(page), [kWorkedStrike, kWorkedBoost]);
    assert.equal(await focusedId(page), 'CalculateButton');
    assert.deepEqual(await openDialogs(page), []);
    await finish(page);
  });

  // The comma, which enters as itself or as the point, is the key cases'.
  test('the filtered fields keep digits and points only; the settings take anything', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    const typed = '1a-2.5eE+ ';
    for (const id of kFilteredIds) {
      await typeInto(page, id, typed);
    }
    assert.deepEqual(await values(page, kFilteredIds), kFilteredIds.map(() => '12.5'));
    // Text committed at once, as an input method commits it, is filtered unit by unit.
    await page.click('#GrainWeightEditBox');
    await page.keyboard.press('End');
    await page.keyboard.sendCharacter('x7\u00e98');
    assert.equal((await values(page, ['GrainWeightEditBox']))[0], '12.578');
    // Typed last: with unreadable settings the next run would fault.
    for (const id of kSettingIds) {
      await typeInto(page, id, typed);
    }
    assert.deepEqual(await values(page, kSettingIds), kSettingIds.map(() => typed));
    assert.deepEqual(await openDialogs(page), []);
    await finish(page);
  });

  test('leaving a setting does not calculate; Calculate needs every strike input', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    const notes = () => page.$eval('#NotesLabel', (label) => label.textContent);
    await typeWorkedExample(page);
    await typeInto(page, 'VesselFactorEditBox', '0');
    assert.deepEqual(await labels(page), [kStrikeAtRest, kBoostAtRest]);
    assert.equal(await notes(), 'Thermal Mass of Tun changed: press Calculate.');
    await page.click('#CalculateButton');
    const withoutTun = ['Strike Liquor: Add grain to  3.13 gallons at 164.77 degrees F.',
      'Temperature Boost:  Add  0.40 gallons of boiling water'];
    assert.deepEqual(await labels(page), withoutTun);

    await typeInto(page, 'GrainTempEditBox', '');
    await typeInto(page, 'VesselFactorEditBox', '0.30');
    assert.deepEqual(await labels(page), [kStrikeAtRest, kBoostAtRest]);
    await page.click('#CalculateButton');
    assert.deepEqual(await labels(page), [kStrikeAtRest, kBoostAtRest]);
    assert.equal(await notes(), 'Enter Grain Temp to calculate.');
    assert.deepEqual(await openDialogs(page), []);
    await finish(page);
  });

  // The changes the window's tests type too, before the field is left.
  const kEditCases = JSON.parse(readFileSync(path.resolve(
    path.dirname(new URL(import.meta.url).pathname), '../support/edit-cases.json'), 'utf8')).cases;
  test('a change typed after a run puts what came from its field to rest at once', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    for (const { field, typed, strikeStays, boostStays, notes } of kEditCases) {
      await page.click('#ResetButton');
      await replaceText(page, 'VesselFactorEditBox', '0.30');
      await replaceText(page, 'BoilTempEditBox', '212');
      await typeWorkedExample(page);
      assert.deepEqual(await labels(page), [kWorkedStrike, kWorkedBoost]);
      await replaceText(page, field, typed);
      assert.deepEqual(await labels(page), [strikeStays ? kWorkedStrike : kStrikeAtRest,
        boostStays ? kWorkedBoost : kBoostAtRest], `${field} ${typed}`);
      assert.equal(await page.$eval('#NotesLabel', (label) => label.textContent), notes);
    }
    assert.deepEqual(await openDialogs(page), []);
    await finish(page);
  });

  // No volume below 0 is an instruction, in either unit system.
  const kNoBoost = [
    ['us', [['SecondRestTempEditBox', '140']],
      'The boost cannot work: the second rest is below the first. Raise Desired Second Rest ' +
      'Temp or empty it.'],
    ['us', [['SecondRestTempEditBox', '215']],
      'Desired Second Rest Temp is outside the usual 95 to 176 degrees F. The boost cannot ' +
      'work: the second rest is above the boiling temperature. Lower Desired Second Rest Temp ' +
      'or check Boiling Temp of Water.'],
    ['metric', [['SecondRestTempEditBox', '60']],
      'The boost cannot work: the second rest is below the first. Raise Desired Second Rest ' +
      'Temp or empty it.'],
    ['metric', [['SecondRestTempEditBox', '100.5']],
      'Desired Second Rest Temp is outside the usual 35 to 80 degrees C. The boost cannot ' +
      'work: the second rest is above the boiling temperature. Lower Desired Second Rest Temp ' +
      'or check Boiling Temp of Water.'],
  ];
  for (const [units, changes, notes] of kNoBoost) {
    test(`no boost below 0: ${units}, ${changes.map(([, text]) => text).join(', ')}`, async () => {
      const page = await openCalculator(site.browser, site.server.url);
      if (units === 'metric') {
        await page.select('#UnitsSelect', 'metric');
      }
      const example = typedWorkedExample(units === 'metric' ? 'kMetricWorkedExample' :
        'kWorkedExample');
      for (const [id, text] of [...example, ...changes]) {
        await typeInto(page, id, text);
      }
      const [strike, boost] = await labels(page);
      assert.match(strike, /^Strike Liquor: Add grain to +\d/);
      assert.equal(boost, kBoostAtRest);
      assert.equal(await page.$eval('#NotesLabel', (label) => label.textContent), notes);
      await finish(page);
    });
  }

  // A grain weight pasted with a minus sign gives no sentence, and says why.
  test('a negative grain weight gives no sentence', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await typeWorkedExample(page);
    await page.$eval('#GrainWeightEditBox', (box) => {
      box.select();
      box.setRangeText('-10');
      box.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await page.click('#CalculateButton');
    assert.deepEqual(await labels(page), [kStrikeAtRest, kBoostAtRest]);
    assert.equal(await page.$eval('#NotesLabel', (label) => label.textContent),
      'Grain Weight cannot be below 0.');
    await finish(page);
  });

  // German picked in the page's list writes decimals with a comma, whatever the browser's.
  test('a comma typed under a language that writes one enters as the point', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await page.select('#LanguageSelect', 'de');
    await page.waitForFunction(() => document.documentElement.lang === 'de');
    for (const id of ['FirstRestEditBox', 'VesselFactorEditBox']) {
      await replaceText(page, id, '5,5');
      assert.equal(await page.$eval(`#${id}`, (box) => box.value), '5.5', id);
    }
    await finish(page);
  });

  // field, text, how the run starts, the box's text, the labels after it, where
  // the focus ends: on the field to fix, once the box is closed.
  const kMustBeNumber = ' must be a number, with a point for decimals.';
  const kFaults = [
    ['VesselFactorEditBox', '0,30', 'Calculate',
      `'0,30' is not a valid number.\nThermal Mass of Tun${kMustBeNumber}`,
      [kStrikeAtRest, kBoostAtRest], 'VesselFactorEditBox'],
    // The message shows every character as itself, as the window's does. The
    // boiling temperature is read after the strike sentence is written.
    ['BoilTempEditBox', '212°€', 'Calculate',
      `'212°€' is not a valid number.\nBoiling Temp of Water${kMustBeNumber}`,
      [kWorkedStrike, kBoostAtRest], 'BoilTempEditBox'],
    // A field is read as its first 255 characters; the message shortens them visibly.
    ['VesselFactorEditBox', `${'1'.repeat(254)}ab`, 'Calculate',
      `'${'1'.repeat(20)}\u2026${'1'.repeat(18)}a' is not a valid number.\nThermal Mass of Tun${kMustBeNumber}`,
      [kStrikeAtRest, kBoostAtRest], 'VesselFactorEditBox'],
    // Moving the focus to the field runs no second calculation on leaving the next one.
    ['GrainWeightEditBox', '.', 'Tab',
      'Floating point division by zero.\nGrain Weight must be more than 0.',
      [kStrikeAtRest, kBoostAtRest], 'GrainWeightEditBox'],
    // Leaving the box faults, and the click that left it runs no second calculation.
    ['GrainWeightEditBox', '.', 'Calculate',
      'Floating point division by zero.\nGrain Weight must be more than 0.',
      [kStrikeAtRest, kBoostAtRest], 'GrainWeightEditBox'],
    ['SecondRestTempEditBox', '212', 'Calculate',
      'Floating point division by zero.\nDesired Second Rest Temp must be below Boiling Temp of ' +
      'Water.', [kWorkedStrike, kBoostAtRest], 'SecondRestTempEditBox'],
    ['GrainTempEditBox', '9'.repeat(60), 'Calculate',
      'Floating point overflow.\nGrain Temp must be a smaller number.',
      [kStrikeAtRest, kBoostAtRest], 'GrainTempEditBox'],
  ];
  for (const [id, text, start, message, labelsAfter, focusAfter] of kFaults) {
    const shortText = text.length > 12 ? `${text.slice(0, 12)}...` : text;
    test(`a fault (${JSON.stringify(shortText)} in ${id}, run by ${start}) shows its box and rests the labels it did not write`,
      async () => {
        const page = await openCalculator(site.browser, site.server.url);
        await typeWorkedExample(page);
        await replaceText(page, id, text);
        if (start === 'Tab') {
          await page.keyboard.press('Tab');
        } else {
          await page.click('#CalculateButton');
        }
        assert.equal(await errorBoxText(page), message);
        assert.deepEqual(await openDialogs(page), ['ErrorBox']);
        assert.equal(await page.$eval('#ErrorBox', (box) => box.getAttribute('role')), 'alertdialog');
        assert.equal(await focusedId(page), 'ErrorBoxOKButton');
        assert.deepEqual(await labels(page), labelsAfter);
        await page.keyboard.press('Enter');
        assert.deepEqual(await openDialogs(page), []);
        await waitForFocus(page, focusAfter);
        // Only the one box: moving the focus there ran nothing.
        assert.deepEqual(await openDialogs(page), []);
        if (focusAfter === id) {
          assert.equal(await page.$eval(`#${id}`, (box) =>
            box.value.slice(box.selectionStart, box.selectionEnd)), await page.$eval(`#${id}`,
            (box) => box.value));
        }
        await finish(page);
      });
  }

  // The notes after a run on the worked example with some inputs changed, in the
  // results' live region; the sentences stay as they are, and no box opens.
  const kNotes = [
    [[['MashThicknessEditBox', '15']],
      'Mash Thickness is outside the usual 0.75 to 4 quarts per pound.'],
    [[['FirstRestEditBox', '15'], ['SecondRestTempEditBox', '']],
      'Desired First Rest Temp is outside the usual 95 to 176 degrees F.'],
    [[['VesselFactorEditBox', '2']],
      'The strike liquor would be hotter than water can be heated at your boiling temperature.'],
    [[['SecondRestTempEditBox', '150']],
      'The boost cannot work: the second rest is below the first. Raise Desired Second Rest ' +
      'Temp or empty it.'],
    [[['GrainTempEditBox', '130'], ['BoilTempEditBox', '150']],
      'Grain Temp is outside the usual 32 to 120 degrees F. Boiling Temp of Water is outside ' +
      'the usual 185 to 213 degrees F. The strike liquor would be hotter than water can be ' +
      'heated at your boiling temperature. The boost cannot work: the second rest is above the ' +
      'boiling temperature. Lower Desired Second Rest Temp or check Boiling Temp of Water.'],
  ];
  for (const [changes, notes] of kNotes) {
    test(`notes: ${changes.map(([id, text]) => `${id} ${JSON.stringify(text)}`).join(', ')}`,
      async () => {
        const page = await openCalculator(site.browser, site.server.url);
        await typeWorkedExample(page);
        const notesText = () => page.$eval('#NotesLabel', (label) => label.textContent);
        assert.equal(await notesText(), '');
        for (const [id, text] of changes) {
          await replaceText(page, id, text);
        }
        await page.click('#CalculateButton');
        console.log(`notes: ${JSON.stringify(await notesText())}`);
        assert.equal(await notesText(), notes);
        assert.deepEqual(await openDialogs(page), []);
        assert.equal(await page.$eval('#NotesLabel', (label) =>
          label.closest('[aria-live]')?.ariaLive), 'polite');
        assert.ok(await page.$eval('#NotesLabel', (label) => label.offsetHeight > 0));
        // Back in range the notes go; Reset empties them too.
        for (const [id, text] of kWorkedExample) {
          await replaceText(page, id, text);
        }
        await replaceText(page, 'VesselFactorEditBox', '0.30');
        await replaceText(page, 'BoilTempEditBox', '212');
        await page.click('#CalculateButton');
        assert.deepEqual(await labels(page), [kWorkedStrike, kWorkedBoost]);
        assert.equal(await notesText(), '');
        for (const [id, text] of changes) {
          await replaceText(page, id, text);
        }
        await page.click('#CalculateButton');
        assert.equal(await notesText(), notes);
        await page.click('#ResetButton');
        assert.equal(await notesText(), '');
        await finish(page);
      });
  }

  test('Reset empties the inputs, rests the labels, keeps the settings and focuses the first rest',
    async () => {
      const page = await openCalculator(site.browser, site.server.url);
      await typeInto(page, 'VesselFactorEditBox', '0.25');
      await typeInto(page, 'BoilTempEditBox', '203');
      for (const [id, text] of kWorkedExample) {
        await typeInto(page, id, text);
      }
      assert.notEqual((await labels(page))[0], kStrikeAtRest);
      await page.click('#ResetButton');
      assert.deepEqual(await values(page, kFilteredIds), kFilteredIds.map(() => ''));
      assert.deepEqual(await values(page, kSettingIds), ['0.25', '203']);
      assert.deepEqual(await labels(page), [kStrikeAtRest, kBoostAtRest]);
      assert.equal(await focusedId(page), 'FirstRestEditBox');
      await finish(page);
    });

  test('About opens a modal box that Escape leaves open and OK closes', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await page.keyboard.type('152');
    for (let showing = 0; showing < 2; ++showing) {
      await page.click('#Button1');
      assert.deepEqual(await openDialogs(page), ['AboutBox']);
      assert.equal(await focusedId(page), 'OKButton');
      assert.match(await page.$eval('#AboutBox', (box) => box.innerText), /Kettlewise[\s\S]*7\/20\/97/);
      await page.keyboard.press('Escape');
      assert.deepEqual(await openDialogs(page), ['AboutBox']);
      // The page behind takes no clicks while the box is up.
      await page.click('#ResetButton');
      assert.deepEqual(await openDialogs(page), ['AboutBox']);
      assert.deepEqual(await values(page, ['FirstRestEditBox']), ['152']);
      await page.keyboard.press('Enter');
      assert.deepEqual(await openDialogs(page), []);
      assert.equal(await focusedId(page), 'Button1');
    }
    await finish(page);
  });
});

describe('pasting and dragging', () => {
  const paste = (id, text) => async (page) => {
    await page.evaluate((clip) => navigator.clipboard.writeText(clip), text);
    await replaceText(page, id, '');
    // Shift+Insert: Ctrl+V types a control character the key filter refuses.
    await page.keyboard.down('Shift');
    await page.keyboard.press('Insert', { commands: ['paste'] });
    await page.keyboard.up('Shift');
  };
  const kTyped = Object.fromEntries([...kWorkedExample, ['VesselFactorEditBox', '0.30'],
    ['BoilTempEditBox', '212']]);
  const kIds = kFields.map(([id]) => id);

  // With the worked example typed: what the user does, the fields' texts that
  // differ from it after, and what Calculate then shows (an error box or the labels).
  const kCases = [
    ['a pasted NUL reaches the calculator, which names the text',
      paste('GrainWeightEditBox', '1\u00000'), { GrainWeightEditBox: '1\u00000' },
      { fault: "'1\\u00000' is not a valid number.\nGrain Weight must be a number, with a " +
        'point for decimals.' }],
    // Cut to what the calculator reads: no hidden "10" at the end reads as 0.
    ['a paste longer than a field holds is cut where the calculator stops reading',
      paste('GrainWeightEditBox', `${'0'.repeat(298)}10`), { GrainWeightEditBox: '0'.repeat(255) },
      { fault: 'Floating point division by zero.\nGrain Weight must be more than 0.' }],
    ['a setting dragged onto a filtered field stays where it was',
      drag('#VesselFactorEditBox', -20, 'GrainWeightEditBox'), {},
      { labels: [kWorkedStrike, kWorkedBoost] }],
    ['a setting dragged onto another stays where it was',
      drag('#VesselFactorEditBox', -20, 'BoilTempEditBox'), {},
      { labels: [kWorkedStrike, kWorkedBoost] }],
    ['an input dragged onto a setting stays where it was',
      drag('#FirstRestEditBox', -20, 'VesselFactorEditBox'), {},
      { labels: [kWorkedStrike, kWorkedBoost] }],
    ...['VesselFactorEditBox', 'BoilTempEditBox', 'SecondRestTempEditBox'].map((id) => [
      `the page's heading dropped on ${id} is refused`, drag('h1', 20, id), {},
      { labels: [kWorkedStrike, kWorkedBoost] }]),
  ];

  for (const [name, act, changed, shown] of kCases) {
    test(name, async () => {
      const page = await openCalculator(site.browser, site.server.url);
      await typeWorkedExample(page);
      await act(page);
      const expected = { ...kTyped, ...changed };
      assert.deepEqual(await values(page, kIds), kIds.map((id) => expected[id]));
      await page.click('#CalculateButton');
      if (shown.fault !== undefined) {
        assert.equal(await errorBoxText(page), shown.fault);
      } else {
        assert.deepEqual(await labels(page), shown.labels);
        assert.deepEqual(await openDialogs(page), []);
      }
      await finish(page);
    });
  }
});

// Kept days `length` UTF-16 units long, of the worked example's day: the
// first day's grain weight padded with zeros to the length.
function keptDaysOfLength(length) {
  const line = (weight) => `2026-12-25;${weight};68;;3.13;172.83;152;0.30`;
  const count = Math.floor((length + 1) / (line('10').length + 1));
  const padding = '0'.repeat(length - (count * (line('10').length + 1) - 1));
  return [line(`${padding}10`), ...Array(count - 1).fill(line('10'))].join('\n');
}
// The longest kept days the page reads: any longer are refused.
const kLongestKeptDays = keptDaysOfLength(65536);

// The dialog as a list of kept days opens: how many it lists, and which
// notices it shows.
const keptDaysShown = (page) => page.evaluate(() => ({
  days: document.querySelectorAll('#KeptDaysList li').length,
  notices: [...document.querySelectorAll('#KeptDaysGroup [id$="Notice"]')]
    .filter((notice) => !notice.hidden).map((notice) => notice.id),
}));

// Opens the dialog, which must list `shown`, keeps a brew day of other
// readings than those kept (the same readings are kept once), which must
// show one day more, and closes it.
const keepBrewDay = (shown, noticesAfter) => async (page) => {
  await openTunDialog(page);
  assert.deepEqual(await keptDaysShown(page), shown);
  await typeInto(page, 'StrikeVolumeEditBox', '3.5');
  await typeInto(page, 'StrikeTempEditBox', '180');
  await typeInto(page, 'MashTempEditBox', '152');
  await page.click('#KeepButton');
  assert.deepEqual(await keptDaysShown(page), { days: shown.days + 1, notices: noticesAfter });
  await page.click('#CloseButton');
};

// What a hostile or unlucky visit does after the worked example is typed,
// then what must still stand: the fields' texts that differ from the example,
// the kept days' entries in the browser's storage, and the sentences for
// the fields as they stand. `stored` is put in the storage before the page loads.
const kHostileCases = [
  {
    name: 'a fault inside the Measure Tun dialog, then Grain Weight changed',
    stored: {},
    async act(page) {
      await openTunDialog(page);
      await typeInto(page, 'StrikeVolumeEditBox', '3.13');
      await typeInto(page, 'StrikeTempEditBox', '9'.repeat(40));
      await closeErrorBox(page, /^Floating point overflow\./);
      // Leaving the reading the box gave the focus back to faults once more.
      await page.click('#CloseButton');
      await closeErrorBox(page, /^Floating point overflow\./);
      assert.deepEqual(await openDialogs(page), []);
      await typeInto(page, 'GrainWeightEditBox', '20');
    },
    changed: { GrainWeightEditBox: '20' },
    strike: 'Strike Liquor: Add grain to  6.25 gallons at 168.80 degrees F.',
  },
  // The longest list opens whole; a day more would not be read back, so is not stored.
  {
    name: 'the longest kept days the page reads',
    stored: { 'kettlewise.keptDays.us': kLongestKeptDays },
    act: keepBrewDay({ days: kLongestKeptDays.split('\n').length, notices: [] }, ['KeptDaysNotice']),
    changed: {},
    strike: kWorkedStrike,
  },
  // The calculator's memory would not hold some 3 MB: refused, left as it is.
  ...[['one unit longer', `${kLongestKeptDays}0`], ['of some 3 MB', keptDaysOfLength(3e6)]]
    .map(([length, text]) => ({
      name: `kept days ${length}`,
      stored: { 'kettlewise.keptDays.us': text },
      act: keepBrewDay({ days: 0, notices: ['KeptDaysTooLongNotice'] }, ['KeptDaysTooLongNotice']),
      changed: {},
      strike: kWorkedStrike,
    })),
];

async function closeErrorBox(page, message) {
  assert.match(await errorBoxText(page), message);
  await page.click('#ErrorBoxOKButton');
  await page.waitForFunction(() => !document.getElementById('ErrorBox').open);
}

async function openTunDialog(page) {
  await page.click('#MeasureTunButton');
  await page.waitForSelector('#TunDialog:modal');
}

const storedKeptDays = (page) => page.evaluate(() => Object.fromEntries(
  Object.entries(localStorage).filter(([key]) => key.startsWith('kettlewise.keptDays.'))));

describe('hostile and unlucky visits', () => {
  for (const { name, stored, act, changed, strike } of kHostileCases) {
    test(`${name}: what stood there stays, and the sentences follow the fields`, async () => {
      const page = await openCalculator(site.browser, site.server.url, undefined,
        (opened) => opened.evaluateOnNewDocument((entries) => {
          if (sessionStorage.getItem('seeded') === null) {
            sessionStorage.setItem('seeded', '1');
            Object.entries(entries).forEach(([key, text]) => localStorage.setItem(key, text));
          }
        }, stored));
      await typeWorkedExample(page);
      await act(page);
      const expected = { ...Object.fromEntries(kWorkedExample), ...changed };
      assert.deepEqual(await values(page, Object.keys(expected)), Object.values(expected));
      assert.deepEqual(await storedKeptDays(page), stored);
      assert.equal((await labels(page))[0], strike);
      await page.click('#CalculateButton');
      assert.deepEqual(await openDialogs(page), []);
      assert.equal((await labels(page))[0], strike);
      await finish(page);
    });
  }
});

describe('accessibility', () => {
  test('axe-core finds no violation with results, a fault and the About box shown', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await typeWorkedExample(page);
    assert.deepEqual(await axeViolations(page), []);
    await typeInto(page, 'GrainWeightEditBox', '.');
    await errorBoxText(page);
    assert.deepEqual(await axeViolations(page), []);
    await page.keyboard.press('Enter');
    await page.click('#Button1');
    assert.deepEqual(await axeViolations(page), []);
    await finish(page);
  });
});

describe('offline', () => {
  test('a second visit calculates with the server stopped', async () => {
    await visitThenVisitOffline(site.browser, { first: async () => {}, second: typeWorkedExample });
  });
});
