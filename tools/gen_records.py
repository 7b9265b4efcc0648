#!/usr/bin/env python3
"""Generates the C++ layouts of the global records and shared globals.

Input (tools/records/):
  <Type>.tsv       one record: a "#record<TAB>Name<TAB>size" line, then rows
                   offset, width, field, type[, default]. Dotted field names
                   (a.b) describe the members of an embedded record; when the
                   embedded type has no table of its own they define it.
  opaque.tsv       record types whose layout another module owns: name, size.
  globals.tsv      shared globals: module, name, type, start, users.
  global_tables.tsv  starting values of the tables marked "non-zero".
  pointees.tsv     pointer globals with a known target: name, type.

Output (<out>/):
  records_gen.h              packed structs, in dependency order
  records_layout_check.cpp   size and offset checks of every field
  records_defaults_gen.cpp   the simple defaults of the preferences record
  globals_gen.h / globals_gen.cpp   the shared globals and their reset

Every layout is written once, in the tables; this script only translates.
"""
import os
import re
import sys

PRIMS = {
    'bool': ('PBool', 1), 'uint8': ('uint8_t', 1), 'int8': ('int8_t', 1),
    'uint16': ('uint16_t', 2), 'int16': ('int16_t', 2),
    'uint32': ('uint32_t', 4), 'int32': ('int32_t', 4),
    'uint64': ('uint64_t', 8), 'int64': ('int64_t', 8),
    'float32': ('float', 4), 'float64': ('double', 8),
    'real48': ('Real48', 6), 'char': ('char', 1), 'pointer': ('uint64_t', 8),
}
# Run-time platform objects keep only their size in a record.
OPAQUE_KINDS = ('method pointer', 'file variable', 'text file variable')
CXX_KEYWORDS = {'delete', 'new', 'default', 'case', 'class', 'template', 'this',
                'operator', 'private', 'public', 'protected', 'union', 'register',
                'signed', 'unsigned', 'short', 'long', 'int', 'char', 'float',
                'double', 'auto', 'switch', 'goto', 'return', 'const', 'static'}


class TableError(Exception):
    pass


# Names the C library already gives a meaning in the global namespace.
C_LIBRARY_NAMES = {'tm'}


def cxx_name(name):
    return name + '_' if name in CXX_KEYWORDS or name in C_LIBRARY_NAMES else name


def parse_range(text):
    text = text.strip()
    if text == 'uint8':
        return 0, 255
    if text == 'int8':
        return 0, 127  # the tables' widths show a note-number index of 128 elements
    m = re.fullmatch(r'(-?\d+)\.\.(-?\d+)', text)
    if not m:
        raise TableError(f'bad index range {text!r}')
    return int(m.group(1)), int(m.group(2))


def parse_type(text):
    """Returns a type tree: ('prim', name) | ('str', n) | ('array', lo, hi, elem)
    | ('rec', name) | ('opaque', None)."""
    text = text.strip()
    m = re.fullmatch(r'array\[([^\]]+)\] of (.+)', text)
    if m:
        lo, hi = parse_range(m.group(1))
        return ('array', lo, hi, parse_type(m.group(2)))
    m = re.fullmatch(r'string\[(\d+)\]', text)
    if m:
        return ('str', int(m.group(1)))
    if text in PRIMS:
        return ('prim', text)
    if text == 'uint64 handle':
        return ('prim', 'uint64')
    if text.startswith('audio driver type') or text.startswith('font style set'):
        return ('prim', 'uint8')
    if text in OPAQUE_KINDS:
        return ('opaque', None)
    if re.fullmatch(r'\w+', text):
        return ('rec', text)
    raise TableError(f'unknown type {text!r}')


class Record:
    def __init__(self, name, size):
        self.name, self.size = name, size
        self.fields = []      # (offset, width, name, type_tree, default)
        self.nested = {}      # field name -> list of (rel offset, width, name, type text)
        self.nested_defaults = []  # (dotted name, type text, default) of embedded members


