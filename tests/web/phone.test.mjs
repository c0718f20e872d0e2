// The page at the kettle: both unit systems, what it keeps in the browser's
// storage, the results in sight on a phone, Enter, the wake lock, its content
// policy and its installability, in headless Chromium.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { workedExample } from './examples.mjs';
import {
  axeViolations, holdCalculatorModule, kSiteDir, openCalculator, useSiteAndBrowser,
  visitThenVisitOffline, waitUntilFieldsReady, waitUntilReady,
} from './harness.mjs';
import {
  errorBoxText, finish, focusedId, labels, openDialogs, replaceText, typeInto, values,
} from './steps.mjs';
import { textOf } from './texts.mjs';

const kUs = workedExample('kWorkedExample');
const kMetric = workedExample('kMetricWorkedExample');
// The seven fields in the page's order, which is the keyboard's.
const kFieldIds = ['FirstRestEditBox', 'GrainWeightEditBox', 'MashThicknessEditBox',
  'GrainTempEditBox', 'VesselFactorEditBox', 'BoilTempEditBox', 'SecondRestTempEditBox'];
const kInputIds = kFieldIds.filter((id) => !['VesselFactorEditBox', 'BoilTempEditBox'].includes(id));
const kSettingIds = ['VesselFactorEditBox', 'BoilTempEditBox'];
const kAtRest = [textOf('StrikeResultsLabel.start'), textOf('BoostResultsLabel.start')];
const defaultsOf = (units) => kSettingIds.map((id) => textOf(`${id}.start`, units));

// The example's texts in the page's order.
const inPageOrder = (example) => kFieldIds.map((id) =>
  [id, example.inputs.find(([field]) => field === id)[1]]);

// What the page shows that differs between the systems: the captions and tips
// of the fields, each field's tool tip, and the unit choice.
const unitTexts = (page) => page.evaluate((ids) => ({
  captions: ids.map((id) => document.querySelector(`label[for="${id}"]`).innerText),
  tips: ids.map((id) => document.getElementById(`${id}Tip`).innerText),
  toolTips: ids.map((id) => document.getElementById(id).title),
  choice: document.getElementById('UnitsSelect').value,
}), kFieldIds);
const kLabelOf = {
  FirstRestEditBox: 'Label1', GrainWeightEditBox: 'Label2', MashThicknessEditBox: 'Label4',
  GrainTempEditBox: 'Label3', VesselFactorEditBox: 'Label5', BoilTempEditBox: 'Label6',
  SecondRestTempEditBox: 'Label7',
};
const expectedUnitTexts = (units) => ({
  captions: kFieldIds.map((id) => textOf(`${kLabelOf[id]}.caption`, units)),
  tips: kFieldIds.map((id) => textOf(`${id}.tip`, units)),
  toolTips: kFieldIds.map((id) => textOf(`${id}.tip`, units)),
  choice: units,
});
async function chooseUnits(page, units) {
  await page.select('#UnitsSelect', units);
}

async function typeExample(page, example) {
  for (const [id, text] of inPageOrder(example)) {
    await typeInto(page, id, text);
  }
}

const session = useSiteAndBrowser();

