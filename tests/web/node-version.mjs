// The installed Node.js against what the pinned npm packages need: every package in the lock
// (the pins and what they bring) that names an engines.node range, and the project's own.
// An older Node fails here with the package that needs more, instead of deep inside a
// browser test. Usage: node node-version.mjs PACKAGE-LOCK.json [VERSION, default this Node's]
import { readFileSync } from 'node:fs';

const [lockPath, asked] = process.argv.slice(2);
const version = (asked ?? process.version).replace(/^v/, '');
const parts = (v) => v.split('.').map((n) => Number(n));
const compare = (a, b) => {
  for (let i = 0; i < 3; ++i) {
    const d = (a[i] ?? 0) - (b[i] ?? 0);
    if (d) return Math.sign(d);
  }
  return 0;
};
// The range forms the lock holds: ">=A.B.C", ">A", "^A.B", "A.B.C", joined by spaces (all
// must hold) or "||" (one must). Anything else is said, not guessed.
function satisfies(range, v) {
  return range.split('||').some((alternative) =>
    alternative.trim().split(/\s+/).every((c) => {
      const m = /^(>=|>|\^|=)?v?(\d+(?:\.\d+){0,2})$/.exec(c);
      if (!m) throw new Error(`cannot read the range "${range}"`);
      const want = parts(m[2]);
      const order = compare(v, want);
      switch (m[1]) {
        case '>=': return order >= 0;
        case '>': return order > 0;
        case '^': return order >= 0 && v[0] === want[0];
        default: return order === 0;
      }
    }));
}

const lock = JSON.parse(readFileSync(lockPath, 'utf8'));
const have = parts(version);
let failed = 0, checked = 0;
for (const [where, pkg] of Object.entries(lock.packages ?? {})) {
  const range = pkg.engines?.node;
  if (!range) continue;
  const name = where === '' ? 'this project' : `${where.replace(/^.*node_modules\//, '')} ${pkg.version}`;
  ++checked;
  try {
    if (!satisfies(range, have)) {
      console.log(`FAIL: Node.js ${version} is older than ${name} needs (${range})`);
      ++failed;
    }
  } catch (e) {
    console.log(`FAIL: ${name}: ${e.message}`);
    ++failed;
  }
}
if (!failed) console.log(`Node.js ${version} runs every pinned package (${checked} name a Node.js they need)`);
process.exit(failed ? 1 : 0);
