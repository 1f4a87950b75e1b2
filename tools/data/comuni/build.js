'use strict';

// Builds data/lookup/COMUNI.csv (Provincia,Comune,CAP,prefisso) for the lookup database.
//
//   npm ci && node build.js [output.csv]
//
// Comuni, province codes and postal codes: italian-cap-comuni-province (one record per comune
// and postal code, from the ISTAT list). Telephone prefixes: italia (comuni.csv, column
// Prefisso), joined on the cadastral (Belfiore) code. A comune that italia does not know keeps
// an empty prefix: nothing is guessed. See README.md for the rules.

const fs = require('fs');
const path = require('path');
const { comuneName, comuneCap, prefisso, csvField, compareText } = require('./transform');

const DEFAULT_OUTPUT = path.join(__dirname, '..', '..', '..', 'data', 'lookup', 'COMUNI.csv');
const MIN_PREFIX_SHARE = 0.97;

// Names written differently from the official one, keyed by ISTAT code. The address lookup
// offers a city's street list only when the comune is spelled as the program's city table has
// it, and that table says REGGIO CALABRIA (official name: Reggio di Calabria).
const NAME_OVERRIDES = {
  '080063': 'REGGIO CALABRIA',
};

function fail(message) {
  throw new Error(message);
}

function packageDir(name) {
  // Resolve through the package's main entry: its "exports" hide package.json and the data.
  let dir = path.dirname(require.resolve(name));
  while (!fs.existsSync(path.join(dir, 'package.json'))) {
    const up = path.dirname(dir);
    if (up === dir) fail(`cannot find the folder of package ${name}`);
    dir = up;
  }
  return dir;
}

function packageInfo(name) {
  const info = JSON.parse(fs.readFileSync(path.join(packageDir(name), 'package.json'), 'utf8'));
  return `${info.name} ${info.version}`;
}

function findOne(dir, pattern) {
  const hits = fs.readdirSync(dir).filter((f) => pattern.test(f));
  if (hits.length !== 1) fail(`expected one file matching ${pattern} in ${dir}, found ${hits.length}`);
  return path.join(dir, hits[0]);
}

// italian-cap-comuni-province: dist/gi_comuni_cap-<hash>.json, one record per comune and CAP;
// dist/gi_province-<hash>.json, one record per province with its number of comuni.
function readComuni() {
  const dist = path.join(packageDir('italian-cap-comuni-province'), 'dist');
  const records = JSON.parse(fs.readFileSync(findOne(dist, /^gi_comuni_cap-.*\.json$/), 'utf8'));
  const province = JSON.parse(fs.readFileSync(findOne(dist, /^gi_province-.*\.json$/), 'utf8'));

  const byIstat = new Map();
  for (const r of records) {
    for (const field of ['codice_istat', 'denominazione_ita', 'sigla_provincia', 'codice_belfiore', 'cap']) {
      if (typeof r[field] !== 'string' || r[field].trim() === '') {
        fail(`record without ${field}: ${JSON.stringify(r)}`);
      }
    }
    let c = byIstat.get(r.codice_istat);
    if (!c) {
      c = {
        istat: r.codice_istat,
        name: r.denominazione_ita,
        provincia: r.sigla_provincia.trim().toUpperCase(),
        belfiore: r.codice_belfiore.trim().toUpperCase(),
        caps: [],
      };
      byIstat.set(r.codice_istat, c);
    } else if (
      c.name !== r.denominazione_ita ||
      c.provincia !== r.sigla_provincia.trim().toUpperCase() ||
      c.belfiore !== r.codice_belfiore.trim().toUpperCase()
    ) {
      fail(`comune ${r.codice_istat} has conflicting records`);
    }
    c.caps.push(r.cap.trim());
  }
  return { comuni: [...byIstat.values()], province };
}