def load_records(folder):
    records, order = {}, []
    for fn in sorted(os.listdir(folder)):
        if not fn.endswith('.tsv') or fn in ('globals.tsv', 'global_tables.tsv',
                                             'pointees.tsv', 'opaque.tsv'):
            continue
        with open(os.path.join(folder, fn)) as f:
            head = f.readline().rstrip('\n').split('\t')
            if head[0] != '#record':
                raise TableError(f'{fn}: missing #record line')
            rec = Record(head[1], int(head[2]))
            for line in f:
                cols = line.rstrip('\n').split('\t')
                if not cols[0]:
                    continue
                off, width, name, typ = int(cols[0]), int(cols[1]), cols[2], cols[3]
                default = cols[4] if len(cols) > 4 else ''
                if '.' in name:
                    parent, rest = name.split('.', 1)
                    rec.nested.setdefault(parent, []).append((off, width, rest, typ))
                    rec.nested_defaults.append((name, typ, default))
                else:
                    rec.fields.append([off, width, name, typ, default])
        records[rec.name] = rec
        order.append(rec.name)
    return records, order


def synthesize_nested(records):
    """Embedded records described only by dotted rows become records of their own."""
    changed = True
    while changed:
        changed = False
        for rec in list(records.values()):
            for off, width, name, typ, _ in rec.fields:
                tree = parse_type(typ)
                if tree[0] != 'rec' or name not in rec.nested:
                    continue
                tname = tree[1]
                rows = rec.nested.pop(name)
                if tname in records:
                    continue  # its own table holds; the dotted rows only repeat it
                sub = Record(tname, width)
                for soff, swidth, sname, styp in rows:
                    if '.' in sname:
                        p, r = sname.split('.', 1)
                        sub.nested.setdefault(p, []).append((soff - off, swidth, r, styp))
                    else:
                        sub.fields.append([soff - off, swidth, sname, styp, ''])
                records[tname] = sub
                changed = True


def elem_count(tree):
    n = 1
    while tree[0] == 'array':
        n *= tree[2] - tree[1] + 1
        tree = tree[3]
    return n, tree


class Generator:
    def __init__(self, records, opaque):
        self.records = records
        self.opaque = dict(opaque)   # type name -> size, no layout here

    def size_of(self, tree, context=''):
        kind = tree[0]
        if kind == 'prim':
            return PRIMS[tree[1]][1]
        if kind == 'str':
            return tree[1] + 1
        if kind == 'array':
            return (tree[2] - tree[1] + 1) * self.size_of(tree[3], context)
        if kind == 'rec':
            if tree[1] in self.records:
                return self.records[tree[1]].size
            if tree[1] in self.opaque:
                return self.opaque[tree[1]]
            raise TableError(f'{context}: record type {tree[1]} has no size')
        raise TableError(f'{context}: opaque field needs a width')

    def learn_opaque_sizes(self):
        """Record types without a table take their size from the fields using them."""
        for rec in self.records.values():
            for off, width, name, typ, _ in rec.fields:
                count, base = elem_count(parse_type(typ))
                if base[0] == 'rec' and base[1] not in self.records:
                    size = width // count
                    known = self.opaque.get(base[1])
                    if known is not None and known != size:
                        raise TableError(f'{rec.name}.{name}: {base[1]} is {size} bytes here, '
                                         f'{known} elsewhere')
                    self.opaque[base[1]] = size

    def cxx_type(self, tree, width=None):
        kind = tree[0]
        if kind == 'prim':
            return PRIMS[tree[1]][0]
        if kind == 'str':
            return f'PString<{tree[1]}>'
        if kind == 'array':
            return f'PArray<{self.cxx_type(tree[3])}, {tree[1]}, {tree[2]}>'
        if kind == 'rec':
            return tree[1]
        return f'Opaque<{width}>'

    def deps(self, rec):
        out = []
        for _, _, _, typ, _ in rec.fields:
            _, base = elem_count(parse_type(typ))
            if base[0] == 'rec':
                out.append(base[1])
        return out

    def check(self, rec):
        pos = 0
        for off, width, name, typ, _ in rec.fields:
            tree = parse_type(typ)
            if tree[0] != 'opaque':
                size = self.size_of(tree, f'{rec.name}.{name}')
                if size != width:
                    raise TableError(f'{rec.name}.{name}: type {typ} is {size} bytes, '
                                     f'table says {width}')
            if off < pos:
                raise TableError(f'{rec.name}.{name}: offset {off} overlaps the field before')
            pos = off + width
        if pos > rec.size:
            raise TableError(f'{rec.name}: fields end at {pos}, past its size {rec.size}')

    def struct(self, rec):
        self.check(rec)
        lines = [f'struct {rec.name} {{']
        pos = 0
        for off, width, name, typ, _ in rec.fields:
            if off > pos:
                lines.append(f'    uint8_t gap_{pos}[{off - pos}];')
            tree = parse_type(typ)
            lines.append(f'    {self.cxx_type(tree, width)} {cxx_name(name)};')
            pos = off + width
        if rec.size > pos:
            lines.append(f'    uint8_t tail_{pos}[{rec.size - pos}];')
        lines.append('};')
        lines.append(f'static_assert(sizeof({rec.name}) == {rec.size});')
        return '\n'.join(lines)

    def ordered(self):
        done, out = set(), []

        def visit(name, stack):
            if name in done or name not in self.records:
                return
            if name in stack:
                raise TableError(f'record {name} contains itself')
            for d in self.deps(self.records[name]):
                visit(d, stack | {name})
            done.add(name)
            out.append(name)
        for name in sorted(self.records):
            visit(name, set())
        return out

    def header(self):
        parts = ['// Generated by tools/gen_records.py from tools/records; do not edit.',
                 '#pragma once', '#include <cstdint>', '#include "core/record_types.h"', '',
                 '#pragma pack(push, 1)']
        for name in sorted(self.opaque):
            if name not in self.records:
                size = self.opaque[name]
                parts.append(f'// Layout owned by another module; only its size is fixed here.')
                parts.append(f'struct {name} {{\n    uint8_t bytes[{size}];\n}};')
                parts.append(f'static_assert(sizeof({name}) == {size});')
        for name in self.ordered():
            parts.append(self.struct(self.records[name]))
        parts.append('#pragma pack(pop)')
        return '\n'.join(parts) + '\n'

    def offset_checks(self):
        out = ['// Generated by tools/gen_records.py; pins every field offset at compile time.',
               '#include <cstddef>', '#include "core/records_gen.h"', '',
               '#pragma GCC diagnostic ignored "-Winvalid-offsetof"']
        for name in self.ordered():
            rec = self.records[name]
            for off, _, fname, _, _ in rec.fields:
                out.append(f'static_assert(offsetof({name}, {cxx_name(fname)}) == {off});')
        return '\n'.join(out) + '\n'


