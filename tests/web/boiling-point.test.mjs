// The page's Boiling Point dialog in headless Chromium, typed key by key: the
// sites the window's tests type too, Use writing Boiling Temp of Water, a
// refusal, the altitude kept per unit system across a reload, another
// language's line, and a phone's screen.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { axeViolations, openCalculator, useSiteAndBrowser, waitUntilReady } from './harness.mjs';
import { finish, focusedId, typeInto } from './steps.mjs';
import { typedWorkedExample } from './examples.mjs';

const kSites = JSON.parse(readFileSync(
  new URL('../support/boiling-point-examples.json', import.meta.url), 'utf8')).sites;

const valueOf = (page, id) => page.$eval(`#${id}`, (element) =>
  (element instanceof HTMLInputElement ? element.value : element.textContent));
const useDisabled = (page) => page.$eval('#UseBoilingPointButton', (button) => button.disabled);

async function calculateWorkedExample(page, units) {
  await page.select('#UnitsSelect', units);
  const example = units === 'us' ? 'kWorkedExample' : 'kMetricWorkedExample';
  for (const [id, text] of typedWorkedExample(example)) {
    await typeInto(page, id, text);
  }
  await page.click('#CalculateButton');
}

// The button scrolled out from under the results, which stay at the foot of the screen.
async function openDialog(page) {
  await page.$eval('#BoilingPointButton', (button) => button.scrollIntoView({ block: 'center' }));
  await page.click('#BoilingPointButton');
  await page.waitForSelector('#BoilingPointDialog:modal');
  await page.waitForFunction(() => document.activeElement?.id === 'AltitudeEditBox');
}

const site = useSiteAndBrowser();

describe('the Boiling Point dialog', () => {
  for (const example of kSites) {
    test(`works out ${example.name} typed key by key, and Use writes it`, async () => {
      const page = await openCalculator(site.browser, site.server.url);
      await calculateWorkedExample(page, example.units);
      assert.equal(await page.evaluate(() => document.getElementById('BoilingPointDialog')), null);
      await openDialog(page);
      assert.equal(await valueOf(page, 'BoilingPointResultLabel'), 'Boiling point:');
      assert.equal(await useDisabled(page), true);
      await page.keyboard.type(example.altitude);
      await page.keyboard.press('Enter');
      assert.equal(await focusedId(page), 'AirPressureEditBox');
      // A letter is refused as in any calculation field.
      await page.keyboard.type(`x${example.pressure}`);
      assert.equal(await valueOf(page, 'AirPressureEditBox'), example.pressure);
      await page.keyboard.press('Enter');
      assert.equal(await focusedId(page), 'BoilingPointResultLabel');
      assert.equal(await valueOf(page, 'BoilingPointResultLabel'), example.shown);
      assert.equal(await useDisabled(page), false);
      await page.click('#UseBoilingPointButton');
      await page.waitForSelector('#BoilingPointDialog:not([open])');
      assert.equal(await valueOf(page, 'BoilTempEditBox'), example.boilTemp);
      assert.equal(await valueOf(page, 'BoostResultsLabel'), example.boost);
      assert.equal(await page.evaluate((units) =>
        localStorage.getItem(`kettlewise.${units}.BoilingTemp`), example.units), example.boilTemp);
      await finish(page);
    });
  }

  test('Use puts the sentences to rest where the strike inputs are not all there', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await typeInto(page, 'FirstRestEditBox', '152');
    await openDialog(page);
    await page.keyboard.type('5279');
    await page.click('#UseBoilingPointButton');
    await page.waitForSelector('#BoilingPointDialog:not([open])');
    assert.equal(await valueOf(page, 'BoilTempEditBox'), '202.4');
    assert.equal(await valueOf(page, 'StrikeResultsLabel'), 'Strike Liquor:');
    await finish(page);
  });

  test('keeps the altitude per unit system across a reload, never the pressure', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await page.evaluate(() => localStorage.clear());
    await openDialog(page);
    await page.keyboard.type('30000');
    assert.equal(await valueOf(page, 'BoilingPointResultLabel'),
      'Check the altitude: the boiling point can be worked out from -1829 to 28409 ft.');
    assert.equal(await useDisabled(page), true);
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await page.keyboard.type('25.5');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#BoilingPointDialog:not([open])');
    assert.equal(await valueOf(page, 'BoilTempEditBox'), '212');
    await page.select('#UnitsSelect', 'metric');
    await openDialog(page);
    assert.equal(await valueOf(page, 'AltitudeEditBox'), '');
    assert.equal(await page.$eval('#AltitudeLabel', (label) => label.innerText), 'Altitude (m):');
    await page.keyboard.type('-430');
    assert.equal(await valueOf(page, 'BoilingPointResultLabel'), 'At -430 m: 101.4 °C.');
    await page.keyboard.press('Escape');

    await page.reload();
    await waitUntilReady(page);
    await page.select('#UnitsSelect', 'us');
    await openDialog(page);
    assert.equal(await valueOf(page, 'AltitudeEditBox'), '3000');
    assert.equal(await valueOf(page, 'AirPressureEditBox'), '');
    assert.equal(await valueOf(page, 'BoilingPointResultLabel'), 'At 3000 ft: 206.5 °F.');
    await page.click('#BoilingCloseButton');
    await page.select('#UnitsSelect', 'metric');
    await openDialog(page);
    assert.equal(await valueOf(page, 'AltitudeEditBox'), '-430');
    assert.deepEqual(await page.evaluate(() => [localStorage.getItem('kettlewise.us.Altitude'),
      localStorage.getItem('kettlewise.metric.Altitude')]), ['3000', '-430']);
    await finish(page);
  });

  test('speaks the page\'s language', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    await page.select('#LanguageSelect', 'de');
    await page.waitForFunction(() => document.documentElement.dataset.language === 'de');
    await page.select('#UnitsSelect', 'metric');
    await openDialog(page);
    await page.keyboard.type('1609');
    assert.equal(await valueOf(page, 'BoilingPointDialogTitle'), 'Siedepunkt');
    assert.equal(await valueOf(page, 'BoilingPointResultLabel'), 'Auf 1609 m: 94.6 °C.');
    await finish(page);
  });

  test('fits a phone\'s screen and takes touch', async () => {
    const page = await openCalculator(site.browser, site.server.url,
      { width: 360, height: 640, isMobile: true, hasTouch: true });
    const row = await page.$eval('#BoilingPointButton', (button) => {
      const box = button.getBoundingClientRect();
      const field = document.getElementById('BoilTempEditBox').getBoundingClientRect();
      return [box.right <= window.innerWidth, box.top - field.bottom < field.height];
    });
    assert.deepEqual(row, [true, true]);
    await page.tap('#BoilingPointButton');
    await page.waitForSelector('#BoilingPointDialog:modal');
    await page.tap('#AltitudeEditBox');
    await page.keyboard.type('1000');
    assert.equal(await valueOf(page, 'BoilingPointResultLabel'), 'At 1000 ft: 210.2 °F.');
    const overflow = await page.evaluate(() => {
      const dialog = document.getElementById('BoilingPointDialog');
      const box = dialog.getBoundingClientRect();
      return [box.left >= 0, box.right <= window.innerWidth,
        dialog.scrollWidth <= dialog.clientWidth];
    });
    assert.deepEqual(overflow, [true, true, true]);
    assert.deepEqual(await axeViolations(page), []);
    await page.screenshot({ path: new URL('../../build/web/web-boiling-point.png',
      import.meta.url).pathname });
    await finish(page);
  });
});
