// The examples of tests/support/examples.json, which the window's tests type
// too, so that the page is held to the same digits and sentences.
import { readFileSync } from 'node:fs';

const kExamples = JSON.parse(readFileSync(new URL('../support/examples.json', import.meta.url),
  'utf8'));

function example(group, name) {
  const found = kExamples[group].find((candidate) => candidate.name === name);
  if (found === undefined) {
    throw new Error(`tests/support/examples.json: no ${group} example ${name}`);
  }
  return found;
}

// { inputs: [[control name, text], ...] in the order they are read, strike, boost }
export const workedExample = (name) => example('worked', name);

// The example's five calculation fields in keyboard order, as a brewer types them.
const kTypingOrder = ['FirstRestEditBox', 'GrainWeightEditBox', 'MashThicknessEditBox',
  'GrainTempEditBox', 'SecondRestTempEditBox'];

export function typedWorkedExample(name) {
  const inputs = new Map(workedExample(name).inputs);
  return kTypingOrder.map((id) => [id, inputs.get(id)]);
}

// { units: 'us' or 'metric' as the page's units list names them, readings:
// [[control name, text], ...] in keyboard order, thermalMass, shown }
export function tunExample(name) {
  const found = example('tun', name);
  return { ...found, units: found.units.toLowerCase() };
}
