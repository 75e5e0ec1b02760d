// SPDX-License-Identifier: MIT
// @ts-check
// The room's screen of a hall, for a projector or a TV: no controls, read from the back of the
// room. Before the lots, how to join (the address and a large QR code) and who has; during a lot,
// the boards magnified as a trainee sees them, with who holds the right (by name, or not, as the
// trainer chooses); after each lot the room's card of it; at the course's end the standings and
// the lots. It opens with the hall's viewing key, never the trainer's, and sends nothing but its
// pings.

import { HallConnection } from './hall_connection.js';
import { endedNotice, hallOfAddress, isHallState, screenOfWelcome, showHallNotice, showStatus, warnError } from './hall_page.js';
import { ErrorCode, ToServer, kViewKeyForm } from './protocol.js';
import { qrImage } from './qr.js';
import { finalTables, isRoomLot, roomCard } from './room_card.js';
import { made } from './made.js';

/**
 * @typedef {'connecting' | 'lobby' | 'lot' | 'debrief' | 'end'} RoomState
 * @typedef {import('./protocol.js').Hall} Hall
 */

/**
 * What the room's screen shows, from the hall's phase and whether a lot's card stands.
 * @param {Pick<Hall, 'phase'> | null} hall
 * @param {boolean} card
 * @returns {RoomState}
 */
function roomState(hall, card) {
  if (!hall) return 'connecting';
  if (hall.phase === 'lobby') return 'lobby';
  if (hall.phase === 'finished') return 'end';
  return card ? 'debrief' : 'lot';
}

/**
 * Who holds the right, in words for the room.
 * @param {{ holder?: unknown, name?: unknown }} right
 */
function rightText({ holder, name }) {
  const named = typeof name === 'string' ? name : null;
  switch (holder) {
    case 'trainee':
      return named ? `権利：${named} さん` : '権利：練習者';
    case 'rival':
      return named ? `権利：${named}（ライバル）` : '権利：ライバル';
    case 'floor':
      return '権利：会場の他の買い手';
    default:
      return '権利：まだだれもありません';
  }
}

function start() {
  const hall = hallOfAddress();
  const key = new URLSearchParams(location.search).get('view') ?? '';
  const main = /** @type {HTMLElement} */ (document.querySelector('.room-screen'));
  const status = /** @type {HTMLElement} */ (main.querySelector('.room-status'));
  if (!hall || !kViewKeyForm.test(key)) {
    showHallNotice('このアドレスでは会場の画面を開けません。', '講師の画面の「会場の画面を開く」から、会場の画面のアドレスをそのまま開いてください。');
    return;
  }
  const part = (/** @type {string} */ selector) => /** @type {HTMLElement} */ (main.querySelector(selector));
  const title = part('.room-title');
  const progress = part('.room-progress');
  const qr = part('.room-qr');
  const address = part('.room-address');
  const local = part('.room-local');
  const counts = [...main.querySelectorAll('.room-count')];
  const lists = [...main.querySelectorAll('.room-people ul, .room-present ul')];
  const next = part('.room-next');
  const board = part('.room-board');
  const right = part('.room-right');
  const cardSlot = part('.room-card-slot');
  const end = part('.room-end');
  /** @type {import('./hall_page.js').HallScreen | null} */
  let screen = null;
  /** @type {Hall | null} */
  let phase = null;
  let card = false;

  const show = () => {
    main.dataset.state = roomState(phase, card);
  };

  const connection = new HallConnection({
    hall,
    hello: () => ({ type: ToServer.screen, key }),
    status: (s) => showStatus(status, screen, s),
    on: {
      welcome(message) {
        if (message.role !== 'screen') return;
        // Nothing on the room's screen takes a hand: its inputs go nowhere.
        const next = screenOfWelcome(message, { panel: 'never', send: () => {}, effects: {} }, screen);
        if (next) {
          screen = next;
          screen.view.element.inert = true;
          screen.layout.recordShown = false;
          screen.layout.stacked = false;
          board.replaceChildren(screen.layout.element);
        }
        const image = qrImage(message.qr, '参加用アドレスのQRコード');
        qr.replaceChildren(...(image ? [image] : []));
        address.textContent = typeof message.join === 'string' ? message.join : '';
        local.hidden = message.localOnly !== true;
        show();
      },
      view: (message) => screen?.apply(message),
      hall(message) {
        if (!isHallState(message)) return;
        phase = message;
        title.textContent = message.title;
        const of = typeof message.lots === 'number' ? ` / ${message.lots}台` : '台';
        progress.textContent = message.phase === 'lobby' ? '参加受付中' : message.phase === 'finished' ? '練習終了' : `${message.lot}${of}目`;
        // Between lots the room reads what comes next rather than who held the right.
        const between = message.phase === 'paused' ? '一時停止中' : message.waiting ? '次の出品を準備しています' : '';
        next.textContent = between;
        next.hidden = !between;
        right.hidden = Boolean(between);
        show();
      },
      people(message) {
        const list = Array.isArray(message.people) ? message.people.filter((p) => p && typeof p.name === 'string') : [];
        const trainees = list.filter((p) => !p.rival);
        const counted = `${trainees.length}人${list.length > trainees.length ? `（ライバル ${list.length - trainees.length}人）` : ''}`;
        for (const count of counts) count.textContent = counted;
        for (const people of lists) {
          people.replaceChildren(
            ...list.map((p) => {
              const item = made('li', `${p.rival ? 'rival' : ''}${p.connected ? '' : ' away'}`, p.name);
              if (p.rival) item.append(made('span', 'tag', 'ライバル'));
              return item;
            }),
          );
        }
      },
      right: (message) => {
        right.textContent = rightText(message);
        right.dataset.holder = String(message.holder);
      },
      roomDebrief(message) {
        card = isRoomLot(message.lot);
        cardSlot.replaceChildren(...(isRoomLot(message.lot) ? [roomCard(message.lot)] : []));
        show();
      },
      final(message) {
        end.replaceChildren(finalTables(message));
        show();
      },
      error(message) {
        if (message.code === ErrorCode.badViewKey) {
          connection.stop();
          showHallNotice('会場の画面の鍵が違うため、開けません。', '講師の画面の「会場の画面を開く」から、会場の画面のアドレスをそのまま開いてください。');
        } else {
          warnError(message);
        }
      },
      ended(message) {
        connection.stop();
        if (screen) screen.closed = true;
        const { heading, why } = endedNotice(message.reason);
        showHallNotice(heading, why);
      },
    },
  });
}

try {
  start();
} catch (e) {
  console.error("Starting the room's screen:", e);
  showHallNotice('会場の画面を開けませんでした。', 'ページを再読み込みしてください。');
}
