// Command-line options of the socketbench scripts: `--name value` pairs.
'use strict';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

module.exports = { option };
