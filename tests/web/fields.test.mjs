// The page's fields against the calculator's: every field calc declares for a
// form has its element in the built index.html, and every input of a form's
// markup is a field calc declares, so that neither view can gain or lose a
// field unseen.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openCalculator, useSiteAndBrowser } from './harness.mjs';

const site = useSiteAndBrowser();

describe('the page\'s fields', () => {
  test('are the calculator\'s, form by form', async () => {
    // Only the site's origin is wanted, not the page's own start: this test
    // must reach its checks where a stray field stops that start.
    const page = await openCalculator(site.browser, site.server.url, undefined, undefined,
      async () => {});
    // For each form: the names calc gives its fields, the ids of the built
    // markup's elements among them, and the ids of the markup's inputs.
    const forms = await page.evaluate(async () => {
      // The calculator's script, by the name the page gives it.
      const { loadCalculator } = await import(
        document.querySelector('link[rel="modulepreload"][href^="calculator."]').href);
      const calculator = await loadCalculator();
      const built = new DOMParser().parseFromString(await (await fetch('./')).text(), 'text/html');
      const tunMarkup = built.getElementById('TunDialogTemplate').content;
      const formOf = (names, markup, form) => ({
        names,
        found: names.filter((name) => markup.getElementById(name) !== null),
        inputs: [...markup.getElementById(form).querySelectorAll('input')].map((input) =>
          input.id),
      });
      return [formOf(calculator.fieldNames, built, 'Form1'),
        formOf(calculator.tunDialog().fieldNames, tunMarkup, 'TunDialog')];
    });
    for (const { names, found, inputs } of forms) {
      assert.ok(names.length > 0, 'calc declares no fields');
      assert.deepEqual(found, names, 'a field of calc without its element');
      assert.deepEqual(inputs.filter((id) => !names.includes(id)), [],
        'an input calc does not declare');
    }
    await page.close();
  });
});