describe('units on the page', () => {
  test('the metric worked example typed key by key gives the window\'s sentences', async () => {
    const page = await openCalculator(session.browser, session.server.url);
    assert.deepEqual(await unitTexts(page), expectedUnitTexts('us'));
    await chooseUnits(page, 'metric');
    assert.deepEqual(await unitTexts(page), expectedUnitTexts('metric'));
    assert.deepEqual(await values(page, kSettingIds), defaultsOf('metric'));
    await typeExample(page, kMetric);
    assert.deepEqual(await labels(page), [kMetric.strike, kMetric.boost]);
    // The Measure Tun dialog opens in the page's system.
    await page.click('#MeasureTunButton');
    await page.waitForSelector('#TunDialog:modal');
    assert.equal(await page.$eval('#TunGrainWeightLabel', (label) => label.innerText),
      textOf('TunGrainWeightLabel.caption', 'metric'));
    await page.click('#CloseButton');
    assert.deepEqual(await openDialogs(page), []);
    await finish(page);
  });

  test('switching clears the inputs and results and shows each system\'s own settings',
    async () => {
      const page = await openCalculator(session.browser, session.server.url);
      await typeExample(page, kUs);
      await typeInto(page, 'BoilTempEditBox', '203');
      await chooseUnits(page, 'metric');
      assert.deepEqual(await values(page, kInputIds), kInputIds.map(() => ''));
      assert.deepEqual(await labels(page), kAtRest);
      assert.equal(await focusedId(page), 'FirstRestEditBox');
      await typeInto(page, 'VesselFactorEditBox', '1.5');

      await chooseUnits(page, 'us');
      assert.deepEqual(await unitTexts(page), expectedUnitTexts('us'));
      assert.deepEqual(await values(page, [...kInputIds, ...kSettingIds]),
        [...kInputIds.map(() => ''), '0.30', '203']);
      assert.deepEqual(await labels(page), kAtRest);
      await chooseUnits(page, 'metric');
      assert.deepEqual(await values(page, kSettingIds), ['1.5', '100']);
      // Back in US units the calculation is in US units again.
      await chooseUnits(page, 'us');
      await typeInto(page, 'BoilTempEditBox', '212');
      await typeExample(page, kUs);
      assert.deepEqual(await labels(page), [kUs.strike, kUs.boost]);
      await finish(page);
    });
});

describe('what the page keeps', () => {
  test('the unit system and each system\'s settings survive a reload and an offline visit',
    async () => {
      await visitThenVisitOffline(session.browser, {
        async first(page) {
          await typeInto(page, 'VesselFactorEditBox', '0.5');
          await typeInto(page, 'BoilTempEditBox', '203');
          // Under the names the window's settings file keeps them by.
          assert.deepEqual(await page.evaluate(() => ['ThermalMass', 'BoilingTemp']
            .map((name) => localStorage.getItem(`kettlewise.us.${name}`))), ['0.5', '203']);
          await chooseUnits(page, 'metric');
          await typeInto(page, 'BoilTempEditBox', '95');
          await page.reload();
          await waitUntilReady(page);
          assert.deepEqual(await unitTexts(page), expectedUnitTexts('metric'));
          assert.deepEqual(await values(page, kSettingIds), ['1.14', '95']);
        },
        async second(page) {
          assert.deepEqual(await values(page, kSettingIds), ['1.14', '95']);
          await typeExample(page, kMetric);
          assert.deepEqual(await labels(page), [kMetric.strike, kMetric.boost]);
          await chooseUnits(page, 'us');
          assert.deepEqual(await values(page, kSettingIds), ['0.5', '203']);
        },
      });
    });

  test('a kept metric choice paints metric captions and settings before the calculator loads',
    async () => {
      const context = await session.browser.createBrowserContext();
      try {
        // Kept by an earlier visit, under the box's id as earlier versions
        // kept it; set before the page's first script runs.
        const held = await context.newPage();
        await held.evaluateOnNewDocument(() => {
          localStorage.setItem('kettlewise.units', 'metric');
          localStorage.setItem('kettlewise.metric.VesselFactorEditBox', '1.3');
        });
        held.setDefaultTimeout(5000);
        const { request: moduleRequest } = await holdCalculatorModule(held);
        const navigation = held.goto(session.server.url);
        const heldRequest = await moduleRequest;
        await held.waitForFunction(() =>
          performance.getEntriesByName('first-contentful-paint').length === 1);
        const painted = await held.evaluate((ids) => ({
          loading: document.getElementById('UnitsSelect').disabled,
          captions: ids.map((id) => document.querySelector(`label[for="${id}"]`).innerText),
          choice: document.getElementById('UnitsSelect').value,
          settings: ['VesselFactorEditBox', 'BoilTempEditBox'].map((id) =>
            document.getElementById(id).value),
        }), kFieldIds);
        const metric = expectedUnitTexts('metric');
        assert.deepEqual(painted, { loading: true, captions: metric.captions, choice: 'metric',
          settings: ['1.3', '100'] });
        await heldRequest.continue();
        await navigation;
        await waitUntilReady(held);
        assert.equal(await held.$eval('#VesselFactorEditBox', (box) => box.value), '1.3');
      } finally {
        await context.close();
      }
    });

  // What was kept, and what the page shows after a reload (US, then metric).
  test('what a field would not read gives the default; an empty setting stays empty', async () => {
    const page = await openCalculator(session.browser, session.server.url);
    await page.evaluate(() => {
      localStorage.setItem('kettlewise.units', 'Metric');
      localStorage.setItem('kettlewise.us.ThermalMass', 'abc');
      localStorage.setItem('kettlewise.us.BoilingTemp', '0'.repeat(256));
      localStorage.setItem('kettlewise.metric.ThermalMass', '1e5000');
      localStorage.setItem('kettlewise.metric.BoilingTemp', '');
    });
    await page.reload();
    await waitUntilReady(page);
    assert.deepEqual(await unitTexts(page), expectedUnitTexts('us'));
    assert.deepEqual(await values(page, kSettingIds), defaultsOf('us'));
    await chooseUnits(page, 'metric');
    assert.deepEqual(await values(page, kSettingIds), [textOf('VesselFactorEditBox.start',
      'metric'), '']);
    await finish(page);
  });

  // name, the stub, whether the note shows at once (before any setting is written)
  const kFailingStorage = [
    ['unavailable storage', () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('storage is switched off', 'SecurityError'); },
      });
    }, true],
    ['full storage', () => {
      Storage.prototype.setItem = () => {
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      };
    }, false],
  ];
  for (const [name, stub, shownAtOnce] of kFailingStorage) {
    test(`with ${name} the page calculates, switches and says once that nothing is kept`,
      async () => {
        const page = await openCalculator(session.browser, session.server.url, undefined,
          (opening) => opening.evaluateOnNewDocument(stub));
        const noteShown = () => page.$eval('#StorageNote', (note) => !note.hidden);
        assert.equal(await noteShown(), shownAtOnce);
        await typeExample(page, kUs);
        assert.deepEqual(await labels(page), [kUs.strike, kUs.boost]);
        assert.equal(await noteShown(), true);
        await chooseUnits(page, 'metric');
        await typeExample(page, kMetric);
        assert.deepEqual(await labels(page), [kMetric.strike, kMetric.boost]);
        assert.equal(await page.$eval('#StorageNote', (note) => note.innerText),
          textOf('Page.storageFailed'));
        assert.deepEqual(await openDialogs(page), []);
        await finish(page);
      });
  }
});

