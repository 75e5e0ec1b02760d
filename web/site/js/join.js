// SPDX-License-Identifier: MIT
// @ts-check
// The trainee's page of a hall: the trainee gives a name and takes a seat, then bids on the hall's
// practice screen, drawn as the trainee's view of it (on a phone held upright, its parts one
// under the other). Only the bid button and 確認 take the trainee's hand. The seat's token stays
// in the tab, so that a reload, or a connection that drops and comes back, sits in the same seat
// with the same name, results and right. The page loads no core: the hall sends what it draws,
// the results window's layout and its chart. In a class's hall a trainee joins as themselves by
// their personal code: from their personal address (join.html?class=ID#CODE, which finds the
// class's open hall), from a hall's address with the code after it, or by the code this device
// remembers for the hall's class; their 成績 shows the code's addresses, or offers one.

import { traineeProgress } from './class_api.js';
import { effectsOf } from './effects.js';
import { HallConnection } from './hall_connection.js';
import { HallResults, chartFrom, resultsWindowFrom } from './hall_results.js';
import { endedNotice, hallOfAddress, isHallId, isHallState, nameFits, screenOfWelcome, showHallNotice, showStatus, warnError } from './hall_page.js';
import { BoardMarks, HallSheet } from './hall_sheet.js';
import { CodePart, forget, personalAddress, remember, remembered } from './personal_code.js';
import { ErrorCode, Limits, ToServer, kTraineeCodeForm } from './protocol.js';
import { ResultsWindow } from './results.js';
import { Sounds } from './sounds.js';

// The stacked view keeps this much of an upright screen for the record (or at least 15 %), and is
// never drawn narrower than this.
const kLeastRecordRoom = 96;
const kLeastStackWidth = 280;

const kNameAdvice = `お名前は1〜${Limits.nameCharacters}文字で入れてください。`;

// While the class's records cannot be reached, a join with a code is tried again this often.
const kStorageRetrySeconds = 3;

/**
 * The hall to join and the personal code to join it with (null: by name), from the page's
 * address and the codes this device remembers; null when there is no hall to join, the reader
 * told why.
 * @returns {Promise<{ hall: string, code: string | null } | null>}
 */
async function entrance() {
  const fragment = location.hash.slice(1);
  if (new URLSearchParams(location.search).has('class')) {
    const personal = personalAddress(location.href);
    if (!personal) {
      showHallNotice('このアドレスでは練習会場に入れません。', 'カードや「成績」に出ていた個人用の参加アドレスを、# から後ろまでそのまま開いてください。');
      return null;
    }
    remember(personal.klass, personal.code);
    const answer = await traineeProgress(personal.code);
    if (!answer.ok) {
      if (answer.status === 404) {
        forget(personal.code);
        showHallNotice('この個人用の参加アドレスは見つかりません。', '講師が名簿から削除したか、アドレスが途中で切れています。講師に確かめてください。');
      } else {
        showHallNotice('練習会場を探せませんでした。', answer.advice);
      }
      return null;
    }
    const hall = answer.value.openHall;
    if (!isHallId(hall)) {
      showHallNotice('いま開いている練習会場はありません。', '講師が練習会場を開いてから、もう一度このアドレスを開いてください。これまでの記録は、記録用のページで見られます。', {
        caption: '練習の記録を見る',
        href: `progress.html#${personal.code}`,
      });
      return null;
    }
    return { hall, code: personal.code };
  }
  const hall = hallOfAddress();
  if (!hall) {
    showHallNotice('このアドレスでは練習会場に入れません。', '講師から、参加用のアドレスかQRコードをもう一度もらってください。');
    return null;
  }
  if (kTraineeCodeForm.test(fragment)) return { hall, code: fragment };
  // A hall of a class whose code this device keeps: the code whose class has this hall open.
  for (const [, code] of remembered()) {
    const answer = await traineeProgress(code);
    if (answer.ok && answer.value.openHall === hall) return { hall, code };
    if (answer.status === 404) forget(code);
  }
  return { hall, code: null };
}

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
  const way = await entrance();
  if (!way) return;
  const { hall } = way;
  /** @type {string | null} the personal code to join with, until the hall says it is none */
  let code = way.code;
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
  const codePart = new CodePart(() => !!connection.send({ type: ToServer.takeCode }));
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
    form.classList.remove('by-code');
    error.textContent = text;
    form.hidden = false;
    form.append(status);
    enter.disabled = false;
    nameBox.focus();
  };

  const connection = new HallConnection({
    hall,
    hello: () => {
      // A code seats them as the class's trainee, in their seat if they have one already.
      if (code) return { type: ToServer.join, code, device: device() };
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
        codePart.update(message);
        document.querySelector('.hall-notice')?.remove();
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
      code: (message) => codePart.update(message),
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
        if (message.code === ErrorCode.unknownCode) {
          if (code) forget(code);
          code = null;
          askName('この個人用の参加アドレスは、この練習会場のクラスのものではないか、名簿から削除されています。お名前を入れると参加できます（練習の記録はこの練習会場だけに残ります）。');
        } else if (message.code === ErrorCode.storageAway || message.code === ErrorCode.noClass) {
          // Refused a code: to be taken later in the 成績, or, joining, tried again in a while.
          if (screen) codePart.refused(message.code === ErrorCode.noClass ? 'この練習会場はクラスのものではないため、コードはありません。' : 'いまはクラスの記録を読み書きできません。しばらくしてから、もう一度お試しください。');
          else {
            showHallNotice('いまはクラスの記録を読めません。', 'しばらくすると、自動でもう一度入場します。このままお待ちください。');
            setTimeout(() => code && connection.send({ type: ToServer.join, code, device: device() }), kStorageRetrySeconds * 1000);
          }
        } else if (message.code === ErrorCode.badName) {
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
        const progress = codePart.progress;
        showHallNotice(heading, `${why}${onwards}${kept}`, progress ? { caption: '練習の記録を見る', href: progress } : null);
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
  // A tab coming back into its seat is not asked for the name, nor is a trainee with their code,
  // who reads how the connection goes meanwhile.
  if (code) form.classList.add('by-code');
  else if (sessionStorage.getItem(seatKey)) form.hidden = true;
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
      resultsWindow.element.querySelector('.results')?.prepend(codePart.element);
      document.body.append(resultsWindow.element);
      resultsWindow.centre();
    }
    resultsWindow?.focus();
    // Focusing the window scrolls to its button at the foot: the personal code, when shown, is
    // what the trainee reads first.
    if (!codePart.element.hidden) codePart.element.scrollIntoView({ block: 'nearest' });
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
