// SPDX-License-Identifier: MIT
// @ts-check
// The practice screen Form1 of the single-user page: the core's session runs in the page, on the
// page's clock. The board view forwards the trainee's hand raw and draws what the session returns;
// the session's wake-ups go to the clock. On a narrow portrait screen the trainee's view of the
// board shows, and a button brings back the operator's panel, which this trainee works too.

import { BoardLayout } from './board_layout.js';
import { BoardView } from './board_view.js';
import { Clock } from './clock.js';
import { effectsOf } from './effects.js';
import { applySheetLook, drawDebrief, drawLimitMark } from './sheet_view.js';

/**
 * @typedef {import('./board_view.js').Input} Input
 * @typedef {import('./board_view.js').Reply & { sleep: number }} Reply what the core returns for
 *   an input, with the milliseconds until it wants to be woken
 */

export class PracticeScreen {
  #board;
  #view;
  #layout;
  #closed = false;
  #clock;
  /** @type {{ input: Input, t: number }[] | null} */
  #log = null;
  #desk;
  #sheets;
  #windows;
  #limit = document.createElement('div');
  #card = document.createElement('div');
  #deskShown = -1;
  #resultsTitle = '';
  #cardShown = false;
  /** the lot whose card the trainee closed */
  #cardClosed = -1;

