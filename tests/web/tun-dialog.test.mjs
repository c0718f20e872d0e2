// The page's Measure Tun dialog in headless Chromium: the worked example read
// back, refusals, Use, kept days across a reload and across tabs, the keyboard,
// a phone's taps and a low screen.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { axeViolations, kSiteDir, openCalculator, useSiteAndBrowser, waitUntilReady }
  from './harness.mjs';
import { tunExample, workedExample } from './examples.mjs';
import { drag, focusedId, labels, typeInto } from './steps.mjs';
import { textOf } from './texts.mjs';

const kUsExample = tunExample('kUsTunExample');
const kMetricExample = tunExample('kMetricTunExample');
const kReadingIds = kUsExample.readings.map(([id]) => id);
// An example's brew day: its readings in keyboard order after the grain, which
// the dialog takes from the calculator.
const brewDayOf = (example) => example.readings.slice(2);
const kBrewDay = brewDayOf(kUsExample);

// A text with a part per unit system reads as shown, in the page's system.
const textOfId = (page, id) => page.$eval(`#${id}`, (element) => {
  if (element instanceof HTMLInputElement) {
    return element.value;
  }
  return element.querySelector('[data-units-text]') ? element.innerText : element.textContent;
});
const disabled = (page, ids) => page.evaluate((list) =>
  list.map((id) => document.getElementById(id).disabled), ids);
const keptDays = (page) => page.$$eval('#KeptDaysList li', (rows) =>
  rows.map((row) => [row.querySelector('span').textContent,
    row.querySelector('button').getAttribute('aria-label')]));

// The example's grain weight and temperature, typed into the calculator.
async function typeGrain(page, example) {
  const [[, weight], [, temperature]] = example.readings;
  await typeInto(page, 'GrainWeightEditBox', weight);
  await typeInto(page, 'GrainTempEditBox', temperature);
}

async function openDialog(page) {
  await page.click('#MeasureTunButton');
  await page.waitForSelector('#TunDialog:modal');
  await page.waitForFunction(() => document.activeElement?.id === 'TunGrainWeightEditBox');
}

// Types the brew day key by key from the grain temperature on, leaving each box by Tab.
async function typeBrewDay(page, brewDay = kBrewDay) {
  await page.focus('#TunGrainTempEditBox');
  for (const [, text] of brewDay) {
    await page.keyboard.press('Tab');
    await page.keyboard.type(text);
  }
  await page.keyboard.press('Tab');
}

const kKeptDay = '2026-10-03;10;68;;3.13;172.83;152;0.30';
const storedDays = (page) => page.evaluate(() => localStorage.getItem('kettlewise.keptDays.us'));
const keepDays = (page, text) =>
  page.evaluate((days) => localStorage.setItem('kettlewise.keptDays.us', days), text);
const todayOf = (page) => page.evaluate(() => {
  const now = new Date();
  return [now.getFullYear(), now.getMonth() + 1, now.getDate()]
    .map((part) => String(part).padStart(2, '0')).join('-');
});

async function finish(page) {
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
}

const site = useSiteAndBrowser();

