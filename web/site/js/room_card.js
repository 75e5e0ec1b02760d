// SPDX-License-Identifier: MIT
// @ts-check
// What the room is debriefed on, as the room's screen and the trainer's page both draw it: a
// lot's card (what it went for, against the guide or the car's value, who bought it, their margin,
// and whether the highest limit won), and the course's end (the trainees' standings and every
// lot). Names are set as text, never as markup, and wrap rather than being cut.

import { made } from './made.js';

/**
 * @typedef {import('./protocol.js').RoomLot} RoomLot
 * @typedef {import('./protocol.js').Standing} Standing
 */

/** @param {unknown} v @returns {v is number} */
const isNumber = (v) => typeof v === 'number' && Number.isFinite(v);

/** A price or limit in 万円, as the boards write it: one decimal. @param {unknown} v */
export const man = (v) => (isNumber(v) ? `${v.toFixed(1)}万円` : '—');

/** A margin with its sign. @param {unknown} v */
const signed = (v) => (isNumber(v) ? `${v > 0 ? '+' : v < 0 ? '−' : '±'}${Math.abs(v).toFixed(1)}万円` : '—');

/**
 * Who bought the lot, in words.
 * @param {RoomLot} lot
 */
export function buyerText(lot) {
  switch (lot.buyer) {
    case 'trainee':
      return typeof lot.winner === 'string' ? `${lot.winner} さん` : '練習者';
    case 'rival':
      return typeof lot.winner === 'string' ? `${lot.winner}（ライバル）` : 'ライバル';
    case 'floor':
      return '会場の他の買い手';
    default:
      return '流札（買い手なし）';
  }
}

/** @param {any} lot @returns {lot is RoomLot} */
export const isRoomLot = (lot) => lot !== null && typeof lot === 'object' && isNumber(lot.lot) && typeof lot.buyer === 'string';

/**
 * A lot's card for the room.
 * @param {RoomLot} lot
 */
export function roomCard(lot) {
  const card = made('section', 'room-card');
  card.setAttribute('aria-label', `出品番号 ${lot.lot} の振り返り`);
  card.append(made('h2', '', `出品番号 ${lot.lot} の結果`));
  const lines = made('dl');
  /** @param {string} label @param {string} value @param {string} [className] */
  const line = (label, value, className = '') => {
    const row = made('div', className);
    row.append(made('dt', '', label), made('dd', '', value));
    lines.append(row);
  };
  line('落札', buyerText(lot), 'buyer');
  line('価格', lot.price === null ? '—' : man(lot.price), 'price');
  line(lot.guideIsValue ? '車の値打ち' : '落札の目安', man(lot.guide));
  if (isNumber(lot.price) && isNumber(lot.guide)) line('目安との差', signed(lot.price - lot.guide));
  if (isNumber(lot.margin)) line('上限までの余裕', signed(lot.margin), lot.margin < 0 ? 'warning' : '');
  if (typeof lot.highestWon === 'boolean') line('いちばん高い上限の人が', lot.highestWon ? '落札した' : '落札できなかった', lot.highestWon ? '' : 'warning');
  card.append(lines);
  return card;
}

/**
 * A table of `rows` under `headings`, named `name`.
 * @param {string} name
 * @param {string[]} headings
 * @param {string[][]} rows
 */
export function table(name, headings, rows) {
  const t = /** @type {HTMLTableElement} */ (made('table'));
  t.setAttribute('aria-label', name);
  const head = t.createTHead().insertRow();
  for (const h of headings) head.append(made('th', '', h));
  const body = t.createTBody();
  for (const cells of rows) {
    const tr = body.insertRow();
    for (const text of cells) tr.insertCell().textContent = text;
  }
  return t;
}

/**
 * The course's end: the trainees' standings (rivals are not ranked) and every lot, the newest
 * first.
 * @param {{ standings?: unknown, lots?: unknown }} final
 */
export function finalTables({ standings, lots }) {
  const part = made('div', 'room-final');
  const ranked = /** @type {Standing[]} */ (Array.isArray(standings) ? standings.filter((s) => s && typeof s === 'object') : []);
  const ended = /** @type {RoomLot[]} */ (Array.isArray(lots) ? lots.filter(isRoomLot) : []);
  const standingsPart = made('section', 'room-standings');
  standingsPart.append(
    made('h2', '', '順位'),
    table(
      '順位',
      ['順位', '名前', '落札', '余裕の合計', '上限超え'],
      ranked.map((s) => [String(s.place), String(s.name), `${s.won}台`, `${s.totalMargin}万円`, `${s.overLimit}台`]),
    ),
  );
  const lotsPart = made('section', 'room-lots');
  lotsPart.append(
    made('h2', '', '出品ごとの結果'),
    table(
      '出品ごとの結果',
      ['出品番号', '落札', '価格', '目安・値打ち', '最高の上限'],
      ended.map((l) => [
        String(l.lot),
        buyerText(l),
        man(l.price),
        man(l.guide),
        l.highestWon === null ? '—' : l.highestWon ? '落札' : '落札できず',
      ]),
    ),
  );
  part.append(standingsPart, lotsPart);
  return part;
}
