#!/usr/bin/python3
"""The page's own font: Nanum Gothic Coding cut to the characters that the
game's texts and the page show, as WOFF2, with its licence beside it.

  make_font.py cut FONT COPYRIGHT OUT_WOFF2 OUT_LICENCE DEPFILE SOURCE...
  make_font.py check WOFF2 SOURCE...

The characters are those of the string literals of the C++ sources, every
character outside ASCII in the other sources, and printable ASCII, which the
player types. Either command fails, naming each, when the font lacks one;
cut then leaves no font behind.
The OFL keeps the font's name for the original, so the cut one is renamed.
The field's arrows are drawn anew, filled, in the same two cells: the
original's are hairlines that a phone's small letters lose.
The cut font's bytes depend on its inputs alone, never on the time: it keeps
the original's date. DEPFILE names for the build everything the bytes depend
on: the font, the sources, this script, and Python with every module it ran.
"""
import os
import re
import sys

from fontTools import subset
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "Yagu Terminal"
POSTSCRIPT = "YaguTerminal"
CPP_STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def characters_of(path):
    with open(path, encoding="utf-8") as source:
        text = source.read()
    if path.endswith((".h", ".cpp")):
        return {(c, path) for literal in CPP_STRING.findall(text) for c in literal if ord(c) >= 0x20}
    return {(c, path) for c in text if ord(c) > 0x7E}


def wanted(sources):
    where = {chr(code): "printable ASCII" for code in range(0x20, 0x7F)}
    for path in sources:
        for character, found in sorted(characters_of(path)):
            where.setdefault(character, found)
    return where


def lacking(font, where):
    cmap = font.getBestCmap()
    return [f"the font lacks U+{ord(c):04X} ({c}) of {found}" for c, found in sorted(where.items())
            if ord(c) not in cmap]


def renamed(font):
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16, 21):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(POSTSCRIPT, 6, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            names.setName(f"{POSTSCRIPT}-subset", 3, record.platformID, record.platEncID, record.langID)
        elif record.nameID in (17, 22):
            names.setName("Regular", record.nameID, record.platformID, record.platEncID, record.langID)


# Each arrow of the field from its tail to its tip, as corners of its box:
# the box is the two cells the arrow takes, inside the height of a Hangul
# syllable. The shaft is a little bolder than a letter's stroke.
ARROWS = {"\u2197": ("low left", "high right"), "\u2196": ("low right", "high left"),
          "\u2199": ("high right", "low left"), "\u2198": ("high left", "low right")}
ARROW_BOX = {"left": 110, "right": 890, "low": -140, "high": 740}
SHAFT = 75   # half the shaft's width
HEAD = 320   # the head's length along the arrow
BARB = 210   # half the head's width


def arrow_outline(tail, tip):
    """The arrow's outline, a shaft and a head in one contour, clockwise."""
    (x0, y0), (x1, y1) = tail, tip
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    dx, dy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = -dy, dx
    bx, by = x1 - dx * HEAD, y1 - dy * HEAD
    points = [(x0 + nx * SHAFT, y0 + ny * SHAFT), (bx + nx * SHAFT, by + ny * SHAFT),
              (bx + nx * BARB, by + ny * BARB), (x1, y1), (bx - nx * BARB, by - ny * BARB),
              (bx - nx * SHAFT, by - ny * SHAFT), (x0 - nx * SHAFT, y0 - ny * SHAFT)]
    points = [(round(x), round(y)) for x, y in points]
    area = sum(xa * yb - xb * ya for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]))
    return points if area < 0 else points[::-1]


def draw_arrows(font):
    cmap = font.getBestCmap()
    glyphs = font["glyf"]
    for character, ends in ARROWS.items():
        name = cmap[ord(character)]
        corners = [tuple(ARROW_BOX[word] for word in reversed(end.split())) for end in ends]
        pen = TTGlyphPen(None)
        outline = arrow_outline(*corners)
        pen.moveTo(outline[0])
        for point in outline[1:]:
            pen.lineTo(point)
        pen.closePath()
        glyph = pen.glyph()
        glyph.recalcBounds(glyphs)
        glyphs[name] = glyph
        advance, _ = font["hmtx"][name]
        font["hmtx"][name] = (advance, glyph.xMin)


def licence_text(copyright_path):
    """The copyright lines and the OFL from Debian's copyright file."""
    lines = open(copyright_path, encoding="utf-8").read().split("\n")
    start = next(i for i, line in enumerate(lines) if line.startswith("Files: *"))
    out = ["The page's font, terminal-font.woff2, is NanumGothicCoding cut to the",
           "characters the game shows and renamed \"Yagu Terminal\", as the licence",
           "below asks of a modified version.", ""]
    in_licence = False
    for line in lines[start + 1:]:
        if line.startswith("Copyright:"):
            out.append("Copyright " + line[len("Copyright:"):].strip())
        elif line.startswith(" ") and not in_licence and out[-1] and not line.startswith(" ."):
            out.append("Copyright " + line.strip())
        elif line.startswith("License:"):
            in_licence = True
            out.append("")
        elif in_licence and line.startswith(" "):
            out.append("" if line.strip() == "." else line[1:].rstrip())
        elif in_licence:
            break
    return "\n".join(out).rstrip() + "\n"


def write_depfile(path, target, inputs):
    """A Makefile rule, as Ninja and Make read one."""
    def escaped(name):
        return re.sub(r"([ #])", r"\\\1", name).replace("$", "$$")
    with open(path, "w", encoding="utf-8") as depfile:
        depfile.write(f"{escaped(target)}:")
        for name in inputs:
            depfile.write(f" \\\n  {escaped(name)}")
        depfile.write("\n")


def modules_run():
    files = {sys.executable}
    for module in list(sys.modules.values()):
        name = getattr(module, "__file__", None)
        if name and os.path.isfile(name):
            files.add(os.path.abspath(name))
    return sorted(files)


def cut(font_path, copyright_path, out_font, out_licence, depfile, sources):
    for stale in (out_font, out_licence):
        if os.path.exists(stale):
            os.remove(stale)
    where = wanted(sources)
    font = TTFont(font_path, recalcTimestamp=False)
    missing = lacking(font, where)
    if missing:
        sys.exit("\n".join(missing))
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.desubroutinize = True
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(where))
    subsetter.subset(font)
    draw_arrows(font)
    renamed(font)
    font.flavor = "woff2"
    font.save(out_font)
    with open(out_licence, "w", encoding="utf-8") as licence:
        licence.write(licence_text(copyright_path))
    inputs = [os.path.abspath(name) for name in (font_path, copyright_path, __file__, *sources)]
    write_depfile(depfile, os.path.abspath(out_font), sorted(set(inputs + modules_run())))


def check(font_path, sources):
    missing = lacking(TTFont(font_path), wanted(sources))
    if missing:
        sys.exit("\n".join(missing))
    print(f"the font has every character of {len(sources)} sources")


if __name__ == "__main__":
    if len(sys.argv) >= 7 and sys.argv[1] == "cut":
        cut(*sys.argv[2:7], sys.argv[7:])
    elif len(sys.argv) >= 3 and sys.argv[1] == "check":
        check(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(__doc__)