describe('the Measure Tun dialog', () => {
  test('is made on first opening, with the table\'s texts and the calculator\'s grain', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    assert.equal(await page.evaluate(() => document.getElementById('TunDialog')), null);
    await typeInto(page, 'GrainWeightEditBox', '10');
    await typeInto(page, 'GrainTempEditBox', '68');
    await openDialog(page);
    assert.deepEqual(await Promise.all(kReadingIds.map((id) => textOfId(page, id))),
      ['10', '68', '', '', '', '']);
    const captions = await page.evaluate((ids) => ids.map((id) =>
      document.querySelector(`label[for="${id}"]`).innerText), kReadingIds);
    assert.deepEqual(captions, ['TunGrainWeightLabel', 'TunGrainTempLabel', 'TunTempLabel',
      'StrikeVolumeLabel', 'StrikeTempLabel', 'MashTempLabel'].map((id) =>
      textOf(`${id}.caption`)));
    assert.equal(await textOfId(page, 'ExplanationLabel'), textOf('ExplanationLabel.caption'));
    assert.equal(await textOfId(page, 'TunResultLabel'), textOf('TunResultLabel.start'));
    assert.equal(await textOfId(page, 'KeptDaysSummaryLabel'),
      textOf('KeptDaysSummaryLabel.start'));
    assert.deepEqual(await disabled(page, ['KeepButton', 'UseTunButton']), [true, true]);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#TunDialog:not([open])');
    await openDialog(page);
    assert.equal(await page.$$eval('dialog#TunDialog', (dialogs) => dialogs.length), 1);
    await finish(page);
  });

  test('reads the worked example back exactly, and Use writes it', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await typeGrain(page, kUsExample);
    await page.$eval('#VesselFactorEditBox', (box) => { box.value = ''; });
    await openDialog(page);
    // Keys the filter refuses go nowhere (a comma is not one: see the key cases).
    await page.keyboard.type('e-');
    await typeBrewDay(page);
    assert.equal(await textOfId(page, 'TunGrainWeightEditBox'), kUsExample.readings[0][1]);
    const shown = await textOfId(page, 'TunResultLabel');
    console.log(`page, worked example: ${shown}`);
    assert.equal(shown, kUsExample.shown);
    assert.equal(await focusedId(page), 'TunResultLabel');
    assert.deepEqual(await disabled(page, ['KeepButton', 'UseTunButton']), [false, false]);
    assert.deepEqual(await axeViolations(page), []);
    const screenshot = process.env.KETTLEWISE_WEB_TUN_SCREENSHOT ??
      path.resolve(kSiteDir, '../web-tun-dialog.png');
    mkdirSync(path.dirname(screenshot), { recursive: true });
    await page.screenshot({ path: screenshot });
    await page.click('#UseTunButton');
    await page.waitForSelector('#TunDialog:not([open])');
    assert.equal(await textOfId(page, 'VesselFactorEditBox'), kUsExample.thermalMass);
    await finish(page);
  });

  test('reads the metric example back exactly in metric units, and Use writes it', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await page.select('#UnitsSelect', kMetricExample.units);
    await typeGrain(page, kMetricExample);
    await page.$eval('#VesselFactorEditBox', (box) => { box.value = ''; });
    await openDialog(page);
    await typeBrewDay(page, brewDayOf(kMetricExample));
    const shown = await textOfId(page, 'TunResultLabel');
    console.log(`page, metric example: ${shown}`);
    assert.equal(shown, kMetricExample.shown);
    await page.click('#UseTunButton');
    await page.waitForSelector('#TunDialog:not([open])');
    assert.equal(await textOfId(page, 'VesselFactorEditBox'), kMetricExample.thermalMass);
    await finish(page);
  });

  test('refusals take the result\'s place and stop Keep and Use', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await openDialog(page);
    const cases = [
      [[['TunGrainWeightEditBox', '10'], ['TunGrainTempEditBox', '68'], ...kBrewDay.slice(0, 3)],
        'Enter the mash temperature.'],
      [[['StrikeTempEditBox', '150'], ['MashTempEditBox', '152']],
        'These readings contradict each other: the mash temperature must lie between the ' +
        'grain temperature and the strike water temperature. Check them.'],
      [[['StrikeTempEditBox', '172.83'], ['TunTempEditBox', '152']],
        'The mash is at the tun\'s temperature, so this brew cannot measure the tun. A tun ' +
        'preheated to the mash temperature counts as 0.'],
    ];
    for (const [typed, message] of cases) {
      for (const [id, text] of typed) {
        await typeInto(page, id, text);
      }
      assert.equal(await textOfId(page, 'TunResultLabel'), message);
      assert.deepEqual(await disabled(page, ['KeepButton', 'UseTunButton']), [true, true]);
    }
    await finish(page);
  });

  test('keeps days per unit system across a reload, removes one, and uses their mean',
    async () => {
      const page = await openCalculator(site.browser, site.server.url);
      await page.evaluate(() => localStorage.clear());
      await openDialog(page);
      await typeInto(page, 'TunGrainWeightEditBox', '10');
      await typeInto(page, 'TunGrainTempEditBox', '68');
      await typeBrewDay(page);
      await page.click('#KeepButton');
      // Typed and kept at once, without leaving the box first.
      await typeInto(page, 'StrikeVolumeEditBox', '3.5');
      await page.click('#StrikeTempEditBox');
      await page.$eval('#StrikeTempEditBox', (box) => box.select());
      await page.keyboard.type('180');
      await page.click('#KeepButton');
      const date = await page.evaluate(() => {
        const now = new Date();
        return [now.getFullYear(), now.getMonth() + 1, now.getDate()]
          .map((part) => String(part).padStart(2, '0')).join('-');
      });
      assert.deepEqual(await keptDays(page), [
        [`${date}: 0.30 gallons`, `Remove ${date}: 0.30 gallons`],
        [`${date}: 0.69 gallons`, `Remove ${date}: 0.69 gallons`]]);
      assert.equal(await textOfId(page, 'KeptDaysSummaryLabel'),
        'Mean of the kept days: 0.50 gallons, from 0.30 to 0.69. The readings above are kept, ' +
        `as the day of ${date}; Keep does not keep them twice.`);
      await page.click('#RemoveDayButton0');
      assert.deepEqual(await keptDays(page),
        [[`${date}: 0.69 gallons`, `Remove ${date}: 0.69 gallons`]]);
      assert.equal(await page.evaluate(() => localStorage.getItem('kettlewise.keptDays.us')),
        `${date};10;68;;3.5;180;152;0.69`);

      await page.reload();
      await waitUntilReady(page);
      await openDialog(page);
      assert.deepEqual(await keptDays(page),
        [[`${date}: 0.69 gallons`, `Remove ${date}: 0.69 gallons`]]);
      assert.equal(await textOfId(page, 'KeptDaysSummaryLabel'),
        'Mean of the kept days: 0.69 gallons, from 0.69 to 0.69.');
      assert.deepEqual(await disabled(page, ['KeepButton', 'UseTunButton']), [true, false]);
      assert.deepEqual(await axeViolations(page), []);
      await page.click('#UseTunButton');
      await page.waitForSelector('#TunDialog:not([open])');
      assert.equal(await textOfId(page, 'VesselFactorEditBox'), '0.69');
      await finish(page);
    });
});

