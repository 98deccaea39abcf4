// The page's worker: the core and the text layer in WebAssembly (createUyum
// and UYUM_WASM, the module gzip-compressed in base64, given before this
// file). It hands the page's text to the core as UTF-16 and the core's
// answers back.
'use strict';

let core = null;

// The module's bytes: the browser's own gzip undoes what the build packed,
// so that the page carries a third of the module's size, not a third more.
async function moduleBytes() {
  const packed = Uint8Array.from(atob(UYUM_WASM), (c) => c.charCodeAt(0));
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// Text as UTF-16 in the core's memory, for body(address, units).
function withText(text, body) {
  const at = core._malloc(text.length * 2 + 2);
  try {
    const units = new Uint16Array(core.HEAPU8.buffer, at, text.length);
    for (let i = 0; i < text.length; i++) units[i] = text.charCodeAt(i);
    return body(at, text.length);
  } finally {
    core._free(at);
  }
}

function answer(pointer) {
  return JSON.parse(core.UTF8ToString(pointer));
}

const BatchWords = 4096;

// Running text, in batches of lines; each batch goes to the page as it is done.
function checkText(id, text) {
  const began = performance.now();
  withText(text, (at, units) => core._uyum_text_begin(at, units));
  const rows = [];
  for (;;) {
    const batch = answer(core._uyum_text_next(BatchWords));
    rows.push(batch.rows);
    const faults = batch.faults.map(([at, length, verdict]) => ({ at, length, verdict, word: text.substr(at, length) }));
    self.postMessage({ id, type: 'progress', done: batch.done, total: text.length, faults, skipped: batch.skipped });
    if (batch.last) {
      self.postMessage({ id, type: 'done', tsv: rows.join(''), counts: batch.counts, reasons: batch.reasons,
        ms: performance.now() - began, words: batch.words });
      return;
    }
  }
}

self.onmessage = async (event) => {
  const m = event.data;
  try {
    if (!core) core = await createUyum({ wasmBinary: await moduleBytes() });
    // Each message says how compounds that TDK writes apart are taken.
    if ('joined' in m) core._uyum_compounds(m.joined ? 1 : 0);
    if (m.type === 'facts') {
      self.postMessage({ id: m.id, type: 'facts', facts: answer(core._uyum_facts()) });
    } else if (m.type === 'word') {
      self.postMessage({ id: m.id, type: 'word', result: withText(m.word, (at, units) => answer(core._uyum_check(at, units, m.rules))) });
    } else if (m.type === 'suffix') {
      self.postMessage({ id: m.id, type: 'suffix', result: withText(m.word, (w, wordUnits) =>
        withText(m.suffixes, (s, suffixUnits) => answer(core._uyum_suffix(w, wordUnits, s, suffixUnits)))) });
    } else if (m.type === 'exercise') {
      self.postMessage({ id: m.id, type: 'exercise', result: answer(core._uyum_exercise(m.kind, m.level, m.pick >>> 0)) });
    } else if (m.type === 'grade') {
      self.postMessage({ id: m.id, type: 'grade', result: withText(m.word, (w, wordUnits) =>
        withText(m.suffixes, (s, suffixUnits) => withText(m.answer, (a, answerUnits) =>
          answer(core._uyum_grade_form(w, wordUnits, s, suffixUnits, a, answerUnits))))) });
    } else if (m.type === 'table') {
      self.postMessage({ id: m.id, type: 'table', result: withText(m.word, (at, units) => answer(core._uyum_table(at, units))) });
    } else if (m.type === 'info') {
      self.postMessage({ id: m.id, type: 'info', lines: answer(core._uyum_info(m.rules)) });
    } else if (m.type === 'text') {
      checkText(m.id, m.text);
    }
  } catch (error) {
    self.postMessage({ id: m.id, type: 'error', message: String(error && error.message || error) });
  }
};