describe('on a phone', () => {
  // Whether an element is wholly inside the viewport and on top at its middle.
  const inSight = (page, id) => page.evaluate((elementId) => {
    const element = document.getElementById(elementId);
    const box = element.getBoundingClientRect();
    const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 && box.right <= innerWidth &&
      element.contains(top);
  }, id);

  for (const height of [640, 400]) {
    test(`at 360 x ${height} the results and the next field are in sight after each field`,
      async () => {
        const page = await openCalculator(session.browser, session.server.url,
          { width: 360, height, isMobile: true, hasTouch: true });
        const seen = [];
        for (const [id, text] of inPageOrder(kUs)) {
          await replaceText(page, id, text);
          await page.keyboard.press('Tab');
          seen.push([id, await inSight(page, 'StrikeResultsLabel'),
            await inSight(page, 'BoostResultsLabel'), await inSight(page, await focusedId(page))]);
        }
        assert.deepEqual(seen, kFieldIds.map((id) => [id, true, true, true]));
        assert.deepEqual(await labels(page), [kUs.strike, kUs.boost]);
        const layout = await page.evaluate(() => ({
          scrollWidth: document.documentElement.scrollWidth,
          widest: Math.max(...[...document.querySelectorAll('body *')]
            .map((element) => element.getBoundingClientRect().right)),
          smallTargets: [...document.querySelectorAll('main input, main select, main button')]
            .map((control) => [control.id, control.getBoundingClientRect()])
            .filter(([, box]) => box.width < 44 || box.height < 44)
            .map(([id]) => id),
          smallestText: Math.min(...[...document.querySelectorAll('main label, main p, main select')]
            .map((element) => parseFloat(getComputedStyle(element).fontSize))),
        }));
        assert.deepEqual(layout, { scrollWidth: 360, widest: Math.min(layout.widest, 360),
          smallTargets: [], smallestText: layout.smallestText });
        assert.ok(layout.smallestText >= 12.8, `text of ${layout.smallestText} px`);
        if (height === 640) {
          const screenshot = process.env.KETTLEWISE_WEB_SCREENSHOT ??
            path.resolve(kSiteDir, '../screenshot-360x640.png');
          mkdirSync(path.dirname(screenshot), { recursive: true });
          // From the top, where the unit choice is, with the results held in sight.
          await page.evaluate(() => {
            document.activeElement.blur();
            scrollTo(0, 0);
          });
          await page.screenshot({ path: screenshot });
        }
        await finish(page);
      });
  }

  test('at 360 x 640 three notes at once are in sight whole', async () => {
    const page = await openCalculator(session.browser, session.server.url,
      { width: 360, height: 640, isMobile: true, hasTouch: true });
    const changes = new Map([['FirstRestEditBox', '200'], ['SecondRestTempEditBox', '158']]);
    for (const [id, text] of inPageOrder(kUs)) {
      await typeInto(page, id, changes.get(id) ?? text);
    }
    const notes = await page.$eval('#NotesLabel', (label) => ({
      text: label.textContent, shown: label.innerText, cut: label.scrollHeight > label.clientHeight,
    }));
    assert.equal(notes.text.split('. ').length, 4, notes.text);
    assert.deepEqual(notes, { text: notes.text, shown: notes.text, cut: false });
    assert.ok(await inSight(page, 'NotesLabel'));
    await finish(page);
  });
});

