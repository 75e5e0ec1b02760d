// SPDX-License-Identifier: MIT
// Checks a message the hall sends a page against the protocol's one definition
// (src/wire/hall_protocol.json): its type is one of `toPage`, and for one of the entries of that
// type every required field is there with its type, every field there is listed, and a value is
// among the field's values where the definition gives them. A field's type is a base type
// (string, number, integer, boolean, object, null), a shape's name, either with "[]" for an array
// of it, or several joined by "|".

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kDefinitionFile = path.resolve(fileURLToPath(new URL('.', import.meta.url)), '../../src/wire/hall_protocol.json');

const kBases = {
  string: (v) => typeof v === 'string',
  number: (v) => typeof v === 'number' && Number.isFinite(v),
  integer: (v) => Number.isInteger(v),
  boolean: (v) => typeof v === 'boolean',
  object: (v) => v !== null && typeof v === 'object' && !Array.isArray(v),
  null: (v) => v === null,
};

const describe = (v) => (v === null ? 'null' : Array.isArray(v) ? 'an array' : typeof v);

/**
 * A checker of the messages to pages under `definition` (the parsed definition).
 * @returns {(text: string) => string | null} what is wrong with a message's text, or null
 */
export function toPageChecker(definition) {
  // What is wrong with `value` as of `type` at `where`, or null.
  function checkType(value, type, where) {
    const problems = [];
    for (const one of type.split('|')) {
      const problem = checkOne(value, one.trim(), where);
      if (problem === null) return null;
      problems.push(problem);
    }
    return problems.length === 1 ? problems[0] : `${where}: ${describe(value)}, not ${type}`;
  }

  function checkOne(value, type, where) {
    if (type.endsWith('[]')) {
      if (!Array.isArray(value)) return `${where}: ${describe(value)}, not ${type}`;
      for (const [i, item] of value.entries()) {
        const problem = checkType(item, type.slice(0, -2), `${where}[${i}]`);
        if (problem) return problem;
      }
      return null;
    }
    if (Object.hasOwn(kBases, type)) return kBases[type](value) ? null : `${where}: ${describe(value)}, not ${type}`;
    const shape = definition.shapes[type];
    if (!shape) throw new Error(`the definition names a type it does not define: ${type}`);
    if (!kBases.object(value)) return `${where}: ${describe(value)}, not ${type}`;
    return checkFields(value, shape.fields, where, []);
  }

  // The values a field may take, if the definition says: a list, or "errors" for the errors' codes.
  const valuesOf = (field) => (field.values === 'errors' ? definition.errors.map((e) => e.code) : field.values);

  function checkFields(object, fields, where, also) {
    for (const field of fields) {
      const at = `${where}.${field.name}`;
      if (!Object.hasOwn(object, field.name)) {
        if (field.required) return `${at} is missing`;
        continue;
      }
      const problem = checkType(object[field.name], field.type, at);
      if (problem) return problem;
      const values = valuesOf(field);
      if (values && !values.includes(object[field.name])) return `${at}: ${JSON.stringify(object[field.name])}, not one of ${JSON.stringify(values)}`;
    }
    const listed = new Set([...also, ...fields.map((f) => f.name)]);
    const unlisted = Object.keys(object).filter((k) => !listed.has(k));
    return unlisted.length ? `${where} has fields the definition does not list: ${unlisted.join(', ')}` : null;
  }

  return (text) => {
    let message;
    try {
      message = JSON.parse(text);
    } catch {
      return 'not JSON';
    }
    if (!kBases.object(message) || typeof message.type !== 'string') return 'not an object with a type';
    const entries = definition.toPage.filter((e) => e.type === message.type);
    if (entries.length === 0) return `a message of a type the definition does not list: ${message.type}`;
    const problems = entries.map((e) => checkFields(message, e.fields, e.name ?? message.type, ['type']));
    return problems.includes(null) ? null : problems.join('; or ');
  };
}

let checker = null;

/**
 * What is wrong with `text` as a message the hall sends a page, under the definition in the
 * source tree, or null.
 * @param {string} text
 */
export function checkToPage(text) {
  checker ??= toPageChecker(JSON.parse(fs.readFileSync(kDefinitionFile, 'utf8')));
  return checker(text);
}
