'use strict';

// node --test test.js (npm test): the spelling, postal-code and prefix rules of build.js.

const test = require('node:test');
const assert = require('node:assert/strict');
const { comuneName, comuneCap, prefisso, csvField, compareText } = require('./transform');

test('comune names: upper case, word-final accent as apostrophe, inner accents kept', () => {
  const cases = [
    ['Forlì', "FORLI'"],
    ['Cantù', "CANTU'"],
    ['San Donà di Piave', "SAN DONA' DI PIAVE"],
    ['Fiè allo Sciliar', "FIE' ALLO SCILIAR"],
    ['Pré-Saint-Didier', "PRE'-SAINT-DIDIER"],
    ['Antey-Saint-André', "ANTEY-SAINT-ANDRE'"],
    ["L'Aquila", "L'AQUILA"],
    ["Sant'Agata de' Goti", "SANT'AGATA DE' GOTI"],
    ['Châtillon', 'CHÂTILLON'],
    ['Emarèse', 'EMARÈSE'],
    ['Jovençan', 'JOVENÇAN'],
    ['Saint-Rhémy-en-Bosses', 'SAINT-RHÉMY-EN-BOSSES'],
    ['  Reggio   nell\'Emilia ', "REGGIO NELL'EMILIA"],
    // Decomposed input (letter + combining accent) gives the same result.
    ['Forli\u0300', "FORLI'"],
    ['Fe\u0301nis', 'FÉNIS'],
  ];
  for (const [input, expected] of cases) {
    const out = comuneName(input);
    assert.equal(out, expected, input);
    assert.equal(out, out.normalize('NFC'), `${input} is not NFC`);
  }
});

test('postal code: number, generic NN100 for city district codes, else the lowest', () => {
  const cases = [
    [['00118', '00199', '00121'], '100'], // Roma
    [['20121', '20162'], '20100'], // Milano
    [['80121', '80147'], '80100'], // Napoli
    [['47921', '47924'], '47921'], // several codes, not NN1xx
    [['37010', '37011'], '37010'],
    [['20121', '21100'], '20121'], // NN1xx but not one NN
    [['09013'], '9013'], // one code: kept, leading zero dropped
    [['76121'], '76121'], // one district-style code: kept
    [['12010', '12010'], '12010'],
    [[], null],
  ];
  for (const [caps, expected] of cases) assert.equal(comuneCap(caps), expected, caps.join(' '));
  assert.throws(() => comuneCap(['2010']));
});

test('prefix: leading 0 removed, unknown stays null', () => {
  const cases = [
    ['02', '2'],
    ['06', '6'],
    ['081', '81'],
    ['0371', '371'],
    [' 0471 ', '471'],
    ['004191', '04191'], // Campione d'Italia: Swiss network, dialled 0041 91
    ['', null],
    [undefined, null],
    ['2', null],
    ['0', null],
    ['0x1', null],
  ];
  for (const [raw, expected] of cases) assert.equal(prefisso(raw), expected, String(raw));
});

test('CSV fields: NULL empty and unquoted, quoting only where needed', () => {
  const cases = [
    [null, ''],
    ['', '""'],
    ["L'AQUILA", "L'AQUILA"],
    ['A,B', '"A,B"'],
    ['A "B"', '"A ""B"""'],
    ['A\nB', '"A\nB"'],
    [100, '100'],
  ];
  for (const [value, expected] of cases) assert.equal(csvField(value), expected, String(value));
});

test('sort order is code-point order', () => {
  const names = ['CHÂTILLON', 'CHAMOIS', "SANT'ANNA", 'SANTA LUCIA', 'SANTO STEFANO', 'SAN ZENO'];
  const sorted = ['CHAMOIS', 'CHÂTILLON', 'SAN ZENO', "SANT'ANNA", 'SANTA LUCIA', 'SANTO STEFANO'];
  assert.deepEqual([...names].sort(compareText), sorted);
});
