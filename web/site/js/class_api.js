// SPDX-License-Identifier: MIT
// @ts-check
// The server's class API as the pages ask it: a class made, read, its roster changed, a hall
// opened for it, its progress as CSV; a trainee's progress by their code. The class's key and the
// trainee's code go in headers, never in an address. Every answer is either what was asked for
// or the words to tell the reader why not: the server's own line where it gave one.

/**
 * @typedef {import('./protocol.js').ClassView} ClassView
 * @typedef {import('./protocol.js').ClassTrainee} ClassTrainee
 * @typedef {import('./protocol.js').TraineeProgress} TraineeProgress
 */

/**
 * @template T
 * @typedef {{ ok: boolean, value: T | null, status: number, advice: string }} Answer what was asked for
 *   (`ok`, `value`), or why not (`advice`, in words for the reader)
 */

// What the reader is told when the server says no more than its status.
/** @type {Record<number, string>} */
const kStatusAdvice = {
  403: 'このクラスの鍵が違います。クラスを作ったときのアドレスを、# から後ろまでそのまま開いてください。',
  404: '見つかりません。アドレスをもう一度確かめてください。',
  503: 'いまは記録を読み書きできません。しばらくしてから、もう一度お試しください。',
};

/**
 * Asks the server; `read` takes a successful answer's body.
 * @template T
 * @param {string} path relative to the site
 * @param {RequestInit} init
 * @param {(response: Response) => Promise<T>} read
 * @returns {Promise<Answer<T>>}
 */
async function ask(path, init, read) {
  /** @type {Response} */
  let response;
  try {
    response = await fetch(path, { cache: 'no-store', ...init });
  } catch (e) {
    console.warn(`asking the server for ${path.split('/')[0]}:`, e);
    return { ok: false, value: null, status: 0, advice: 'サーバーに接続できませんでした。ネットワークの接続を確かめて、もう一度お試しください。' };
  }
  if (response.ok) {
    try {
      return { ok: true, value: await read(response), status: response.status, advice: '' };
    } catch (e) {
      console.warn(`reading the server's answer for ${path.split('/')[0]}:`, e);
      return { ok: false, value: null, status: response.status, advice: 'サーバーの答えを読めませんでした。もう一度お試しください。' };
    }
  }
  // The server's refusals are a Japanese line of text; anything longer is not one.
  const text = (await response.text().catch(() => '')).trim();
  const said = text && text.length <= 300 && !text.startsWith('<') ? text : '';
  return { ok: false, value: null, status: response.status, advice: said || kStatusAdvice[response.status] || `サーバーが答えませんでした（${response.status}）。もう一度お試しください。` };
}

/** @param {Response} r */
const json = (r) => r.json();
const none = async () => undefined;

/** @param {string} key */
const keyed = (key) => ({ 'X-Kobaru-Key': key });

/** @param {unknown} body @param {Record<string, string>} [headers] */
const jsonBody = (body, headers = {}) => ({ headers: { ...headers, 'Content-Type': 'application/json' }, body: JSON.stringify(body) });

/**
 * A new class named `name`: its id, key and address (the class's page, the key in its fragment).
 * @param {string} name
 * @returns {Promise<Answer<{ id: string, key: string, address: string }>>}
 */
export const createClass = (name) => ask('classes', { method: 'POST', ...jsonBody({ name }) }, json);

/**
 * The class's page: its roster, halls and progress.
 * @param {string} id @param {string} key
 * @returns {Promise<Answer<ClassView>>}
 */
export const readClass = (id, key) => ask(`classes/${id}`, { headers: keyed(key) }, json);

/**
 * A trainee added to the class's roster, with their personal code.
 * @param {string} id @param {string} key @param {string} name
 * @returns {Promise<Answer<ClassTrainee>>}
 */
export const addTrainee = (id, key, name) =>
  ask(`classes/${id}/trainees`, { method: 'POST', ...jsonBody({ name }, keyed(key)) }, json);

/**
 * A trainee and everything kept of them gone.
 * @param {string} id @param {string} key @param {string} trainee
 * @returns {Promise<Answer<void>>}
 */
export const deleteTrainee = (id, key, trainee) => ask(`classes/${id}/trainees/${trainee}`, { method: 'DELETE', headers: keyed(key) }, none);

/**
 * A hall opened for the class: its trainer's and trainees' addresses.
 * @param {string} id @param {string} key
 * @returns {Promise<Answer<{ trainer: string, join: string }>>}
 */
export const openClassHall = (id, key) => ask(`classes/${id}/halls`, { method: 'POST', headers: keyed(key) }, json);

/**
 * The class's progress as CSV, as the server wrote it (its byte order mark kept).
 * @param {string} id @param {string} key
 * @returns {Promise<Answer<Blob>>}
 */
export const classProgressCsv = (id, key) => ask(`classes/${id}/progress.csv`, { headers: keyed(key) }, (r) => r.blob());

/**
 * A trainee's own progress, by their personal code.
 * @param {string} code
 * @returns {Promise<Answer<TraineeProgress>>}
 */
export const traineeProgress = (code) => ask('trainee', { headers: { 'X-Kobaru-Code': code } }, json);
