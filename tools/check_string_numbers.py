#!/usr/bin/env python3
"""Fails when the code asks for a string number that has no text.

Scans the program's sources for calls of the string look-ups whose number is
a literal, a named integer constant or a choice between them, and checks each
number against the string-table sources: for the look-ups by number, numbers
below 39907 against data/strings/mystring.txt and 39907 and above against
data/strings/jvstringsx.txt; for the second table's own look-ups (srx), every
number against jvstringsx.txt. Prints every number without a text, with the
places that use it.

usage: check_string_numbers.py [source root]   (default: the repository)
"""
import pathlib
import re
import sys

SOURCE_FOLDERS = ['platform', 'core', 'midi', 'audio', 'song', 'edit', 'arrange', 'interchange',
                  'ui', 'chordsheet', 'app']
LOOKUPS = ['SR80', 'SR', 'srU8', 'Ss80', 'CR', 'GR', 'GR240', 'XR80', 'DirectSR', 'EnglishSR',
           'ReadHint']
SECOND_TABLE_LOOKUPS = ['srx', 'srxEnglish', 'srxWithNumber']
FIRST_SECOND_TABLE = 39907

def call_pattern(names):
    return re.compile(r'(?<![\w.>:])(?:' + '|'.join(names) + r')\s*\(\s*([^,()]+?)\s*[,)]')


CALL = call_pattern(LOOKUPS)
SECOND_TABLE_CALL = call_pattern(SECOND_TABLE_LOOKUPS)
# A choice between numbers: "flag ? 9475 : 9474".
CHOICE = re.compile(r'[^?]*\?(.*)')
CONSTANT = re.compile(
    r'\b(?:constexpr|const)\s+(?:static\s+)?[\w:]+\s+(\w+)\s*=\s*(\d+)\s*;')
ENUMERATOR = re.compile(r'^\s*(k\w+)\s*=\s*(\d+)\s*,?\s*(?://.*)?$', re.M)
NAME = re.compile(r'(?:\w+::)*(\w+)')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


def table_numbers(path):
    """The numbers a table source gives a text; a number given twice fails."""
    numbers = set()
    for line in path.read_text(encoding='utf-8').splitlines():
        if line and not line.startswith('#'):
            number, _, text = line.partition('\t')
            if int(number) in numbers:
                sys.exit(f'{path}: {number} is given twice')
            if text:
                numbers.add(int(number))
    return numbers


def sources(root):
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob('*')):
            if path.suffix in ('.h', '.cpp'):
                yield path


def constants_of(text):
    found = {}
    for pattern in (CONSTANT, ENUMERATOR):
        for name, value in pattern.findall(text):
            found.setdefault(name, set()).add(int(value))
    return found


def resolve(argument, local, everywhere):
    """The number an argument names: a literal or a constant with one value."""
    if argument.isdigit():
        return {int(argument)}
    name = NAME.fullmatch(argument)
    if not name:
        return set()
    values = local.get(name.group(1)) or everywhere.get(name.group(1), set())
    return values if len(values) == 1 else set()


def used_numbers(root, call):
    texts = {path: COMMENT.sub('', path.read_text(encoding='utf-8')) for path in sources(root)}
    everywhere = {}
    for text in texts.values():
        for name, values in constants_of(text).items():
            everywhere.setdefault(name, set()).update(values)
    used = {}
    for path, text in texts.items():
        local = constants_of(text)
        for match in call.finditer(text):
            argument = match.group(1)
            line = text.count('\n', 0, match.start()) + 1
            place = f'{path.relative_to(root)}:{line}'
            choice = CHOICE.fullmatch(argument)
            branches = choice.group(1).split(':') if choice else [argument]
            values = set()
            for branch in (b.strip() for b in branches):
                values |= resolve(branch, local, everywhere)
            for value in values:
                used.setdefault(value, []).append(place)
    return used


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent)
    first = table_numbers(root / 'data/strings/mystring.txt')
    second = table_numbers(root / 'data/strings/jvstringsx.txt')
    missing = {}
    for number, places in used_numbers(root, CALL).items():
        table = second if number >= FIRST_SECOND_TABLE else first
        if number != 65535 and number not in table:
            missing[number] = places
    for number, places in used_numbers(root, SECOND_TABLE_CALL).items():
        if number not in second:
            missing.setdefault(number, []).extend(places)
    for number in sorted(missing):
        print(f'{number}: no text; used at {", ".join(missing[number])}')
    if missing:
        print(f'{len(missing)} string numbers have no text')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
