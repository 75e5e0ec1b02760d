// SPDX-License-Identifier: MIT
// @ts-check
// The trainee's own page (progress.html#CODE): their halls of the class and how they went, from
// their personal code. Each figure is a small chart and a table hall by hall: the 余裕 of every
// lot bought, the lots bought over the limit, the chances missed, the appraisals' error, the
// reaction to a stop; then every hall's lots. Made for a phone held upright first: one column,
// text that reads, nothing sideways. When the class has a hall open, a button joins it.

import { traineeProgress } from './class_api.js';
import { showHallNotice } from './hall_page.js';
import { dateText, figure, figureText, hallsOf, isNumber, lotNotes, marginText, totalLines, valueOf } from './progress_figures.js';
import { kTraineeCodeForm } from './protocol.js';
import { smallChart } from './small_chart.js';
import { made } from './made.js';

/**
 * @typedef {import('./protocol.js').HallProgress} HallProgress
 * @typedef {import('./progress_figures.js').FigureKey} FigureKey
 */

/** @param {string} selector */
const $ = (selector) => /** @type {HTMLElement} */ (document.querySelector(selector));

/**
 * A table of a heading row and rows of cells; the first cell of a row names it.
 * @param {string} name
 * @param {string[]} headings
 * @param {(string | Node)[][]} rows
 * @param {(column: number) => boolean} [numeric] which columns hold numbers, set to the right
 */
function table(name, headings, rows, numeric = (column) => column > 0) {
  const t = /** @type {HTMLTableElement} */ (made('table'));
  t.setAttribute('aria-label', name);
  const head = made('tr');
  for (const h of headings) head.append(made('th', '', h));
  t.createTHead().append(head);
  const body = t.createTBody();
  for (const cells of rows) {
    const tr = made('tr');
    cells.forEach((c, i) => {
      const cell = made(i === 0 ? 'th' : 'td', numeric(i) ? 'number' : '');
      if (i === 0) cell.setAttribute('scope', 'row');
      cell.append(c);
      tr.append(cell);
    });
    body.append(tr);
  }
  return t;
}

/** A hall's name in a table: its date over its title. @param {HallProgress} h */
function hallCell(h) {
  const cell = made('span', 'hall-cell');
  cell.append(made('span', 'when', dateText(h.opened)), made('span', 'title', h.title));
  return cell;
}

/**
 * A figure's section: its heading, what it means, its chart and its table.
 * @param {string} title
 * @param {string} meaning
 * @param {SVGSVGElement} chart
 * @param {HTMLTableElement} rows
 */
function section(title, meaning, chart, rows) {
  const s = made('section', 'progress-figure');
  s.append(made('h2', '', title), made('p', 'meaning', meaning), chart, rows);
  return s;
}

/**
 * A chart of a figure hall by hall, and its table, with a second column where it helps.
 * @param {HallProgress[]} halls
 * @param {FigureKey} key
 * @param {string} meaning
 * @param {[string, (h: HallProgress) => string]} [also] a second column: its heading and cell
 */
function hallFigure(halls, key, meaning, also) {
  const f = figure(key);
  const chart = smallChart(
    halls.map((h) => ({ value: valueOf(h.figures, key), label: `${dateText(h.opened)} ${h.title}` })),
    { kind: 'line', label: `${f.long}の練習会場ごとの推移`, text: f.text },
  );
  const headings = ['練習会場', f.short, ...(also ? [also[0]] : [])];
  const rows = [...halls].reverse().map((h) => [hallCell(h), figureText(h.figures, key), ...(also ? [also[1](h)] : [])]);
  return section(f.long, meaning, chart, table(f.long, headings, rows));
}

/**
 * The 余裕 of every lot bought with a limit, the oldest first, as bars; the table a hall a line.
 * @param {HallProgress[]} halls
 */
function marginFigure(halls) {
  const f = figure('totalMargin');
  const points = halls.flatMap((h) =>
    h.lots.filter((l) => isNumber(l.margin)).map((l) => ({ value: /** @type {number} */ (l.margin), label: `${h.title} 第${l.lot}台` })),
  );
  const chart = smallChart(points, { kind: 'bars', label: '落札した出品ごとの上限に対する余裕（万円）', text: f.text });
  const rows = [...halls].reverse().map((h) => [hallCell(h), figureText(h.figures, 'won'), figureText(h.figures, 'totalMargin')]);
  return section(
    '出品ごとの余裕（万円）',
    '上限から落札価格を引いた額です。棒が上なら上限より安く買えています。下は上限を超えて買った出品です。',
    chart,
    table('練習会場ごとの余裕', ['練習会場', '落札（台）', '余裕の合計'], rows),
  );
}

