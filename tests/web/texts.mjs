// The text tables the page's markup is filled from (calc/texts/<code>.json): the
// page's tests compare what it shows with it, rather than with a copy of their
// own. The window's tests pin the table's texts against the design.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const kTableDir = path.resolve(here, '../../calc/texts');

// The languages, English first, as the build finds them.
export const kLanguages = ['en', ...readdirSync(kTableDir)
  .filter((file) => file.endsWith('.json') && file !== 'en.json')
  .map((file) => file.replace(/\.json$/, '')).sort()];

// The numbers every language shows as they stand (calc/mash/numbers.json).
const kNumbers = JSON.parse(readFileSync(path.resolve(kTableDir, '../mash/numbers.json'), 'utf8'))
  .texts;

// id -> the text of a language's table in a unit system ('us' or 'metric'),
// the numbers with it.
export function tableOf(code, units = 'us') {
  const table = JSON.parse(readFileSync(path.join(kTableDir, `${code}.json`), 'utf8'));
  const entries = [...Object.values(table.forms).flatMap(Object.entries),
    ...Object.entries(table.texts), ...Object.entries(kNumbers)];
  return new Map(entries.map(([id, text]) => [id, typeof text === 'string' ? text : text[units]]));
}

export const kTexts = tableOf('en');
const kMetricTexts = tableOf('en', 'metric');

// The text of an id in a unit system ('us' or 'metric'); an id the table
// lacks fails the test that asks.
export function textOf(id, units = 'us') {
  if (!kTexts.has(id)) {
    throw new Error(`the text table has no ${id}`);
  }
  return (units === 'metric' ? kMetricTexts : kTexts).get(id);
}