describe('Enter', () => {
  test('Enter moves through the fields past the kept settings and calculates in the last',
    async () => {
      const page = await openCalculator(session.browser, session.server.url);
      const steps = [];
      for (const [id, text] of inPageOrder(kUs).filter(([id]) => kInputIds.includes(id))) {
        steps.push(await focusedId(page));
        await page.keyboard.type(text);
        await page.keyboard.press('Enter');
        steps.push(await labels(page));
      }
      const strikeFrom = kInputIds.indexOf('GrainTempEditBox');
      assert.deepEqual(steps, kInputIds.flatMap((id, index) => [id, [
        index >= strikeFrom ? kUs.strike : kAtRest[0],
        index === kInputIds.length - 1 ? kUs.boost : kAtRest[1]]]));
      assert.equal(await focusedId(page), 'SecondRestTempEditBox');
      // A setting reached by Tab or a tap moves on to the second rest too.
      await page.focus('#VesselFactorEditBox');
      await page.keyboard.press('Enter');
      assert.equal(await focusedId(page), 'SecondRestTempEditBox');
      assert.deepEqual(await values(page, kSettingIds), defaultsOf('us'));
      assert.deepEqual(await openDialogs(page), []);
      await finish(page);
    });
});

describe('the screen kept on', () => {
  // A stand-in for the Screen Wake Lock API: 'present' grants each request,
  // 'refused' rejects it, 'absent' leaves none. Hiding the page releases the
  // locks, as browsers do; window.wakeLockLog records what the page asked.
  function stubWakeLock(mode) {
    window.wakeLockLog = [];
    if (mode === 'absent') {
      delete Navigator.prototype.wakeLock;
      return;
    }
    let visibility = 'visible';
    const locks = [];
    Object.defineProperty(Document.prototype, 'visibilityState', { get: () => visibility });
    window.setVisibility = (state) => {
      visibility = state;
      if (state === 'hidden') {
        locks.forEach((lock) => lock.release());
      }
      document.dispatchEvent(new Event('visibilitychange'));
    };
    const wakeLock = {
      async request(type) {
        window.wakeLockLog.push(`request ${type}`);
        if (mode === 'refused') {
          throw new DOMException('not now', 'NotAllowedError');
        }
        const lock = new EventTarget();
        lock.released = false;
        lock.release = async () => {
          if (!lock.released) {
            lock.released = true;
            window.wakeLockLog.push('released');
          }
        };
        locks.push(lock);
        return lock;
      },
    };
    Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock });
  }

  const state = (page) => page.evaluate(() => ({
    log: window.wakeLockLog,
    on: document.getElementById('WakeLockSwitch').checked,
    disabled: document.getElementById('WakeLockSwitch').disabled,
    notes: ['WakeLockMissing', 'WakeLockRefused']
      .filter((id) => !document.getElementById(id).hidden),
    describedBy: document.getElementById('WakeLockSwitch').getAttribute('aria-describedby'),
  }));
  const openWith = (mode) => openCalculator(session.browser, session.server.url, undefined,
    (page) => page.evaluateOnNewDocument(stubWakeLock, mode));
  const toggle = async (page) => {
    await page.click('#WakeLockSwitch');
    // The request is answered in a promise's time.
    await page.evaluate(() => new Promise((settled) => setTimeout(settled, 50)));
  };
  const setVisibility = async (page, visibility) => {
    await page.evaluate((shown) => window.setVisibility(shown), visibility);
    await page.evaluate(() => new Promise((settled) => setTimeout(settled, 50)));
  };

  test('with the API the switch locks, locks again when the page is shown, and lets go',
    async () => {
      const page = await openWith('present');
      assert.deepEqual(await state(page),
        { log: [], on: false, disabled: false, notes: [], describedBy: null });
      await toggle(page);
      await setVisibility(page, 'hidden');
      await setVisibility(page, 'visible');
      assert.deepEqual((await state(page)).log, ['request screen', 'released', 'request screen']);
      await toggle(page);
      await setVisibility(page, 'hidden');
      await setVisibility(page, 'visible');
      assert.deepEqual(await state(page), {
        log: ['request screen', 'released', 'request screen', 'released'],
        on: false, disabled: false, notes: [], describedBy: null,
      });
      await finish(page);
    });

  test('without the API the switch is off and says so', async () => {
    const page = await openWith('absent');
    assert.deepEqual(await state(page), { log: [], on: false, disabled: true,
      notes: ['WakeLockMissing'], describedBy: 'WakeLockMissing' });
    await typeExample(page, kUs);
    assert.deepEqual(await labels(page), [kUs.strike, kUs.boost]);
    await finish(page);
  });

  test('before the calculator has loaded the switch locks already', async () => {
    const page = await openCalculator(session.browser, session.server.url, undefined,
      async (opened) => {
        await opened.evaluateOnNewDocument(stubWakeLock, 'present');
        opened.heldModule = (await holdCalculatorModule(opened)).request;
      }, waitUntilFieldsReady);
    await toggle(page);
    assert.deepEqual(await state(page),
      { log: ['request screen'], on: true, disabled: false, notes: [], describedBy: null });
    assert.equal(await page.evaluate(() =>
      performance.getEntriesByName('calculator-ready').length), 0);
    await (await page.heldModule).continue();
    await waitUntilReady(page);
    await finish(page);
  });

  test('refused, the switch goes back off and says so', async () => {
    const page = await openWith('refused');
    await toggle(page);
    assert.deepEqual(await state(page), { log: ['request screen'], on: false, disabled: false,
      notes: ['WakeLockRefused'], describedBy: 'WakeLockRefused' });
    await typeExample(page, kUs);
    assert.deepEqual(await labels(page), [kUs.strike, kUs.boost]);
    await finish(page);
  });
});