describe('dragging in the Measure Tun dialog', () => {
  // With the worked example typed: what is dragged, then every reading and the
  // result stay as they were.
  const kCases = [
    ['a reading dragged onto another', drag('#StrikeTempEditBox', -20, 'MashTempEditBox')],
    ['a reading dragged onto the empty tun temperature',
      drag('#StrikeVolumeEditBox', -20, 'TunTempEditBox')],
    ['the explanation dropped on a reading', drag('#ExplanationLabel', 20, 'StrikeVolumeEditBox')],
  ];
  for (const [name, act] of kCases) {
    test(name, async () => {
      const page = await openCalculator(site.browser, site.server.url);
      await typeGrain(page, kUsExample);
      await openDialog(page);
      await typeBrewDay(page);
      await act(page);
      await page.focus('#TunGrainWeightEditBox');
      assert.deepEqual(await Promise.all(kReadingIds.map((id) => textOfId(page, id))),
        kUsExample.readings.map(([, text]) => text));
      assert.equal(await textOfId(page, 'TunResultLabel'), kUsExample.shown);
      await finish(page);
    });
  }
});

test('a paste longer than a reading holds is cut where the calculator stops reading', async () => {
  await site.browser.defaultBrowserContext().overridePermissions(site.server.url,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await openCalculator(site.browser, site.server.url);
  await openDialog(page);
  await page.evaluate(() => navigator.clipboard.writeText('0'.repeat(300)));
  for (const id of kReadingIds) {
    await page.focus(`#${id}`);
    // Shift+Insert: Ctrl+V types a control character the key filter refuses.
    await page.keyboard.down('Shift');
    await page.keyboard.press('Insert', { commands: ['paste'] });
    await page.keyboard.up('Shift');
  }
  assert.deepEqual(await Promise.all(kReadingIds.map((id) => textOfId(page, id))),
    kReadingIds.map(() => '0'.repeat(255)));
  await finish(page);
});

describe('the Measure Tun dialog by keyboard', () => {
  test('Enter moves through the readings, the last measures, and Keep keeps a day once; ' +
    'Escape closes the dialog from a reading',
    async () => {
      const page = await openCalculator(site.browser, site.server.url);
      await page.evaluate(() => localStorage.clear());
      await openDialog(page);
      const focused = [];
      for (const [, text] of kUsExample.readings) {
        await page.keyboard.type(text);
        await page.keyboard.press('Enter');
        focused.push(await focusedId(page));
      }
      assert.deepEqual(focused, [...kReadingIds.slice(1), 'TunResultLabel']);
      assert.deepEqual(await Promise.all(kReadingIds.map((id) => textOfId(page, id))),
        kUsExample.readings.map(([, text]) => text));
      assert.equal(await textOfId(page, 'TunResultLabel'), kUsExample.shown);
      assert.deepEqual(await page.$$eval('#TunReadings input', (boxes) =>
        boxes.map((box) => box.enterKeyHint)), ['next', 'next', 'next', 'next', 'next', 'go']);
      // Enter on a focused button clicks it.
      for (let press = 0; press < 2; ++press) {
        await page.focus('#KeepButton');
        await page.keyboard.press('Enter');
      }
      const date = await todayOf(page);
      assert.equal(await storedDays(page), `${date};10;68;;3.13;172.83;152;0.30`);
      assert.equal(await textOfId(page, 'KeptDaysSummaryLabel'),
        'Mean of the kept days: 0.30 gallons, from 0.30 to 0.30. The readings above are kept, ' +
        `as the day of ${date}; Keep does not keep them twice.`);
      await page.focus('#StrikeTempEditBox');
      await page.keyboard.press('Escape');
      await page.waitForSelector('#TunDialog:not([open])');
      await finish(page);
    });

  test('a rest\'s cooling typed key by key shows its loss, kept on a line after its day\'s',
    async () => {
      const page = await openCalculator(site.browser, site.server.url);
      await page.evaluate(() => localStorage.clear());
      await typeGrain(page, kUsExample);
      await openDialog(page);
      await typeBrewDay(page);
      assert.equal(await textOfId(page, 'LossResultLabel'), textOf('LossResultLabel.start'));
      await page.focus('#RestStartTempEditBox');
      const focused = [];
      for (const text of ['15x2', '149', '60', '68']) {
        await page.keyboard.type(text);
        await page.keyboard.press('Enter');
        focused.push(await focusedId(page));
      }
      assert.deepEqual(focused,
        ['RestEndTempEditBox', 'RestMinutesEditBox', 'RoomTempEditBox', 'LossResultLabel']);
      const shown = await textOfId(page, 'LossResultLabel');
      console.log(`page, a rest's cooling: ${shown}`);
      assert.equal(shown, 'Heat loss of the tun: the mash loses 3.57% of its lead over the room ' +
        'an hour, 1.19% to 5.95% if each reading is 1 degree F off.');
      await page.click('#KeepButton');
      const date = await todayOf(page);
      const day = `${date};10;68;;3.13;172.83;152;0.30`;
      assert.equal(await storedDays(page), `${day}\n${day};152;149;60;68;3.57`);
      assert.deepEqual(await keptDays(page),
        [[`${date}: 0.30 gallons, loses 3.57% an hour`,
          `Remove ${date}: 0.30 gallons, loses 3.57% an hour`]]);
      await finish(page);
    });

  test('opens with the strike liquor the calculator shows, and Use takes the kept mean while ' +
    'a reading is missing', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await keepDays(page, kKeptDay);
    for (const [id, text] of [['FirstRestEditBox', '152'], ['GrainWeightEditBox', '10'],
      ['MashThicknessEditBox', '1.25'], ['GrainTempEditBox', '68']]) {
      await typeInto(page, id, text);
    }
    const [strike] = await labels(page);
    assert.equal(strike, workedExample('kWorkedExample').strike);
    await openDialog(page);
    assert.deepEqual(await Promise.all(kReadingIds.map((id) => textOfId(page, id))),
      ['10', '68', '', '3.13', '172.83', '']);
    assert.equal(await textOfId(page, 'TunResultLabel'), 'Enter the mash temperature.');
    assert.deepEqual(await disabled(page, ['KeepButton', 'UseTunButton']), [true, false]);
    await page.$eval('#VesselFactorEditBox', (box) => { box.value = ''; });
    await page.click('#UseTunButton');
    await page.waitForSelector('#TunDialog:not([open])');
    assert.equal(await textOfId(page, 'VesselFactorEditBox'), '0.30');
    await finish(page);
  });
});

