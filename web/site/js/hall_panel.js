// SPDX-License-Identifier: MIT
// @ts-check
// The trainer's hall panel beside the practice screen: the trainees' address (as text and as a QR
// code for their phones, as large as the panel lets it be), who is in the hall (each trainee's
// device, connection and state, a button to remove them; the rivals marked), the last lot's card,
// the standings and every lot of every trainee, the newest first, and the results to save as CSV.
// Everything a trainee wrote (their name) is set as text, never as markup, and wraps rather than
// being cut.

import { qrImage } from './qr.js';
import { isRoomLot, roomCard } from './room_card.js';
import { made } from './made.js';

/**
 * @typedef {import('./protocol.js').Trainee} Trainee
 * @typedef {import('./protocol.js').Standing} Standing
 * @typedef {import('./protocol.js').TableHeads} TableHeads
 */

// How each device a trainee's page says it runs on is named.
/** @type {Record<string, string>} */
const kDevices = { phone: 'スマートフォン', tablet: 'タブレット', laptop: 'パソコン' };

// How long the notice that results are kept again stays.
const kBackNoticeSeconds = 8;

/** @param {unknown} v */
const shown = (v) => (typeof v === 'string' ? v : typeof v === 'number' && Number.isFinite(v) ? String(v) : '');

/** @param {any} t @returns {t is TableHeads} */
const isHeads = (t) => typeof t?.name === 'string' && Array.isArray(t.headings) && t.headings.every((/** @type {unknown} */ h) => typeof h === 'string');

// A table of the panel: its headings, then its rows set whole each time. A table of the results
// is titled and headed as the hall's results say.
class Table {
  element;
  #table;
  #body;
  #head;

  /** @param {string} [name] its accessible name @param {string[]} [headings] */
  constructor(name = '', headings = []) {
    this.element = made('div', 'scroller');
    this.#table = /** @type {HTMLTableElement} */ (made('table'));
    this.#head = this.#table.createTHead().insertRow();
    this.heads = { name, headings };
    this.#body = this.#table.createTBody();
    this.element.append(this.#table);
  }

  /** @param {TableHeads} heads */
  set heads({ name, headings }) {
    this.#table.setAttribute('aria-label', name);
    this.#head.replaceChildren(...headings.map((h) => made('th', '', h)));
  }

  /** @param {string[][]} rows */
  set rows(rows) {
    this.#body.replaceChildren(
      ...rows.map((cells) => {
        const tr = document.createElement('tr');
        for (const text of cells) tr.insertCell().textContent = text;
        return tr;
      }),
    );
  }
}

export class HallPanel {
  /** @type {HTMLElement} */
  element;
  #link = /** @type {HTMLAnchorElement} */ (made('a', 'join-address'));
  #qr = made('div', 'qr-holder');
  #localOnly = made('p', 'local-only');
  #count = made('span', 'count');
  #trainees = made('ul', 'trainee-list');
  #card = made('section', 'hall-card');
  #sheet = made('section', 'hall-sheet-part');
  #efficiency = made('ul', 'hall-efficiency');
  #passed = '';
  #standings = new Table();
  #standingsTitle = made('h2');
  #lots = new Table();
  #lotsTitle = made('h2');
  #results = made('section', 'hall-results');
  #kept = made('section', 'hall-kept');
  #keptList = made('ul');
  #storage = made('p', 'storage-failed');
  #storageAway = false;
  /** @type {ReturnType<typeof setTimeout> | undefined} */
  #storageTimer;
  #csv;
  #remove;

