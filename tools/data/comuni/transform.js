'use strict';

// Pure helpers that turn the source records into COMUNI rows. Kept apart from build.js so
// that test.js can check them on small tables of cases.

// An accented letter that ends a word (followed by the end of the text or by anything that is
// not a letter: space, hyphen, apostrophe) is written as its bare letter plus an apostrophe,
// the usual upper-case spelling: FORLÌ -> FORLI', SAN DONÀ DI PIAVE -> SAN DONA' DI PIAVE,
// PRÉ-SAINT-DIDIER -> PRE'-SAINT-DIDIER. Accents inside a word stay (CHÂTILLON, FÉNIS).
const WORD_FINAL_ACCENT = /([AEIOU])\p{M}+(?!\p{L}|\p{M})/gu;

function comuneName(name) {
  const upper = name.trim().replace(/\s+/g, ' ').toLocaleUpperCase('it-IT');
  // Decompose so that a final accent is a separate combining mark, rewrite it, then compose
  // again so that the inner accents are single precomposed letters (NFC).
  return upper.normalize('NFD').replace(WORD_FINAL_ACCENT, "$1'").normalize('NFC');
}

// The CAP column holds a number, so leading zeros go (00118 -> 118). A comune with several
// codes, all of the form NN1xx (the big cities' per-district codes), gets the generic NN100;
// any other comune with several codes gets its lowest one.
function comuneCap(caps) {
  const codes = [...new Set(caps)].sort();
  if (codes.length === 0) return null;
  for (const code of codes) {
    if (!/^\d{5}$/.test(code)) throw new Error(`not a five-digit postal code: ${JSON.stringify(code)}`);
  }
  let chosen = codes[0];
  if (codes.length > 1) {
    const nn = codes[0].slice(0, 2);
    if (codes.every((c) => c.slice(0, 2) === nn && c[2] === '1')) chosen = `${nn}100`;
  }
  return String(Number(chosen));
}

// Telephone area prefix without its leading 0 (02 -> 2, 081 -> 81). Anything that is not a
// dialling code starting with 0 yields null: the row keeps an empty (NULL) prefix.
function prefisso(raw) {
  const p = (raw || '').trim();
  if (!/^0\d{1,5}$/.test(p)) return null;
  return p.slice(1);
}

// RFC 4180 field: quoted only when it holds a comma, a double quote or a line break. null is
// written as an empty unquoted field (NULL when loaded); '' as "" (the empty text).
function csvField(value) {
  if (value === null || value === undefined) return '';
  const s = String(value);
  if (s === '') return '""';
  if (/[",\r\n]/.test(s)) return `"${s.replace(/"/g, '""')}"`;
  return s;
}

// Code-point order, the same order as SQLite's byte comparison of the UTF-8 text.
function compareText(a, b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

module.exports = { comuneName, comuneCap, prefisso, csvField, compareText };