# ---- defaults of the preferences record -------------------------------------

def default_statements(field, tree, text):
    """Statements that give one field its table default; None when code must."""
    text = text.strip()
    target = 'r.' + '.'.join(cxx_name(p) for p in field.split('.'))
    if text in ('', 'empty', '0', 'false', 'all bytes 0', 'every element false'):
        return []
    scalar = value_literal(tree, text)
    if scalar is not None:
        return [f'{target} = {scalar};']
    m = re.fullmatch(r'(?:every element|both elements) (\S+)', text)
    if m and tree[0] == 'array':
        v = value_literal(tree[3], m.group(1))
        if v is not None:
            return [f'{target}.fill({v});']
    m = re.fullmatch(r'all bytes (\d+)', text)
    if m:
        return [f'std::memset(&{target}, {m.group(1)}, sizeof({target}));']
    m = re.fullmatch(r'\[i\] = i( \+ 1)? for (\d+)\.\.(\d+); \[(\d+)\] 0', text)
    if m and tree[0] == 'array':
        add = ' + 1' if m.group(1) else ''
        return [f'for (int i = {m.group(2)}; i <= {m.group(3)}; ++i) {target}[i] = i{add};']
    m = re.fullmatch(r'\[(\d+)\.\.(\d+)\] = ([-\d, ]+) \(from `\w+`\); others 0', text)
    if m and tree[0] == 'array':
        values = [v.strip() for v in m.group(3).split(',')]
        return [f'{target}[{int(m.group(1)) + i}] = {v};' for i, v in enumerate(values) if v != '0']
    m = re.fullmatch(r'(.*); others (false|0)', text)
    if m and tree[0] == 'array':
        out = []
        for part in m.group(1).split(', '):
            pm = re.fullmatch(r'\[(\d+)\] (\w+)', part.strip())
            rm = re.fullmatch(r'\[(\d+)\.\.(\d+)\] (true)', part.strip())
            if pm:
                v = value_literal(tree[3], pm.group(2))
                if v is None:
                    return None
                if v not in ('false', '0'):
                    out.append(f'{target}[{pm.group(1)}] = {v};')
            elif rm:
                out.append(f'for (int i = {rm.group(1)}; i <= {rm.group(2)}; ++i) '
                           f'{target}[i] = true;')
            else:
                return None
        return out
    return None