  /**
   * @param {HTMLElement} element the panel (`data-window="hall"`), filled here
   * @param {{ csv: (hall?: string) => void, remove: (bidder: number, name: string, rival: boolean) => void }} actions
   *   what the panel's buttons ask of the page: the results as CSV, this hall's or a kept one's;
   *   a trainee removed
   */
  constructor(element, { csv, remove }) {
    this.element = element;
    this.#csv = csv;
    this.#remove = remove;
    const address = made('section', 'hall-address');
    const copy = made('button', 'copy', 'アドレスをコピー');
    copy.setAttribute('type', 'button');
    copy.addEventListener('click', () => navigator.clipboard?.writeText(this.#link.href).catch((e) => console.error('copying the address:', e)));
    copy.hidden = !navigator.clipboard;
    this.#localOnly.hidden = true;
    const room = made('code', '', 'scripts/hall --bind 0.0.0.0');
    this.#localOnly.append(
      made('strong', '', 'この参加用アドレスは、このコンピューターでしか開けません。'),
      '練習者の端末から参加できるようにするには、このサーバーを止めて ',
      room,
      ' で起動し直してください。同じネットワークの端末から開けるアドレスになります。',
    );
    address.append(made('h2', '', '参加用アドレス'), this.#qr, this.#localOnly, this.#link, copy);

    const trainees = made('section', 'hall-trainees');
    const heading = made('h2', '', '練習者');
    heading.append(this.#count);
    this.#trainees.setAttribute('aria-label', '練習者');
    trainees.append(heading, this.#trainees);
    this.#card.hidden = true;

    const save = made('button', 'save-csv', '成績をCSVで保存');
    save.setAttribute('type', 'button');
    save.addEventListener('click', () => csv());
    this.#results.tabIndex = -1;
    this.#results.append(this.#standingsTitle, this.#standings.element, this.#lotsTitle, this.#lots.element, save);
    this.#storage.setAttribute('role', 'alert');
    this.#storage.hidden = true;
    this.#kept.hidden = true;
    this.#kept.append(made('h2', '', 'これまでの練習会場'), this.#keptList);
    const lots = made('section', 'hall-lots');
    lots.hidden = true;
    lots.append(made('h2', '', '出品ごとの結果'), this.#efficiency);
    this.element.append(this.#storage, address, trainees, this.#card, this.#results, lots, this.#sheet, this.#kept);
  }

  /**
   * The lot's sheet part (the drill chooser, the sheet and the market table), beside the
   * trainees and their limits.
   * @param {HTMLElement} part
   * @param {string} passed the word for a trainee whose limit the price has passed
   */
  sheet(part, passed) {
    this.#sheet.replaceChildren(part);
    this.#passed = passed;
  }

  /**
   * A lot's line: whether it went to the trainee of the highest limit, the newest first.
   * @param {any} efficiency
   */
  efficiency(efficiency) {
    if (typeof efficiency?.text !== 'string') return;
    const line = made('li', efficiency.highestWon ? '' : 'missed', efficiency.text);
    this.#efficiency.prepend(line);
    if (this.#efficiency.parentElement) this.#efficiency.parentElement.hidden = false;
    // The room's last few lots are what the trainer talks about.
    while (this.#efficiency.children.length > 20) this.#efficiency.lastElementChild?.remove();
  }

  /**
   * The halls whose results the server keeps, each with its download; this one is above.
   * @param {unknown} list
   */
  halls(list) {
    const earlier = (Array.isArray(list) ? list : []).filter((h) => h && typeof h === 'object' && !h.current && typeof h.hall === 'string');
    this.#kept.hidden = earlier.length === 0;
    this.#keptList.replaceChildren(
      ...earlier.map((h) => {
        const item = made('li');
        const opened = typeof h.opened === 'string' ? new Date(h.opened) : null;
        const when = opened && !Number.isNaN(opened.getTime()) ? opened.toLocaleString('ja-JP') : '—';
        const title = typeof h.title === 'string' && h.title ? h.title : when;
        const save = made('button', 'save-kept', 'CSVで保存');
        save.setAttribute('type', 'button');
        save.setAttribute('aria-label', `${title}（${when}）の成績をCSVで保存`);
        save.addEventListener('click', () => this.#csv(h.hall));
        const about = made('span', 'kept-about');
        const course = typeof h.course === 'string' && h.course ? h.course : 'コースなし';
        about.append(made('strong', '', title), made('span', '', `${when}・${course}・練習者 ${shown(h.trainees) || '0'}人・${shown(h.lots) || '0'}台`));
        item.append(about, save);
        return item;
      }),
    );
  }

  /**
   * Whether the hall can keep its results: while it cannot, a band says why and that no lot
   * starts until it can; once it can again, a short notice that saving goes on, which passes.
   * @param {boolean} available
   * @param {string} why
   */
  storage(available, why) {
    clearTimeout(this.#storageTimer);
    this.#storage.classList.toggle('back', available);
    if (!available) {
      this.#storage.hidden = false;
      this.#storage.textContent = `記録を保存できません（${why || '理由は不明です'}）。保存できるようになるまで、次の出品は始まりません。`;
      this.#storageAway = true;
      return;
    }
    // Said only when the band was up: a hall that always kept its results says nothing.
    this.#storage.hidden = !this.#storageAway;
    this.#storage.textContent = '記録を保存できるようになりました。保存を続け、次の出品から再開します。';
    this.#storageAway = false;
    this.#storageTimer = setTimeout(() => (this.#storage.hidden = true), kBackNoticeSeconds * 1000);
  }

  /**
   * @param {unknown} url the trainees' address
   * @param {unknown} qr its QR code's rows
   * @param {boolean} localOnly whether the address opens only on this computer
   */
  address(url, qr, localOnly) {
    this.#localOnly.hidden = !localOnly;
    const href = typeof url === 'string' ? url : '';
    this.#link.href = href;
    this.#link.target = '_blank';
    this.#link.rel = 'noopener';
    this.#link.textContent = href;
    const image = qrImage(qr, '参加用アドレスのQRコード');
    this.#qr.replaceChildren(...(image ? [image] : []));
  }

  /**
   * Who is in the hall: each trainee with their device, connection and state, and a button to
   * remove them; the rivals marked.
   * @param {unknown} list
   */
  trainees(list) {
    const bidders = /** @type {Trainee[]} */ (Array.isArray(list) ? list.filter((t) => t && typeof t === 'object' && typeof t.name === 'string') : []);
    const people = bidders.filter((t) => !t.rival);
    const rivals = bidders.length - people.length;
    this.#count.textContent = `（${people.length}人${rivals ? `・ライバル ${rivals}人` : ''}）`;
    this.#trainees.replaceChildren(...bidders.map((t) => this.#traineeLine(t)));
    if (!bidders.length) this.#trainees.append(made('li', 'none', 'まだだれも参加していません。参加用アドレスかQRコードを練習者に伝えてください。'));
  }

  /** @param {Trainee} t */
  #traineeLine(t) {
    const line = made('li', `${t.rival ? 'rival' : ''}${t.connected || t.rival ? '' : ' away'}${t.right ? ' right' : ''}`);
    line.dataset.bidder = shown(t.bidder);
    const who = made('span', 'who');
    who.append(made('span', 'number', shown(t.bidder)), made('span', 'name', t.name));
    // What is known of them on one line under the name: device, connection, right, bids, limit.
    const facts = made('span', 'facts');
    if (t.rival) facts.append(made('span', 'tag rival-tag', `ライバル${t.style ? `・${t.style}` : ''}`));
    else facts.append(made('span', 'tag device', kDevices[t.device ?? ''] ?? '端末不明'), made('span', `tag conn ${t.connected ? 'on' : 'off'}`, t.connected ? '接続中' : '切断'));
    if (t.right) facts.append(made('span', 'tag right-tag', '権利'));
    facts.append(made('span', '', `応札 ${shown(t.bids)}`), made('span', '', `落札 ${shown(t.won)}`));
    if (typeof t.limit === 'number') {
      const limit = made('span', t.over ? 'limit tag over' : 'limit', `上限 ${t.limit.toFixed(1)}万円${t.over ? ` ${this.#passed}` : ''}`);
      limit.dataset.limit = t.limit.toFixed(1);
      facts.append(limit);
    }
    line.append(who, facts);
    const remove = made('button', 'remove', t.rival ? '外す' : '退出');
    remove.setAttribute('type', 'button');
    remove.setAttribute('aria-label', `${t.name} を${t.rival ? '外す' : '退出させる'}`);
    remove.addEventListener('click', () => this.#remove(t.bidder, t.name, t.rival));
    line.append(remove);
    return line;
  }

  /**
   * The room's card of the lot just ended, or none once the next starts.
   * @param {unknown} lot
   */
  card(lot) {
    this.#card.hidden = !isRoomLot(lot);
    this.#card.replaceChildren(...(isRoomLot(lot) ? [roomCard(lot)] : []));
  }

  /**
   * The standings and every lot, under the titles and headings the results come with; every
   * text and number as the hall wrote it.
   * @param {{ standings?: unknown, lots?: unknown, tables?: any }} results
   */
  results({ standings, lots, tables }) {
    for (const [heads, table, title] of /** @type {const} */ ([
      [tables?.standings, this.#standings, this.#standingsTitle],
      [tables?.lots, this.#lots, this.#lotsTitle],
    ])) {
      if (!isHeads(heads)) continue;
      table.heads = heads;
      title.textContent = heads.name;
    }
    if (Array.isArray(standings)) {
      this.#standings.rows = /** @type {Standing[]} */ (standings.filter((s) => s && typeof s === 'object')).map((s) => [
        shown(s.place),
        shown(s.name),
        shown(s.bids),
        shown(s.won),
        shown(s.totalMargin),
        shown(s.overLimit),
      ]);
    }
    // The newest lot first: what the trainer talks about.
    if (Array.isArray(lots)) {
      this.#lots.rows = lots
        .filter((l) => l && typeof l === 'object' && Array.isArray(l.cells))
        .map((l) => [shown(l.name), ...l.cells.map(shown)])
        .reverse();
    }
  }

  // The core's 練習成績 at the end of practice: the standings come into view.
  showResults() {
    this.#results.scrollIntoView({ block: 'start', behavior: 'smooth' });
    this.#results.focus({ preventScroll: true });
  }
}
