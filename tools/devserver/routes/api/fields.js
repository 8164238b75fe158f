'use strict';
// What the game sends in a request body, and the check of a body against it.
//
// A layout is the list of a body's fields in the order the game writes them. Each field has a
// name and a kind:
//   text      a string (the game sends every scalar as a string, numbers included); `nonEmpty`
//             when the game leaves the field out rather than send it empty
//   decimal   a string of decimal digits, e.g. an id
//   object    a nested JSON object, with a layout of its own when one is given
//   array     a JSON array; with a layout, each element is an object of that layout (`objects`:
//             an object of any members); `nonEmpty` as for text
//   jsonText  a form field holding the text of a JSON object of the given layout
// A field wrapped in optional() may be missing; every other must be there, in its place, and no
// field outside the layout may be. The check names the first thing that is wrong.

const decimalText = /^-?[0-9]+$/;

function text(name, { nonEmpty = false } = {}) {
  return { name, kind: 'text', nonEmpty };
}

// Text fields of these names, in this order.
function texts(...names) {
  return names.map((name) => text(name));
}

function decimal(name) {
  return { name, kind: 'decimal' };
}

function object(name, layout = null) {
  return { name, kind: 'object', layout };
}

function array(name, layout = null, { nonEmpty = false, objects = false } = {}) {
  return { name, kind: 'array', layout, nonEmpty, objects: objects || layout !== null };
}

function jsonText(name, layout) {
  return { name, kind: 'jsonText', layout };
}

function optional(field) {
  return { ...field, optional: true };
}

function isPlainObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function pathOf(where, name) {
  return where ? `${where}.${name}` : name;
}

// The problem with one value of the field's kind, or null.
function valueProblem(field, value, path) {
  switch (field.kind) {
    case 'text':
      if (typeof value !== 'string') return `${path} must be a string`;
      return field.nonEmpty && value === '' ? `${path} must be left out rather than sent empty` : null;
    case 'decimal':
      return typeof value === 'string' && decimalText.test(value) ? null : `${path} must be a decimal text`;
    case 'object':
      if (!isPlainObject(value)) return `${path} must be an object`;
      return field.layout ? layoutCheck(field.layout, value, path).problem : null;
    case 'array':
      if (!Array.isArray(value)) return `${path} must be an array`;
      if (field.nonEmpty && value.length === 0) return `${path} must be left out rather than sent empty`;
      for (let i = 0; i < value.length && field.objects; i += 1) {
        const where = `${path}[${i}]`;
        if (!isPlainObject(value[i])) return `${where} must be an object`;
        const problem = field.layout ? layoutCheck(field.layout, value[i], where).problem : null;
        if (problem) return problem;
      }
      return null;
    case 'jsonText': {
      if (typeof value !== 'string') return `${path} must be a string`;
      let parsed;
      try {
        parsed = JSON.parse(value);
      } catch (error) {
        return `${path} must be the text of a JSON object`;
      }
      if (!isPlainObject(parsed)) return `${path} must be the text of a JSON object`;
      return layoutCheck(field.layout, parsed, path).problem;
    }
    default:
      return `${path} has no known kind`;
  }
}

// Checks an object's members against one layout: { problem (or null), matched (how many fields
// were in place before the problem) }.
function layoutCheck(layout, body, where = '') {
  const keys = Object.keys(body);
  const known = new Set(layout.map((field) => field.name));
  let next = 0;
  let matched = 0;
  for (const field of layout) {
    const key = keys[next];
    if (key === field.name) {
      const problem = valueProblem(field, body[key], pathOf(where, key));
      if (problem) return { problem, matched };
      next += 1;
      matched += 1;
    } else if (!field.optional) {
      if (!keys.includes(field.name)) return { problem: `missing field ${pathOf(where, field.name)}`, matched };
      if (!known.has(key)) return { problem: `unknown field ${pathOf(where, key)}`, matched };
      return { problem: `field ${pathOf(where, key)} out of order (expected ${field.name})`, matched };
    }
  }
  if (next < keys.length) {
    const key = keys[next];
    const problem = known.has(key) ? `field ${pathOf(where, key)} out of order` : `unknown field ${pathOf(where, key)}`;
    return { problem, matched };
  }
  return { problem: null, matched };
}

// The problem with a body that must follow one of the layouts, or null: that of the layout the
// body follows furthest when it follows none.
function layoutsProblem(layouts, body) {
  let best = null;
  for (const layout of layouts) {
    const outcome = layoutCheck(layout, body);
    if (!outcome.problem) return null;
    if (!best || outcome.matched > best.matched) best = outcome;
  }
  return best ? best.problem : null;
}

module.exports = { array, decimal, isPlainObject, jsonText, layoutsProblem, object, optional, text, texts };
