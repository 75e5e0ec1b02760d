// SPDX-License-Identifier: MIT
// @ts-check
// A trainee's personal code on their device: remembered a class each (from their personal join
// address, or given in a class's hall), so that a hall's own address of the class seats them as
// themselves too; and shown in their 成績, with the addresses to keep and the join address's QR
// code, or offered when they have none.

import { qrImage } from './qr.js';
import { kClassIdForm, kTraineeCodeForm } from './protocol.js';
import { made } from './made.js';

const kPrefix = 'kobaru-class-code:';

/**
 * The class and code of a personal join address (`join.html?class=ID#CODE`), or null.
 * @param {unknown} address
 * @returns {{ klass: string, code: string } | null}
 */
export function personalAddress(address) {
  if (typeof address !== 'string') return null;
  try {
    const url = new URL(address, location.href);
    const klass = url.searchParams.get('class') ?? '';
    const code = url.hash.slice(1);
    return kClassIdForm.test(klass) && kTraineeCodeForm.test(code) ? { klass, code } : null;
  } catch {
    return null;
  }
}

/**
 * Remembers the code of a class on this device, in place of one remembered before.
 * @param {string} klass @param {string} code
 */
export function remember(klass, code) {
  try {
    localStorage.setItem(kPrefix + klass, code);
  } catch (e) {
    // A browser that keeps nothing (private mode, storage full): the address still works.
    console.warn('remembering the personal code:', e);
  }
}

/** Forgets `code`, whichever class it was remembered for. @param {string} code */
export function forget(code) {
  for (const [klass, kept] of remembered()) if (kept === code) localStorage.removeItem(kPrefix + klass);
}

/**
 * Every code remembered on this device, by class.
 * @returns {[string, string][]}
 */
export function remembered() {
  /** @type {[string, string][]} */
  const found = [];
  try {
    for (let i = 0; i < localStorage.length; i++) {
      const name = localStorage.key(i) ?? '';
      const code = name.startsWith(kPrefix) ? localStorage.getItem(name) ?? '' : '';
      if (kClassIdForm.test(name.slice(kPrefix.length)) && kTraineeCodeForm.test(code)) found.push([name.slice(kPrefix.length), code]);
    }
  } catch (e) {
    console.warn('reading the personal codes:', e);
  }
  return found;
}

/** @param {string} href @param {string} text */
function link(href, text) {
  const a = /** @type {HTMLAnchorElement} */ (made('a', '', text));
  a.href = href;
  a.target = '_blank';
  a.rel = 'noopener';
  return a;
}

// The part of the trainee's 成績 about their personal code, in a class's hall: their addresses
// when they have a code, or the offer of one.
export class CodePart {
  element = made('section', 'personal-code');
  #take;
  /** @type {{ code: string, join: string, qr: unknown, progress: string } | null} */
  #code = null;
  #classHall = false;
  #asking = false;
  #error = '';

  /** @param {() => boolean} take asks the hall for a code; false when it could not be sent */
  constructor(take) {
    this.#take = take;
    this.element.setAttribute('aria-label', '記録用のアドレス');
    this.#draw();
  }

  /** The trainee's progress page, once they have a code. */
  get progress() {
    return this.#code?.progress ?? null;
  }

  /**
   * What the hall said of the seat: whether the hall is a class's, and the seat's code if any.
   * @param {any} message a welcome or a `code`
   */
  update(message) {
    if (typeof message?.classHall === 'boolean') this.#classHall = message.classHall;
    if (['code', 'join', 'progress'].every((k) => typeof message?.[k] === 'string')) {
      this.#code = {
        code: message.code,
        join: message.join,
        // The join address's QR code, which qrImage checks: `qr` in a `code`, `codeQr` in a welcome.
        qr: message.type === 'code' ? message.qr : message.codeQr,
        progress: message.progress,
      };
      const known = personalAddress(message.join);
      if (known) remember(known.klass, known.code);
    }
    this.#asking = false;
    this.#error = '';
    this.#draw();
  }

  /** The hall gave no code: why, in words. @param {string} why */
  refused(why) {
    this.#asking = false;
    this.#error = why;
    this.#draw();
  }

  #draw() {
    this.element.hidden = !this.#classHall;
    if (this.#code) {
      const { join, progress } = this.#code;
      const qr = made('div', 'code-qr');
      const image = qrImage(this.#code.qr, 'あなたの参加用アドレスのQRコード');
      if (image) qr.append(image);
      const text = made('div', 'code-text');
      text.append(
        made('h3', '', 'このアドレスを保存してください'),
        made('p', '', '次の練習会場にもこの参加用アドレスから入ると、練習の記録がつながります。記録用のページでは、これまでの成績を見られます。ほかの人には見せないでください。'),
        made('p', 'code-label', '参加用アドレス'),
        link(join, join),
        made('p', 'code-label', '記録用のページ'),
        link(progress, progress),
      );
      this.element.replaceChildren(qr, text);
      return;
    }
    const offer = made('button', 'take-code', this.#asking ? 'コードを受け取っています…' : '記録を残すコードを受け取る');
    offer.setAttribute('type', 'button');
    if (this.#asking) offer.setAttribute('disabled', '');
    offer.addEventListener('click', () => {
      this.#asking = this.#take();
      this.#error = this.#asking ? '' : '練習会場に接続していないため、コードを受け取れません。接続が回復してから、もう一度お試しください。';
      this.#draw();
    });
    this.element.replaceChildren(
      made('p', '', 'このクラスでの練習を、次の練習会場とつなげて記録できます。コードを受け取ると、あなた専用の参加用アドレスと記録用のページができます。'),
      offer,
      made('p', 'error', this.#error),
    );
  }
}
