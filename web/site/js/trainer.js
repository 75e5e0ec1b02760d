// SPDX-License-Identifier: MIT
// @ts-check
// The trainer's page of a hall: the whole practice screen as the single-user page shows it, run
// by the hall's server, with the trainees' names in the record; the bid button and 確認 are the
// trainees' and only shown. 練習終了 ends the hall for everybody, once the trainer says so. Beside
// the screen, the hall panel: the trainees' address, who is there, and their results. An ended
// hall leads on: to the hall the server opened in its place, or to opening a new one. Over it
// all, the hall's run (its title, where it stands, 練習を開始 / 一時停止 / 再開); in the lobby the
// course and the rivals stand in the screen's place, and at the course's end its debrief. The
// page loads no core: the hall sends what it draws.

import { ask, showMessage } from './dialogs.js';
import { HallConnection } from './hall_connection.js';
import { HallSheet } from './hall_sheet.js';
import { HallControls } from './hall_lobby.js';
import { HallPanel } from './hall_panel.js';
import { effectsOf } from './effects.js';
import { endedNotice, hallOfAddress, isHallState, screenOfWelcome, showHallNotice, showStatus, warnError } from './hall_page.js';
import { offerNewHall, trainerAddress } from './new_hall.js';
import { ToServer, kTrainerKeyForm } from './protocol.js';
import { finalTables } from './room_card.js';
import { made } from './made.js';
import { Sounds } from './sounds.js';

/**
 * The hall's CSV, saved with a byte order mark so that spreadsheets read it as UTF-8.
 * @param {string} text
 * @param {string} name
 */
