// SPDX-License-Identifier: MIT
// @ts-check
// A trainee's figures as the class's page, the trainee's progress page and the printed report
// show them: each figure's words (short for a table's heading, whole for its title) and how its
// number reads, in the words of the 練習成績. What the server sent is read as it may be: a
// figure that is no number reads as none.

/**
 * @typedef {import('./protocol.js').ProgressFigures} ProgressFigures
 * @typedef {import('./protocol.js').HallProgress} HallProgress
 * @typedef {import('./protocol.js').ProgressLot} ProgressLot
 * @typedef {'won' | 'totalMargin' | 'overLimit' | 'chancesMissed' | 'appraisalError' | 'stopReactionMs'} FigureKey
 * @typedef {{ key: FigureKey, short: string, long: string, text: (v: number) => string, better: 'more' | 'less' }} Figure
 */

import { made } from './made.js';

export const kNone = '—';

/** @param {unknown} v @returns {v is number} */
export const isNumber = (v) => typeof v === 'number' && Number.isFinite(v);

/** @param {number} v */
const count = (v) => String(Math.round(v));
/** @param {number} v */
const tenth = (v) => v.toFixed(1);
/** @param {number} v */
const signedTenth = (v) => (v > 0 ? `+${v.toFixed(1)}` : v.toFixed(1));
/** @param {number} ms */
const seconds = (ms) => (ms / 1000).toFixed(2);

/** The figures every page shows, in their order. @type {readonly Figure[]} */
export const kFigures = Object.freeze([
  { key: 'won', short: '落札（台）', long: '落札した台数', text: count, better: 'more' },
  { key: 'totalMargin', short: '余裕の合計（万円）', long: '上限に対する余裕の合計（万円）', text: signedTenth, better: 'more' },
  { key: 'overLimit', short: '上限超え（台）', long: '上限を超えた落札の台数', text: count, better: 'less' },
  { key: 'chancesMissed', short: '逃した（台）', long: '上限内で買えたのに逃した台数', text: count, better: 'less' },
  { key: 'appraisalError', short: '査定誤差（万円）', long: '査定誤差の中央値（万円）', text: tenth, better: 'less' },
  { key: 'stopReactionMs', short: '停止への反応（秒）', long: '停止からの反応の中央値（秒）', text: seconds, better: 'less' },
]);

/** @param {FigureKey} key */
export const figure = (key) => /** @type {Figure} */ (kFigures.find((f) => f.key === key));

/**
 * A figure's number out of `figures`, or null when there is none.
 * @param {unknown} figures
 * @param {FigureKey} key
 */
export function valueOf(figures, key) {
  const v = figures && typeof figures === 'object' ? /** @type {Record<string, unknown>} */ (figures)[key] : null;
  return isNumber(v) ? v : null;
}

/**
 * How a figure reads, or a dash for none.
 * @param {unknown} figures
 * @param {FigureKey} key
 */
export function figureText(figures, key) {
  const v = valueOf(figures, key);
  return v === null ? kNone : figure(key).text(v);
}

/**
 * A date and time the server wrote (UTC, ISO 8601) as the reader's clock reads it; a dash when
 * it is none.
 * @param {unknown} when
 * @param {{ time?: boolean }} [options]
 */
export function dateText(when, { time = true } = {}) {
  const date = typeof when === 'string' ? new Date(when) : null;
  if (!date || Number.isNaN(date.getTime())) return kNone;
  return time
    ? date.toLocaleString('ja-JP', { year: 'numeric', month: 'numeric', day: 'numeric', hour: '2-digit', minute: '2-digit' })
    : date.toLocaleDateString('ja-JP', { year: 'numeric', month: 'numeric', day: 'numeric' });
}

/** @param {unknown} h @returns {h is HallProgress} */
const isHall = (h) => !!h && typeof h === 'object' && typeof (/** @type {any} */ (h).hall) === 'string';

/**
 * The halls of a progress as the server listed them (the oldest first), those it could not have
 * sent left out; each with a title to show (its date where it has none) and its lots a list.
 * @param {unknown} halls
 * @returns {HallProgress[]}
 */
export function hallsOf(halls) {
  return (Array.isArray(halls) ? halls : []).filter(isHall).map((h) => ({
    ...h,
    title: typeof h.title === 'string' && h.title ? h.title : dateText(h.opened),
    lots: Array.isArray(h.lots) ? h.lots.filter((l) => l && typeof l === 'object') : [],
  }));
}

/**
 * A lot's notes, in words: over the limit, a chance missed, the appraisal's error, the reaction to
 * the stop.
 * @param {ProgressLot} lot
 */
export function lotNotes(lot) {
  const notes = [];
  if (isNumber(lot.overBy)) notes.push(`上限超え ${lot.overBy.toFixed(1)}万円`);
  if (lot.missed === true) notes.push('上限内で逃した');
  if (isNumber(lot.appraisalError)) notes.push(`査定誤差 ${lot.appraisalError.toFixed(1)}万円`);
  if (isNumber(lot.stopReactionMs)) notes.push(`停止への反応 ${seconds(lot.stopReactionMs)}秒`);
  return notes.join('・');
}

/** A lot's 余裕 as it reads, or a dash. @param {ProgressLot} lot */
export const marginText = (lot) => (isNumber(lot.margin) ? signedTenth(lot.margin) : kNone);

/**
 * The totals as a list's lines (`dt` and `dd` in a `div` each): the halls played, then each
 * figure over all of them.
 * @param {number} halls
 * @param {ProgressFigures} total
 */
export function totalLines(halls, total) {
  const played = made('div');
  played.append(made('dt', '', '参加した練習会場'), made('dd', '', `${halls}回`));
  return [
    played,
    ...kFigures.map((f) => {
      const line = made('div');
      line.append(made('dt', '', f.long), made('dd', '', figureText(total, f.key)));
      return line;
    }),
  ];
}
