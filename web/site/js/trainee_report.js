// SPDX-License-Identifier: MIT
// @ts-check
// A trainee's report, to print on one A4 page: their name, the class, their figures in all, a
// small chart of each figure hall by hall, and a line a hall. A page holds the newest halls; the
// older ones are counted in a line under the table.

import { dateText, figure, figureText, hallsOf, kFigures, totalLines, valueOf } from './progress_figures.js';
import { smallChart } from './small_chart.js';
import { made } from './made.js';

// The most halls the table lists and still fits its page.
const kHallsOnPage = 14;

/**
 * The report of `trainee` of the class `className`.
 * @param {import('./protocol.js').ClassTrainee} trainee
 * @param {string} className
 */
export function traineeReport(trainee, className) {
  const report = made('article', 'trainee-report');
  const head = made('header');
  const title = made('h1');
  title.append(made('span', 'who', `${trainee.name} さん`), made('span', 'what', '練習のレポート'));
  head.append(title, made('p', 'report-about', `クラス：${className}・作成：${dateText(new Date().toISOString())}`));

  const halls = hallsOf(trainee.halls);
  const totals = made('dl', 'report-totals');
  totals.append(...totalLines(halls.length, trainee.total));

  const charts = made('div', 'report-charts');
  for (const f of kFigures) {
    const box = made('figure');
    box.append(
      made('figcaption', '', f.long),
      smallChart(
        halls.map((h) => ({ value: valueOf(h.figures, f.key), label: `${dateText(h.opened)} ${h.title}` })),
        { kind: 'line', label: `${f.long}の練習会場ごとの推移`, text: figure(f.key).text },
      ),
    );
    charts.append(box);
  }

  const table = /** @type {HTMLTableElement} */ (made('table', 'report-halls'));
  const headRow = made('tr');
  for (const text of ['日時', '練習会場', ...kFigures.map((f) => f.short)]) headRow.append(made('th', '', text));
  table.createTHead().append(headRow);
  const body = table.createTBody();
  const shown = halls.slice(-kHallsOnPage);
  for (const h of shown) {
    const tr = made('tr');
    tr.append(made('td', '', dateText(h.opened)), made('td', 'title', h.title));
    for (const f of kFigures) tr.append(made('td', 'number', figureText(h.figures, f.key)));
    body.append(tr);
  }
  const rest = halls.length - shown.length;
  const after = [];
  if (!halls.length) after.push(made('p', 'none', 'まだ練習の記録がありません。'));
  if (rest > 0) after.push(made('p', 'more', `ほかに、これより前の練習会場が${rest}回あります（合計と推移のグラフには含まれています）。`));

  report.append(head, totals, charts, table, ...after);
  return report;
}
