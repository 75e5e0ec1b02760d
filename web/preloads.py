#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Lists in each page of a built site the modules it will load, as modulepreload links, so that
the browser asks for them all at once rather than one import level after another.

Usage: preloads.py SITE_DIR PAGE...

A page's modules are those its scripts load (`src="js/NAME.js"`, `import('./js/NAME.js')`) and,
from each of them on, every module it imports statically (`from './NAME.js'`, `import './NAME.js'`);
they take the place of the page's line `<!-- the page's modules, preloaded together (the site
build lists them here) -->`.
"""
import pathlib
import re
import sys

MARKER = "<!-- the page's modules, preloaded together (the site build lists them here) -->\n"
ENTRIES = re.compile(r"""(?:src="|import\(')(?:\./)?(js/[\w-]+\.js)""")
IMPORTS = re.compile(r"""^(?:import|export)\b[^'"]*?(?:from\s+)?'\./([\w-]+\.js)';""", re.MULTILINE)


def modules(site, page):
    found = []
    waiting = ENTRIES.findall((site / page).read_text(encoding="utf-8"))
    while waiting:
        module = waiting.pop(0)
        if module in found:
            continue
        found.append(module)
        text = (site / module).read_text(encoding="utf-8")
        waiting += [f"js/{name}" for name in IMPORTS.findall(text)]
    return found


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    site = pathlib.Path(sys.argv[1])
    for page in sys.argv[2:]:
        path = site / page
        text = path.read_text(encoding="utf-8")
        if text.count(MARKER) != 1:
            sys.exit(f"{path}: no place for the modules' preloads")
        links = "".join(f'<link rel="modulepreload" href="{m}">\n' for m in modules(site, page))
        path.write_text(text.replace(MARKER, links), encoding="utf-8")


if __name__ == "__main__":
    main()