describe('kept days the page cannot read, and two tabs', () => {
  test('lines this version cannot read stay as they are through Keep and Remove', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    const kUnreadable = ['2026-11-01;10;68;;3.13;172.83;152;0.3',
      '2026-11-02;10;68;;3.13;172.83;152;0.30;steel', '2026-02-29;10;68;;3.13;172.83;152;0.30',
      '2026-11-03;1e4000;68;;3.13;172.83;152;0.30', '2026-11-04;nan;68;;3.13;172.83;152;0.30',
      '2026-11-05;10;68;;3.13;172.83;152;-0'];
    await keepDays(page, [kUnreadable[0], kKeptDay, ...kUnreadable.slice(1)].join('\n'));
    await openDialog(page);
    assert.equal(await textOfId(page, 'KeptDaysSummaryLabel'),
      'Mean of the kept days: 0.30 gallons, from 0.30 to 0.30. Kept lines this version cannot ' +
      'read: 6. They stay as they are.');
    await typeInto(page, 'TunGrainWeightEditBox', '10');
    await typeInto(page, 'TunGrainTempEditBox', '68');
    await typeBrewDay(page, [['TunTempEditBox', ''], ['StrikeVolumeEditBox', '3.5'],
      ['StrikeTempEditBox', '180'], ['MashTempEditBox', '152']]);
    await page.click('#KeepButton');
    await page.click('#RemoveDayButton0');
    const date = await todayOf(page);
    assert.equal(await storedDays(page),
      [...kUnreadable, `${date};10;68;;3.5;180;152;0.69`].join('\n'));
    assert.equal((await keptDays(page)).length, 1);
    await finish(page);
  });

  test('two tabs keep and remove days without losing the other\'s, and an open dialog follows',
    async () => {
      const first = await openCalculator(site.browser, site.server.url);
      await first.evaluate(() => localStorage.clear());
      const second = await first.browserContext().newPage();
      second.scriptErrors = [];
      second.on('pageerror', (error) => second.scriptErrors.push(error.message));
      await second.goto(site.server.url);
      await waitUntilReady(second);
      const date = await todayOf(first);
      for (const [page, volume, temp] of [[first, '3.13', '172.83'], [second, '3.5', '180']]) {
        await page.bringToFront();
        await openDialog(page);
        await typeInto(page, 'TunGrainWeightEditBox', '10');
        await typeInto(page, 'TunGrainTempEditBox', '68');
        await typeBrewDay(page, [['TunTempEditBox', ''], ['StrikeVolumeEditBox', volume],
          ['StrikeTempEditBox', temp], ['MashTempEditBox', '152']]);
        await page.click('#KeepButton');
      }
      const both = [`${date};10;68;;3.13;172.83;152;0.30`, `${date};10;68;;3.5;180;152;0.69`];
      assert.equal(await storedDays(first), both.join('\n'));
      // The first tab's open dialog took the second tab's day when it was stored.
      await first.waitForFunction(() => document.querySelectorAll('#KeptDaysList li').length === 2);
      assert.match(await textOfId(first, 'KeptDaysSummaryLabel'),
        /^Mean of the kept days: 0\.50 gallons, from 0\.30 to 0\.69\./);
      await second.click('#RemoveDayButton0');
      await first.waitForFunction(() => document.querySelectorAll('#KeptDaysList li').length === 1);
      assert.deepEqual(await keptDays(first),
        [[`${date}: 0.69 gallons`, `Remove ${date}: 0.69 gallons`]]);
      assert.equal(await storedDays(second), both[1]);
      assert.deepEqual(second.scriptErrors, []);
      await second.close();
      await finish(first);
    });
});

