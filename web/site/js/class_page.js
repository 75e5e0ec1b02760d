// SPDX-License-Identifier: MIT
// @ts-check
// The class's page (class.html?class=ID#KEY): the trainer's desk for a class across its halls.
// Its name, a button that opens a hall for the class (the trainer's page in a new tab), the
// roster (a trainee added gets their personal code; their cards printed; a trainee deleted with
// everything kept of them), every trainee's figures in a sortable table with a chart each, saved
// as CSV or printed as one trainee's report, and the class's halls. Without a class in its
// address, the page makes one. The key is the class's: it stays in the fragment, and goes to the
// server in a header only.

import * as api from './class_api.js';
import { ProgressTable } from './class_progress.js';
import { ask } from './dialogs.js';
import { showHallNotice } from './hall_page.js';
import { trainerAddress } from './new_hall.js';
import { dateText } from './progress_figures.js';
import { Limits, kClassIdForm, kClassKeyForm } from './protocol.js';
import { traineeCards } from './trainee_cards.js';
import { traineeReport } from './trainee_report.js';
import { made } from './made.js';

/**
 * @typedef {import('./protocol.js').ClassView} ClassView
 * @typedef {import('./protocol.js').ClassTrainee} ClassTrainee
 * @typedef {import('./protocol.js').ClassHall} ClassHall
 */

// The page reads the class again when it comes back into view, and this often while shown, so
// that a hall's lots come in as they are played.
const kRefreshSeconds = 30;

/** @param {string} selector */
const $ = (selector) => /** @type {HTMLElement} */ (document.querySelector(selector));

/** @param {any} v */
const isObject = (v) => v !== null && typeof v === 'object';

/**
 * The class's view as the page can show it, or null when it is not one: trainees and halls it
 * could not show are left out.
 * @param {any} view
 * @returns {ClassView | null}
 */
export function classViewOf(view) {
  if (!isObject(view) || typeof view.name !== 'string' || !Array.isArray(view.trainees) || !Array.isArray(view.halls)) return null;
  const strings = (/** @type {any} */ v, /** @type {string[]} */ keys) => isObject(v) && keys.every((k) => typeof v[k] === 'string');
  return {
    ...view,
    trainees: view.trainees.filter((/** @type {any} */ t) => strings(t, ['id', 'name', 'code', 'join', 'progress'])),
    halls: view.halls.filter((/** @type {any} */ h) => strings(h, ['hall', 'opened'])),
  };
}

/**
 * A class's name fits when it has 1 to 40 characters after trimming, counted as the server counts.
 * @param {string} name
 */
const classNameFits = (name) => {
  const length = [...name].length;
  return length >= 1 && length <= Limits.classNameCharacters;
};

/** @param {string} name */
const traineeNameFits = (name) => {
  const length = [...name].length;
  return length >= 1 && length <= Limits.nameCharacters;
};

/**
 * Puts `content` on the print sheet and prints it; the sheet is emptied once printed.
 * @param {'cards' | 'report'} kind
 * @param {HTMLElement} content
 */
function printOut(kind, content) {
  const sheet = $('.print-sheet');
  sheet.replaceChildren(content);
  document.body.dataset.printing = kind;
  window.addEventListener(
    'afterprint',
    () => {
      sheet.replaceChildren();
      delete document.body.dataset.printing;
    },
    { once: true },
  );
  window.print();
}

/**
 * Saves `blob` under `name`, as the browser saves a download.
 * @param {Blob} blob
 * @param {string} name
 */