describe('locked down and installable', () => {
  const collectViolations = () => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.policyViolations.push(`${event.violatedDirective}: ${event.blockedURI}`);
    });
  };
  const violations = (page) => page.evaluate(() => window.policyViolations);

  test('no state of the page breaks its content policy, which blocks other code', async () => {
    const page = await openCalculator(session.browser, session.server.url, undefined,
      (opening) => opening.evaluateOnNewDocument(collectViolations));
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]',
      (meta) => meta.content);
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'( 'sha256-[A-Za-z0-9+/=]+')+;/);
    assert.doesNotMatch(policy, /unsafe-inline|https?:|\*/);
    await typeExample(page, kUs);
    await chooseUnits(page, 'metric');
    await page.click('#MeasureTunButton');
    await page.waitForSelector('#TunDialog:modal');
    await page.click('#CloseButton');
    await typeExample(page, kMetric);
    await page.click('#WakeLockSwitch');
    await typeInto(page, 'GrainWeightEditBox', '.');
    await errorBoxText(page);
    await page.keyboard.press('Enter');
    await page.click('#Button1');
    await page.keyboard.press('Enter');
    await page.click('#ResetButton');
    await page.reload();
    await waitUntilReady(page);
    assert.deepEqual(await violations(page), []);

    // The listener hears what the policy blocks: inline code and other origins.
    const ran = await page.evaluate(async () => {
      const script = document.createElement('script');
      script.textContent = 'window.injected = true;';
      document.body.append(script);
      await fetch('http://example.invalid/').catch(() => {});
      await new Promise((settled) => setTimeout(settled, 50));
      return window.injected === true;
    });
    assert.equal(ran, false);
    assert.deepEqual((await violations(page)).map((violation) => violation.split(':')[0]),
      ['script-src-elem', 'connect-src']);
    await finish(page);
  });

  test('Chromium finds the page installable, with icons of 192 and 512 px', async () => {
    // In the browser's own profile: Chromium installs nothing from an incognito context.
    const page = await session.browser.newPage();
    page.scriptErrors = [];
    page.on('pageerror', (error) => page.scriptErrors.push(error.message));
    await page.goto(session.server.url);
    await waitUntilReady(page);
    const protocol = await page.createCDPSession();
    assert.deepEqual(await protocol.send('Page.getInstallabilityErrors'),
      { installabilityErrors: [] });
    const { url, errors } = await protocol.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const shown = await page.evaluate(async (manifestUrl) => {
      const manifest = await (await fetch(manifestUrl)).json();
      const loaded = await Promise.all(manifest.icons.filter((icon) => icon.type === 'image/png')
        .map((icon) => new Promise((done) => {
          const image = new Image();
          image.onload = () => done(`${image.naturalWidth}x${image.naturalHeight}`);
          image.onerror = () => done(`${icon.src} failed`);
          image.src = icon.src;
        })));
      return {
        name: manifest.name,
        shortName: manifest.short_name,
        title: document.title,
        startUrl: new URL(manifest.start_url, manifestUrl).href,
        display: manifest.display,
        themeColor: manifest.theme_color,
        pageThemeColor: document.querySelector('meta[name="theme-color"]').content,
        declaredSizes: manifest.icons.filter((icon) => icon.type === 'image/png')
          .map((icon) => icon.sizes),
        loadedSizes: loaded,
      };
    }, url);
    assert.deepEqual(shown, {
      name: textOf('Form1.title'), shortName: textOf('Form1.title'), title: textOf('Form1.title'),
      startUrl: session.server.url, display: 'standalone', themeColor: shown.pageThemeColor,
      pageThemeColor: shown.pageThemeColor, declaredSizes: shown.declaredSizes,
      loadedSizes: shown.declaredSizes,
    });
    assert.ok(shown.declaredSizes.includes('192x192') && shown.declaredSizes.includes('512x512'),
      shown.declaredSizes.join(', '));
    await finish(page);
  });
});

describe('accessibility', () => {
  test('axe-core finds no violation in metric units with the storage and wake-lock notes shown',
    async () => {
      const page = await openCalculator(session.browser, session.server.url,
        { width: 360, height: 640, isMobile: true, hasTouch: true }, async (opening) => {
          await opening.evaluateOnNewDocument(() => {
            delete Navigator.prototype.wakeLock;
            Storage.prototype.setItem = () => {
              throw new DOMException('the quota is used up', 'QuotaExceededError');
            };
          });
        });
      await chooseUnits(page, 'metric');
      await typeExample(page, kMetric);
      assert.equal(await page.$eval('#StorageNote', (note) => note.hidden), false);
      assert.deepEqual(await axeViolations(page), []);
      await finish(page);
    });
});