def value_literal(tree, text):
    kind = tree[0]
    if kind == 'prim':
        name = tree[1]
        if name == 'bool':
            return text if text in ('true', 'false') else None
        if name == 'real48':
            return f'Real48::fromDouble({text})' if re.fullmatch(r'-?\d+(\.\d+)?', text) else None
        if re.fullmatch(r'-?\d+(\.\d+)?', text):
            return text
        return None
    if kind == 'str' or (kind == 'array' and tree[3] == ('prim', 'char')):
        m = re.fullmatch(r'"(.*)"', text)
        if m:
            lit = m.group(1).replace('\\', '\\\\')
            return None if '"' in lit else f'"{lit}"'
    return None


def defaults_source(rec):
    """JVWIApplyTableDefaults, plus one function per embedded group
    (JVWIApplyTableDefaults_<Field>) that the group's own reset reuses."""
    out = ['// Generated by tools/gen_records.py: the plain defaults of the preferences table.',
           '#include <cstring>', '#include "core/records_gen.h"',
           '#include "core/records_defaults_gen.h"', '']
    groups = {}
    for name, typ, default in rec.nested_defaults:
        stmts = default_statements(name, parse_type(typ), default)
        if stmts:
            groups.setdefault(name.split('.')[0], []).extend(stmts)
    for group, stmts in groups.items():
        out.append(f'void JVWIApplyTableDefaults_{group}(TJVWI& r) {{')
        out.extend('    ' + s for s in stmts)
        out.append('}')
    out.append('void JVWIApplyTableDefaults(TJVWI& r) {')
    for off, width, name, typ, default in rec.fields:
        if name in groups:
            out.append(f'    JVWIApplyTableDefaults_{name}(r);')
            continue
        stmts = default_statements(name, parse_type(typ), default)
        if stmts is None:
            continue  # conditional or set by a group setter: done in code
        out.extend('    ' + s for s in stmts)
    out.append('}')
    return '\n'.join(out) + '\n', sorted(groups)


def defaults_header(groups):
    out = ['// Generated by tools/gen_records.py; do not edit.', '#pragma once', '',
           'struct TJVWI;', '', '// The plain defaults of the whole preferences table.',
           'void JVWIApplyTableDefaults(TJVWI& r);',
           '// The plain defaults of one embedded group of it.']
    out += [f'void JVWIApplyTableDefaults_{g}(TJVWI& r);' for g in groups]
    return '\n'.join(out) + '\n'


# ---- shared globals ----------------------------------------------------------

def load_tsv(path):
    rows = []
    with open(path) as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            rows.append(line.rstrip('\n').split('\t'))
    return rows


def split_top(text):
    """Splits "a, (b, c), d" at the top-level commas."""
    parts, depth, cur = [], 0, ''
    in_str = False
    for ch in text:
        if ch == '"':
            in_str = not in_str
        if not in_str:
            if ch == '(':
                depth += 1
            elif ch == ')':
                depth -= 1
        if ch == ',' and depth == 0 and not in_str:
            parts.append(cur.strip())
            cur = ''
        else:
            cur += ch
    if cur.strip():
        parts.append(cur.strip())
    return parts


def table_statements(target, tree, text, gen):
    m = re.fullmatch(r'bytes ([0-9A-F ]+)', text)
    if m:
        data = ', '.join('0x' + b for b in m.group(1).split())
        size = gen.size_of(tree)
        return [f'{{ static const uint8_t bytes[{size}] = {{{data}}}; '
                f'std::memcpy(&{target}, bytes, sizeof bytes); }}']
    m = re.fullmatch(r'all 0 except (.*)', text)
    if m:
        out = []
        for item in split_top(m.group(1)):
            k, v = item.split(':')
            out.append(f'{target}[{k.strip()}] = {v.strip()};')
        return out
    m = re.fullmatch(r'from index (-?\d+): (.*)', text)
    if m:
        return array_statements(target, tree, int(m.group(1)), m.group(2))
    raise TableError(f'{target}: cannot read starting values {text[:40]!r}')


