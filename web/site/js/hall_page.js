// SPDX-License-Identifier: MIT
// @ts-check
// What the hall's two pages share: the hall named in the address, the practice screen drawn from
// the hall's welcome and kept up to date by its views, dimmed while the connection is lost, the
// line that tells how the connection is, and the notice that says why the page cannot go on.
// The pages load no core: what they draw, and its sizes, come from the hall.

import { BoardLayout } from './board_layout.js';
import { BoardView } from './board_view.js';
import { useTwipsPerPixel } from './magnify.js';
import { Limits, kHallIdForm } from './protocol.js';

/**
 * Whether `id` is written as a hall's id.
 * @param {unknown} id
 */
export const isHallId = (id) => typeof id === 'string' && kHallIdForm.test(id);

const kPhases = new Set(['lobby', 'running', 'paused', 'finished']);

/**
 * Whether a `hall` message tells where the hall stands in a form the pages can show.
 * @param {any} m
 * @returns {m is import('./protocol.js').Hall}
 */
export const isHallState = (m) =>
  kPhases.has(m?.phase) &&
  typeof m.title === 'string' &&
  Number.isInteger(m.lot) &&
  (m.lots === null || Number.isInteger(m.lots)) &&
  ['byHand', 'waiting', 'locked', 'namesShown'].every((k) => typeof m[k] === 'boolean');

/**
 * Whether a trainee's name is of a length the hall takes: counted in characters, as the hall
 * counts them, not in units of UTF-16.
 * @param {string} name
 */
export function nameFits(name) {
  const length = [...name].length;
  return length >= 1 && length <= Limits.nameCharacters;
}

/** The hall of the page's address (`?hall=`), or null when there is none. */
export function hallOfAddress() {
  const hall = new URLSearchParams(location.search).get('hall') ?? '';
  return isHallId(hall) ? hall : null;
}

/** @param {unknown} v */
const isNumber = (v) => typeof v === 'number' && Number.isFinite(v);
/** @param {any} r */
const isRect = (r) => r !== null && typeof r === 'object' && ['left', 'top', 'width', 'height'].every((k) => isNumber(r[k]));

/**
 * Whether the welcome's layout is one the screen can be drawn to.
 * @param {any} layout
 */
function drawable(layout) {
  return (
    isNumber(layout?.twipsPerPixel) &&
    layout.twipsPerPixel > 0 &&
    isRect({ left: 0, top: 0, ...layout }) &&
    isRect(layout.traineeArea) &&
    Array.isArray(layout.parts) &&
    layout.parts.every((/** @type {any} */ p) => isRect(p) && Array.isArray(p.elements))
  );
}

// How long a passing note stays over the screen.
const kNoteSeconds = 6;
const kLostText = '接続が切れました。再接続しています…';

/**
 * A line over the screen, read out when it shows.
 * @param {string} className
 */
function noteLine(className) {
  const line = document.createElement('p');
  line.className = className;
  line.setAttribute('role', 'alert');
  line.hidden = true;
  return line;
}

/**
 * The practice screen as the hall shows it to this page. Views are applied one after another in
 * the order they came: one holding a message waits for it to close before the next is drawn.
 * While the connection is lost the screen is dimmed and takes no hand, and a line over it says so.
 */
export class HallScreen {
  view;
  layout;
  #queue = Promise.resolve();
  #lostLine = noteLine('lost');
  #note = noteLine('passing');
  #holding = noteLine('holding');
  /** @type {ReturnType<typeof setTimeout> | undefined} */
  #noteTimer;
  #lost = false;
  #closed = false;

