// SPDX-License-Identifier: MIT
// @ts-check
// The sheet window 出品票 of the single-user page: the drill chooser, in 査定 the appraisal entry,
// the sheet of the lot on the board and its body's market table, following the lots. It opens
// beside the board rather than over the trainee's part of it.

import { drawMarketTable, drawSheet, makeAppraisalEntry, makeDrillChooser } from './sheet_view.js';
import { FramedWindow } from './window_frame.js';

/**
 * @typedef {import('./sheet_view.js').SheetTextsJson} SheetTextsJson
 * @typedef {{ revision(): number, sheet(): any, marketTable(): any, drill(): string,
 *   appraising(): boolean }} DeskView what the window reads of the desk
 */

// A viewport narrower than this, held upright, is a phone's.
const kNarrow = 600;
// The least height of the window at a phone's bottom, pixels.
const kLeastHeight = 220;

export class SheetWindow extends FramedWindow {
  #desk;
  #texts;
  #shown = -1;
  #chooser;
  #appraisal;
  #sheet = document.createElement('section');
  #market = document.createElement('section');

  /**
   * @param {DeskView} desk the trainee's desk
   * @param {SheetTextsJson} texts
   * @param {{ choose: (drill: string) => void, appraise: (text: string) => boolean,
   *   close: () => void }} actions what the trainee's choices do
   */
  constructor(desk, texts, actions) {
    super('shuppinhyo', texts.title, actions.close);
    this.#desk = desk;
    this.#texts = texts;
    const body = document.createElement('div');
    body.className = 'sheet-window';
    this.#chooser = makeDrillChooser(texts, (drill) => {
      actions.choose(drill);
      this.refresh();
    });
    this.#appraisal = makeAppraisalEntry(texts, (text) => {
      const taken = actions.appraise(text);
      this.refresh();
      return taken;
    });
    this.#sheet.setAttribute('aria-label', texts.title);
    this.#market.setAttribute('aria-label', texts.marketTitle);
    body.append(this.#chooser.element, this.#appraisal.element, this.#sheet, this.#market);
    this.element.append(body);
    this.focus = () => this.element.querySelector('input')?.focus();
    this.refresh();
  }

  // Drawn again when the desk has changed: a new lot, a drill, an appraisal, a lot started.
  refresh() {
    const revision = this.#desk.revision();
    if (revision === this.#shown) return;
    this.#shown = revision;
    this.#chooser.show(this.#desk.drill());
    this.#appraisal.show(this.#desk.appraising());
    const sheet = this.#desk.sheet();
    const lot = sheet ? String(sheet.lot) : '';
    // The same lot's sheet and table stay as drawn, and so where they were scrolled to.
    if (this.#sheet.dataset.lot !== lot || !this.#sheet.firstChild) {
      drawSheet(this.#sheet, sheet, this.#texts);
      drawMarketTable(this.#market, this.#desk.marketTable(), this.#texts);
    }
  }

  /**
   * Beside the board: left of it where there is room, else at the left of the viewport, over the
   * operator's panel and clear of the trainee's boards; on a narrow upright screen across the
   * width at the bottom, below the debrief card's place (as high as leaves a window to read).
   * @param {DOMRect | null} board where the board is drawn
   * @param {number} below where the debrief card's place ends
   */
  placeBeside(board, below) {
    const { clientWidth, clientHeight } = document.documentElement;
    if (clientWidth < clientHeight && clientWidth < kNarrow) {
      this.element.style.maxHeight = `${Math.max(kLeastHeight, clientHeight - Math.ceil(below))}px`;
      this.moveTo(0, clientHeight);
    } else {
      this.moveTo(board && board.left >= this.element.offsetWidth ? board.left - this.element.offsetWidth : 0, board ? board.top : 0);
    }
  }
}
