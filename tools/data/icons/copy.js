'use strict';

// Copies the tool icons named in data/icons/tools.csv from @tabler/icons (MIT) into
// data/icons/tools/, one SVG per icon, and removes the ones the table no longer names.
//
//   npm ci && node copy.js
//
// The pictures are the package's outline icons with their stroke colour fixed (Qt draws an SVG
// icon without a current colour) and a slightly lighter line, for an office look.

const fs = require('fs');
const path = require('path');

const ROOT = path.join(__dirname, '..', '..', '..');
const TABLE = path.join(ROOT, 'data', 'icons', 'tools.csv');
const TARGET = path.join(ROOT, 'data', 'icons', 'tools');
const SOURCE = path.join(path.dirname(require.resolve('@tabler/icons/package.json')), 'icons', 'outline');
const COLOUR = '#1f4e8c';
const STROKE = '1.75';

function iconNames() {
  const lines = fs.readFileSync(TABLE, 'utf8').split(/\r?\n/).slice(1);
  const names = new Set();
  for (const line of lines) {
    if (line.trim() === '') continue;
    const fields = line.split(',');
    if (fields.length !== 2 || !/^[a-z0-9-]+$/.test(fields[1].trim())) {
      throw new Error(`tools.csv: bad line "${line}"`);
    }
    names.add(fields[1].trim());
  }
  return [...names].sort();
}

function picture(name) {
  const file = path.join(SOURCE, `${name}.svg`);
  if (!fs.existsSync(file)) throw new Error(`@tabler/icons has no outline icon "${name}"`);
  return fs.readFileSync(file, 'utf8')
    .replace(/currentColor/g, COLOUR)
    .replace(/stroke-width="2"/, `stroke-width="${STROKE}"`)
    .replace(/\s+class="[^"]*"/, '')
    .replace(/\n\s*/g, ' ')
    .replace(/\s*>\s*</g, '><')
    .trim() + '\n';
}

function main() {
  const names = iconNames();
  fs.mkdirSync(TARGET, { recursive: true });
  for (const name of names) fs.writeFileSync(path.join(TARGET, `${name}.svg`), picture(name));
  const wanted = new Set(names.map((n) => `${n}.svg`));
  for (const file of fs.readdirSync(TARGET)) {
    if (!wanted.has(file)) fs.unlinkSync(path.join(TARGET, file));
  }
  console.log(`${names.length} icons in ${path.relative(ROOT, TARGET)}`);
}

main();