  /**
   * @param {any} welcome the hall's welcome
   * @param {{ panel: import('./board_layout.js').Panel } & Omit<ConstructorParameters<typeof BoardView>[0], 'caption' | 'elements'>} options
   */
  constructor(welcome, { panel, ...board }) {
    const { layout, elements } = welcome;
    if (!drawable(layout) || !Array.isArray(elements)) throw new Error('the welcome has no screen to draw');
    useTwipsPerPixel(layout.twipsPerPixel);
    this.view = new BoardView({ caption: String(layout.caption ?? ''), elements, ...board });
    this.layout = new BoardLayout(this.view, layout, { panel });
    const notes = document.createElement('div');
    notes.className = 'screen-notes';
    this.#lostLine.textContent = kLostText;
    notes.append(this.#lostLine, this.#holding, this.#note);
    this.layout.element.append(notes);
    this.apply({ focus: welcome.focus, held: welcome.held });
  }

  /** @param {import('./board_view.js').Reply} view */
  apply(view) {
    this.#queue = this.#queue.then(() => this.view.apply(view));
  }

  /**
   * The connection lost: the screen dimmed, out of reach of the hand, and the line that says so,
   * in place of any passing note.
   */
  set lost(lost) {
    if (lost && !this.#lost) {
      clearTimeout(this.#noteTimer);
      this.#note.hidden = true;
    }
    this.#lost = lost;
    this.#lostLine.hidden = !lost;
    this.#reach();
  }

  /** The screen left to be read only: the hall has ended, or another page has the seat. */
  set closed(closed) {
    this.#closed = closed;
    this.#reach();
  }

  // Out of reach of the hand, and dimmed so that it shows.
  #reach() {
    const out = this.#lost || this.#closed;
    this.view.element.inert = out;
    this.layout.element.classList.toggle('out-of-reach', out);
  }

  /**
   * Says over the screen, until said otherwise, why nothing runs now (the next lot is coming, the
   * hall is paused); null takes the line away.
   * @param {string | null} text
   */
  hold(text) {
    this.#holding.hidden = text === null;
    this.#holding.textContent = text ?? '';
  }

  /**
   * Says `text` over the screen for a few seconds.
   * @param {string} text
   */
  note(text) {
    clearTimeout(this.#noteTimer);
    this.#note.textContent = text;
    this.#note.hidden = false;
    this.#noteTimer = setTimeout(() => (this.#note.hidden = true), kNoteSeconds * 1000);
  }

  /**
   * The record scrolled to its newest line: for a screen drawn anew (a reconnect's welcome) once
   * it is in the page, where its lines first have a height.
   */
  showNewest() {
    const scroll = () => {
      for (const d of this.view.drawn) if (d.control === 'record') d.el.scrollTop = d.el.scrollHeight;
    };
    scroll();
    requestAnimationFrame(scroll);
  }

  destroy() {
    clearTimeout(this.#noteTimer);
    this.view.destroy();
    this.layout.destroy();
  }
}

/**
 * The screen a welcome brings, in place of `current`, which goes; for a welcome with no screen to
 * draw, null, and the screen there is, if any, stays.
 * @param {any} welcome
 * @param {ConstructorParameters<typeof HallScreen>[1]} options
 * @param {HallScreen | null} current
 */
export function screenOfWelcome(welcome, options, current) {
  /** @type {HallScreen} */
  let next;
  try {
    next = new HallScreen(welcome, options);
  } catch (e) {
    console.warn("the hall's welcome has no screen to draw:", e);
    return null;
  }
  current?.destroy();
  return next;
}

/**
 * Shows how the connection is: in words on the status line, and the screen, if any, dimmed and
 * out of reach while it is lost.
 * @param {HTMLElement} line
 * @param {HallScreen | null} screen
 * @param {import('./hall_connection.js').Status} status
 */
export function showStatus(line, screen, status) {
  line.textContent = statusText(status);
  if (screen) screen.lost = status.state === 'lost';
}

/**
 * An `error` of the hall's that the page has no answer of its own for: a fault of the page's,
 * for the console.
 * @param {any} message
 */
export function warnError(message) {
  console.warn(`the hall did not take a message: ${message.code} ${message.message ?? ''}`);
}

/**
 * How the connection is, in words.
 * @param {import('./hall_connection.js').Status} status
 */
export function statusText({ state, roundTrip }) {
  switch (state) {
    case 'open':
      return roundTrip === null ? '接続しました' : `接続中（往復 ${Math.round(roundTrip)} ms）`;
    case 'lost':
      return kLostText;
    case 'stopped':
      return '接続していません';
    default:
      return '接続しています…';
  }
}

/**
 * The notice that the hall has ended: its heading, and why. A hall that had ended before the page
 * reached it (`over`) gives no why.
 * @param {import('./protocol.js').Ended['reason'] | undefined} reason the hall's
 * @returns {{ heading: string, why: string }}
 */
export function endedNotice(reason) {
  const heading = '練習会場は終了しました。';
  switch (reason) {
    case 'over':
      return { heading: 'この練習会場は終了しています。', why: '' };
    case 'idle':
      return { heading, why: 'だれも接続していない時間が続いたため、終了しました。' };
    case 'stopped':
      return { heading, why: '練習会場のサーバーが停止しました。' };
    case 'removed':
      return { heading: '練習会場から退出しました。', why: '講師があなたをこの練習会場から退出させました。' };
    default:
      return { heading, why: '講師が練習会場を終了しました。' };
  }
}

/**
 * Tells, over the top of the page, why it cannot go on; what is under it stays to be read.
 * @param {string} heading
 * @param {string} advice
 * @param {{ caption: string, run: () => void } | { caption: string, href: string } | null} [action]
 *   a button that does what the notice offers, and takes the notice away; or a link onwards
 */
export function showHallNotice(heading, advice, action = null) {
  document.querySelector('.hall-notice')?.remove();
  const notice = document.createElement('div');
  notice.className = 'hall-notice';
  notice.setAttribute('role', 'alert');
  const h = document.createElement('h1');
  h.textContent = heading;
  const p = document.createElement('p');
  p.textContent = advice;
  notice.append(h, p);
  if (action && 'href' in action) {
    const link = document.createElement('a');
    link.href = action.href;
    link.textContent = action.caption;
    notice.append(link);
  } else if (action && 'run' in action) {
    const { caption, run } = action;
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = caption;
    button.addEventListener('click', () => {
      notice.remove();
      run();
    });
    notice.append(button);
  }
  document.body.prepend(notice);
}
