// SPDX-License-Identifier: MIT
// @ts-check
// A trainee's results as the hall sends them, read by the results window as it reads the core's
// Results in the single-user page: revision(), view() and tsv(), each as the hall's core wrote
// it. A results message of another shape than the first is let be, since the window is built to
// the first one's summary.

/**
 * @typedef {import('./protocol.js').SummaryLine} SummaryLine
 * @typedef {import('./protocol.js').Results} ResultsView
 */

/** @param {unknown} v @returns {v is any[]} */
const isArray = (v) => Array.isArray(v);
/** @param {unknown} v @returns {v is number} */
const isNumber = (v) => typeof v === 'number' && Number.isFinite(v);
/** @param {unknown} v @returns {v is string} */
const isString = (v) => typeof v === 'string';
/** @param {any} font */
const isFont = (font) => isString(font?.face) && isNumber(font?.size) && typeof font?.bold === 'boolean';
/** @param {any} r */
const isPlace = (r) => ['left', 'top', 'width', 'height'].every((k) => isNumber(r?.[k]));

const kLayoutTexts = ['title', 'tableName', 'nothingSaved', 'hallNothingSaved', 'copyAll', 'chartTitle'];
const kLayoutSizes = ['width', 'height', 'refreshMs', 'chartHeight'];

/**
 * The results window's layout in the hall's welcome (the core's, as the single-user page reads
 * it), or null when it is not one.
 * @param {any} layout
 */
export function resultsWindowFrom(layout) {
  const ok =
    layout !== null &&
    typeof layout === 'object' &&
    kLayoutTexts.every((k) => isString(layout[k])) &&
    kLayoutSizes.every((k) => isNumber(layout[k]) && layout[k] > 0) &&
    isFont(layout.font) &&
    isArray(layout.headings) &&
    layout.headings.every(isString);
  return ok ? layout : null;
}

const kAligns = new Set(['left', 'center', 'right']);
const kSides = new Set(['over', 'under']);

/**
 * The results chart the hall drew for the page, or null when it is not one.
 * @param {any} chart
 */
export function chartFrom(chart) {
  const ok =
    chart !== null &&
    typeof chart === 'object' &&
    isNumber(chart.background) &&
    isNumber(chart.frame) &&
    isFont(chart.font) &&
    isArray(chart.texts) &&
    chart.texts.every((/** @type {any} */ t) => isString(t?.kind) && isString(t.text) && isPlace(t.place) && kAligns.has(t.align) && isNumber(t.color)) &&
    (chart.zero === null || (['x1', 'y1', 'x2', 'y2', 'color'].every((k) => isNumber(chart.zero?.[k])))) &&
    isArray(chart.bars) &&
    chart.bars.every((/** @type {any} */ b) => kSides.has(b?.side) && isNumber(b.lot) && isPlace(b.place) && isNumber(b.color));
  return ok ? chart : null;
}

/** @param {any} results @returns {boolean} */
function wellFormed(results) {
  return (
    results !== null &&
    typeof results === 'object' &&
    isArray(results.summary) &&
    results.summary.every((/** @type {any} */ column) => isArray(column) && column.every((line) => typeof line?.label === 'string' && typeof line?.value === 'string')) &&
    isArray(results.rows) &&
    results.rows.every((/** @type {any} */ cells) => isArray(cells) && cells.every((c) => typeof c === 'string')) &&
    isArray(results.differences) &&
    results.differences.every((/** @type {any} */ d) => ['lot', 'difference', 'percent'].every((k) => Number.isFinite(d?.[k])))
  );
}

/** @param {SummaryLine[][]} summary */
const shapeOf = (summary) => summary.map((column) => column.map((line) => line.label).join('\t')).join('\n');

export class HallResults {
  /** @type {ResultsView | null} */
  #view = null;
  #tsv = '';

  /**
   * Takes the hall's results and their text to copy (the core's, as the single-user page's
   * すべてコピー copies it); returns whether they were taken.
   * @param {unknown} results
   * @param {unknown} tsv
   */
  take(results, tsv) {
    if (!wellFormed(results) || typeof tsv !== 'string') return false;
    const r = /** @type {ResultsView} */ (results);
    if (this.#view && shapeOf(r.summary) !== shapeOf(this.#view.summary)) return false;
    // Counted here: the window redraws when the number moves, whatever the hall's revision says.
    this.#view = { summary: r.summary, rows: r.rows, differences: r.differences, revision: (this.#view?.revision ?? 0) + 1 };
    this.#tsv = tsv;
    return true;
  }

  /** Whether any results have come yet. */
  get ready() {
    return this.#view !== null;
  }

  revision() {
    return this.#view?.revision ?? 0;
  }

  /** @returns {ResultsView} */
  view() {
    return this.#view ?? { revision: 0, summary: [], rows: [], differences: [] };
  }

  tsv() {
    return this.#tsv;
  }
}
