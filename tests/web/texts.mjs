// The text table the page's markup is filled from (calc/texts/en.json): the
// page's tests compare what it shows with it, rather than with a copy of their
// own. The window's tests pin the table's texts against the design.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const table = JSON.parse(readFileSync(path.resolve(here, '../../calc/texts/en.json'), 'utf8'));
const entries = [...Object.values(table.forms).flatMap(Object.entries),
  ...Object.entries(table.texts)];

// id -> the US text, and the metric one.
export const kTexts = new Map(entries.map(([id, text]) =>
  [id, typeof text === 'string' ? text : text.us]));
const kMetricTexts = new Map(entries.map(([id, text]) =>
  [id, typeof text === 'string' ? text : text.metric]));

// The text of an id in a unit system ('us' or 'metric'); an id the table
// lacks fails the test that asks.
export function textOf(id, units = 'us') {
  if (!kTexts.has(id)) {
    throw new Error(`the text table has no ${id}`);
  }
  return (units === 'metric' ? kMetricTexts : kTexts).get(id);
}