function saveCsv(text, name) {
  const url = URL.createObjectURL(new Blob([`\uFEFF${text}`], { type: 'text/csv;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.click();
  // The download has taken the file by then.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

async function start() {
  // The page alone, with no hall in its address, is where a trainer opens one.
  if (!new URLSearchParams(location.search).has('hall')) {
    offerNewHall();
    return;
  }
  const hall = hallOfAddress();
  const key = location.hash.slice(1);
  if (!hall || !kTrainerKeyForm.test(key)) {
    showHallNotice('このアドレスでは練習会場を開けません。', '練習会場を作ったときに表示された講師用のアドレスを、そのまま開いてください。');
    return;
  }
  const sounds = new Sounds();
  const main = /** @type {HTMLElement} */ (document.querySelector('.trainer-hall'));
  const slot = /** @type {HTMLElement} */ (document.querySelector('.screen-slot'));
  const debrief = /** @type {HTMLElement} */ (document.querySelector('.hall-debrief'));
  const status = /** @type {HTMLElement} */ (document.querySelector('.hall-status'));
  /** @type {import('./hall_page.js').HallScreen | null} */
  let screen = null;
  let ending = false;
  /** @type {HallSheet | null} */
  let sheet = null;

  const connection = new HallConnection({
    hall,
    hello: () => ({ type: 'trainer', key }),
    status: (s) => showStatus(status, screen, s),
    on: {
      welcome(message) {
        if (message.role !== 'trainer') return;
        const next = screenOfWelcome(
          message,
          {
            panel: 'always',
            send: (input) => void connection.input(input),
            effects: effectsOf(sounds, { showResults: () => panel.showResults() }),
            disabled: Array.isArray(message.disabled) ? message.disabled.map(String) : [],
            own: { [message.endButton]: end },
          },
          screen,
        );
        controls.welcome(message.screen, message.rivalStyles);
        showClass(message.className);
        if (!next) return;
        screen = next;
        slot.prepend(screen.layout.element);
        screen.showNewest();
        document.title = `${screen.view.element.getAttribute('aria-label')} - 練習会場`;
        panel.address(message.join, message.qr, message.localOnly === true);
        if (!sheet && message.sheetTexts) {
          sheet = new HallSheet(message.sheetTexts, { choose: (drill) => void connection.send({ type: 'drill', drill }) });
          panel.sheet(sheet.element, message.sheetTexts.limitPassed);
        }
      },
      view: (message) => screen?.apply(message),
      trainees(message) {
        panel.trainees(message.trainees);
        controls.rivals(Array.isArray(message.trainees) ? message.trainees.filter((t) => t && typeof t === 'object') : []);
      },
      hall(message) {
        if (!isHallState(message)) return;
        const was = main.dataset.phase;
        main.dataset.phase = message.phase;
        controls.hall(message);
        if (typeof message.title === 'string' && message.title) document.title = `${message.title} - 練習会場`;
        // The debrief comes up once, as the course ends; the board is a button away.
        if (message.phase === 'finished' && was !== 'finished') offerDebrief();
        // The board takes the lobby's place: its layout measures its room anew.
        if (was === 'lobby' && message.phase !== 'lobby') screen?.layout.update();
      },
      courses: (message) => controls.courses(message.courses, message.chosen),
      uploaded: (message) => controls.uploaded(message.course, message.faults),
      roomDebrief: (message) => panel.card(message.lot),
      final(message) {
        const board = made('button', 'to-board', '盤面に戻る');
        board.setAttribute('type', 'button');
        board.addEventListener('click', () => showDebrief(false));
        const save = made('button', 'save-csv', '成績をCSVで保存');
        save.setAttribute('type', 'button');
        save.addEventListener('click', () => csv());
        const head = made('div', 'debrief-head');
        head.append(made('h2', '', '練習のふりかえり'), save, board);
        debrief.replaceChildren(head, finalTables(message));
        if (main.dataset.phase === 'finished') offerDebrief();
      },
      sheet: (message) => sheet?.sheet(message),
      drill: (message) => sheet?.drill(message),
      efficiency: (message) => panel.efficiency(message.efficiency),
      results: (message) => 'standings' in message && panel.results(message),
      csv: (message) => {
        if (typeof message.text !== 'string') return;
        // Named as the hall names it: its title and date.
        saveCsv(message.text, typeof message.file === 'string' && message.file ? message.file : 'kobaru-hall-results.csv');
      },
      halls: (message) => panel.halls(message.halls),
      storage: (message) => typeof message.available === 'boolean' && panel.storage(message.available, typeof message.why === 'string' ? message.why : ''),
      error(message) {
        if (message.code === 'badKey') {
          connection.stop();
          screen?.destroy();
          showHallNotice('講師用の鍵が違うため、練習会場を開けません。', '練習会場を作ったときに表示された講師用のアドレスを、# から後ろまでそのまま開いてください。');
        } else if (!controls.error(message.code)) {
          warnError(message);
        }
      },
      ended(message) {
        connection.stop();
        if (screen) screen.closed = true;
        const { heading, why } = endedNotice(message.reason);
        const next = trainerAddress(message.next);
        if (next) {
          showHallNotice(
            heading,
            `${why}サーバーが新しい練習会場を開きました。練習者には、新しい練習会場の参加用アドレスを伝えてください。この練習会場の成績は、新しい練習会場の「これまでの練習会場」から保存できます。`,
            { caption: '新しい練習会場へ', href: next },
          );
        } else if (message.reason === 'stopped') {
          showHallNotice(heading, why);
        } else {
          showHallNotice(heading, `${why}続けて練習するときは、新しい練習会場を開いてください。`);
          offerNewHall();
        }
      },
    },
  });

  // A class's hall says whose: the class's name, before the hall's. The page holds no class key,
  // so the name leads nowhere.
  /** @param {unknown} name */
  function showClass(name) {
    const head = document.querySelector('.hall-head .hall-naming');
    head?.querySelector('.hall-class')?.remove();
    if (typeof name === 'string' && name) head?.prepend(made('span', 'hall-class', `クラス：${name}`));
  }

  /** @param {string} [of] a kept hall's id; none for this one */
  function csv(of = '') {
    if (!connection.send(of ? { type: 'csv', hall: of } : { type: 'csv' })) showMessage('練習会場に接続していないため、成績を保存できません。接続が回復してから、もう一度お試しください。', '成績の保存', 'warning');
  }

  // Removing a trainee is for good: the page asks first. A rival goes at once.
  /** @param {number} bidder @param {string} name @param {boolean} rival */
  async function remove(bidder, name, rival) {
    if (!rival && !(await ask(`${name} さんを練習会場から退出させます。${name} さんのページは閉じられます。よろしいですか？`, '練習者の退出', 'warning'))) return;
    connection.send({ type: ToServer.remove, bidder });
  }

  // The debrief in the board's place once the course has ended and its standings have come,
  // whichever comes last; once only.
  let debriefOffered = false;
  function offerDebrief() {
    if (debriefOffered || !debrief.hasChildNodes()) return;
    debriefOffered = true;
    showDebrief(true);
  }

  /** @param {boolean} shown the debrief in the board's place, or the board */
  function showDebrief(shown) {
    debrief.hidden = !shown || !debrief.hasChildNodes();
    slot.hidden = !debrief.hidden;
    if (!slot.hidden) screen?.layout.update();
  }

  const controls = new HallControls(
    /** @type {HTMLElement} */ (document.querySelector('.hall-head')),
    /** @type {HTMLElement} */ (document.querySelector('.hall-lobby')),
    { send: (message) => connection.send(message), remove, review: () => showDebrief(true) },
  );
  // How the connection is, over the page with where the hall stands, whichever part is shown.
  document.querySelector('.hall-head .hall-state')?.append(status);
  const panel = new HallPanel(/** @type {HTMLElement} */ (document.querySelector('[data-window="hall"]')), { csv, remove });

  // 練習終了 is the page's own: it asks first, since it ends every trainee's practice too.
  async function end() {
    if (ending) return;
    ending = true;
    try {
      if (await ask('練習会場を終了します。全員の練習が終わります。よろしいですか？', '練習終了', 'warning')) connection.send({ type: 'end' });
    } finally {
      ending = false;
    }
  }
}

start().catch((e) => {
  console.error("Starting the trainer's page:", e);
  showHallNotice('練習会場を開けませんでした。', 'ページを再読み込みしてください。');
});
