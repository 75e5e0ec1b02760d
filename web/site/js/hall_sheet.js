// SPDX-License-Identifier: MIT
// @ts-check
// The hall's sheet part beside the board: the lot on the board's auction sheet and the market
// table of its body, and the drill: the trainer chooses it; a trainee reads it and, in 査定,
// gives their appraisal before the lot starts. Over a trainee's board, their limit beside the
// price and the debrief card after each lot. Everything drawn is the hall's: the texts are the
// core's, sent with the welcome.

import { applySheetLook, drawDebrief, drawLimitMark, drawMarketTable, drawSheet, makeAppraisalEntry, makeDrillChooser } from './sheet_view.js';
import { made } from './made.js';

/**
 * @typedef {import('./sheet_view.js').SheetTextsJson} SheetTexts
 * @typedef {import('./sheet_view.js').SheetLookJson} SheetLook
 */

export class HallSheet {
  element = made('aside', 'hall-sheet');
  #texts;
  #sheet = made('section');
  #market = made('section');
  /** @type {any} the market table of the newest body, marked with the lot's cell */
  #table = null;
  #drillLine = made('p', 'hall-drill');
  /** @type {ReturnType<typeof makeDrillChooser> | null} */
  #chooser = null;
  /** @type {ReturnType<typeof makeAppraisalEntry> | null} */
  #appraisal = null;

  /**
   * @param {SheetTexts} texts
   * @param {{ choose?: (drill: string) => void, appraise?: (text: string) => Promise<boolean> }} hands
   *   the trainer's choice of drill, or the trainee's appraisal
   */
  constructor(texts, { choose, appraise }) {
    this.#texts = texts;
    this.element.setAttribute('aria-label', texts.title);
    if (choose) {
      this.#chooser = makeDrillChooser(texts, choose);
      this.element.append(this.#chooser.element);
    } else {
      this.element.append(this.#drillLine);
    }
    if (appraise) {
      this.#appraisal = makeAppraisalEntry(texts, appraise);
      this.#appraisal.show(false);
    }
    this.element.append(this.#sheet);
    if (this.#appraisal) this.element.append(this.#appraisal.element);
    this.element.append(this.#market);
    drawSheet(this.#sheet, null, texts);
  }

  /** @param {{ sheet: any, market?: any, marked: { row: number | null, column: number | null } }} message */
  sheet({ sheet, market, marked }) {
    if (market) this.#table = market;
    drawSheet(this.#sheet, sheet ?? null, this.#texts);
    drawMarketTable(this.#market, this.#table && { ...this.#table, ...marked }, this.#texts);
  }

  /** @param {{ drill: string, lot: string }} message */
  drill({ drill, lot }) {
    this.#chooser?.show(drill);
    const hint = this.#texts.drills.find((d) => d.name === lot)?.hint ?? '';
    this.#drillLine.textContent = `${this.#texts.drillLabel}：${lot} ${hint}`;
    this.element.dataset.drill = lot;
  }

  /** @param {boolean} open an appraisal is taken now */
  appraising(open) {
    this.#appraisal?.show(open);
  }
}

/**
 * A trainee's marks over their board: the limit beside the price and the debrief card, at the
 * places the welcome gives, scaled with the board.
 */
export class BoardMarks {
  #limit = made('div');
  #card = made('div');
  #texts;
  #look;

  /**
   * @param {{ overlay: (el: HTMLElement, area: any) => void }} layout
   * @param {HTMLElement} stage where the marks' colours and faces are set
   * @param {SheetTexts} texts
   * @param {SheetLook} look
   */
  constructor(layout, stage, texts, look) {
    this.#texts = texts;
    this.#look = look;
    applySheetLook(stage, look);
    drawLimitMark(this.#limit, null, texts);
    drawDebrief(this.#card, null, () => {});
    layout.overlay(this.#limit, look.limitArea);
    layout.overlay(this.#card, look.debriefArea);
  }

  /** @param {any} mark */
  limit(mark) {
    drawLimitMark(this.#limit, mark ?? null, this.#texts);
  }

  /** @param {any} debrief */
  debrief(debrief) {
    const close = () => drawDebrief(this.#card, null, () => {});
    drawDebrief(this.#card, debrief ?? null, close, this.#look.closeName);
  }
}
