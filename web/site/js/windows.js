// SPDX-License-Identifier: MIT
// @ts-check
// The program's windows in the page. The launcher and the practice screen fill the page, one at
// a time; the version window, the manual and the results open beside them. Each is created when
// first shown and destroyed when unloaded. The trainee's results are kept here for the program's
// life, as the desktop keeps them: each practice screen fills them, and they stay to be looked
// at once it has closed. So is their desk, with its drill and the sheet of the lot on the
// board, which the sheet window shows and the practice screen marks on the board.

import { AboutWindow } from './about.js';
import { CourseMenu, shippedCourses } from './course_menu.js';
import { HelpWindow } from './help.js';
import { Launcher } from './launcher.js';
import { useTwipsPerPixel } from './magnify.js';
import { PracticeScreen } from './practice.js';
import { ResultsWindow } from './results.js';
import { SheetWindow } from './sheet_window.js';

export class Windows {
  #open = new Map(); // 'launcher', 'practice', 'course', 'about', 'help', 'seiseki', 'shuppinhyo' -> the window
  #core;
  #lock;
  #files;
  #options;
  #desk;
  #results;
  #sheets;
  #practised = false;
  #ended = false;

  /**
   * @param {any} core the WebAssembly module
   * @param {Promise<{ firstCopy: boolean }>} lock resolves to the one-copy lock
   * @param {Promise<Set<string>>} files resolves to the set of the site's files
   * @param {{ sounds: any, seed?: number, replay?: any, end: () => void }} options what the
   *   practice screen needs besides them (the sounds, and for tests a seed and a replay log), and
   *   `end`, run when the program ends
   */
  constructor(core, lock, files, options) {
    this.#core = core;
    this.#lock = lock;
    this.#files = files;
    this.#options = options;
    this.#desk = new core.PracticeDesk(options.seed ?? 0);
    const desk = this.#desk;
    this.#results = { revision: () => desk.resultsRevision(), view: () => desk.resultsView(), tsv: () => desk.resultsTsv() };
    this.#sheets = core.sheetPresentation();
    useTwipsPerPixel(core.kTwipsPerPixel);
  }

  /** Whether a practice has been opened since the program started: its results can be shown. */
  get practised() {
    return this.#practised;
  }

  showLauncher() {
    if (this.#ended) return;
    if (!this.#open.has('launcher')) this.#fill('launcher', new Launcher(this, this.#core));
  }

  /**
   * Opens the practice screen and unloads the launcher; a new practice is a new session of
   * results. With a course, the course's lots are played, under its drill.
   * @param {{ id: string, json: string } | null} [course]
   */
  async openPractice(course = null) {
    if (this.#ended) return;
    if (!this.#open.has('practice')) {
      const [{ firstCopy }, files] = await Promise.all([this.#lock, this.#files]);
      if (this.#open.has('practice') || this.#ended) return;
      this.#desk.clear();
      const screen = new PracticeScreen({ core: this.#core, windows: this, firstCopy, files, desk: this.#desk, sheets: this.#sheets, ...this.#options });
      if (course) screen.playCourse(course);
      this.#fill('practice', screen);
      await screen.load(); // a second copy of the program closes it again here
      if (this.#open.get('practice') === screen) this.#practised = true;
    }
    this.#unload('launcher');
    this.#endIfNoWindow();
  }

  closePractice() {
    this.#unload('practice');
    this.#endIfNoWindow();
  }

  // The shipped courses to choose from; the one chosen opens the practice screen.
  async showCourses() {
    const files = await shippedCourses(await this.#files);
    this.#float('course', () =>
      new CourseMenu(this.#core.courseMenu(files), files, (course) => {
        this.#close('course');
        void this.openPractice(course);
      }, () => this.#close('course')),
    );
  }

  showAbout() {
    this.#float('about', () => new AboutWindow(this.#core.aboutLayout(), () => this.#close('about')));
  }

  // The results of the last practice opened, beside whatever else is open.
  showResults() {
    const core = this.#core;
    const chartOf = (/** @type {any} */ differences, /** @type {number} */ width, /** @type {number} */ height) => core.resultsChart(differences, width, height);
    this.#float('seiseki', () => new ResultsWindow(core.resultsLayout(), this.#results, chartOf, () => this.#close('seiseki')));
  }

  // The sheet window, beside the board; the board shows the debrief while it is open.
  showSheet() {
    const desk = this.#desk;
    const texts = { ...this.#sheets.texts, appraisalRefused: this.#sheets.look.appraisalRefused };
    const actions = {
      choose: (/** @type {string} */ drill) => {
        desk.choose(drill);
        this.deskChanged();
        this.#open.get('practice')?.drillChosen();
      },
      appraise: (/** @type {string} */ text) => {
        const taken = desk.appraise(text);
        this.deskChanged();
        return taken;
      },
      close: () => {
        this.#close('shuppinhyo');
        this.deskChanged();
      },
    };
    const opened = !this.#open.has('shuppinhyo');
    this.#float('shuppinhyo', () => new SheetWindow(desk, texts, actions), (win) => {
      const practice = this.#open.get('practice');
      win.placeBeside(practice?.boardRect() ?? null, practice?.cardBottom() ?? 0);
    });
    if (opened) this.deskChanged();
  }

  /** Whether the sheet window is open. */
  get sheetShown() {
    return this.#open.has('shuppinhyo');
  }

  // The desk has changed, or may have: the sheet window and the board's marks follow it.
  deskChanged() {
    this.#open.get('shuppinhyo')?.refresh();
    this.#open.get('practice')?.showDesk();
  }

  showHelp() {
    this.#float('help', () => new HelpWindow(this.#core.helpLayout(), () => this.#close('help')));
  }

  // Ends the program at once: every window goes, nothing runs afterwards.
  exitProgram() {
    for (const which of [...this.#open.keys()]) this.#unload(which);
    this.#end();
  }

  /**
   * What a menu button of the launcher asks for: one of the core's MenuAction values.
   * @param {any} action
   */
  perform(action) {
    const { MenuAction } = this.#core;
    const perform = new Map([
      [MenuAction.OpenPractice, () => this.openPractice()],
      [MenuAction.ChooseCourse, () => this.showCourses()],
      [MenuAction.ShowHelp, () => this.showHelp()],
      [MenuAction.ExitProgram, () => this.exitProgram()],
      [MenuAction.ShowAbout, () => this.showAbout()],
      [MenuAction.ShowResults, () => this.showResults()],
    ]).get(action);
    if (!perform) throw new Error(`no window does the menu action ${action?.value}`);
    perform();
  }

  #fill(which, win) {
    this.#open.set(which, win);
    document.body.prepend(win.element);
    this.#title();
  }

  #float(which, make, place = (win) => win.centre()) {
    if (this.#ended) return;
    if (!this.#open.has(which)) {
      const win = make();
      this.#open.set(which, win);
      document.body.append(win.element);
      place(win);
    }
    this.#open.get(which).focus();
  }

  #close(which) {
    this.#unload(which);
    this.#endIfNoWindow();
  }

  #unload(which) {
    const win = this.#open.get(which);
    if (!win) return;
    this.#open.delete(which);
    win.destroy();
    this.#title();
  }

  #title() {
    const main = this.#open.get('practice') ?? this.#open.get('launcher');
    if (main) document.title = main.caption;
  }

  // Closing the last window ends the program, as on the desktop.
  #endIfNoWindow() {
    if (this.#open.size === 0) this.#end();
  }

  #end() {
    if (this.#ended) return;
    this.#ended = true;
    this.#options.end();
  }
}
