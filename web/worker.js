// The page's worker: the core in WebAssembly (createUyum and UYUM_WASM, the
// module in base64, given before this file), and the way from the page's text to the core's bytes: NFC, one byte
// for each character as it is seen, the words of running text found as
// uyum-check finds them. It answers the page's messages.
'use strict';

const MaxCharacters = 255;
const Unmappable = 0x1a;

// Each character of the code page, by its byte, as the browser decodes it.
const byteOf = new Map();
{
  const decoder = new TextDecoder('windows-1254');
  for (let b = 0; b < 256; b++) {
    const c = decoder.decode(Uint8Array.of(b));
    if (!byteOf.has(c)) byteOf.set(c, b);
  }
}
const graphemes = new Intl.Segmenter('tr', { granularity: 'grapheme' });
const wordSegments = new Intl.Segmenter('tr', { granularity: 'word' });
const isMark = /^\p{M}$/u;

// A character as one byte: itself when the code page has it; a letter with
// marks the code page cannot show with it loses marks from its end (i and
// U+0307 is i); anything else is unmappable.
function clusterByte(cluster) {
  const b = byteOf.get(cluster);
  if (b !== undefined) return b;
  let points = [...cluster.normalize('NFD')];
  for (;;) {
    const composed = byteOf.get(points.join('').normalize('NFC'));
    if (composed !== undefined) return composed;
    if (points.length < 2 || !isMark.test(points[points.length - 1])) return Unmappable;
    points = points.slice(0, -1);
  }
}

// The check's bytes of a text (NFC first), at most 255, and where each
// character begins in the NFC text.
function toCheck(text) {
  const nfc = text.normalize('NFC');
  const bytes = [];
  const starts = [];
  let simple = true;
  for (let i = 0; i < nfc.length && simple; i++) {
    const u = nfc.charCodeAt(i);
    simple = u < 0x300 && u !== 0x0d && byteOf.has(nfc[i]);
  }
  if (simple) {
    for (let i = 0; i < nfc.length && bytes.length < MaxCharacters; i++) {
      bytes.push(byteOf.get(nfc[i]));
      starts.push(i);
    }
  } else {
    for (const s of graphemes.segment(nfc)) {
      if (bytes.length === MaxCharacters) break;
      bytes.push(clusterByte(s.segment));
      starts.push(s.index);
    }
  }
  return { nfc, bytes: Uint8Array.from(bytes), starts };
}

// ---- Words of running text, as uyum-check -w finds them ------------------

const Other = 0, Letter = 1, Joiner = 2, Apostrophe = 3, Slow = 4;
const isLetter = /^\p{L}$/u, isJoiner = /^[\p{M}\p{Cf}]$/u;

function classify(c) {
  if (isLetter.test(c)) return Letter;
  if (isJoiner.test(c)) return Joiner;
  if (c === "'" || c === '\u2019') return Apostrophe;
  return Other;
}

const latin = new Uint8Array(0x250);
for (let c = 0; c < latin.length; c++) latin[c] = classify(String.fromCharCode(c));

function latinClass(c) {
  const p = c.codePointAt(0);
  if (p < latin.length) return latin[p];
  if (p === 0x2019) return Apostrophe;
  if (p === 0x2013 || p === 0x2014 || p === 0x201c || p === 0x201d || p === 0x2026) return Other;
  return Slow;
}

// The words of line[from, to): runs of letters with the joiners inside them,
// which an apostrophe between two letters does not end. Offsets are UTF-16
// indices of the line; columns count code points from 1. False part-way
// when a character needs the word segmenter.
function scanWords(line, from, to, column, classOf, words) {
  let start = -1, end = 0, startColumn = 0, apostrophe = false;
  for (let i = from; i < to; column++) {
    const at = i;
    const p = line.codePointAt(i);
    const c = String.fromCodePoint(p);
    i += c.length;
    const k = classOf(c);
    if (k === Slow) return false;
    if (start >= 0) {
      if (k === Letter || (k === Joiner && !apostrophe)) { end = i; apostrophe = false; continue; }
      if (k === Apostrophe && !apostrophe) { apostrophe = true; continue; }
      words.push({ offset: start, length: end - start, column: startColumn });
      start = -1;
      apostrophe = false;
    }
    if (k === Letter) { start = at; end = i; startColumn = column; }
  }
  if (start >= 0) words.push({ offset: start, length: end - start, column: startColumn });
  return true;
}

