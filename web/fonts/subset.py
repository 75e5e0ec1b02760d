#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Cuts Debian's IPA fonts down to the characters the program can show, as WOFF2 for the page.

Usage: subset.py OUT_DIR SOURCE... --join JOIN_SOURCE...

The characters are every printable ASCII character (what can be typed into the entries), the
full-width forms, and every character written in the given sources (the core's texts and the
page's). The trainees' name entry (join.html) comes first on a phone that has nothing yet: it
has a font of its own, "Kobaru Join", cut from IPAPGothic to the printable ASCII characters and
those written in JOIN_SOURCE (its own texts), a fraction of the size; a character it lacks comes
from Kobaru PGothic. The IPA font licence lets derived fonts be shipped under other names only,
so the subsets are renamed "Kobaru ..."; the licence goes beside them.
"""
import pathlib
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

PGOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"
FONTS = [
    # (Debian's file, the subset's file, its family name)
    ("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "kobaru-gothic.woff2", "Kobaru Gothic"),
    (PGOTHIC, "kobaru-pgothic.woff2", "Kobaru PGothic"),
    ("/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf", "kobaru-pmincho.woff2", "Kobaru PMincho"),
]
LICENCE = [
    ("/usr/share/doc/fonts-ipafont-gothic/copyright", "LICENSE-IPAfont.txt"),
    ("/usr/share/doc/fonts-ipafont-gothic/Readme_IPAfont00303.txt", "Readme_IPAfont00303.txt"),
]
JOIN = (PGOTHIC, "kobaru-join.woff2", "Kobaru Join")
ASCII = [chr(c) for c in range(0x20, 0x7F)]
ALWAYS = ASCII + [chr(c) for c in range(0xFF01, 0xFF5F)] + ["\u3000"]


def characters(sources, always):
    chars = set(always)
    for source in sources:
        text = pathlib.Path(source).read_text(encoding="utf-8")
        chars.update(c for c in text if c.isprintable() and ord(c) > 0x7E)
    return "".join(sorted(chars))


def cut(source, target, family, text):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = []  # the names are set anew below
    options.notdef_outline = True
    font = TTFont(source)
    sub = subset.Subsetter(options)
    sub.populate(text=text)
    sub.subset(font)
    names = font["name"]
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        for name_id, value in ((1, family), (2, "Regular"), (3, f"{family} subset"), (4, family),
                               (6, family.replace(" ", "-"))):
            names.setName(value, name_id, platform, encoding, language)
    font.flavor = "woff2"
    font.save(target)


def main():
    args = sys.argv[1:]
    if len(args) < 2 or "--join" not in args or args.index("--join") in (1, len(args) - 1):
        sys.exit(__doc__)
    out = pathlib.Path(args[0])
    join = args.index("--join")
    out.mkdir(parents=True, exist_ok=True)
    text = characters(args[1:join], ALWAYS)
    for source, target, family in FONTS:
        cut(source, out / target, family, text)
    source, target, family = JOIN
    cut(source, out / target, family, characters(args[join + 1:], ASCII))
    for source, target in LICENCE:
        shutil.copyfile(source, out / target)
    (out / "README.txt").write_text(
        "These fonts are subsets of IPAGothic, IPAPGothic and IPAPMincho (IPAfont 003.03, from\n"
        "Debian's fonts-ipafont-gothic and fonts-ipafont-mincho), renamed Kobaru Gothic, Kobaru\n"
        "PGothic, Kobaru PMincho and Kobaru Join (IPAPGothic, for the name entry of the hall's\n"
        "trainees) as the IPA Font License Agreement v1.0 asks of derived fonts. The first three\n"
        f"hold {len(text)} characters: those the program shows. The licence is in\n"
        "LICENSE-IPAfont.txt; the original fonts are at https://moji.or.jp/ipafont/.\n",
        encoding="utf-8")


if __name__ == "__main__":
    main()
