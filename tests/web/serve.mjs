// A small static server for the built page on 127.0.0.1, for the browser test and the
// measurements. It gzips what it sends when asked to, as a web host would: a file's .gz
// beside it when that holds the same bytes (the build writes them, as nginx's gzip_static
// sends them), else its own. As a host set up for such a build would, it lets the browser
// keep a file whose name carries a hash of its content for good, has it ask again for any
// other (an ETag: "304 Not Modified" while it is unchanged), and sends no body for a HEAD.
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
    if (process.env.SERVE_LOG) console.log(req.method, req.url, JSON.stringify(req.headers));
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = join(root, normalize(path).replace(/^(\.\.[/\\])+/, ''));
    try {
      let body = await readFile(file);
      const hashedName = /\.[0-9a-f]{10}\.[a-z]+$/.test(file);
      const etag = `"${createHash('sha1').update(body).digest('hex').slice(0, 16)}"`;
      const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': hashedName ? 'public, max-age=31536000, immutable' : 'no-cache', ETag: etag };
      if (req.headers['if-none-match'] === etag) {
        sent.push({ path, bytes: 0, status: 304 });
        res.writeHead(304, headers);
        res.end();
        return;
      }
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && extname(file) !== '.png') {
        const key = createHash('sha1').update(body).digest('hex');
        if (!packed.has(key)) packed.set(key, (await prepacked(file, body)) || gzipSync(body, { level: 9 }));
        body = packed.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      sent.push({ path, bytes: body.length, status: 200 });
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, sent, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}
