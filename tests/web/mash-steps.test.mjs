// The page's Mash Steps dialog in headless Chromium, typed key by key: the
// four worked schedules as the page prints them, rest 2 shared with the
// calculator, Enter through the fields, settings kept per unit system, and a
// phone's screen.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { axeViolations, kSiteDir, openCalculator, useSiteAndBrowser, waitUntilReady }
  from './harness.mjs';
import { focusedId, typeInto } from './steps.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kSchedules = JSON.parse(readFileSync(
  path.resolve(here, '../support/mash-steps-examples.json'), 'utf8')).examples;

const valueOf = (page, id) => page.$eval(`#${id}`, (element) =>
  (element instanceof HTMLInputElement ? element.value : element.textContent));

// The worked example's mash calculated, with `secondRest` as its second rest.
async function calculateWorkedExample(page, secondRest) {
  for (const [id, text] of [['FirstRestEditBox', '152'], ['GrainWeightEditBox', '10'],
    ['MashThicknessEditBox', '1.25'], ['GrainTempEditBox', '68'],
    ['SecondRestTempEditBox', secondRest]]) {
    await typeInto(page, id, text);
  }
  await page.click('#CalculateButton');
}

async function openDialog(page) {
  await page.click('#MashStepsButton');
  await page.waitForSelector('#MashStepsDialog:modal');
  await page.waitForFunction(() => document.activeElement?.id === 'RestReadingEditBox1');
}

async function finish(page) {
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
}

const site = useSiteAndBrowser();

describe('the Mash Steps dialog', () => {
  for (const schedule of kSchedules) {
    test(`prints the worked schedule ${schedule.name}`, async () => {
      const page = await openCalculator(site.browser, site.server.url);
      await calculateWorkedExample(page, schedule.secondRest);
      assert.equal(await page.evaluate(() => document.getElementById('MashStepsDialog')), null);
      await openDialog(page);
      for (const [id, text] of schedule.typed) {
        await typeInto(page, id, text);
      }
      for (const [id, line] of Object.entries(schedule.lines)) {
        assert.equal(await valueOf(page, id), line, id);
      }
      console.log(`page, ${schedule.name}: ${await page.$$eval('#RestsGrid .line',
        (lines) => lines.map((line) => line.textContent).filter((text) => text).join(' | '))}`);
      await finish(page);
    });
  }

  test('shares rest 2 with the calculator and lets no line outlive its field', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await calculateWorkedExample(page, '158');
    await openDialog(page);
    assert.equal(await valueOf(page, 'RestTempEditBox2'), '158');
    await typeInto(page, 'RestTempEditBox2', '162');
    assert.equal(await valueOf(page, 'SecondRestTempEditBox'), '162');
    assert.equal(await valueOf(page, 'BoostResultsLabel'),
      'Temperature Boost:  Add  0.78 gallons of boiling water');
    assert.equal(await valueOf(page, 'RestResultLabel2'),
      'Rest 2: add 0.78 gallons of boiling water.');
    await page.click('#RestTempEditBox2');
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    assert.equal(await valueOf(page, 'RestResultLabel2'), '');
    assert.equal(await valueOf(page, 'TotalWaterLabel'), 'Water in the tun:');
    await finish(page);
  });

  test('rests with minutes cool by the loss rate of the days kept', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    const day = '2026-10-03;10;68;;3.13;172.83;152;0.30';
    await page.evaluate((days) => localStorage.setItem('kettlewise.keptDays.us', days),
      `${day}\n${day};152;149;60;68;3.57`);
    await calculateWorkedExample(page, '158');
    await openDialog(page);
    await typeInto(page, 'RestTempEditBox3', '168');
    await typeInto(page, 'RestMinutesEditBox1', '60');
    await typeInto(page, 'RestMinutesEditBox2', '30');
    const lines = await Promise.all(['RestResultLabel1', 'RestResultLabel2', 'RestResultLabel3']
      .map((id) => valueOf(page, id)));
    console.log(`page, rests cooling: ${lines.join(' | ')}`);
    assert.deepEqual(lines, [
      'Rest 1: after 60 minutes the mash reads about 149.0 degrees F.',
      'Rest 2: add 0.65 gallons of boiling water. After 30 minutes it reads about 156.4 ' +
        'degrees F.',
      'Rest 3: add 1.20 gallons of boiling water.']);
    await finish(page);
  });

  test('moves through its fields with Enter and closes with Escape', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await calculateWorkedExample(page, '158');
    await openDialog(page);
    await page.keyboard.type('148');
    await page.keyboard.press('Enter');
    assert.equal(await focusedId(page), 'RestMinutesEditBox1');
    await page.keyboard.press('Enter');
    assert.equal(await focusedId(page), 'RestTempEditBox2');
    assert.equal(await valueOf(page, 'RestResultLabel1'),
      'Rest 1 reads 148 degrees F: add 0.26 gallons of boiling water.');
    assert.equal(await page.$eval('#RestTempEditBox3', (box) => box.enterKeyHint), 'next');
    await page.keyboard.press('Enter');
    assert.equal(await focusedId(page), 'RestReadingEditBox2');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#MashStepsDialog:not([open])');
    await finish(page);
  });

  test('keeps its settings per unit system across a reload', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await page.evaluate(() => localStorage.clear());
    await openDialog(page);
    assert.equal(await valueOf(page, 'ColdWaterTempEditBox'), '60');
    await typeInto(page, 'ColdWaterTempEditBox', '50');
    await typeInto(page, 'TunCapacityEditBox', '10');
    await page.keyboard.press('Escape');
    await page.select('#UnitsSelect', 'metric');
    await openDialog(page);
    assert.equal(await valueOf(page, 'ColdWaterTempEditBox'), '15');
    assert.equal(await valueOf(page, 'TunCapacityEditBox'), '');
    await page.keyboard.press('Escape');

    await page.reload();
    await waitUntilReady(page);
    await page.select('#UnitsSelect', 'us');
    await openDialog(page);
    assert.equal(await valueOf(page, 'ColdWaterTempEditBox'), '50');
    assert.equal(await valueOf(page, 'TunCapacityEditBox'), '10');
    assert.equal(await page.evaluate(() => localStorage.getItem('kettlewise.us.ColdWaterTemp')),
      '50');
    await finish(page);
  });

  test('fits a phone\'s screen and takes touch', async () => {
    const page = await openCalculator(site.browser, site.server.url,
      { width: 360, height: 640, isMobile: true, hasTouch: true });
    await calculateWorkedExample(page, '158');
    await page.tap('#MashStepsButton');
    await page.waitForSelector('#MashStepsDialog:modal');
    await page.tap('#RestTempEditBox3');
    await page.keyboard.type('168');
    await page.tap('#RestReadingEditBox1');
    assert.equal(await valueOf(page, 'RestResultLabel3'),
      'Rest 3: add 0.98 gallons of boiling water.');
    const overflow = await page.evaluate(() => {
      const dialog = document.getElementById('MashStepsDialog');
      const box = dialog.getBoundingClientRect();
      return [box.left >= 0, box.right <= window.innerWidth,
        dialog.scrollWidth <= dialog.clientWidth];
    });
    assert.deepEqual(overflow, [true, true, true]);
    assert.deepEqual(await axeViolations(page), []);
    const screenshot = process.env.KETTLEWISE_WEB_STEPS_SCREENSHOT ??
      path.resolve(kSiteDir, '../web-mash-steps.png');
    mkdirSync(path.dirname(screenshot), { recursive: true });
    await page.screenshot({ path: screenshot });
    await finish(page);
  });
});