function findWords(line) {
  const words = [];
  if (scanWords(line, 0, line.length, 1, latinClass, words)) return words;
  words.length = 0;
  let column = 1;
  for (const s of wordSegments.segment(line)) {
    scanWords(line, s.index, s.index + s.segment.length, column, classify, words);
    column += [...s.segment].length;  // code points
  }
  return words;
}

const loneSurrogate = /\p{Cs}/u;

// ---- Calls into the core ---------------------------------------------------

let core = null;

function withBytes(bytes, body) {
  const at = core._malloc(bytes.length + 1);
  try {
    core.HEAPU8.set(bytes, at);
    return body(at);
  } finally {
    core._free(at);
  }
}

function checkWord(word, rules) {
  const { nfc, bytes, starts } = toCheck(word);
  const result = withBytes(bytes, (at) => JSON.parse(core.UTF8ToString(core._uyum_check(at, bytes.length, rules))));
  result.nfc = nfc;
  result.starts = starts;
  return result;
}

const BatchWords = 4096;

// Running text, in batches of lines; each batch goes to the page as it is done.
function checkText(id, text) {
  if (text.charCodeAt(0) === 0xfeff) text = text.slice(1);  // a byte order mark, as uyum-check drops it
  const lines = text.split('\n');
  const rows = [];
  const counts = {};
  const reasons = {};
  const skipped = [];
  let lineStart = 0, lineIndex = 0;
  const began = performance.now();
  while (lineIndex < lines.length) {
    const found = [];
    const buffer = [];
    const lengths = [];
    for (; lineIndex < lines.length && found.length < BatchWords; lineIndex++) {
      const line = lines[lineIndex];
      if (loneSurrogate.test(line)) {
        skipped.push(lineIndex + 1);
      } else {
        for (const w of findWords(line)) {
          const word = line.substr(w.offset, w.length);
          const { bytes } = toCheck(word);
          for (const b of bytes) buffer.push(b);
          lengths.push(bytes.length);
          found.push({ at: lineStart + w.offset, length: w.length, line: lineIndex + 1, column: w.column, word });
        }
      }
      lineStart += line.length + 1;
    }
    let answer = '';
    if (found.length > 0) {
      const lengthsAt = core._malloc(lengths.length * 4);
      core.HEAP32.set(Int32Array.from(lengths), lengthsAt / 4);
      answer = withBytes(Uint8Array.from(buffer), (at) => core.UTF8ToString(core._uyum_check_words(at, lengthsAt, lengths.length)));
      core._free(lengthsAt);
    }
    const answers = answer.split('\n');
    for (const pair of answers[answers.length - 1].trim().split(' ')) {
      if (!pair) continue;
      const [reason, n] = pair.split('=');
      reasons[reason] = (reasons[reason] || 0) + Number(n);
    }
    const faults = [];
    for (let i = 0; i < found.length; i++) {
      const tab = answers[i].indexOf('\t');
      const verdict = answers[i].slice(0, tab);
      const w = found[i];
      counts[verdict] = (counts[verdict] || 0) + 1;
      rows.push(`-\t${w.line}\t${w.column}\t${w.word}${answers[i].slice(tab)}\n`);
      if (verdict === 'AYKIRI' || verdict === 'ISTISNA' || verdict === 'BILINMIYOR') faults.push({ at: w.at, length: w.length, verdict, word: w.word });
    }
    self.postMessage({ id, type: 'progress', done: lineStart, total: text.length, faults, skipped: skipped.splice(0) });
  }
  self.postMessage({ id, type: 'done', tsv: rows.join(''), counts, reasons, ms: performance.now() - began, words: rows.length });
}

self.onmessage = async (event) => {
  const m = event.data;
  try {
    if (!core) core = await createUyum({ wasmBinary: Uint8Array.from(atob(UYUM_WASM), (c) => c.charCodeAt(0)) });
    if (m.type === 'word') {
      self.postMessage({ id: m.id, type: 'word', result: checkWord(m.word, m.rules) });
    } else if (m.type === 'info') {
      self.postMessage({ id: m.id, type: 'info', lines: JSON.parse(core.UTF8ToString(core._uyum_info(m.rules))) });
    } else if (m.type === 'text') {
      checkText(m.id, m.text);
    }
  } catch (error) {
    self.postMessage({ id: m.id, type: 'error', message: String(error && error.message || error) });
  }
};
