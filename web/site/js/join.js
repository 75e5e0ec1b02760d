// SPDX-License-Identifier: MIT
// @ts-check
// The trainee's page of a hall: the trainee gives a name and takes a seat, then bids on the hall's
// practice screen, drawn as the trainee's view of it (on a phone held upright, its parts one
// under the other). Only the bid button and 確認 take the trainee's hand. The seat's token stays
// in the tab, so that a reload, or a connection that drops and comes back, sits in the same seat
// with the same name, results and right. The page loads no core: the hall sends what it draws,
// the results window's layout and its chart.

import { effectsOf } from './effects.js';
import { HallConnection } from './hall_connection.js';
import { HallResults, chartFrom, resultsWindowFrom } from './hall_results.js';
import { endedNotice, hallOfAddress, isHallState, nameFits, screenOfWelcome, showHallNotice, showStatus, warnError } from './hall_page.js';
import { BoardMarks, HallSheet } from './hall_sheet.js';
import { ErrorCode, Limits, ToServer } from './protocol.js';
import { ResultsWindow } from './results.js';
import { Sounds } from './sounds.js';

// The stacked view keeps this much of an upright screen for the record (or at least 15 %), and is
// never drawn narrower than this.
const kLeastRecordRoom = 96;
const kLeastStackWidth = 280;

const kNameAdvice = `お名前は1〜${Limits.nameCharacters}文字で入れてください。`;

/**
 * What the page runs on, as the trainer's list names it: a touch screen is a phone when small,
 * a tablet otherwise; anything with a mouse is a laptop.
 * @returns {'phone' | 'tablet' | 'laptop'}
 */
function device() {
  if (!matchMedia('(pointer: coarse)').matches) return 'laptop';
  return Math.min(screen.width, screen.height) < 600 ? 'phone' : 'tablet';
}

/**
 * Why nothing runs on the board now, from where the hall stands; null while a lot runs.
 * @param {import('./protocol.js').Hall} hall
 */
function holdText(hall) {
  switch (hall.phase) {
    case 'lobby':
      return '講師が練習を始めるのを待っています。';
    case 'paused':
      return hall.waiting ? '一時停止中です。講師が再開するまでお待ちください。' : null;
    case 'finished':
      return '練習は終わりました。おつかれさまでした。';
    default:
      return hall.waiting ? '次の出品を準備しています。まもなく始まります。' : null;
  }
}

/**
 * What the trainee reads when the hall did not count a bid that came too late.
 * @param {unknown} delay how late, in ms
 */
function staleText(delay) {
  const late = typeof delay === 'number' && Number.isFinite(delay) && delay >= 0 ? `（${(delay / 1000).toFixed(1)}秒遅れ）` : '';
  return `通信が遅れたため、この入札は数えられませんでした${late}`;
}

/** @param {string} text */
function made(text, className = '') {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = text;
  if (className) button.className = className;
  return button;
}