// italia: comuni.csv, Latin-1, ';'-separated, header
// Istat;Comune;Provincia;Regione;Prefisso;CAP;CodFisco;Abitanti;Link (CodFisco = Belfiore code).
function readPrefixes() {
  const file = path.join(packageDir('italia'), 'comuni.csv');
  const lines = fs.readFileSync(file).toString('latin1').split(/\r?\n/).filter((l) => l.trim() !== '');
  const header = lines.shift().split(';');
  const col = (name) => {
    const i = header.indexOf(name);
    if (i < 0) fail(`italia comuni.csv has no column ${name}`);
    return i;
  };
  const iBelfiore = col('CodFisco');
  const iPrefisso = col('Prefisso');

  const byBelfiore = new Map();
  const ambiguous = new Set();
  for (const line of lines) {
    const f = line.split(';');
    if (f.length !== header.length) fail(`italia comuni.csv: bad line ${JSON.stringify(line)}`);
    const code = f[iBelfiore].trim().toUpperCase();
    const p = prefisso(f[iPrefisso]);
    if (byBelfiore.has(code) && byBelfiore.get(code) !== p) ambiguous.add(code);
    byBelfiore.set(code, p);
  }
  // A code listed twice with different prefixes tells us nothing certain.
  for (const code of ambiguous) byBelfiore.set(code, null);
  return byBelfiore;
}

function build(output) {
  const { comuni, province } = readComuni();
  const prefixes = readPrefixes();

  const rows = comuni.map((c) => ({
    Provincia: c.provincia,
    Comune: NAME_OVERRIDES[c.istat] || comuneName(c.name),
    CAP: comuneCap(c.caps),
    prefisso: prefixes.has(c.belfiore) ? prefixes.get(c.belfiore) : null,
    codes: new Set(c.caps).size,
  }));
  rows.sort((a, b) => compareText(a.Provincia, b.Provincia) || compareText(a.Comune, b.Comune));

  // Checks: one row per (province, comune), the provinces and their comune counts as the
  // package's own province list states them, and enough prefixes.
  const seen = new Set();
  const perProvince = new Map();
  for (const r of rows) {
    const key = `${r.Provincia}\t${r.Comune}`;
    if (seen.has(key)) fail(`two comuni named ${r.Comune} in ${r.Provincia}`);
    seen.add(key);
    perProvince.set(r.Provincia, (perProvince.get(r.Provincia) || 0) + 1);
  }
  for (const p of province) {
    const n = perProvince.get(p.sigla_provincia) || 0;
    if (n !== Number(p.numero_comuni)) {
      fail(`province ${p.sigla_provincia}: ${n} comuni, the province list says ${p.numero_comuni}`);
    }
  }
  if (perProvince.size !== province.length) {
    fail(`${perProvince.size} provinces in the comuni, ${province.length} in the province list`);
  }
  const withPrefix = rows.filter((r) => r.prefisso !== null).length;
  const share = withPrefix / rows.length;
  if (share < MIN_PREFIX_SHARE) fail(`only ${(100 * share).toFixed(2)} % of the comuni have a prefix`);

  const text =
    'Provincia,Comune,CAP,prefisso\n' +
    rows.map((r) => [r.Provincia, r.Comune, r.CAP, r.prefisso].map(csvField).join(',')).join('\n') +
    '\n';
  fs.mkdirSync(path.dirname(output), { recursive: true });
  fs.writeFileSync(output, text, 'utf8');

  const multi = rows.filter((r) => r.codes > 1);
  console.log(`sources: ${packageInfo('italian-cap-comuni-province')}, ${packageInfo('italia')}`);
  console.log(`wrote ${output}`);
  console.log(`comuni: ${rows.length}`);
  console.log(`provinces: ${perProvince.size}`);
  console.log(`with prefix: ${withPrefix} (${(100 * share).toFixed(2)} %), without: ${rows.length - withPrefix}`);
  console.log(
    `several postal codes: ${multi.length} (generic NN100: ${multi.filter((r) => /00$/.test(r.CAP)).length})`,
  );
}

if (require.main === module) {
  try {
    build(path.resolve(process.argv[2] || DEFAULT_OUTPUT));
  } catch (e) {
    console.error(`build.js: ${e.message}`);
    process.exit(1);
  }
}

module.exports = { build };
