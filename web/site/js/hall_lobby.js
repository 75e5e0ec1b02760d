// SPDX-License-Identifier: MIT
// @ts-check
// The trainer's run of a hall: over the page, the hall's title (which the trainer may change),
// where the hall stands (gathering, running lot n of N, paused, ended) and the one button for what
// comes next (練習を開始, 一時停止, 再開), the room's lock, whether the room's screen names people,
// the room's screen and the manual. In the lobby, in the screen's place: the course to run, its
// settings, a course of the trainer's own to upload (its faults listed by place), and the rivals.

import { Limits, ToServer } from './protocol.js';
import { made } from './made.js';

/**
 * @typedef {import('./protocol.js').ClientMessage} ClientMessage
 * @typedef {import('./protocol.js').Hall} Hall
 * @typedef {import('./protocol.js').CourseInfo} CourseInfo
 * @typedef {import('./protocol.js').Trainee} Trainee
 * @typedef {import('./protocol.js').RivalStyleChoice} RivalStyleChoice
 */

/**
 * @param {string} text
 * @param {string} [className]
 */
function button(text, className = '') {
  const b = /** @type {HTMLButtonElement} */ (made('button', className, text));
  b.type = 'button';
  return b;
}

/**
 * A switch: a checkbox with its label.
 * @param {string} text
 * @param {string} className
 * @param {(on: boolean) => void} changed
 */
function toggle(text, className, changed) {
  const label = made('label', `switch ${className}`);
  const box = /** @type {HTMLInputElement} */ (made('input'));
  box.type = 'checkbox';
  box.addEventListener('change', () => changed(box.checked));
  label.append(box, made('span', '', text));
  return { label, box };
}

/**
 * Whether a course is told whole, as the chooser shows it.
 * @param {any} c
 */
const isCourse = (c) =>
  ['id', 'name', 'summary', 'speed', 'drill'].every((k) => typeof c?.[k] === 'string') &&
  ['level', 'lots', 'pauseSeconds'].every((k) => Number.isInteger(c[k])) &&
  Array.isArray(c.rivals) &&
  c.rivals.every((/** @type {any} */ r) => typeof r?.name === 'string' && typeof r?.style === 'string');

/** Where the hall stands, in words. @param {Hall} hall */
export function phaseText(hall) {
  const of = typeof hall.lots === 'number' ? ` / ${hall.lots}` : '';
  switch (hall.phase) {
    case 'lobby':
      return '受付中：練習者が集まるのを待っています';
    case 'paused':
      return `一時停止中（${hall.lot}${of}台目）`;
    case 'finished':
      return `練習終了（${hall.lot}台）`;
    default:
      return `練習中：${hall.lot}${of}台目${hall.waiting ? '（次の出品を準備しています）' : ''}`;
  }
}

/** A course's settings, a line each. @param {CourseInfo} course */
export function courseLines(course) {
  return [
    ['台数', `${course.lots}台`],
    ['競り速度', `1歩 ${course.speed}秒`],
    ['練習の種類', course.drill],
    ['出品の間', `${course.pauseSeconds}秒`],
    ['ライバル', course.rivals.length ? course.rivals.map((r) => `${r.name}（${r.style}）`).join('、') : 'なし'],
  ];
}

export class HallControls {
  #send;
  #title = made('h1', 'hall-title');
  #titleEdit = button('名前を変える', 'edit-title');
  #titleForm = /** @type {HTMLFormElement} */ (made('form', 'title-form'));
  #titleBox = /** @type {HTMLInputElement} */ (made('input'));
  #titleError = made('p', 'error');
  #phase = made('p', 'hall-phase');
  #start = button('練習を開始', 'start');
  #byHand = toggle('操作員のボタンで1台ずつ進める', 'by-hand', () => {});
  #pause = button('一時停止', 'pause');
  #resume = button('再開', 'resume');
  #review = button('ふりかえりを見る', 'review');
  #lock = toggle('部屋をロック（新しい参加を断る）', 'lock', (on) => this.#send({ type: ToServer.lock, locked: on }));
  #names = toggle('会場の画面に名前を出す', 'names', (shown) => this.#send({ type: ToServer.names, shown }));
  #screenLink = /** @type {HTMLAnchorElement} */ (made('a', 'screen-link', '会場の画面を開く'));
  #courses = made('div', 'course-list');
  #settings = made('dl', 'course-settings');
  #chosenName = made('h3');
  #uploadNote = made('div', 'upload-note');
  #rivals = made('ul', 'rival-list');
  #rivalName = /** @type {HTMLInputElement} */ (made('input'));
  #rivalStyle = /** @type {HTMLSelectElement} */ (made('select'));
  #rivalError = made('p', 'error');
  #general = made('p', 'error hall-error');
  /** @type {CourseInfo[]} */
  #known = [];
  /** @type {string | null} */
  #chosen = null;
  /** @type {Hall | null} */
  #hall = null;
  /** @type {(bidder: number, name: string, rival: boolean) => void} */
  #remove;

