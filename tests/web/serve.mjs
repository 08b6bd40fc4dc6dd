// A small static server for the built page on 127.0.0.1, for the browser test and the
// measurements. It gzips what it sends when asked to, as a web host would: a file's .gz
// beside it when that holds the same bytes (the build writes them, as nginx's gzip_static
// sends them), else its own.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gunzipSync, gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// The build's own gzip of a file, if there is one and it is of these very bytes (a file
// changed after the build has a stale one).
async function prepacked(file, body) {
  try {
    const gz = await readFile(`${file}.gz`);
    return gunzipSync(gz).equals(body) ? gz : null;
  } catch {
    return null;
  }
}

export function serve(root) {
  const sent = [];  // {path, bytes} as they went over the wire
  const packed = new Map();  // compressed once per content, as a host keeps them
  const server = createServer(async (req, res) => {
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = join(root, normalize(path).replace(/^(\.\.[/\\])+/, ''));
    try {
      let body = await readFile(file);
      const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && extname(file) !== '.png') {
        const key = createHash('sha1').update(body).digest('hex');
        if (!packed.has(key)) packed.set(key, (await prepacked(file, body)) || gzipSync(body, { level: 9 }));
        body = packed.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      sent.push({ path, bytes: body.length });
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, sent, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}
