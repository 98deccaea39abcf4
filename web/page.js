// The page: the word box, the rule, İncele and BİLGİ as the window has
// them, the word in syllables, and running text; every check is the core's,
// in the worker. Whatever the user gives is shown as text, never as markup.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const MaxText = 1024 * 1024;      // characters of running text
  const RuleNumber = { minor: 0, major: 1, both: 2, unsuz: 3, all: 4 };
  // The core's: the most characters of a word (the window's box holds as
  // many), the verdicts in the order of their counts, the Turkish labels of
  // the verdicts and reasons by their codes. Asked of the worker first.
  let facts = null;

  function say(element, text) {
    element.textContent = text;
    element.hidden = !text;
  }

  // What a person reads for a verdict's or a reason's code.
  const verdictLabel = (code) => (facts.verdictLabels[code] || { name: code }).name;
  const reasonLabel = (code) => (facts.reasonLabels[code] || { name: code }).name;

  // A report as the box shows it: without the blank line the window's
  // reports begin with.
  const reportText = (lines) => (lines.length && !lines[0].trim() ? lines.slice(1) : lines).join('\n');

  // Suffix notations such as -(y)I stay whole on a line: each goes in a span
  // that does not break. A long piece (a pasted word) may still break, so
  // that a phone never scrolls sideways.
  function writeNotated(element, text) {
    element.replaceChildren();
    for (const piece of text.split(/(\s+)/)) {
      if (!piece.includes('-') || piece.length > 24) {
        if (piece) element.append(piece);
        continue;
      }
      const notation = document.createElement('span');
      notation.className = 'gosterim';
      notation.textContent = piece;
      element.append(notation);
    }
  }

  // A builder's steps, a numbered item each, notations kept whole.
  function stepList(steps) {
    const list = document.createElement('ol');
    for (const step of steps) {
      const item = document.createElement('li');
      writeNotated(item, step);
      list.append(item);
    }
    return list;
  }

  // The link of a query, copied; where the clipboard is closed to the page,
  // through a selected text, and failing that the page shows the link.
  async function copyLink(fragment, button, status) {
    const link = location.href.split('#')[0] + fragment;
    history.replaceState(null, '', fragment);
    let copied = false;
    try {
      if (navigator.clipboard && window.isSecureContext) {
        await navigator.clipboard.writeText(link);
        copied = true;
      }
    } catch {
      copied = false;
    }
    if (!copied) {
      const area = document.createElement('textarea');
      area.value = link;
      area.readOnly = true;
      area.className = 'gorunmez';
      document.body.append(area);
      area.select();
      try {
        copied = document.execCommand('copy');
      } catch {
        copied = false;
      }
      area.remove();
      button.focus();
    }
    say(status, copied ? 'Bağlantı kopyalandı.' : `Bağlantı kopyalanamadı; kendiniz kopyalayın: ${link}`);
  }

  // ---- The worker ------------------------------------------------------------
  if (typeof self.UYUM_WORKER_SOURCE !== 'string') {
    say($('kelime-uyari'), 'Sayfanın denetim dosyası (core.js) yüklenemedi; sayfayı klasörüyle birlikte açın.');
    return;
  }
  const worker = new Worker(URL.createObjectURL(new Blob([self.UYUM_WORKER_SOURCE], { type: 'text/javascript' })));
  let nextId = 1;
  const waiting = new Map();
  let onProgress = null;
  worker.onmessage = (event) => {
    const m = event.data;
    if (m.type === 'progress') {
      if (onProgress) onProgress(m);
      return;
    }
    const answer = waiting.get(m.id);
    waiting.delete(m.id);
    if (!answer) return;
    if (m.type === 'error') answer.reject(new Error(m.message));
    else answer.resolve(m);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    for (const answer of waiting.values()) answer.reject(new Error(event.message || 'çalışan durdu'));
    waiting.clear();
  };
  function ask(message) {
    return new Promise((resolve, reject) => {
      const id = nextId++;
      waiting.set(id, { resolve, reject });
      worker.postMessage({ ...message, joined: joinedCompounds(), id });
    });
  }

  // ---- One word ----------------------------------------------------------------
  const box = $('kelime');
  const report = $('rapor');

  // Whether compounds that TDK writes apart are taken joined, as a glossary may have them.
  function joinedCompounds() {
    const box = document.getElementById('bitisik');
    return Boolean(box && box.checked);
  }

  function chosenRule() {
    return document.querySelector('input[name="kural"]:checked').value;
  }

  function setRule(rule) {
    const radio = document.querySelector(`input[name="kural"][value="${rule in RuleNumber ? rule : 'both'}"]`);
    radio.checked = true;
  }

  // The box keeps as many characters as the window's does, and says so when it cuts.
  function cutWord(text) {
    const characters = Array.from(text);
    if (characters.length <= facts.maxCharacters) return { text, cut: false };
    return { text: characters.slice(0, facts.maxCharacters).join(''), cut: true };
  }

  function cutBox() {
    if (!facts) return;  // the worker's first answer is on its way, and cuts then
    const { text, cut } = cutWord(box.value);
    if (cut) box.value = text;
    const n = facts.maxCharacters;
    say($('kelime-uyari'), cut ? `Kelime ${n} karakterden uzundu; ilk ${n} karakteri kaldı, gerisi atıldı.` : '');
  }
  box.addEventListener('input', cutBox);

  function drawSyllables(result) {
    const holder = $('heceler');
    holder.replaceChildren();
    const { nfc, starts } = result;
    if (starts.length === 0) {
      holder.hidden = true;
      return;
    }
    const counted = new Map();  // character index -> vowel place
    result.vowels.forEach((character, i) => counted.set(character, i + 1));
    const broken = new Map();   // vowel place -> the rule lines of its pairs
    for (const b of result.breaches) {
      for (const place of [b.j, b.j + 1]) broken.set(place, [...(broken.get(place) || []), b.line.trim()]);
    }
    const endOf = (character) => (character + 1 < starts.length ? starts[character + 1] : nfc.length);
    result.syllables.forEach(([first, joined], s) => {
      const last = s + 1 < result.syllables.length ? result.syllables[s + 1][0] : starts.length;
      const syllable = document.createElement('span');
      syllable.className = joined ? 'hece' : s > 0 ? 'hece ayri' : 'hece';
      for (let c = first; c < last; c++) {
        const letter = nfc.slice(starts[c], c + 1 < last ? starts[c + 1] : endOf(c));
        const place = counted.get(c);
        if (place !== undefined) {
          const vowel = document.createElement('span');
          vowel.textContent = letter;
          vowel.className = 'unlu';
          vowel.title = `${place}. ünlü`;
          if (broken.has(place)) {
            vowel.className = 'unlu bozuk';
            vowel.tabIndex = 0;
            vowel.title = broken.get(place).join('\n');
            vowel.setAttribute('role', 'note');
            vowel.setAttribute('aria-label', `${letter}, ${place}. ünlü: ${broken.get(place).join(' ')}`);
          }
          syllable.append(vowel);
        } else if (/[âîûÂÎÛ]/.test(letter)) {
          const circumflexed = document.createElement('span');
          circumflexed.textContent = letter;
          circumflexed.className = 'sapkali';
          circumflexed.title = 'şapkalı ünlü: uyumda sayılmaz';
          syllable.append(circumflexed);
        } else {
          syllable.append(letter);
        }
      }
      if (s + 1 === result.syllables.length && starts.length > 0) syllable.append(nfc.slice(endOf(starts.length - 1)));
      holder.append(syllable);
    });
    holder.hidden = false;
  }

  function showHint(event) {
    const target = event.target.closest('.bozuk');
    if (target) say($('hece-ipucu'), target.title);
  }
  $('heceler').addEventListener('focusin', showHint);
  $('heceler').addEventListener('mouseover', showHint);

  function drawReasons(result) {
    const list = $('neden-listesi');
    list.replaceChildren();
    for (const b of result.breaches) {
      const item = document.createElement('li');
      const rule = document.createElement('div');
      rule.textContent = b.line.trim();
      item.append(rule);
      const because = document.createElement('div');
      because.className = 'ipucu';
      if (b.reason) {
        const name = document.createElement('strong');
        name.textContent = `${reasonLabel(b.reason)}: `;
        because.append(name);
      }
      const line = document.createElement('span');
      writeNotated(line, b.because ? b.because.trim() : 'Bu aykırılığı açıklayan bir neden bulunamadı: gerçek bir uyum hatası olabilir.');
      because.append(line);
      item.append(because);
      list.append(item);
    }
    $('nedenler').hidden = result.breaches.length === 0;
  }

  // The verdict said in words: "doktor: AYKIRI, ama İSTİSNA (kuralın bilinen
  // bir istisnası, aykırı sayılmaz; neden: aykırı kök)". Where only some
  // breaches are explained, their reasons are named as theirs alone.
  function statusLine(word, result) {
    const plain = verdictLabel(result.plainVerdict);
    const named = (breaches) => [...new Set(breaches.map((b) => reasonLabel(b.reason)))].join(', ');
    const explained = result.breaches.filter((b) => b.reason && !b.counts);
    // A reason of a breach that counts says why it does (ayrı yazılır).
    const told = named(result.breaches.filter((b) => b.reason && b.counts));
    const reasons = named(explained);
    const why = explained.length === result.breaches.length ? 'neden' : 'istisna sayılanların nedeni';
    const gloss = (facts.verdictLabels[result.verdict] || { gloss: '' }).gloss + (reasons ? `; ${why}: ${reasons}` : '') +
      (told ? `; aykırılığın nedeni: ${told}` : '');
    const about = gloss ? ` (${gloss})` : '';
    return `${word.replace(/\p{Cs}/gu, '\ufffd') || 'Boş kelime'}: ` +
      (result.verdict === result.plainVerdict ? `${plain}${about}` : `${plain}, ama ${verdictLabel(result.verdict)}${about}`);
  }

  // A lone surrogate cannot go into a link; it goes as U+FFFD. A bare word
  // is of the minor rule, as links made before both rules were the default.
  function fragmentFor(word, rule) {
    const w = encodeURIComponent(word.replace(/\p{Cs}/gu, '\ufffd'));
    return rule === 'minor' ? `#${w}` : `#rule=${rule}&w=${w}`;
  }

  let wordFragment = '';

  async function examine() {
    const word = box.value;
    const rule = chosenRule();
    wordFragment = fragmentFor(word, rule);
    say($('kelime-kopya'), '');
    try {
      const { result } = await ask({ type: 'word', word, rules: RuleNumber[rule] });
      report.textContent = reportText(result.report);
      say($('oneri'), result.suggestion.trim());  // "Önerilen yazım: okulda.", for a fault
      const change = result.change ? ` (${result.change})` : '';
      say($('parcalar'), result.parts.length ? `Parçalar: ${result.parts.join(' + ')}${change}` : '');
      drawSyllables(result);
      say($('hece-ipucu'), '');
      drawReasons(result);
      writeNotated($('sonuc'), statusLine(word, result));
      history.replaceState(null, '', wordFragment);
    } catch (error) {
      say($('kelime-uyari'), `İnceleme yapılamadı: ${error.message}`);
    }
  }

  $('kelime-formu').addEventListener('submit', (event) => {
    event.preventDefault();
    examine();
  });

  $('bilgi').addEventListener('click', async () => {
    try {
      const { lines } = await ask({ type: 'info', rules: RuleNumber[chosenRule()] });
      report.textContent = reportText(lines);
      say($('oneri'), '');
      say($('parcalar'), '');
      $('heceler').hidden = true;
      $('nedenler').hidden = true;
      say($('hece-ipucu'), '');
      $('sonuc').textContent = 'Kuralın açıklaması gösterildi.';
    } catch (error) {
      say($('kelime-uyari'), `Bilgi gösterilemedi: ${error.message}`);
    }
  });

  // ---- A word with suffixes -------------------------------------------------------
  const suffixWord = $('ek-kelime');
  const suffixes = $('ek-ekler');
  const suffixResult = $('ek-sonuc');

  // The link of the last query, refused or not: a learner shares the one
  // that puzzled them.
  let suffixFragment = '';
  const suffixFragmentFor = (word, wanted) =>
    `#${new URLSearchParams({ ek: word.replace(/\p{Cs}/gu, '\ufffd'), ekler: wanted })}`;

  async function addSuffixes() {
    const word = suffixWord.value, wanted = suffixes.value.replace(/\s+/g, '');
    suffixFragment = suffixFragmentFor(word, wanted);
    history.replaceState(null, '', suffixFragment);
    say($('ek-kopya'), '');
    try {
      const { result } = await ask({ type: 'suffix', word, suffixes: wanted });
      suffixResult.replaceChildren();
      if (!result.built) {
        const message = document.createElement('p');
        message.className = 'uyari';
        writeNotated(message, result.message);
        suffixResult.append(message);
        return;
      }
      const form = document.createElement('p');
      form.className = 'ek-bicim';
      form.textContent = result.form;
      suffixResult.append(form, stepList(result.steps));
    } catch (error) {
      say($('kelime-uyari'), `Ek eklenemedi: ${error.message}`);
    }
  }

  $('ek-formu').addEventListener('submit', (event) => {
    event.preventDefault();
    addSuffixes();
  });
  $('kelime-bagla').addEventListener('click', (event) =>
    copyLink(wordFragment || fragmentFor(box.value, chosenRule()), event.currentTarget, $('kelime-kopya')));
  $('ek-bagla').addEventListener('click', (event) =>
    copyLink(suffixFragment || suffixFragmentFor(suffixWord.value, suffixes.value.replace(/\s+/g, '')),
      event.currentTarget, $('ek-kopya')));
  // A pupil on a phone taps the suffixes in turn; Temizle starts again.
  document.querySelector('.ek-dugmeleri').addEventListener('click', (event) => {
    const button = event.target.closest('button[data-ek]');
    if (!button) return;
    suffixes.value = button.dataset.ek ? suffixes.value.replace(/\s+/g, '') + button.dataset.ek : '';
    suffixes.focus();
  });

  // #doktor, or #rule=both&w=doktor: a link that opens on a word and a rule;
  // #ek=kitap&ekler=-(y)I on a word with suffixes.
  function openFragment() {
    const fragment = location.hash.slice(1);
    if (!fragment) return;
    if (/^ek=/.test(fragment)) {
      const params = new URLSearchParams(fragment);
      suffixWord.value = params.get('ek') || '';
      suffixes.value = params.get('ekler') || '';
      addSuffixes();
      return;
    }
    let word = '', rule = 'minor';
    try {
      if (/^(?:rule|w)=/.test(fragment)) {
        const params = new URLSearchParams(fragment);
        word = params.get('w') || '';
        rule = params.get('rule') || 'minor';
      } else {
        word = decodeURIComponent(fragment);
      }
    } catch {
      say($('kelime-uyari'), 'Bağlantıdaki kelime okunamadı.');
      return;
    }
    const { text, cut } = cutWord(word);
    box.value = text;
    setRule(rule);
    const n = facts.maxCharacters;
    say($('kelime-uyari'), cut ? `Bağlantıdaki kelime ${n} karakterden uzundu; ilk ${n} karakteri alındı.` : '');
    examine();
  }
  window.addEventListener('hashchange', openFragment);

  // ---- A word's tables ----------------------------------------------------------------
  // Each cell is the core's form, with its notation and the builder's steps
  // behind a <details>; the table scrolls inside its own box on a phone.
  function drawTables(result) {
    const holder = $('cekim-tablolar');
    holder.replaceChildren();
    const title = result.verb ? `${result.stem}-: fiil çekimi` : `${result.stem}: isim çekimi`;
    for (const table of [{ title, columns: result.columns, rows: result.rows }]) {
      const box = document.createElement('div');
      box.className = 'cekim-kutu';
      box.tabIndex = 0;
      box.setAttribute('role', 'region');
      box.setAttribute('aria-label', table.title);
      const element = document.createElement('table');
      const caption = document.createElement('caption');
      caption.textContent = table.title;
      const head = document.createElement('thead');
      const headRow = document.createElement('tr');
      headRow.append(document.createElement('td'));
      for (const column of table.columns) {
        const th = document.createElement('th');
        th.scope = 'col';
        writeNotated(th, column);
        headRow.append(th);
      }
      head.append(headRow);
      const body = document.createElement('tbody');
      for (const row of table.rows) {
        const tr = document.createElement('tr');
        const th = document.createElement('th');
        th.scope = 'row';
        writeNotated(th, row.name);
        tr.append(th);
        for (const cell of row.cells) {
          const td = document.createElement('td');
          if (cell) {
            const details = document.createElement('details');
            const summary = document.createElement('summary');
            summary.textContent = cell.form;
            const notation = document.createElement('span');
            notation.className = 'gosterim-hucre';
            notation.textContent = cell.notation || '(yalın)';
            details.append(summary, stepList(cell.steps));
            td.append(details, notation);
          }
          tr.append(td);
        }
        body.append(tr);
      }
      element.append(caption, head, body);
      box.append(element);
      holder.append(box);
    }
  }

  $('cekim-formu').addEventListener('submit', async (event) => {
    event.preventDefault();
    say($('cekim-uyari'), '');
    try {
      const { result } = await ask({ type: 'table', word: $('cekim-kelime').value });
      if (!result.built) {
        $('cekim-tablolar').replaceChildren();
        say($('cekim-uyari'), result.message || 'Bu kelimenin tablosu çıkarılamadı.');
        return;
      }
      drawTables(result);
    } catch (error) {
      say($('cekim-uyari'), `Tablo gösterilemedi: ${error.message}`);
    }
  });

  // ---- Exercises -------------------------------------------------------------------
  // The word, the suffix and the answer are the core's; the page only draws
  // (seedably: ?tohum=N in the address, or uyumTohum(N) from a test) and
  // keeps the score, in this browser alone.
  let seed = Number(new URLSearchParams(location.search).get('tohum'));
  if (!Number.isFinite(seed) || !new URLSearchParams(location.search).has('tohum')) {
    seed = crypto.getRandomValues(new Uint32Array(1))[0];
  }
  function random() {  // mulberry32
    seed = (seed + 0x6d2b79f5) >>> 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (t ^ (t >>> 14)) >>> 0;
  }
  window.uyumTohum = (n) => { seed = n >>> 0; };

  const ScoreKey = 'uyum-alistirma-puan';
  function loadScore() {
    try {
      const s = JSON.parse(localStorage.getItem(ScoreKey));
      if (s && Number.isInteger(s.dogru) && Number.isInteger(s.yanlis)) return s;
    } catch { /* a closed or broken store: start again */ }
    return { dogru: 0, yanlis: 0 };
  }
  let score = loadScore();
  function showScore() {
    $('alistirma-puan').textContent = `Puan: ${score.dogru} doğru, ${score.yanlis} yanlış.`;
  }
  function count(right) {
    if (right) score.dogru++;
    else score.yanlis++;
    try {
      localStorage.setItem(ScoreKey, JSON.stringify(score));
    } catch { /* kept for this visit only */ }
    showScore();
  }
  $('alistirma-sifirla').addEventListener('click', () => {
    score = { dogru: 0, yanlis: 0 };
    try {
      localStorage.removeItem(ScoreKey);
    } catch { /* nothing kept */ }
    showScore();
  });

  const exerciseForm = $('alistirma-formu');
  const choices = $('alistirma-secenekler');
  const outcome = $('alistirma-sonuc');
  let exercise = null;
  let drawing = 0;  // the latest question asked for: an earlier answer is dropped

  // DOĞRU or YANLIŞ, what is right, and the builder's steps that make it.
  function showOutcome(right, lines, steps, stepsTitle) {
    outcome.replaceChildren();
    const verdict = document.createElement('p');
    verdict.className = right ? 'dogru' : 'yanlis';
    verdict.textContent = right ? 'DOĞRU' : 'YANLIŞ';
    outcome.append(verdict);
    for (const line of lines) {
      const p = document.createElement('p');
      writeNotated(p, line);
      outcome.append(p);
    }
    if (steps && steps.length) {
      const title = document.createElement('p');
      title.textContent = stepsTitle;
      const list = stepList(steps);
      list.className = 'adimlar';
      outcome.append(title, list);
    }
    count(right);
    exercise.answered = true;
  }

  function choiceButton(text, onChoose) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'secenek';
    button.textContent = text;
    button.addEventListener('click', () => {
      if (exercise.answered) return;
      button.setAttribute('aria-pressed', 'true');
      onChoose();
    });
    choices.append(button);
  }

  async function newExercise() {
    const kind = Number(document.querySelector('input[name="alistirma-turu"]:checked').value);
    const level = Number(document.querySelector('input[name="alistirma-duzey"]:checked').value);
    const mine = ++drawing;
    try {
      const { result } = await ask({ type: 'exercise', kind, level, pick: random() });
      if (!result.word) throw new Error('bu düzeyde kelime yok');
      const check = kind === 1 ? (await ask({ type: 'word', word: result.word, rules: 2 })).result : null;
      if (mine !== drawing) return;
      outcome.replaceChildren();
      choices.replaceChildren();
      exercise = { ...result, level, answered: false };
      const question = $('alistirma-soru');
      if (kind === 0) {
        const wanted = result.suffix;
        writeNotated(question, `${result.word} + ${wanted} = ?`);
        exerciseForm.hidden = false;
        choices.hidden = true;
        $('alistirma-cevap').value = '';
      } else if (kind === 1) {
        exercise.check = check;
        question.textContent = `${result.word}: bu yanlış yazılmış kelimede uyumu bozan iki ünlü hangisi?`;
        exerciseForm.hidden = true;
        choices.hidden = false;
        const letter = (c) => check.nfc.slice(check.starts[c], c + 1 < check.starts.length ? check.starts[c + 1] : check.nfc.length);
        for (let j = 1; j < check.vowels.length; j++) {
          choiceButton(`${j}. ve ${j + 1}. ünlü: ${letter(check.vowels[j - 1])} – ${letter(check.vowels[j])}`, () => gradePair(j));
        }
      } else {
        question.textContent = `${result.word}: bu kök ünlü uyumunun istisnası mı?`;
        exerciseForm.hidden = true;
        choices.hidden = false;
        choiceButton('Düzenli kök: ekler kökün son ünlüsüne uyar', () => gradeRoot(false));
        choiceButton('İstisna kök: kalın ünlüye karşın ince ek alır', () => gradeRoot(true));
      }
      $('alistirma').hidden = false;
    } catch (error) {
      outcome.textContent = `Soru hazırlanamadı: ${error.message}`;
    }
  }

  async function gradeForm() {
    if (!exercise || exercise.answered || exercise.kind !== 0) return;
    const given = $('alistirma-cevap').value.trim();
    try {
      const { result } = await ask({ type: 'grade', word: exercise.word, suffixes: exercise.suffix, answer: given });
      if (!result.built) {
        outcome.textContent = result.message;
        return;
      }
      // The step the answer breaks, named, and the core's sentence of it.
      const lines = result.correct ? [`${exercise.word} + ${exercise.suffix} = ${result.form}`]
        : [`Sizin cevabınız: ${given || '(boş)'}`, `Doğrusu: ${result.form}`,
          ...(result.stepName ? [`Bozulan adım: ${result.stepName}`] : []),
          ...(result.explanation ? [result.explanation] : [])];
      showOutcome(result.correct, lines, result.steps, 'Adım adım:');
    } catch (error) {
      outcome.textContent = `Cevap denetlenemedi: ${error.message}`;
    }
  }

  // The pair the learner chose against the breaches that the core's check finds.
  async function gradePair(j) {
    const broken = exercise.check.breaches.filter((b) => !b.reason || b.counts);
    const right = broken.some((b) => b.j === j);
    const { result } = await ask({ type: 'suffix', word: exercise.root, suffixes: exercise.suffix });
    const lines = [...broken.map((b) => b.line.trim())];
    if (result.built) lines.push(`Doğrusu: ${exercise.root} + ${exercise.suffix} = ${result.form}`);
    showOutcome(right, lines, result.built ? result.steps : [], 'Adım adım:');
  }

  function gradeRoot(saidException) {
    const right = saidException === exercise.exception;
    const lines = [`${exercise.word}: ${exercise.exception ? 'istisna kök' : 'düzenli kök'}.`,
      `${exercise.word} + -(y)I = ${exercise.form}`];
    showOutcome(right, lines, exercise.steps, 'Adım adım:');
  }

  // For tests and for a teacher's own question: a form exercise of a given word and suffixes.
  window.uyumAlistirma = ({ word, suffix }) => {
    drawing++;
    exercise = { kind: 0, word, root: word, suffix, answered: false };
    writeNotated($('alistirma-soru'), `${word} + ${suffix} = ?`);
    exerciseForm.hidden = false;
    choices.hidden = true;
    outcome.replaceChildren();
    $('alistirma-cevap').value = '';
  };

  exerciseForm.addEventListener('submit', (event) => {
    event.preventDefault();
    gradeForm();
  });
  $('alistirma-yeni').addEventListener('click', newExercise);
  for (const radio of document.querySelectorAll('input[name="alistirma-turu"], input[name="alistirma-duzey"]')) {
    radio.addEventListener('change', newExercise);
  }
  showScore();

  // ---- Running text --------------------------------------------------------------
  const view = $('metin-gorunum');
  let tsv = '';
  let running = false;

  function lineOf(text, at) {
    let line = 1;
    for (let i = text.indexOf('\n'); i >= 0 && i < at; i = text.indexOf('\n', i + 1)) line++;
    return line;
  }

  function drawCounts(counts, reasons) {
    const body = $('sayilar').querySelector('tbody');
    body.replaceChildren();
    const row = (name, n) => {
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = name;
      const td = document.createElement('td');
      td.textContent = String(n);
      tr.append(th, td);
      body.append(tr);
    };
    let total = 0;
    for (const verdict of facts.verdicts) {
      row(verdictLabel(verdict), counts[verdict] || 0);
      total += counts[verdict] || 0;
    }
    row('TOPLAM', total);
    for (const [reason, n] of Object.entries(reasons)) row(reasonLabel(reason), n);
    $('sayilar').hidden = false;
  }

  $('metni-incele').addEventListener('click', async () => {
    if (running) return;
    let text = $('metin').value;
    let warning = '';
    if (text.length > MaxText) {
      let end = MaxText;
      const u = text.charCodeAt(end - 1);
      if (u >= 0xd800 && u <= 0xdbff) end--;  // no character is cut in two
      warning = `Metin çok uzun: yalnız ilk ${end.toLocaleString('tr-TR')} karakteri, ${lineOf(text, end)}. satırın ortasına kadar incelendi.`;
      text = text.slice(0, end);
    }
    running = true;
    $('metni-incele').disabled = true;
    $('tsv-indir').disabled = true;
    view.replaceChildren();
    say($('metin-uyari'), warning);
    $('secilen').hidden = true;
    let drawn = 0;
    const skipped = [];
    const drawUpTo = (end, faults) => {
      const part = document.createDocumentFragment();
      for (const f of faults) {
        if (f.at > drawn) part.append(text.slice(drawn, f.at));
        const word = document.createElement('button');
        word.type = 'button';
        word.className = `sozcuk ${f.verdict.toLowerCase()}`;  // aykiri, istisna, bilinmiyor: the page's styles
        word.textContent = text.substr(f.at, f.length);
        word.setAttribute('aria-label', `${f.word}: ${verdictLabel(f.verdict)}`);
        word.dataset.word = f.word;
        part.append(word);
        drawn = f.at + f.length;
      }
      if (end > drawn) part.append(text.slice(drawn, end));
      drawn = Math.max(drawn, end);
      view.append(part);
    };
    onProgress = (m) => {
      drawUpTo(Math.min(m.done, text.length), m.faults);
      skipped.push(...m.skipped);
      $('ilerleme').textContent = `İnceleniyor: %${Math.floor((100 * Math.min(m.done, text.length)) / Math.max(text.length, 1))}`;
    };
    try {
      const done = await ask({ type: 'text', text });
      drawUpTo(text.length, []);
      tsv = done.tsv;
      drawCounts(done.counts, done.reasons);
      $('ilerleme').textContent = `Bitti: ${done.words.toLocaleString('tr-TR')} kelime ${(done.ms / 1000).toLocaleString('tr-TR', { maximumFractionDigits: 3 })} saniyede incelendi.`;
      $('ilerleme').dataset.ms = String(done.ms);
      if (skipped.length) {
        say($('metin-uyari'), `${warning} Geçersiz karakter (eşi olmayan vekil) içeren satırlar atlandı: ${skipped.slice(0, 10).join(', ')}${skipped.length > 10 ? ' …' : ''}.`.trim());
      }
      $('tsv-indir').disabled = false;
    } catch (error) {
      say($('metin-uyari'), `Metin incelenemedi: ${error.message}`);
    } finally {
      onProgress = null;
      running = false;
      $('metni-incele').disabled = false;
    }
  });

  async function showWord(button) {
    try {
      const { result } = await ask({ type: 'word', word: button.dataset.word, rules: 2 });
      $('secilen-baslik').textContent = `Seçilen kelime: ${button.dataset.word}`;
      $('secilen-rapor').textContent = reportText(result.explainedReport);
      $('secilen').hidden = false;
    } catch (error) {
      say($('metin-uyari'), `Kelime incelenemedi: ${error.message}`);
    }
  }
  view.addEventListener('click', (event) => {
    const button = event.target.closest('button.sozcuk');
    if (button) showWord(button);
  });
  view.addEventListener('focusin', (event) => {
    const button = event.target.closest('button.sozcuk');
    if (button) showWord(button);
  });

  $('tsv-indir').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([facts.tsvHeader, tsv], { type: 'text/tab-separated-values;charset=utf-8' }));
    link.download = 'uyum.tsv';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });

  // The legend: every verdict and reason as the page names it, with its gloss.
  function drawLegend() {
    const list = (holder, codes, labels) => {
      holder.replaceChildren();
      for (const code of codes) {
        const term = document.createElement('dt');
        writeNotated(term, labels[code].name);
        const about = document.createElement('dd');
        writeNotated(about, labels[code].gloss);
        holder.append(term, about);
      }
    };
    list($('gosterge-sonuclar'), facts.verdicts, facts.verdictLabels);
    list($('gosterge-nedenler'), facts.reasons, facts.reasonLabels);
    for (const mark of document.querySelectorAll('.gosterge [data-sonuc]')) {
      const label = facts.verdictLabels[mark.dataset.sonuc];
      mark.querySelector('span').textContent = label.name;
      mark.append(`: ${label.gloss}`);
    }
  }

  ask({ type: 'facts' }).then((m) => {
    facts = m.facts;
    drawLegend();
    $('cekim').hidden = !facts.tables;  // shown once the core builds tables
    newExercise();
    if (location.hash.length > 1) openFragment();
    else cutBox();
  }, (error) => say($('kelime-uyari'), `Sayfanın denetimi başlatılamadı: ${error.message}`));
})();
