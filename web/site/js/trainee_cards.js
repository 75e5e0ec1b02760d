// SPDX-License-Identifier: MIT
// @ts-check
// The trainees' cards to print and hand out, eight to an A4 page: each the class, the trainee's
// name, the QR code of their personal join address and the address itself, and how to use it.

import { qrImage } from './qr.js';
import { made } from './made.js';

/**
 * The cards of `trainees` of the class `className`.
 * @param {import('./protocol.js').ClassTrainee[]} trainees
 * @param {string} className
 */
export function traineeCards(trainees, className) {
  const sheet = made('div', 'trainee-cards');
  for (const t of trainees) {
    const card = made('section', 'trainee-card');
    card.setAttribute('aria-label', `${t.name} さんの参加用カード`);
    const qr = made('div', 'card-qr');
    const image = qrImage(t.qr, `${t.name} さんの参加用アドレスのQRコード`);
    if (image) qr.append(image);
    const text = made('div', 'card-text');
    text.append(
      made('p', 'card-class', className),
      made('p', 'card-name', `${t.name} さん`),
      made('p', 'card-how', 'スマートフォンでQRコードを読み取ると、練習会場に参加できます。毎回このカードから参加すると、練習の記録があなたの記録として残ります。このカードは人に渡さないでください。'),
      made('p', 'card-address', t.join),
    );
    card.append(qr, text);
    sheet.append(card);
  }
  return sheet;
}
