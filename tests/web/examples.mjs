// The worked examples of tests/support/WorkedExample.h, which the window's
// tests type too: read from there, so that the page is held to the same
// digits. A change of that file's layout that this reader cannot follow fails
// the tests that ask.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = readFileSync(path.resolve(here, '../support/WorkedExample.h'), 'utf8');

// { inputs: [[control name, text], ...] in the order they are read, strike, boost }
export function workedExample(name) {
  const block = new RegExp(`constexpr BrewingExample ${name} = \\{([\\s\\S]*?)\\n\\};`)
    .exec(source)?.[1];
  const inputs = [...(block ?? '').matchAll(/\{Field::(\w+), "([^"]*)"\}/g)]
    .map((match) => [match[1], match[2]]);
  const sentences = [...(block ?? '').matchAll(/^\s*"([^"]*)",$/gm)].map((match) => match[1]);
  if (inputs.length !== 7 || sentences.length !== 2) {
    throw new Error(`tests/support/WorkedExample.h: no ${name} with 7 inputs and 2 sentences`);
  }
  return { inputs, strike: sentences[0], boost: sentences[1] };
}

// The example's five calculation fields in keyboard order, as a brewer types them.
const kTypingOrder = ['FirstRestEditBox', 'GrainWeightEditBox', 'MashThicknessEditBox',
  'GrainTempEditBox', 'SecondRestTempEditBox'];

export function typedWorkedExample(name) {
  const inputs = new Map(workedExample(name).inputs);
  return kTypingOrder.map((id) => [id, inputs.get(id)]);
}
