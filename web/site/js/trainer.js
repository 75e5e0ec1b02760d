// SPDX-License-Identifier: MIT
// @ts-check
// The trainer's page of a hall: the whole practice screen as the single-user page shows it, run
// by the hall's server, with the trainees' names in the record; the bid button and 確認 are the
// trainees' and only shown. 練習終了 ends the hall for everybody, once the trainer says so. Beside
// the screen, the hall panel: the trainees' address, who is there, and their results. An ended
// hall leads on: to the hall the server opened in its place, or to opening a new one. The page
// loads no core: the hall sends what it draws.

import { ask, showMessage } from './dialogs.js';
import { HallConnection } from './hall_connection.js';
import { HallSheet } from './hall_sheet.js';
import { HallPanel } from './hall_panel.js';
import { effectsOf } from './effects.js';
import { endedNotice, hallOfAddress, isHallId, screenOfWelcome, showHallNotice, showStatus, warnError } from './hall_page.js';
import { offerNewHall, trainerAddress } from './new_hall.js';
import { kTrainerKeyForm } from './protocol.js';
import { Sounds } from './sounds.js';

/**
 * The hall's CSV, saved with a byte order mark so that spreadsheets read it as UTF-8; an earlier
 * hall's under a name of its own.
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
  const slot = /** @type {HTMLElement} */ (document.querySelector('.screen-slot'));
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
        if (!next) return;
        screen = next;
        slot.prepend(screen.layout.element);
        screen.layout.bar.append(status);
        screen.layout.bar.hidden = false;
        document.title = `${screen.view.element.getAttribute('aria-label')} - 練習会場`;
        panel.address(message.join, message.qr, message.localOnly === true);
        if (!sheet && message.sheetTexts) {
          sheet = new HallSheet(message.sheetTexts, { choose: (drill) => void connection.send({ type: 'drill', drill }) });
          panel.sheet(sheet.element, message.sheetTexts.limitPassed);
        }
      },
      view: (message) => screen?.apply(message),
      trainees: (message) => panel.trainees(message.trainees),
      sheet: (message) => sheet?.sheet(message),
      drill: (message) => sheet?.drill(message),
      efficiency: (message) => panel.efficiency(message.efficiency),
      results: (message) => 'standings' in message && panel.results(message),
      csv: (message) => {
        if (typeof message.text !== 'string') return;
        const earlier = isHallId(message.hall) && message.hall !== hall;
        // An earlier hall's file is named for it: its process's name, if any, and 8 of its digits.
        saveCsv(message.text, earlier ? `kobaru-hall-results-${message.hall.slice(0, -24)}.csv` : 'kobaru-hall-results.csv');
      },
      halls: (message) => panel.halls(message.halls),
      storage: (message) => panel.storage(message.ok, typeof message.message === 'string' ? message.message : ''),
      error(message) {
        if (message.code === 'badKey') {
          connection.stop();
          screen?.destroy();
          showHallNotice('講師用の鍵が違うため、練習会場を開けません。', '練習会場を作ったときに表示された講師用のアドレスを、# から後ろまでそのまま開いてください。');
        } else {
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

  const panel = new HallPanel(/** @type {HTMLElement} */ (document.querySelector('[data-window="hall"]')), {
    csv: (/** @type {string} */ of = '') => {
      if (!connection.send(of ? { type: 'csv', hall: of } : { type: 'csv' })) showMessage('練習会場に接続していないため、成績を保存できません。接続が回復してから、もう一度お試しください。', '成績の保存', 'warning');
    },
  });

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