async function start() {
  const hall = hallOfAddress();
  if (!hall) {
    showHallNotice('このアドレスでは練習会場に入れません。', '講師から、参加用のアドレスかQRコードをもう一度もらってください。');
    return;
  }
  const seatKey = `kobaru-hall-seat:${hall}`;
  const sounds = new Sounds();
  const form = /** @type {HTMLFormElement} */ (document.querySelector('[data-window="join"]'));
  const nameBox = /** @type {HTMLInputElement} */ (form.querySelector('input[name="name"]'));
  const enter = /** @type {HTMLButtonElement} */ (form.querySelector('button[type="submit"]'));
  const error = /** @type {HTMLElement} */ (form.querySelector('.error'));
  const status = /** @type {HTMLElement} */ (document.querySelector('.hall-status'));
  /** @type {any} the results window's layout, from the first welcome */
  let resultsLayout = null;
  /** @type {HallResults | null} */
  let results = null;

  const who = document.createElement('span');
  who.className = 'who';
  const help = document.createElement('a');
  help.className = 'help-link';
  help.href = 'help/hall_trainee.htm';
  help.target = '_blank';
  help.rel = 'noopener';
  help.textContent = '使い方';
  const openResults = made('成績', 'show-results');
  openResults.disabled = true;
  const recordToggle = made('記録を隠す', 'record-toggle');
  recordToggle.setAttribute('aria-pressed', 'true');
  let recordShown = true;
  /** @type {ResultsWindow | null} */
  let resultsWindow = null;
  /** @type {import('./hall_page.js').HallScreen | null} */
  let screen = null;
  /** @type {string | null} why nothing runs on the board now, as the hall last said */
  let held = null;
  /** @type {string | null} the name given, until the hall has seated it */
  let asked = null;
  /** @type {((chart: any) => void) | null} what waits for the chart asked for last */
  let chartAsked = null;
  // The board and the sheet part beside it; on a phone held upright the sheet shares the space
  // below the boards with the record, switched by a tab.
  const desk = document.createElement('div');
  desk.className = 'hall-desk';
  /** @type {HallSheet | null} */
  let sheet = null;
  /** @type {BoardMarks | null} */
  let marks = null;
  /** @type {((taken: boolean) => void) | null} what waits for the hall to take the appraisal */
  let appraised = null;
  const tabs = document.createElement('div');
  tabs.className = 'desk-tabs';
  tabs.setAttribute('role', 'tablist');
  const recordTab = made('記録', 'desk-tab');
  const sheetTab = made('出品票', 'desk-tab');
  for (const tab of [recordTab, sheetTab]) tab.setAttribute('role', 'tab');
  tabs.append(recordTab, sheetTab);
  /** @type {'record' | 'sheet'} */
  let tab = 'record';
  /** @param {'record' | 'sheet'} shown */
  const showTab = (shown) => {
    tab = shown;
    recordTab.setAttribute('aria-selected', String(shown === 'record'));
    sheetTab.setAttribute('aria-selected', String(shown === 'sheet'));
    desk.dataset.tab = shown;
    arrange();
  };
  // Upright, the parts stacked when that draws the boards larger than the trainee's area beside
  // the sheet would (a phone, and a tablet held upright): the tab chooses the record or the sheet
  // in the record's place below the boards, which stay as they are. On a screen too short for
  // the stacked boards at its full width, they are drawn narrower, in the middle.
  const arrange = () => {
    const width = window.innerWidth;
    const room = window.innerHeight - (screen?.layout.bar.offsetHeight ?? 0);
    let narrow = room > width;
    let stackWidth = width;
    if (screen && narrow) {
      const { layout } = screen;
      const recordRoom = Math.max(kLeastRecordRoom, room * 0.15);
      const above = layout.stackedLook(width, room).above;
      if (above > room - recordRoom) stackWidth = Math.max(kLeastStackWidth, (width * (room - recordRoom)) / above);
      const sheetWidth = Math.min(Math.max(340, width * 0.32), 520);
      const beside = Math.min((width - sheetWidth) / layout.area.width, room / layout.area.height);
      narrow = width < layout.area.width || layout.stackedLook(stackWidth, room).factor > beside;
    }
    desk.classList.toggle('narrow', narrow);
    tabs.hidden = !narrow;
    recordToggle.hidden = narrow;
    if (screen) {
      screen.layout.element.style.maxWidth = narrow && stackWidth < width ? `${Math.floor(stackWidth)}px` : '';
      screen.layout.stacked = narrow;
      screen.layout.recordShown = narrow || recordShown;
    }
    // Once the layout has placed the record.
    requestAnimationFrame(() => {
      const record = desk.querySelector('[data-window="Form1"] .part.fill');
      const place = narrow && record ? record.getBoundingClientRect() : null;
      Object.assign(
        sheet?.element.style ?? {},
        place ? { top: `${place.top}px`, height: `${place.height}px`, left: `${place.left}px`, width: `${place.width}px` } : { top: '', height: '', left: '', width: '' },
      );
    });
  };
  new ResizeObserver(arrange).observe(desk);
  window.addEventListener('resize', arrange);
  recordTab.addEventListener('click', () => showTab('record'));
  sheetTab.addEventListener('click', () => showTab('sheet'));

  /** @param {string} text */
  const askName = (text) => {
    error.textContent = text;
    form.hidden = false;
    form.append(status);
    enter.disabled = false;
    nameBox.focus();
  };

  const connection = new HallConnection({
    hall,
    hello: () => {
      const seat = sessionStorage.getItem(seatKey);
      if (seat) return { type: ToServer.join, seat, device: device() };
      return asked === null ? null : { type: ToServer.join, name: asked, device: device() };
    },
    status: (s) => showStatus(status, screen, s),
    // Another page (a copy of this tab) sat in the seat: this one stays as it was, and can take
    // the seat back.
    taken: () => {
      if (screen) screen.closed = true;
      showHallNotice('この席は、ほかのページで開かれました。', 'このページで練習を続けるときは、「このページで続ける」を押してください。', {
        caption: 'このページで続ける',
        run: () => {
          if (screen) screen.closed = false;
          connection.resume();
        },
      });
    },
    on: {
      welcome(message) {
        if (message.role !== 'trainee' || typeof message.seat !== 'string') return;
        const counted = new Set(message.inputs);
        const next = screenOfWelcome(
          message,
          { panel: 'never', send: (input) => void (counted.has(input.kind) && connection.input(input)), effects: effectsOf(sounds) },
          screen,
        );
        if (!next) return;
        screen = next;
        if (!results) {
          resultsLayout = resultsWindowFrom(message.resultsWindow);
          if (resultsLayout) results = new HallResults();
        }
        sessionStorage.setItem(seatKey, message.seat);
        asked = null;
        form.hidden = true;
        who.textContent = typeof message.name === 'string' ? `${message.name} さん` : '';
        screen.layout.bar.append(who, status, openResults, recordToggle, help, tabs);
        const texts = { ...message.sheetTexts, appraisalRefused: message.sheetLook?.appraisalRefused };
        sheet ??= new HallSheet(texts, { appraise });
        // The core's look of the marks (sheetLookJson), the same as the single-user page's.
        const look = /** @type {import('./sheet_view.js').SheetLookJson} */ (message.sheetLook);
        marks = new BoardMarks(screen.layout, screen.layout.element, texts, look);
        desk.replaceChildren(screen.layout.element, sheet.element);
        document.body.prepend(desk);
        showTab(tab);
        screen.showNewest();
        screen.hold(held);
      },
      view: (message) => screen?.apply(message),
      hall(message) {
        if (!isHallState(message)) return;
        held = holdText(message);
        screen?.hold(held);
      },
      results(message) {
        if ('results' in message && results?.take(message.results, message.tsv)) openResults.disabled = false;
      },
      chart(message) {
        const waiting = chartAsked;
        chartAsked = null;
        waiting?.(chartFrom(message.chart));
      },
      stale: (message) => screen?.note(staleText(message.delay)),
      sheet: (message) => sheet?.sheet(message),
      drill: (message) => sheet?.drill(message),
      limit(message) {
        marks?.limit(message.mark);
        sheet?.appraising(message.appraising);
        appraised?.(true);
        appraised = null;
      },
      debrief: (message) => marks?.debrief(message.debrief),
      error(message) {
        if (message.code === ErrorCode.notAppraising || message.code === ErrorCode.notAPrice) {
          appraised?.(false);
          appraised = null;
          return;
        }
        if (message.code === ErrorCode.badName) {
          asked = null;
          askName(`${kNameAdvice}制御文字や、文字の向きを変える記号・幅のない文字などの見えない文字は使えません。`);
        } else if (message.code === ErrorCode.nameTaken) {
          asked = null;
          askName('このお名前は、この練習会場ですでに使われています。ほかのお名前を入れてください。');
        } else if (message.code === ErrorCode.locked) {
          asked = null;
          askName('講師がこの練習会場の受付を締め切りました。参加するときは、講師に声をかけてください。');
        } else if (message.code === ErrorCode.noSeat) {
          sessionStorage.removeItem(seatKey);
          screen?.destroy();
          screen = null;
          askName('前の席は、接続が切れている間に閉じられました。もう一度お名前を入れて入場してください。');
        } else {
          warnError(message);
        }
      },
      ended(message) {
        connection.stop();
        sessionStorage.removeItem(seatKey);
        form.hidden = true;
        if (screen) screen.closed = true;
        const { heading, why } = endedNotice(message.reason);
        // A hall that had ended before the page came back to it: a new one has a new address.
        const onwards =
          message.reason === 'over'
            ? '新しい練習会場に参加するときは、講師に新しい参加用のアドレスかQRコードをもらってください。'
            : message.reason === 'removed'
              ? 'もう一度参加するときは、講師に声をかけてください。'
              : 'おつかれさまでした。';
        const kept = results?.ready ? 'このページを閉じるまで、「成績」で今回の成績を見られます。' : '';
        showHallNotice(heading, `${why}${onwards}${kept}`);
      },
    },
  });

  form.addEventListener('submit', (e) => {
    e.preventDefault();
    const name = nameBox.value.trim();
    if (!nameFits(name)) {
      askName(kNameAdvice);
      return;
    }
    error.textContent = '';
    asked = name;
    enter.disabled = true;
    // Sent now if the hall is there; otherwise as soon as it is.
    connection.send({ type: ToServer.join, name, device: device() });
  });
  // A tab coming back into its seat does not ask for the name.
  if (sessionStorage.getItem(seatKey)) form.hidden = true;
  else askName('');

  // The hall draws the chart for the size the window gives it; only the newest ask is answered.
  /** @type {import('./results.js').ChartSource} */
  const askChart = (_differences, width, height) =>
    new Promise((resolve) => {
      chartAsked?.(null);
      chartAsked = connection.send({ type: ToServer.chart, width, height }) ? resolve : null;
      if (!chartAsked) resolve(null);
    });

  /** @param {string} text the trainee's appraisal as typed, 万円 @returns {Promise<boolean>} */
  function appraise(text) {
    return new Promise((resolve) => {
      appraised?.(false);
      appraised = connection.send({ type: ToServer.appraise, text }) ? resolve : null;
      if (!appraised) resolve(false);
    });
  }

  openResults.addEventListener('click', () => {
    if (!resultsWindow && results) {
      resultsWindow = new ResultsWindow(
        resultsLayout,
        results,
        askChart,
        () => {
          resultsWindow?.destroy();
          resultsWindow = null;
        },
        'hall',
      );
      document.body.append(resultsWindow.element);
      resultsWindow.centre();
    }
    resultsWindow?.focus();
  });
  recordToggle.addEventListener('click', () => {
    recordShown = !recordShown;
    recordToggle.textContent = recordShown ? '記録を隠す' : '記録を表示';
    recordToggle.setAttribute('aria-pressed', String(recordShown));
    arrange();
  });
}

start().catch((e) => {
  console.error("Starting the trainee's page:", e);
  showHallNotice('練習会場に入れませんでした。', 'ページを再読み込みしてください。');
});
