// The page's calculator against the module's declaration of its actions
// (web/Binding.cpp's kPageActions): each declared action is a method of the
// object it names, taking the parameters its kinds declare, so that an action
// added in C++ reaches the page with no JavaScript of its own.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openCalculator, useSiteAndBrowser } from './harness.mjs';

const site = useSiteAndBrowser();

describe('the binding', () => {
  test('has a method for each action the module declares, with its parameters', async () => {
    const page = await openCalculator(site.browser, site.server.url);
    const { declared, bound } = await page.evaluate(async () => {
      const preloaded = (name) =>
        document.querySelector(`link[rel="modulepreload"][href^="${name}."]`).href;
      const { loadCalculator } = await import(preloaded('calculator'));
      const { default: KettlewiseModule } = await import(preloaded('kettlewise'));
      const wasm = performance.getEntriesByType('resource')
        .find(({ name }) => /\/kettlewise\.[0-9a-f]{16}\.wasm$/.test(name)).name;
      const compiled = await WebAssembly.compileStreaming(fetch(wasm));
      // A module of its own, to read the declaration from, instantiated once
      // emscripten waits for it, as calculator.js does.
      let instantiated = null;
      const loading = KettlewiseModule({
        instantiateWasm(imports, receiveInstance) {
          instantiated = Promise.resolve().then(() =>
            receiveInstance(new WebAssembly.Instance(compiled, imports), compiled));
          return {};
        },
      });
      await instantiated;
      const module = await loading;
      const text = (pointer) => module.UTF8ToString(pointer);
      const actions = Array.from({ length: module._kw_action_count() }, (_, action) => ({
        object: text(module._kw_action_object(action)),
        method: text(module._kw_action_method(action)),
        parameters: text(module._kw_action_arguments(action)).split(' ')
          .filter((kind) => kind !== '').length,
      }));
      const calculator = await loadCalculator(Promise.resolve(compiled));
      const objects = { calculator, tunDialog: calculator.tunDialog(),
        mashSteps: calculator.mashSteps(), boilingPoint: calculator.boilingPoint() };
      return {
        declared: actions,
        bound: actions.map(({ object, method }) => {
          const bound = objects[object]?.[method];
          return { object, method, parameters: typeof bound === 'function' ? bound.length : null };
        }),
      };
    });
    await page.close();
    assert.ok(declared.length > 0, 'the module declares no actions');
    assert.deepEqual(bound, declared);
  });
});
