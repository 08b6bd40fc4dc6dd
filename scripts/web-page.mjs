// Writes the built page: index.html with the art inside it (each SVG by its name, for the
// script to draw from), and the pictures and markup stripped of what only a reader of the
// source needs (comments, indentation, line breaks between tags), so the page loads less.
// Usage: node web-page.mjs OUT_DIR ICON_SVG ART_SVG...
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';

const svg = (s) => s.replace(/<!--[\s\S]*?-->/g, '').replace(/>\s+</g, '><').replace(/\s+/g, ' ').trim();

// The page's own markup, style and script: comment lines and block comments go, each line
// loses its indentation; line breaks stay, so the script reads as before.
const html = (s) => s.replace(/\/\*[\s\S]*?\*\//g, '').split('\n').map((l) => l.trim())
  .filter((l) => l !== '' && !l.startsWith('//')).join('\n');

const [out, icon, ...art] = process.argv.slice(2);
const sprites = Object.fromEntries(art.map((f) => [basename(f, '.svg'), svg(readFileSync(f, 'utf8'))]));
// Inside a script element: no "</" may end it early.
const list = JSON.stringify(sprites).replace(/<\//g, '<\\/');
const page = readFileSync(new URL('../web/index.html', import.meta.url), 'utf8');
if (!page.includes('/*SPRITES*/{}')) throw new Error('index.html has no /*SPRITES*/{} for the art');
writeFileSync(join(out, 'index.html'), html(page.replace('/*SPRITES*/{}', () => list)) + '\n');
writeFileSync(join(out, 'icons', basename(icon)), svg(readFileSync(icon, 'utf8')) + '\n');
