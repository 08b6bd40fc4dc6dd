// Writes the built page: index.html with the art inside it (each SVG by its name, for the
// script to draw from) and the tab's icon, and the pictures and markup stripped of what only a reader of the
// source needs (comments, indentation, line breaks between tags, spaces), so the page loads less.
// The script and the program are named by the build (their names carry a hash of their content).
// Usage: node web-page.mjs OUT_DIR SCRIPT PROGRAM ONLINE_SCRIPT ONLINE_PROGRAM ICON_SVG ART_SVG...
// (the names of the game's script and program, then those of the game with online play)
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { minify } from 'terser';

const svg = (s) => s.replace(/<!--[\s\S]*?-->/g, '').replace(/>\s+</g, '><').replace(/\s+/g, ' ').trim();

// The page's own markup: its comments go, each line loses its indentation, empty lines go.
const html = (s) => s.replace(/<!--[\s\S]*?-->/g, '').split('\n').map((l) => l.trim()).filter((l) => l !== '').join('\n');

// Its style on one line, without comments and the spaces around braces, semicolons and commas
// and after colons (none of the page's selectors has a space before a colon that means something).
const css = (s) => s.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ').replace(/ ?([{};,]) ?/g, '$1')
  .replace(/: /g, ':').replace(/;}/g, '}').trim();

const [out, scriptName, programName, onlineScript, onlineProgram, icon, ...art] = process.argv.slice(2);
const sprites = Object.fromEntries(art.map((f) => [basename(f, '.svg'), svg(readFileSync(f, 'utf8'))]));
const page = readFileSync(new URL('../web/index.html', import.meta.url), 'utf8');
const parts = /^([\s\S]*<style>)([\s\S]*?)(<\/style>[\s\S]*?<script>)([\s\S]*?)(<\/script>[\s\S]*)$/.exec(page);
if (!parts || !parts[4].includes('/*SPRITES*/{}'))
  throw new Error('index.html needs a <style>, then a <script> with /*SPRITES*/{} for the art');
const [, head0, style, middle, script, tail] = parts;
// The page names the build's scripts and programs.
const rename = (text, from, to, what) => {
  if (!text.includes(from)) throw new Error(`index.html has no ${from} for the ${what}`);
  return text.replace(from, () => to);
};
const head = [['whosecup-online.js', onlineScript], ['whosecup-online.wasm', onlineProgram],
  ['whosecup.js', scriptName], ['whosecup.wasm', programName]]
  .reduce((text, [from, to]) => rename(text, `'${from}'`, `'${to}'`, from), head0);
// The tab's icon comes inside the page as well, one file fewer to load: its attribute quotes
// become ' inside the page's "", and "#" and "%" are escaped in the data address.
const iconSvg = svg(readFileSync(icon, 'utf8'));
if (iconSvg.includes("'")) throw new Error(`${icon} has a ' the page's icon address cannot take`);
const iconLink = `href="icons/${basename(icon)}"`;
if (!head.includes(iconLink)) throw new Error(`index.html has no ${iconLink} for the icon`);
const iconData = `href="data:image/svg+xml,${iconSvg.replace(/"/g, "'").replace(/%/g, '%25').replace(/#/g, '%23')}"`;
// The script with the art inside it, shortened by terser: its strings take the quotes that
// need the fewest escapes, and no "</script" inside one would end the element early.
const { code } = await minify(script.replace('/*SPRITES*/{}', () => JSON.stringify(sprites)));
writeFileSync(join(out, 'index.html'),
  html(head).replace(iconLink, () => iconData) + css(style) + html(middle) + code + html(tail) + '\n');
writeFileSync(join(out, 'icons', basename(icon)), iconSvg + '\n');  // for the manifest