function save(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.click();
  // The download has taken the file by then.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

/** A file name of the class's name: what a file system takes, and the date. @param {string} name */
function csvName(name) {
  const safe = name.replace(/[\\/:*?"<>|\s]+/g, '_').replace(/^_+|_+$/g, '') || 'class';
  return `kobaru-${safe}-${new Date().toISOString().slice(0, 10)}.csv`;
}

// The page with no class in its address: a form that makes one and goes to its address.
function offerNewClass() {
  const section = $('[data-window="class-new"]');
  const form = /** @type {HTMLFormElement} */ (section.querySelector('form'));
  const name = /** @type {HTMLInputElement} */ (form.querySelector('input[name="name"]'));
  const button = /** @type {HTMLButtonElement} */ (form.querySelector('button'));
  const error = /** @type {HTMLElement} */ (form.querySelector('.error'));
  section.hidden = false;
  name.focus();
  form.addEventListener('submit', async (e) => {
    e.preventDefault();
    const wanted = name.value.trim();
    if (!classNameFits(wanted)) {
      error.textContent = `クラスの名前は1〜${Limits.classNameCharacters}文字で入れてください。`;
      name.focus();
      return;
    }
    error.textContent = '';
    button.disabled = true;
    const answer = await api.createClass(wanted);
    const address = answer.ok ? trainerAddress(answer.value.address) : null;
    if (answer.ok && address) {
      // The new class's page asks the trainer to keep its address, once.
      sessionStorage.setItem(`kobaru-class-new:${answer.value.id}`, '1');
      location.assign(address);
      return;
    }
    error.textContent = answer.ok ? 'サーバーの答えを読めませんでした。もう一度お試しください。' : answer.advice;
    button.disabled = false;
  });
}

async function start() {
  const params = new URLSearchParams(location.search);
  if (!params.has('class')) {
    offerNewClass();
    return;
  }
  const id = params.get('class') ?? '';
  const key = location.hash.slice(1);
  if (!kClassIdForm.test(id) || !kClassKeyForm.test(key)) {
    showHallNotice('このアドレスではクラスを開けません。', 'クラスを作ったときに表示されたアドレスを、# から後ろまでそのまま開いてください。');
    return;
  }
  const main = $('.class-main');
  const status = $('.class-status');
  /** @type {ClassView | null} */
  let view = null;

  const progress = new ProgressTable(/** @type {HTMLTableElement} */ ($('.progress-table')), (t) => printOut('report', traineeReport(t, view?.name ?? '')));

  /** @param {string} text */
  const say = (text) => (status.textContent = text);

  /** Reads the class and shows it; true when it could. */
  const refresh = async () => {
    const answer = await api.readClass(id, key);
    if (!answer.ok) {
      if (!view) {
        showHallNotice('クラスを開けませんでした。', answer.advice);
        return false;
      }
      say(answer.advice);
      return false;
    }
    const next = classViewOf(answer.value);
    if (!next) {
      say('サーバーの答えを読めませんでした。');
      return false;
    }
    view = next;
    show(view);
    return true;
  };

  /** @param {ClassView} v */
  const show = (v) => {
    main.hidden = false;
    document.querySelector('.hall-notice')?.remove();
    document.title = `${v.name} - クラス - Kobaru`;
    $('.class-name').textContent = v.name;
    $('.class-created').textContent = `作成 ${dateText(v.created, { time: false })}`;
    $('.class-roster .count').textContent = `（${v.trainees.length}人）`;
    $('.roster-list').replaceChildren(...(v.trainees.length ? v.trainees.map(rosterLine) : [made('li', 'none', '名簿に練習者を加えると、一人ひとりに個人用の参加アドレスができます。')]));
    /** @type {HTMLButtonElement} */ ($('.print-cards')).disabled = v.trainees.length === 0;
    progress.trainees = v.trainees;
    $('.halls-table').replaceChildren(...hallsTable(v.halls));
  };

  /** @param {ClassTrainee} t */
  const rosterLine = (t) => {
    const line = made('li');
    line.dataset.trainee = t.id;
    const about = made('div', 'about');
    // The addresses as links, never as text: the page may be on the room's projector, and each
    // holds its trainee's code.
    const links = made('span', 'links');
    for (const [cls, href, text] of [
      ['personal-join', t.join, '参加用アドレス'],
      ['personal-progress', t.progress, '記録のページ'],
    ]) {
      const link = /** @type {HTMLAnchorElement} */ (made('a', cls, text));
      link.href = href;
      link.target = '_blank';
      link.rel = 'noopener';
      link.setAttribute('aria-label', `${t.name} さんの${text}`);
      links.append(link);
    }
    about.append(made('span', 'name', t.name), made('span', 'added', `追加 ${dateText(t.added, { time: false })}`), links);
    const card = made('button', 'card', 'カード');
    card.setAttribute('type', 'button');
    card.setAttribute('aria-label', `${t.name} さんのカードを印刷`);
    card.addEventListener('click', () => printOut('cards', traineeCards([t], view?.name ?? '')));
    const remove = made('button', 'remove', '削除');
    remove.setAttribute('type', 'button');
    remove.setAttribute('aria-label', `${t.name} さんを名簿から削除`);
    remove.addEventListener('click', () => removeTrainee(t));
    line.append(about, card, remove);
    return line;
  };

  /** @param {ClassHall[]} halls */
  const hallsTable = (halls) => {
    const head = made('thead');
    const row = made('tr');
    for (const text of ['練習会場', '開いた日時', 'コース', '練習者', '出品', '状態']) row.append(made('th', '', text));
    head.append(row);
    const body = made('tbody');
    for (const h of halls) {
      const tr = made('tr', h.open ? 'open' : '');
      tr.append(
        made('td', 'title', typeof h.title === 'string' && h.title ? h.title : '（題名なし）'),
        made('td', '', dateText(h.opened)),
        made('td', '', typeof h.course === 'string' && h.course ? h.course : 'コースなし'),
        made('td', 'number', `${Number(h.trainees) || 0}人`),
        made('td', 'number', `${Number(h.lots) || 0}台`),
        made('td', 'state', h.open ? '開催中' : '終了'),
      );
      body.append(tr);
    }
    if (!halls.length) {
      const tr = made('tr');
      const td = made('td', 'none', 'まだこのクラスの練習会場はありません。「このクラスの練習会場を開く」から始めてください。');
      td.setAttribute('colspan', '6');
      tr.append(td);
      body.append(tr);
    }
    return [head, body];
  };

  /** @param {ClassTrainee} t */
  const removeTrainee = async (t) => {
    const sure = await ask(
      `${t.name} さんを名簿から削除します。\n${t.name} さんについて保存されている練習の記録も、すべての練習会場からすべて削除され、元に戻せません。${t.name} さんのカードのアドレスも使えなくなります。\nよろしいですか？`,
      '練習者の削除',
      'warning',
    );
    if (!sure) return;
    const answer = await api.deleteTrainee(id, key, t.id);
    if (!answer.ok && answer.status !== 404) {
      say(`${t.name} さんを削除できませんでした。${answer.advice}`);
      return;
    }
    say(`${t.name} さんを名簿から削除しました。`);
    await refresh();
  };

  // A trainee added: their line, with their personal address, comes into the roster.
  const addForm = /** @type {HTMLFormElement} */ ($('.add-trainee'));
  const nameBox = /** @type {HTMLInputElement} */ (addForm.querySelector('input'));
  const addButton = /** @type {HTMLButtonElement} */ (addForm.querySelector('button'));
  const addError = /** @type {HTMLElement} */ (addForm.querySelector('.error'));
  addForm.addEventListener('submit', async (e) => {
    e.preventDefault();
    const name = nameBox.value.trim();
    if (!traineeNameFits(name)) {
      addError.textContent = `お名前は1〜${Limits.nameCharacters}文字で入れてください。`;
      nameBox.focus();
      return;
    }
    addError.textContent = '';
    addButton.disabled = true;
    const answer = await api.addTrainee(id, key, name);
    addButton.disabled = false;
    if (!answer.ok) {
      addError.textContent = answer.advice;
      return;
    }
    nameBox.value = '';
    nameBox.focus();
    say(`${name} さんを名簿に加えました。`);
    await refresh();
  });

  $('.print-cards').addEventListener('click', () => view && printOut('cards', traineeCards(view.trainees, view.name)));

  const csv = /** @type {HTMLButtonElement} */ ($('.save-csv'));
  csv.addEventListener('click', async () => {
    csv.disabled = true;
    const answer = await api.classProgressCsv(id, key);
    csv.disabled = false;
    if (answer.ok) save(answer.value, csvName(view?.name ?? ''));
    else say(`成績を保存できませんでした。${answer.advice}`);
  });

  // The trainer's page of the new hall opens in a tab of its own: opened at the press, so that
  // the browser lets it, and sent on once the server has opened the hall.
  const open = /** @type {HTMLButtonElement} */ ($('.open-hall'));
  open.addEventListener('click', async () => {
    open.disabled = true;
    const tab = window.open('', '_blank');
    const answer = await api.openClassHall(id, key);
    open.disabled = false;
    const trainer = answer.ok ? trainerAddress(answer.value.trainer) : null;
    if (!trainer) {
      tab?.close();
      say(`練習会場を開けませんでした。${answer.ok ? 'サーバーの答えを読めませんでした。' : answer.advice}`);
      return;
    }
    if (tab) {
      tab.opener = null;
      tab.location.href = trainer;
    }
    status.replaceChildren('練習会場を開きました。講師の画面は新しいタブで開きます。');
    const link = /** @type {HTMLAnchorElement} */ (made('a', '', '開かないときは、ここから講師の画面を開いてください。'));
    link.href = trainer;
    link.target = '_blank';
    status.append(link);
    await refresh();
  });

  $('.copy-address').addEventListener('click', () =>
    navigator.clipboard?.writeText(location.href).then(
      () => say('クラスのアドレスをコピーしました。'),
      (e) => console.error('copying the address:', e),
    ),
  );
  /** @type {HTMLButtonElement} */ ($('.copy-address')).hidden = !navigator.clipboard;

  // Once, after the class is made: the address to keep, since the key is the only way back.
  const kept = `kobaru-class-new:${id}`;
  const keep = $('.class-keep');
  if (sessionStorage.getItem(kept)) {
    const address = /** @type {HTMLAnchorElement} */ (keep.querySelector('.class-address'));
    address.href = location.href;
    address.textContent = location.href;
    keep.hidden = false;
    keep.querySelector('.kept')?.addEventListener('click', () => {
      sessionStorage.removeItem(kept);
      keep.hidden = true;
    });
  }

  if (!(await refresh())) return;
  setInterval(() => document.visibilityState === 'visible' && refresh(), kRefreshSeconds * 1000);
  document.addEventListener('visibilitychange', () => document.visibilityState === 'visible' && refresh());
}

start().catch((e) => {
  console.error("Starting the class's page:", e);
  showHallNotice('クラスのページを開けませんでした。', 'ページを再読み込みしてください。');
});
