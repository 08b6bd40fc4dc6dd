// Strips what only a reader of the source needs (comments, indentation, line breaks between
// tags) from the built page and its pictures, in place, so the page loads less.
// Usage: node web-minify.mjs FILE...
import { readFileSync, writeFileSync } from 'node:fs';

const svg = (s) => s.replace(/<!--[\s\S]*?-->/g, '').replace(/>\s+</g, '><').replace(/\s+/g, ' ').trim();

// The page's own markup, style and script: comment lines and block comments go, each line
// loses its indentation; line breaks stay, so the script reads as before.
const html = (s) => s.replace(/\/\*[\s\S]*?\*\//g, '').split('\n').map((l) => l.trim())
  .filter((l) => l !== '' && !l.startsWith('//')).join('\n');

for (const file of process.argv.slice(2)) {
  const text = readFileSync(file, 'utf8');
  writeFileSync(file, file.endsWith('.svg') ? svg(text) + '\n' : html(text) + '\n');
}