  /**
   * @param {object} options
   * @param {any} options.core the WebAssembly module
   * @param {any} options.windows opens and closes the program's windows
   * @param {any} options.sounds plays the cues
   * @param {Set<string>} options.files the site's files, named from its folder
   * @param {any} options.desk the core's PracticeDesk, which outlives the screen: it follows the
   *   lots, and its results with them
   * @param {{ texts: import('./sheet_view.js').SheetTextsJson, look: import('./sheet_view.js').SheetLookJson }} options.sheets the
   *   core's texts of the sheet and how the board's marks are drawn
   * @param {boolean} options.firstCopy
   * @param {number} [options.seed] with a seed the draws are the seeded generator's
   * @param {{ events: object[], now: () => number } | null} [options.replay] then receives every
   *   input but the wake-ups (with the board's virtual time) and a `now()` that tells that time,
   *   so that the session can be replayed elsewhere
   */
  constructor({ core, windows, sounds, files, desk, sheets, firstCopy, seed = 0, replay = null }) {
    const page = { isRegularFile: (/** @type {string} */ path) => files.has(path.replace(/^\.\//, '')) };
    this.#board = new core.Board(page, desk, !firstCopy, performance.now(), seed);
    this.#desk = desk;
    this.#sheets = sheets;
    this.#windows = windows;
    const layout = this.#board.layout();
    this.caption = layout.caption;
    if (replay) {
      this.#log = /** @type {{ input: Input, t: number }[]} */ (replay.events);
      replay.now = () => (this.#closed ? -1 : this.#board.now());
    }
    this.#view = new BoardView({
      caption: this.caption,
      elements: this.#board.elements(),
      send: (input) => this.#send(input),
      effects: effectsOf(sounds, {
        closePracticeScreen: () => windows.closePractice(),
        showLauncher: () => windows.showLauncher(),
        showResults: () => windows.showResults(),
      }),
      applied: (reply) => this.#clock.sleep(/** @type {Reply} */ (reply).sleep),
    });
    this.#layout = new BoardLayout(this.#view, layout, { panel: 'wide' });
    this.element = this.#layout.element;
    this.#clock = new Clock((kind) => this.#send({ kind }));
    this.#resultsTitle = core.resultsLayout().title;
    this.#view.element.addEventListener('contextmenu', (e) => this.#menu(e));
    // On a narrow upright screen the bar under the board opens the sheet window too.
    const sheet = document.createElement('button');
    sheet.type = 'button';
    sheet.className = 'sheet-toggle';
    sheet.textContent = sheets.texts.title;
    sheet.addEventListener('click', () => windows.showSheet());
    this.#layout.bar.append(sheet);
  }

  /** Where the board is drawn on the page. */
  boardRect() {
    return this.#view.element.getBoundingClientRect();
  }

  /**
   * Where the debrief card's place ends on the page, shown or not: what a window over the board
   * should leave free above it.
   */
  cardBottom() {
    const card = this.#marked();
    const origin = /** @type {HTMLElement} */ (card.parentElement);
    const scaled = origin.getBoundingClientRect();
    const stage = origin.classList.contains('origin') ? /** @type {HTMLElement} */ (origin.parentElement) : origin;
    const factor = stage.getBoundingClientRect().width / stage.offsetWidth;
    return scaled.top + (parseFloat(card.style.top) + parseFloat(card.style.height)) * factor;
  }

  /**
   * The limit and the debrief card over the board, in the core's places and colours, put in the
   * page when first needed: 自由 without the sheet window leaves the board as designed.
   * @returns {HTMLElement} the card
   */
  #marked() {
    const limit = this.#limit;
    const card = this.#card;
    if (card.isConnected) return card;
    const { look } = this.#sheets;
    limit.dataset.mark = 'limit';
    card.dataset.mark = 'debrief';
    limit.hidden = card.hidden = true;
    for (const el of [limit, card]) applySheetLook(el, look);
    this.#layout.overlay(limit, look.limitArea);
    this.#layout.overlay(card, look.debriefArea);
    return card;
  }

  // The limit follows the price; the card and the sheet window, the desk's revision.
  #followDesk() {
    const mark = this.#board.limitMark();
    if (mark) this.#marked();
    if (this.#limit.isConnected) drawLimitMark(this.#limit, mark, this.#sheets.texts);
    if (this.#desk.revision() === this.#deskShown) return;
    this.#deskShown = this.#desk.revision();
    this.#windows.deskChanged();
  }

  // The debrief card: after a lot, until the next starts or the trainee closes it; with the sheet
  // window open, or in a drill other than 自由.
  showDesk() {
    if (this.#closed) return;
    const debrief = this.#desk.debrief();
    const shown = debrief && debrief.lot !== this.#cardClosed && (this.#windows.sheetShown || !this.#desk.free()) ? debrief : null;
    if (!shown && !this.#cardShown) return;
    this.#cardShown = Boolean(shown);
    drawDebrief(this.#marked(), shown, () => {
      this.#cardClosed = shown.lot;
      this.showDesk();
    }, this.#sheets.look.closeName);
  }

  // Another drill may show the board otherwise (査定 empties the guide): the core is asked for
  // the screen as it stands now.
  drillChosen() {
    this.showDesk();
    void this.#send({ kind: 'tick' });
  }

  /**
   * The board's menu, as the desktop's: the results and the sheet window. A button's or an
   * entry's secondary press is the board's own.
   * @param {MouseEvent} e
   */
  #menu(e) {
    const target = /** @type {Element} */ (e.target);
    if (target.closest('.button, input, textarea, .debrief')) return;
    openMenu(e.clientX, e.clientY, [
      [this.#resultsTitle, () => this.#windows.showResults()],
      [this.#sheets.texts.title, () => this.#windows.showSheet()],
    ]);
  }

  /**
   * Before the screen opens: its lots come from the course, and the desk takes its drill.
   * @param {{ id: string, json: string }} course
   */
  playCourse(course) {
    const faults = this.#board.playCourse(course.json, course.id);
    for (const f of faults) console.error(`The course ${course.id} has a fault at ${f.place}: ${f.what}`);
    this.#windows.deskChanged();
  }

  // Runs the screen's opening handler; resolves once its messages, if any, are closed.
  load() {
    return this.#send({ kind: 'load' });
  }

  // The screen unloads: its wake-ups stop and the core's board is freed.
  destroy() {
    if (this.#closed) return;
    this.#closed = true;
    this.#clock.stop();
    this.#view.destroy();
    this.#layout.destroy();
    this.#board.delete();
  }

  /**
   * One input to the core, then what it returns done; resolves once that is done, messages
   * closed included.
   * @param {Input} input
   * @returns {Promise<void>}
   */
  #send(input) {
    if (this.#closed) return Promise.resolve();
    /** @type {Reply} */
    const reply = this.#board.input(input, performance.now());
    if (this.#log && input.kind !== 'tick') this.#log.push({ input, t: this.#board.now() });
    this.#followDesk();
    // A course's last lot has ended: its results show.
    if (this.#board.courseFinished()) this.#windows.showResults();
    return this.#view.apply(reply);
  }
}

/**
 * A menu at a point of the page: its items as buttons; a choice, a press elsewhere or Escape
 * closes it.
 * @param {number} x
 * @param {number} y
 * @param {[string, () => void][]} items
 */
function openMenu(x, y, items) {
  const menu = document.createElement('div');
  menu.className = 'menu';
  menu.setAttribute('role', 'menu');
  const close = () => {
    menu.remove();
    document.removeEventListener('pointerdown', outside, true);
    document.removeEventListener('keydown', escape, true);
  };
  const outside = (/** @type {Event} */ e) => {
    if (!menu.contains(/** @type {Node} */ (e.target))) close();
  };
  const escape = (/** @type {KeyboardEvent} */ e) => {
    if (e.key === 'Escape') close();
  };
  for (const [caption, act] of items) {
    const item = document.createElement('button');
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.textContent = caption;
    item.addEventListener('click', () => {
      close();
      act();
    });
    menu.append(item);
  }
  document.body.append(menu);
  const { clientWidth, clientHeight } = document.documentElement;
  menu.style.left = `${Math.max(0, Math.min(x, clientWidth - menu.offsetWidth))}px`;
  menu.style.top = `${Math.max(0, Math.min(y, clientHeight - menu.offsetHeight))}px`;
  document.addEventListener('pointerdown', outside, true);
  document.addEventListener('keydown', escape, true);
  /** @type {HTMLElement} */ (menu.firstElementChild).focus();
}
