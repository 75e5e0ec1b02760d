// SPDX-License-Identifier: MIT
// @ts-check
// The class's table of every trainee's figures across its halls, sortable by any column (a
// heading pressed once sorts the better first, again the other way), with a small chart a row of
// the trainee's 余裕 hall by hall and a button for their printed report. Trainees with no figure
// for the column sort last whichever way.

import { dateText, figure, figureText, hallsOf, kFigures, valueOf } from './progress_figures.js';
import { smallChart } from './small_chart.js';
import { made } from './made.js';

/**
 * @typedef {import('./protocol.js').ClassTrainee} ClassTrainee
 * @typedef {import('./progress_figures.js').FigureKey} FigureKey
 * @typedef {'name' | 'halls' | FigureKey} SortKey
 */

/**
 * A trainee's chart of their 余裕 a hall, the oldest first.
 * @param {ClassTrainee} trainee
 */
export function marginChart(trainee) {
  const look = figure('totalMargin');
  return smallChart(
    hallsOf(trainee.halls).map((h) => ({ value: valueOf(h.figures, 'totalMargin'), label: `${dateText(h.opened)} ${h.title}` })),
    { kind: 'line', label: `${trainee.name} さんの練習会場ごとの余裕の合計の推移`, text: look.text },
  );
}

/**
 * The value a trainee sorts by, or null for none.
 * @param {ClassTrainee} t
 * @param {SortKey} key
 * @returns {string | number | null}
 */
function sortValue(t, key) {
  if (key === 'name') return t.name;
  if (key === 'halls') return hallsOf(t.halls).length;
  return valueOf(t.total, key);
}

export class ProgressTable {
  #table;
  #report;
  /** @type {ClassTrainee[]} */
  #trainees = [];
  /** @type {SortKey | null} null: the roster's order */
  #key = null;
  #descending = false;

  /**
   * @param {HTMLTableElement} table
   * @param {(trainee: ClassTrainee) => void} report prints a trainee's report
   */
  constructor(table, report) {
    this.#table = table;
    this.#report = report;
  }

  /** @param {ClassTrainee[]} trainees the roster, in its order */
  set trainees(trainees) {
    this.#trainees = trainees;
    this.#draw();
  }

  /** @param {SortKey} key */
  #sortBy(key) {
    if (this.#key === key) this.#descending = !this.#descending;
    else {
      this.#key = key;
      // The better first: the most won, the least over the limit; names and halls as counted.
      this.#descending = key === 'halls' || (key !== 'name' && figure(key).better === 'more');
    }
    this.#draw();
    /** @type {HTMLElement | null} */ (this.#table.querySelector(`th[data-key="${key}"] button`))?.focus();
  }

  #sorted() {
    const key = this.#key;
    if (key === null) return this.#trainees;
    const sign = this.#descending ? -1 : 1;
    return [...this.#trainees].sort((a, b) => {
      const [x, y] = [sortValue(a, key), sortValue(b, key)];
      if (x === null || y === null) return x === y ? 0 : x === null ? 1 : -1;
      return sign * (typeof x === 'string' ? x.localeCompare(String(y), 'ja') : x - Number(y));
    });
  }

  #draw() {
    /** @type {[SortKey, string, string][]} */
    const columns = [
      ['name', '名前', '名前'],
      ['halls', '会場（回）', '参加した練習会場の数'],
      ...kFigures.map((f) => /** @type {[SortKey, string, string]} */ ([f.key, f.short, f.long])),
    ];
    const head = made('thead');
    const row = made('tr');
    for (const [key, short, long] of columns) {
      const th = made('th');
      th.dataset.key = key;
      th.setAttribute('aria-sort', this.#key === key ? (this.#descending ? 'descending' : 'ascending') : 'none');
      const button = made('button', 'sort', short);
      button.setAttribute('type', 'button');
      button.title = `${long}で並べ替える`;
      button.addEventListener('click', () => this.#sortBy(key));
      th.append(button);
      row.append(th);
    }
    row.append(made('th', 'chart-head', '余裕の推移'), made('th', '', 'レポート'));
    head.append(row);

    const body = made('tbody');
    for (const t of this.#sorted()) {
      const tr = made('tr');
      tr.dataset.trainee = t.id;
      const name = made('th', 'name', t.name);
      name.setAttribute('scope', 'row');
      tr.append(name, made('td', 'number', String(hallsOf(t.halls).length)));
      for (const f of kFigures) tr.append(made('td', 'number', figureText(t.total, f.key)));
      const chart = made('td', 'chart');
      chart.append(marginChart(t));
      const print = made('button', 'print-report', '印刷');
      print.setAttribute('type', 'button');
      print.setAttribute('aria-label', `${t.name} さんのレポートを印刷`);
      print.addEventListener('click', () => this.#report(t));
      const last = made('td');
      last.append(print);
      tr.append(chart, last);
      body.append(tr);
    }
    if (!this.#trainees.length) {
      const tr = made('tr');
      const td = made('td', 'none', 'まだ名簿に練習者がいません。');
      td.setAttribute('colspan', String(columns.length + 2));
      tr.append(td);
      body.append(tr);
    }
    this.#table.replaceChildren(head, body);
  }
}