/** Every hall's lots, the newest hall first, each folded. @param {HallProgress[]} halls */
function hallLots(halls) {
  return [...halls].reverse().map((h) => {
    const box = made('details', 'hall-lots');
    const summary = made('summary');
    summary.append(hallCell(h), made('span', 'count', `${h.lots.length}台`));
    const rows = h.lots.map((l) => [`第${l.lot}台`, `${typeof l.outcome === 'string' ? l.outcome : ''}${typeof l.drill === 'string' && l.drill ? `（${l.drill}）` : ''}`, marginText(l), lotNotes(l) || '—']);
    box.append(summary, h.lots.length ? table(`${h.title}の出品`, ['出品', '結果', '余裕', 'ほか'], rows, (column) => column === 2) : made('p', 'none', 'この練習会場では出品の記録がありません。'));
    return box;
  });
}

async function start() {
  const code = location.hash.slice(1);
  const status = $('.progress-status');
  if (!kTraineeCodeForm.test(code)) {
    status.hidden = true;
    showHallNotice('このアドレスでは練習の記録を開けません。', 'カードや「成績」に出ていた記録用のアドレスを、# から後ろまでそのまま開いてください。');
    return;
  }
  const answer = await traineeProgress(code);
  $('.progress-main').removeAttribute('aria-busy');
  if (!answer.ok) {
    status.hidden = true;
    if (answer.status === 404) showHallNotice('この記録用のアドレスは見つかりません。', '講師が名簿から削除したか、アドレスが途中で切れています。講師に確かめてください。');
    else showHallNotice('練習の記録を読めませんでした。', answer.advice);
    return;
  }
  const p = answer.value;
  const name = typeof p.name === 'string' ? p.name : '';
  document.title = `${name} さんの練習の記録 - Kobaru`;
  $('.trainee-name').textContent = `${name} さん`;
  $('.class-line').textContent = typeof p.className === 'string' ? `クラス：${p.className}` : '';
  const halls = hallsOf(p.halls);
  status.textContent = halls.length ? `${halls.length}回の練習会場の記録です。` : 'まだ練習の記録がありません。クラスの練習会場に、このアドレスのもとになった個人用のアドレスから参加すると、ここに記録が残ります。';

  // The open hall's address, with the code, so that the join page seats them as themselves.
  if (typeof p.join === 'string' && p.join) {
    const link = /** @type {HTMLAnchorElement} */ ($('.join-now'));
    const join = new URL(p.join, location.href);
    join.hash = code;
    link.href = join.href;
    $('.open-hall').hidden = false;
  }

  $('.progress-totals dl').replaceChildren(...totalLines(halls.length, p.total));
  $('.progress-totals').hidden = false;
  if (!halls.length) return;

  $('.progress-figures').replaceChildren(
    marginFigure(halls),
    hallFigure(halls, 'overLimit', '上限を超えて落札した台数です。少ないほど、上限を守れています。', ['超えた額（万円）', (h) => (isNumber(h.figures?.overLimitBy) ? h.figures.overLimitBy.toFixed(1) : '—')]),
    hallFigure(halls, 'chancesMissed', '上限より安く買えたのに、ほかの買い手に渡ったか流れた台数です。'),
    hallFigure(halls, 'appraisalError', '査定の練習で、査定額と車の価値との差の中央値です。小さいほど正確です。', ['査定（台）', (h) => figureTextOfCount(h.figures?.appraised)]),
    hallFigure(halls, 'stopReactionMs', '競りが止まってから応札するまでの時間の中央値です。'),
  );
  $('.hall-list').replaceChildren(...hallLots(halls));
  $('.progress-halls').hidden = false;
}

/** @param {unknown} v */
const figureTextOfCount = (v) => (isNumber(v) ? String(v) : '—');

// Another code in the address is another trainee's page.
window.addEventListener('hashchange', () => location.reload());

start().catch((e) => {
  console.error('Starting the progress page:', e);
  showHallNotice('練習の記録を開けませんでした。', 'ページを再読み込みしてください。');
});
