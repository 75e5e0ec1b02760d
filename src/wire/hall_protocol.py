#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes what the server, the pages and the protocol's document read of the hall's protocol,
from its one definition (hall_protocol.json beside this file).

  hall_protocol.py --cpp OUT.h        the C++ header: limits, close codes, errors, the messages
                                      a page sends with their fields
  hall_protocol.py --js OUT.js        the pages' module: the same, and JSDoc types of every
                                      message both ways
  hall_protocol.py --docs FILE.md     writes the document's tables between their markers
  hall_protocol.py --check-docs FILE  fails when the document's tables are not the definition's
"""
import argparse
import json
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
HEADER = 'Made from src/wire/hall_protocol.json by src/wire/hall_protocol.py: edit those, not this.'


def load():
    with open(HERE / 'hall_protocol.json', encoding='utf-8') as f:
        return json.load(f)


def pascal(name):
    return name[0].upper() + name[1:]


def snake_upper(name):
    return re.sub(r'([A-Z])', r'_\1', name).upper()


def message_name(entry):
    return entry.get('name', pascal(entry['type']))


def field_values(defn, field):
    values = field.get('values')
    if values == 'errors':
        return [e['code'] for e in defn['errors']]
    return values


# --- C++ -----------------------------------------------------------------------------------

CPP_TYPES = {'string': 'String', 'number': 'Number', 'integer': 'Number', 'boolean': 'Boolean'}


def cpp_field_type(type_):
    if '|' in type_ or type_.endswith('[]'):
        raise SystemExit(f'a message to the server has a field of type {type_}: not yet read')
    return CPP_TYPES.get(type_, 'Object')


def cpp(defn):
    out = [f'// {HEADER}', '#pragma once', '', '#include <cstdint>', '#include <span>',
           '#include <string_view>', '', 'namespace kobaru {', '']
    for name, value in defn['limits'].items():
        out.append(f'inline constexpr int k{pascal(name)} = {value};')
    out.append('// How the hall id and the trainer\'s key are written (ECMAScript regular expressions).')
    for name, form in defn['forms'].items():
        out.append(f'inline constexpr std::string_view k{pascal(name)}Form = R"({form})";')
    out += ['', '// The codes a connection is closed with, of the application\'s own.',
            'enum class CloseCode : std::uint16_t {']
    out += [f'  {pascal(c["name"])} = {c["code"]},' for c in defn['closes']]
    out += ['};', 'struct CloseText {', '  CloseCode code;', '  std::string_view reason;', '};',
            'inline constexpr CloseText kCloseTexts[] = {']
    out += [f'    {{CloseCode::{pascal(c["name"])}, {json.dumps(c["reason"], ensure_ascii=False)}}},'
            for c in defn['closes']]
    out += ['};', '', 'enum class ProtocolError {']
    out += [f'  {pascal(e["code"])},' for e in defn['errors']]
    out += ['};', 'struct ErrorText {', '  ProtocolError error;', '  std::string_view code, message;',
            '};', 'inline constexpr ErrorText kErrorTexts[] = {']
    out += [f'    {{ProtocolError::{pascal(e["code"])}, "{e["code"]}", '
            f'{json.dumps(e["message"], ensure_ascii=False)}}},' for e in defn['errors']]
    out += ['};', '', '// The messages a page sends, and their fields.',
            'enum class ClientType {']
    out += [f'  {pascal(m["type"])},' for m in defn['toServer']]
    out += ['};', 'enum class FieldType { String, Number, Boolean, Object };', 'struct FieldRule {',
            '  std::string_view name;', '  FieldType type;', '  bool required;', '};']
    for m in defn['toServer']:
        rules = ', '.join(f'{{"{f["name"]}", FieldType::{cpp_field_type(f["type"])}, '
                          f'{"true" if f.get("required") else "false"}}}' for f in m['fields'])
        out.append(f'inline constexpr FieldRule k{pascal(m["type"])}MessageFields[] = {{{rules}}};'
                   if m['fields'] else f'inline constexpr std::span<const FieldRule> '
                   f'k{pascal(m["type"])}MessageFields{{}};')
    out += ['struct ClientRule {', '  ClientType type;', '  std::string_view name;',
            '  std::span<const FieldRule> fields;', '};', 'inline constexpr ClientRule kClientRules[] = {']
    out += [f'    {{ClientType::{pascal(m["type"])}, "{m["type"]}", k{pascal(m["type"])}MessageFields}},'
            for m in defn['toServer']]
    out += ['};', '', '}  // namespace kobaru', '']
    return '\n'.join(out)


# --- JavaScript ----------------------------------------------------------------------------

JS_TYPES = {'string': 'string', 'number': 'number', 'integer': 'number', 'boolean': 'boolean',
            'object': 'Object<string, any>', 'null': 'null'}


def js_type(type_, values=None):
    if values is not None:
        return ' | '.join(json.dumps(v) for v in values)
    parts = []
    for t in type_.split('|'):
        depth = 0
        while t.endswith('[]'):
            t, depth = t[:-2], depth + 1
        name = JS_TYPES.get(t, t)
        for _ in range(depth):
            name = f'Array<{name}>'
        parts.append(name)
    return ' | '.join(parts)


def js_object(defn, fields, head=()):
    members = list(head)
    for f in fields:
        optional = '' if f.get('required') else '?'
        members.append(f'{f["name"]}{optional}: {js_type(f["type"], field_values(defn, f))}')
    return '{' + ', '.join(members) + '}'


def js(defn):
    out = [f'// {HEADER}', '']

    def frozen(name, doc, obj):
        out.append(f'/** {doc} */')
        out.append(f'export const {name} = Object.freeze({json.dumps(obj, ensure_ascii=False)});')
        out.append('')

    frozen('Limits', 'Numbers the pages and the server share.', defn['limits'])
    for name, form in defn['forms'].items():
        out.append(f'/** How `{name}` is written. */')
        out.append(f'export const k{pascal(name)}Form = /{form}/;')
    out.append('')
    frozen('CloseCode', 'The codes the hall closes a connection with, of its own, by name.',
           {c['name']: c['code'] for c in defn['closes']})
    frozen('ErrorCode', 'The codes of `error`, by name.', {e['code']: e['code'] for e in defn['errors']})
    frozen('ToServer', 'The types of the messages a page sends.',
           {m['type']: m['type'] for m in defn['toServer']})
    frozen('ToPage', 'The types of the messages the hall sends.',
           {m['type']: m['type'] for m in defn['toPage']})
    # A shape and a message of one name would be one type to the pages' checker, silently.
    names = list(defn['shapes']) + [f'{pascal(m["type"])}Request' for m in defn['toServer']] + \
        [message_name(m) for m in defn['toPage']]
    clashes = sorted({n for n in names if names.count(n) > 1})
    if clashes:
        sys.exit(f'hall_protocol.json: one name for several types: {", ".join(clashes)}')
    for name, shape in defn['shapes'].items():
        out.append(f'/** @typedef {{{js_object(defn, shape["fields"])}}} {name} */')
    for m in defn['toServer']:
        body = js_object(defn, m['fields'], [f'type: "{m["type"]}"'])
        out.append(f'/** @typedef {{{body}}} {pascal(m["type"])}Request */')
    out.append('/** @typedef {' + ' | '.join(f'{pascal(m["type"])}Request' for m in defn['toServer']) +
               '} ClientMessage */')
    for m in defn['toPage']:
        body = js_object(defn, m['fields'], [f'type: "{m["type"]}"'])
        out.append(f'/** @typedef {{{body}}} {message_name(m)} */')
    out.append('/** @typedef {' + ' | '.join(message_name(m) for m in defn['toPage']) +
               '} ServerMessage */')
    out.append('')
    return '\n'.join(out)


# --- The document --------------------------------------------------------------------------

def cell(text):
    return text.replace('|', '\\|').replace('\n', ' ')


def field_text(defn, f, shape_link=True):
    values = field_values(defn, f)
    type_ = ', '.join(f'`{json.dumps(v)}`' for v in values) if isinstance(values, list) else f['type']
    words = f'`{f["name"]}` ({type_}{"" if f.get("required") else ", optional"})'
    return words + (f': {f["doc"]}' if f.get('doc') else '')


def docs_tables(defn):
    tables = {}
    rows = ['| `type` | Fields | Who | What it does |', '| --- | --- | --- | --- |']
    for m in defn['toServer']:
        fields = '; '.join(field_text(defn, f) for f in m['fields']) or '—'
        rows.append(f'| `{m["type"]}` | {cell(fields)} | {m["who"]} | {cell(m["doc"])} |')
    tables['to-server'] = rows
    rows = ['| `type` | Fields | To | When |', '| --- | --- | --- | --- |']
    for m in defn['toPage']:
        fields = '; '.join(field_text(defn, f) for f in m['fields'])
        rows.append(f'| `{m["type"]}` | {cell(fields)} | {m["to"]} | {cell(m["when"])} |')
    tables['to-page'] = rows
    rows = ['| Shape | Fields |', '| --- | --- |']
    for name, shape in defn['shapes'].items():
        fields = '; '.join(field_text(defn, f) for f in shape['fields'])
        doc = f'{shape["doc"]} ' if shape.get('doc') else ''
        rows.append(f'| `{name}` | {cell(doc + fields)} |')
    tables['shapes'] = rows
    rows = ['| `code` | When | The connection |', '| --- | --- | --- |']
    closes = {c['name']: c for c in defn['closes']}
    for e in defn['errors']:
        close = closes.get(e.get('close', ''))
        after = f'closed ({close["code"]})' if close else 'stays open'
        rows.append(f'| `{e["code"]}` | {cell(e["when"])} | {after} |')
    tables['errors'] = rows
    rows = ['| Code | Name | Reason | When |', '| --- | --- | --- | --- |']
    for c in defn['closes']:
        reason = f'`{c["reason"]}`' if c['reason'] else '—'
        rows.append(f'| {c["code"]} | `{c["name"]}` | {reason} | {cell(c["when"])} |')
    tables['closes'] = rows
    rows = ['| Limit | Value |', '| --- | --- |']
    rows += [f'| `{k}` | {v} |' for k, v in defn['limits'].items()]
    rows += [f'| `{name}` | `{form}` |' for name, form in defn['forms'].items()]
    tables['limits'] = rows
    return tables


MARKER = re.compile(r'(<!-- protocol:(?P<name>[a-z-]+) -->\n)(.*?)(<!-- /protocol -->)', re.S)


def documented(text, defn):
    tables = docs_tables(defn)
    seen = set()

    def table(match):
        name = match.group('name')
        if name not in tables:
            raise SystemExit(f'the document asks for a table "{name}" the definition has not')
        seen.add(name)
        return match.group(1) + '\n'.join(tables[name]) + '\n' + match.group(4)

    text = MARKER.sub(table, text)
    missing = set(tables) - seen
    if missing:
        raise SystemExit(f'the document has no place for the tables {sorted(missing)}')
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--cpp')
    parser.add_argument('--js')
    parser.add_argument('--docs')
    parser.add_argument('--check-docs')
    args = parser.parse_args()
    defn = load()
    for path, make in ((args.cpp, cpp), (args.js, js)):
        if path:
            target = pathlib.Path(path)
            text = make(defn)
            # Written only when it changes, so that a build does not redo what reads it.
            if not target.exists() or target.read_text(encoding='utf-8') != text:
                target.parent.mkdir(parents=True, exist_ok=True)
                target.write_text(text, encoding='utf-8')
    if args.docs:
        doc = pathlib.Path(args.docs)
        doc.write_text(documented(doc.read_text(encoding='utf-8'), defn), encoding='utf-8')
    if args.check_docs:
        doc = pathlib.Path(args.check_docs)
        text = doc.read_text(encoding='utf-8')
        if documented(text, defn) != text:
            sys.exit(f'{doc}: its tables are not the protocol\'s definition: run '
                     f'src/wire/hall_protocol.py --docs {doc}')


if __name__ == '__main__':
    main()