  /**
   * @param {HTMLElement} head the bar over the page, filled here
   * @param {HTMLElement} lobby the lobby's part, filled here
   * @param {{ send: (message: ClientMessage) => boolean, remove: (bidder: number, name: string, rival: boolean) => void, review: () => void }} actions
   */
  constructor(head, lobby, { send, remove, review }) {
    this.#send = (message) => {
      if (!send(message)) this.#general.textContent = '練習会場に接続していません。接続が回復してから、もう一度お試しください。';
    };
    this.#remove = remove;

    // The title, and its editor in its place while open.
    this.#titleBox.maxLength = Limits.titleCharacters * 2;
    this.#titleBox.setAttribute('aria-label', '練習会場の名前');
    const save = /** @type {HTMLButtonElement} */ (made('button', '', '保存'));
    save.type = 'submit';
    const cancel = button('やめる');
    this.#titleForm.append(this.#titleBox, save, cancel);
    this.#titleForm.hidden = true;
    this.#titleEdit.addEventListener('click', () => this.#editTitle(true));
    cancel.addEventListener('click', () => this.#editTitle(false));
    this.#titleForm.addEventListener('submit', (e) => {
      e.preventDefault();
      const title = this.#titleBox.value.trim();
      const length = [...title].length;
      if (length < 1 || length > Limits.titleCharacters) {
        this.#titleError.textContent = `名前は1〜${Limits.titleCharacters}文字で入れてください。`;
        return;
      }
      this.#titleError.textContent = '';
      this.#send({ type: ToServer.title, title });
      this.#editTitle(false);
    });
    const naming = made('div', 'hall-naming');
    naming.append(this.#title, this.#titleEdit, this.#titleForm, this.#titleError);

    this.#start.addEventListener('click', () => this.#send({ type: ToServer.start, byHand: this.#byHand.box.checked }));
    this.#pause.addEventListener('click', () => this.#send({ type: ToServer.pause }));
    this.#resume.addEventListener('click', () => this.#send({ type: ToServer.resume }));
    this.#review.addEventListener('click', review);
    this.#screenLink.target = '_blank';
    this.#screenLink.rel = 'noopener';
    const help = /** @type {HTMLAnchorElement} */ (made('a', 'help-link', '使い方'));
    help.href = 'help/hall.htm';
    help.target = '_blank';
    help.rel = 'noopener';
    // Until the hall says where it stands, nothing is offered.
    for (const b of [this.#start, this.#byHand.label, this.#pause, this.#resume, this.#review]) b.hidden = true;
    const run = made('div', 'hall-run');
    run.append(this.#start, this.#byHand.label, this.#pause, this.#resume, this.#review);
    const room = made('div', 'hall-room');
    room.append(this.#lock.label, this.#names.label, this.#screenLink, help);
    const state = made('div', 'hall-state');
    state.append(this.#phase, this.#general);
    head.append(naming, state, run, room);

    // The lobby: the course and its settings, an upload, the rivals.
    const course = made('section', 'lobby-course');
    const upload = /** @type {HTMLInputElement} */ (made('input'));
    upload.type = 'file';
    upload.accept = '.json,application/json';
    upload.id = 'course-upload';
    const uploadLabel = made('label', 'upload', 'コースのファイル（JSON）を読み込む');
    uploadLabel.setAttribute('for', 'course-upload');
    upload.addEventListener('change', () => void this.#upload(upload));
    const chosen = made('div', 'course-chosen');
    chosen.append(this.#chosenName, this.#settings);
    course.append(made('h2', '', 'コース'), this.#courses, chosen, upload, uploadLabel, this.#uploadNote);

    const rivals = made('section', 'lobby-rivals');
    this.#rivalName.setAttribute('aria-label', 'ライバルの名前');
    this.#rivalName.placeholder = '名前';
    this.#rivalStyle.setAttribute('aria-label', 'ライバルの競り方');
    const add = /** @type {HTMLButtonElement} */ (made('button', '', '加える'));
    add.type = 'submit';
    const form = /** @type {HTMLFormElement} */ (made('form', 'rival-form'));
    form.append(this.#rivalName, this.#rivalStyle, add);
    form.addEventListener('submit', (e) => {
      e.preventDefault();
      const name = this.#rivalName.value.trim();
      if (!name) return;
      this.#rivalError.textContent = '';
      this.#send({ type: ToServer.rival, name, style: this.#rivalStyle.value });
      this.#rivalName.value = '';
    });
    rivals.append(
      made('h2', '', 'ライバル（プログラムの買い手）'),
      made('p', 'hint', '会場の「他」として練習者と競ります。順位には入りません。'),
      this.#rivals,
      form,
      this.#rivalError,
    );
    lobby.append(course, rivals);
  }

  /**
   * What the trainer's welcome tells: the room's screen's address and the rivals' styles.
   * @param {unknown} screen
   * @param {unknown} styles
   */
  welcome(screen, styles) {
    this.#screenLink.href = typeof screen === 'string' ? screen : '';
    this.#screenLink.hidden = typeof screen !== 'string';
    const choices = /** @type {RivalStyleChoice[]} */ (Array.isArray(styles) ? styles.filter((s) => typeof s?.style === 'string' && typeof s?.name === 'string') : []);
    this.#rivalStyle.replaceChildren(
      ...choices.map((s) => {
        const option = /** @type {HTMLOptionElement} */ (made('option', '', s.name));
        option.value = s.style;
        return option;
      }),
    );
  }

  /** @param {Hall} hall */
  hall(hall) {
    this.#hall = hall;
    if (this.#titleForm.hidden) this.#title.textContent = hall.title;
    this.#phase.textContent = phaseText(hall);
    this.#phase.dataset.phase = hall.phase;
    this.#start.hidden = hall.phase !== 'lobby';
    this.#byHand.label.hidden = hall.phase !== 'lobby';
    this.#pause.hidden = hall.phase !== 'running';
    this.#resume.hidden = hall.phase !== 'paused';
    this.#review.hidden = hall.phase !== 'finished';
    this.#lock.box.checked = hall.locked;
    this.#names.box.checked = hall.namesShown;
    this.#general.textContent = '';
    if (hall.phase !== 'lobby') this.#byHand.box.checked = hall.byHand;
    this.#showChosen();
  }

  /**
   * The courses to choose among and the one chosen.
   * @param {unknown} courses
   * @param {unknown} chosen
   */
  courses(courses, chosen) {
    this.#known = /** @type {CourseInfo[]} */ (Array.isArray(courses) ? courses.filter(isCourse) : []);
    this.#chosen = typeof chosen === 'string' ? chosen : null;
    this.#courses.replaceChildren(
      ...this.#known.map((c) => {
        const label = made('label', 'course');
        const radio = /** @type {HTMLInputElement} */ (made('input'));
        radio.type = 'radio';
        radio.name = 'course';
        radio.value = c.id;
        radio.checked = c.id === this.#chosen;
        radio.addEventListener('change', () => radio.checked && this.#send({ type: ToServer.course, id: c.id }));
        const text = made('span', 'course-text');
        const name = made('strong', '', c.name);
        const level = made('span', 'level', `${'★'.repeat(Math.max(1, Math.min(5, c.level)))}${c.uploaded ? '　読み込んだコース' : ''}`);
        level.setAttribute('aria-label', `難しさ ${c.level}`);
        text.append(name, level, made('span', 'summary', c.summary));
        label.append(radio, text);
        return label;
      }),
    );
    this.#showChosen();
  }

  #showChosen() {
    const course = this.#known.find((c) => c.id === this.#chosen);
    this.#chosenName.textContent = course ? `「${course.name}」の設定` : 'コースを選ぶと、その設定がここに出ます。';
    this.#settings.replaceChildren(
      ...(course ? courseLines(course) : []).map(([label, value]) => {
        const row = made('div');
        row.append(made('dt', '', label), made('dd', '', value));
        return row;
      }),
    );
    const locked = this.#hall !== null && this.#hall.phase !== 'lobby';
    for (const radio of this.#courses.querySelectorAll('input')) /** @type {HTMLInputElement} */ (radio).disabled = locked;
  }

  /**
   * The hall's answer to an upload: the course read, or its every fault by place.
   * @param {unknown} course
   * @param {unknown} faults
   */
  uploaded(course, faults) {
    const list = Array.isArray(faults) ? faults.filter((f) => typeof f?.place === 'string' && typeof f?.what === 'string') : [];
    if (typeof course === 'string' && list.length === 0) {
      const read = this.#known.find((c) => c.id === course);
      this.#uploadNote.replaceChildren(made('p', 'ok', `コース「${read?.name ?? course}」を読み込みました。上の一覧から選べます。`));
      return;
    }
    const items = made('ul', 'faults');
    items.append(
      ...list.map((f) => {
        const item = made('li');
        item.append(made('code', '', f.place || '（全体）'), made('span', '', f.what));
        return item;
      }),
    );
    this.#uploadNote.replaceChildren(made('p', 'error', `このコースは読み込めません。直すところが${list.length}か所あります。`), items);
  }

  /** @param {HTMLInputElement} input */
  async #upload(input) {
    const file = input.files?.[0];
    input.value = '';
    if (!file) return;
    if (file.size > Limits.courseBytes) {
      this.#uploadNote.replaceChildren(made('p', 'error', `コースのファイルは ${Limits.courseBytes / 1024} KB までです。`));
      return;
    }
    this.#uploadNote.replaceChildren(made('p', '', `「${file.name}」を読んでいます…`));
    this.#send({ type: ToServer.upload, text: await file.text() });
  }

  /**
   * The rivals among the hall's bidders, each with its removal.
   * @param {Trainee[]} bidders
   */
  rivals(bidders) {
    const lobby = this.#hall?.phase === 'lobby';
    this.#rivals.replaceChildren(
      ...bidders
        .filter((b) => b.rival)
        .map((r) => {
          const item = made('li');
          item.append(made('span', 'name', r.name), made('span', 'style', r.style ?? ''));
          if (lobby) {
            const remove = button('外す', 'remove');
            remove.setAttribute('aria-label', `${r.name} を外す`);
            remove.addEventListener('click', () => this.#remove(r.bidder, r.name, true));
            item.append(remove);
          }
          return item;
        }),
    );
    if (!this.#rivals.children.length) this.#rivals.append(made('li', 'none', 'いません'));
  }

  /**
   * An error of the hall's that answers one of these controls: said beside it. Returns whether
   * it was one.
   * @param {string} code
   */
  error(code) {
    const where = {
      badName: [this.#rivalError, 'ライバルの名前は1〜20文字で、見えない文字は使えません。'],
      nameTaken: [this.#rivalError, 'その名前は、練習者かライバルがすでに使っています。'],
      rivalsFull: [this.#rivalError, `ライバルは${Limits.mostRivals}人までです。`],
      noStyle: [this.#rivalError, 'その競り方はありません。'],
      badTitle: [this.#titleError, `名前は1〜${Limits.titleCharacters}文字で、見えない文字は使えません。`],
      tooLarge: [this.#uploadNote, `コースのファイルは ${Limits.courseBytes / 1024} KB まで、読み込めるのは1つの練習会場で20個までです。`],
      notNow: [this.#general, 'いまはその操作はできません。'],
      noCourse: [this.#general, 'そのコースはもうありません。'],
      noBidder: [this.#general, 'その練習者は、もう練習会場にいません。'],
    }[code];
    if (!where) return false;
    const [el, text] = /** @type {[HTMLElement, string]} */ (where);
    el.textContent = text;
    return true;
  }

  /** @param {boolean} open */
  #editTitle(open) {
    this.#titleForm.hidden = !open;
    this.#title.hidden = open;
    this.#titleEdit.hidden = open;
    this.#titleError.textContent = '';
    if (open) {
      this.#titleBox.value = this.#title.textContent ?? '';
      this.#titleBox.focus();
      this.#titleBox.select();
    } else if (this.#hall) {
      this.#title.textContent = this.#hall.title;
    }
  }
}