describe('the Measure Tun dialog on small screens', () => {
  test('at 360 x 640 by touch, the first tap on Use and on Keep after the last reading acts',
    async () => {
      const phone = { width: 360, height: 640, isMobile: true, hasTouch: true };
      for (const button of ['KeepButton', 'UseTunButton']) {
        const page = await openCalculator(site.browser, site.server.url, phone);
        await page.evaluate(() => localStorage.clear());
        await page.$eval('#VesselFactorEditBox', (box) => { box.value = ''; });
        await page.tap('#MeasureTunButton');
        await page.waitForSelector('#TunDialog:modal');
        for (const [id, text] of [['TunGrainWeightEditBox', '10'], ['TunGrainTempEditBox', '68'],
          ...kBrewDay]) {
          await page.tap(`#${id}`);
          for (const key of text) {
            await page.keyboard.press(key);
          }
        }
        await page.tap(`#${button}`);
        if (button === 'KeepButton') {
          assert.equal(await storedDays(page),
            `${await todayOf(page)};10;68;;3.13;172.83;152;0.30`);
          // Remove too, tapped right after a reading is typed.
          await page.tap('#MashTempEditBox');
          await page.keyboard.press('Backspace');
          await page.tap('#RemoveDayButton0');
          assert.equal(await storedDays(page), '');
        } else {
          await page.waitForSelector('#TunDialog:not([open])');
          assert.equal(await textOfId(page, 'VesselFactorEditBox'), '0.30');
        }
        await finish(page);
      }
    });

  test('at 800 x 480 with 28 kept days, the dialog fits, its list scrolls within a few rows ' +
    'and the mean and buttons are in reach', async () => {
    const page = await openCalculator(site.browser, site.server.url, { width: 800, height: 480 });
    const days = Array.from({ length: 28 }, (_, day) =>
      `2026-10-${String(day + 1).padStart(2, '0')};10;68;;3.13;172.83;152;0.30`);
    await keepDays(page, days.join('\n'));
    await openDialog(page);
    const fit = await page.evaluate(() => {
      const inView = (id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 &&
          box.right <= innerWidth;
      };
      const dialog = document.getElementById('TunDialog');
      const list = document.getElementById('KeptDaysList');
      const fits = inView('TunDialog');
      dialog.scrollTop = dialog.scrollHeight;
      return {
        fits,
        listScrolls: list.scrollHeight > list.clientHeight,
        listRows: Math.round(list.clientHeight / list.firstElementChild.offsetHeight),
        atTheFoot: ['KeptDaysSummaryLabel', 'KeepButton', 'UseTunButton', 'CloseButton']
          .map(inView),
      };
    });
    assert.deepEqual(fit, { fits: true, listScrolls: true, listRows: 4,
      atTheFoot: [true, true, true, true] });
    await finish(page);
  });
});