def array_statements(target, tree, start, text):
    out = []
    for i, item in enumerate(split_top(text)):
        idx = start + i
        if item.startswith('('):
            out += array_statements(f'{target}[{idx}]', tree[3], tree[3][1], item[1:-1])
            continue
        lit = value_literal(tree[3], item)
        if lit is None:
            raise TableError(f'{target}: bad value {item!r}')
        if lit not in ('0', 'false', '""'):
            out.append(f'{target}[{idx}] = {lit};')
    return out


def globals_sources(folder, gen):
    rows = load_tsv(os.path.join(folder, 'globals.tsv'))
    tables = {r[0]: (r[1], r[2]) for r in load_tsv(os.path.join(folder, 'global_tables.tsv'))}
    pointees = {r[0]: r[1] for r in load_tsv(os.path.join(folder, 'pointees.tsv'))}
    decl = ['// Generated by tools/gen_records.py from tools/records/globals.tsv; do not edit.',
            '#pragma once', '#include "core/records_gen.h"', '',
            '// Puts every shared global except the record pointers back to its starting value.',
            'void ResetSharedGlobals();', '']
    defs = ['// Generated by tools/gen_records.py; do not edit.', '#include <cstring>',
            '#include "core/globals_gen.h"', '']
    reset = ['void ResetSharedGlobals() {']
    module = None
    for mod, name, typ, start, _users in rows:
        if mod != module:
            decl.append(f'// {mod}')
            module = mod
        tree = parse_type(typ)
        if tree[0] == 'opaque':
            continue  # a run-time object: its owning module declares it
        if typ == 'pointer':
            target = pointees.get(name)
            ctype = f'{gen.cxx_type(parse_type(target))}*' if target else 'void*'
            decl.append(f'extern {ctype} {cxx_name(name)};')
            defs.append(f'{ctype} {cxx_name(name)} = nullptr;')
            continue
        if tree[0] == 'prim' and tree[1] == 'bool':
            ctype = 'bool'
        else:
            ctype = gen.cxx_type(tree)
        table_name, name = name, cxx_name(name)
        decl.append(f'extern {ctype} {name};')
        defs.append(f'{ctype} {name}{{}};')
        reset.append(f'    {name} = {ctype}{{}};')
        start = start.strip()
        if start in ('non-zero table', 'non-zero'):
            ttype, values = tables[table_name]
            reset += ['    ' + s for s in table_statements(name, parse_type(ttype), values, gen)]
        elif start:
            lit = value_literal(tree, start)
            if lit is None:
                raise TableError(f'{name}: bad starting value {start!r}')
            reset.append(f'    {name} = {lit};')
    reset.append('}')
    return '\n'.join(decl) + '\n', '\n'.join(defs + [''] + reset) + '\n'


def write_if_changed(path, text):
    if os.path.exists(path) and open(path).read() == text:
        return
    with open(path, 'w') as f:
        f.write(text)


def main():
    folder, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    records, _ = load_records(folder)
    synthesize_nested(records)
    opaque = [(r[0], int(r[1])) for r in load_tsv(os.path.join(folder, 'opaque.tsv'))]
    gen = Generator(records, opaque)
    gen.learn_opaque_sizes()
    write_if_changed(os.path.join(out, 'records_gen.h'), gen.header())
    write_if_changed(os.path.join(out, 'records_layout_check.cpp'), gen.offset_checks())
    source, groups = defaults_source(records['TJVWI'])
    write_if_changed(os.path.join(out, 'records_defaults_gen.cpp'), source)
    write_if_changed(os.path.join(out, 'records_defaults_gen.h'), defaults_header(groups))
    h, cpp = globals_sources(folder, gen)
    write_if_changed(os.path.join(out, 'globals_gen.h'), h)
    write_if_changed(os.path.join(out, 'globals_gen.cpp'), cpp)


if __name__ == '__main__':
    try:
        main()
    except TableError as e:
        sys.exit(f'gen_records: {e}')
