#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Stamps a built site's service worker with the site's release: the files it stores, each with
its SHA-256, which the worker checks what it fetched against, and the release, which names its
cache.

Usage: release.py SITE_DIR

The release is reckoned here alone: a hash of the lines "SHA256  NAME" of every file but the
worker itself, in name order. The worker takes it as it is written.
"""
import hashlib
import json
import pathlib
import re
import sys

WORKER = "sw.js"


def release(sums):
    lines = "".join(f"{digest}  {name}\n" for name, digest in sums)
    return hashlib.sha256(lines.encode()).hexdigest()[:16]


def main():
    site = pathlib.Path(sys.argv[1])
    names = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p.name != WORKER)
    sums = [[n, hashlib.sha256((site / n).read_bytes()).hexdigest()] for n in names]
    worker = site / WORKER
    text = worker.read_text(encoding="utf-8")
    stamped, count = re.subn(
        r"^const kRelease = '[^']*';\n/\*\* @type \{\[string, string\]\[\]\} \*/\nconst kFiles = \[.*\];$",
        lambda _: f"const kRelease = '{release(sums)}';\n/** @type {{[string, string][]}} */\n"
        f"const kFiles = {json.dumps(sums, ensure_ascii=False)};",
        text,
        flags=re.MULTILINE,
    )
    if count != 1:
        sys.exit(f"{worker}: no place for the release (const kRelease and const kFiles)")
    worker.write_text(stamped, encoding="utf-8")


if __name__ == "__main__":
    main()
