#!/usr/bin/env python3
"""Makes the game's CP949 texts from its UTF-8 ones.

Reads the text_source table of src/game/texts.h and writes the same texts,
encoded in code page 949, as src/game/texts_cp949.h. With --check it writes
nothing and fails when the committed file is not what it would write.

    tools/make_cp949_texts.py [--check] [source-dir]
"""
import pathlib
import re
import sys

ENTRY = re.compile(r'\{text_id::(\w+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {'n': '\n', 't': '\t', '\\': '\\', '"': '"'}


def texts_of(header):
    """The (id, text) pairs of text_source, in the order they are listed."""
    start = header.index('text_source[] = {')
    end = header.index('\n};', start)
    entries = []
    for entry in ENTRY.finditer(header, start, end):
        text = ''
        for piece in LITERAL.findall(entry.group(2)):
            text += re.sub(r'\\(.)', lambda m: ESCAPES[m.group(1)], piece)
        entries.append((entry.group(1), text))
    if not entries:
        sys.exit('make_cp949_texts.py: no texts found in text_source')
    return entries


def literal(data):
    """A C++ string literal of the bytes: ASCII as it is, the rest in octal."""
    out = ''
    for byte in data:
        char = chr(byte)
        if char == '\n':
            out += '\\n'
        elif char in '"\\':
            out += '\\' + char
        elif 0x20 <= byte < 0x7F:
            out += char
        else:
            out += '\\%03o' % byte
    return '"' + out + '"'


def generated(entries):
    lines = [
        '// The game\'s texts in code page 949, made from the UTF-8 ones in texts.h',
        '// by tools/make_cp949_texts.py: edit those and run it again. Only texts.h',
        '// includes it, where text_entry and in_id_order are defined.',
        '#pragma once',
        '',
        '// clang-format off',
        'inline constexpr text_entry cp949_source[] = {',
    ]
    for name, text in entries:
        lines.append('    {text_id::%s, %s},' % (name, literal(text.encode('cp949'))))
    lines += [
        '};',
        '// clang-format on',
        '',
        'static_assert(in_id_order(cp949_source), "cp949_source must follow text_source");',
        '',
    ]
    return '\n'.join(lines)


def main(args):
    check = '--check' in args
    args = [arg for arg in args if arg != '--check']
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    game = root / 'src' / 'game'
    made = generated(texts_of((game / 'texts.h').read_text(encoding='utf-8')))
    target = game / 'texts_cp949.h'
    if check:
        if target.read_text(encoding='utf-8') != made:
            sys.exit('%s is not made from texts.h: run tools/make_cp949_texts.py' % target)
        return
    target.write_text(made, encoding='utf-8')


if __name__ == '__main__':
    main(sys.argv[1:])
