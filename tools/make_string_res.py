#!/usr/bin/env python3
"""Compiles a string list into a string-table resource file (.res).

Input: lines "<number><TAB><text>"; "#" starts a comment line. In a text,
"\\n" stands for a line feed, "\\r" for a carriage return and "\\\\" for a backslash. Numbers run 0..65535.
Output: a compiled resource file: an empty first resource, then one
string-table resource (type 6) per block of 16 numbers that holds a text;
block B holds numbers (B - 1) * 16 to (B - 1) * 16 + 15.
"""
import struct
import sys


def parse(path):
    texts = {}
    with open(path, encoding='utf-8') as source:
        for line_number, line in enumerate(source, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            number, sep, text = line.partition('\t')
            if not sep or not number.isdigit() or int(number) > 0xFFFF:
                sys.exit(f'{path}:{line_number}: expected "<number><TAB><text>"')
            text = text.replace('\\\\', '\x00').replace('\\n', '\n').replace('\\r', '\r')
            text = text.replace('\x00', '\\')
            texts[int(number)] = text
    return texts


def header(data_size, type_id, name_id, memory_flags, language):
    return struct.pack('<IIHHHHIHHII', data_size, 32, 0xFFFF, type_id, 0xFFFF, name_id,
                       0, memory_flags, language, 0, 0)


def compile_res(texts):
    out = bytearray(header(0, 0, 0, 0, 0))
    for block in sorted({n // 16 + 1 for n in texts}):
        data = bytearray()
        for number in range((block - 1) * 16, block * 16):
            units = texts.get(number, '').encode('utf-16-le')
            data += struct.pack('<H', len(units) // 2) + units
        out += header(len(data), 6, block, 0x1030, 0x0409) + data
        out += b'\x00' * (-len(out) % 4)
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: make_string_res.py <strings.txt> <out.res>')
    with open(sys.argv[2], 'wb') as res:
        res.write(compile_res(parse(sys.argv[1])))


if __name__ == '__main__':
    main()
