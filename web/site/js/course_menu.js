// SPDX-License-Identifier: MIT
// @ts-check
// コース練習: the courses shipped with the site, as the core reads and lists them; the one chosen
// is played on the practice screen.

import { FramedWindow } from './window_frame.js';

/** @typedef {{ id: string, json: string }} CourseFile */

/**
 * The site's course files (courses/*.json in its list of files), read; one that cannot be read
 * is left out and said in the console.
 * @param {Set<string>} files the site's files
 * @returns {Promise<CourseFile[]>}
 */
export async function shippedCourses(files) {
  const names = [...files].filter((f) => /^courses\/[^/]+\.json$/.test(f)).sort();
  const read = await Promise.all(
    names.map(async (name) => {
      try {
        const response = await fetch(name);
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
        return { id: name.replace(/^courses\//, '').replace(/\.json$/, ''), json: await response.text() };
      } catch (e) {
        console.warn(`The course ${name} cannot be read:`, e);
        return null;
      }
    }),
  );
  return read.filter((c) => c !== null);
}

export class CourseMenu extends FramedWindow {
  /**
   * @param {{ texts: Record<string, string>, courses: { id: string, name: string, level: string, summary: string, settings: string }[], faults: { id: string, place: string, what: string }[] }} menu
   *   the core's list
   * @param {CourseFile[]} files the files it was read from
   * @param {(course: CourseFile) => void} play
   * @param {() => void} onClose
   */
  constructor(menu, files, play, onClose) {
    super('course', menu.texts.title, onClose);
    for (const f of menu.faults) console.warn(`The course ${f.id} has a fault at ${f.place}: ${f.what}`);
    const body = document.createElement('div');
    body.className = 'courses';
    const prompt = document.createElement('p');
    prompt.className = 'prompt';
    prompt.textContent = menu.courses.length ? menu.texts.prompt : menu.texts.none;
    const list = document.createElement('ul');
    for (const course of menu.courses) {
      const file = files.find((f) => f.id === course.id);
      if (!file) continue;
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.course = course.id;
      button.append(...['name', 'level', 'summary', 'settings'].map((part) => {
        const span = document.createElement('span');
        span.className = part;
        span.textContent = course[part];
        return span;
      }));
      button.setAttribute('aria-label', `${course.name} ${course.settings}`);
      button.addEventListener('click', () => play(file));
      item.append(button);
      list.append(item);
    }
    const cancel = document.createElement('button');
    cancel.type = 'button';
    cancel.className = 'cancel';
    cancel.textContent = menu.texts.cancel;
    cancel.addEventListener('click', onClose);
    body.append(prompt, list, cancel);
    this.element.append(body);
    this.element.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') onClose();
    });
    this.focus = () => /** @type {HTMLElement} */ (list.querySelector('button') ?? cancel).focus();
  }
}
