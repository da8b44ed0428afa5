// SPDX-License-Identifier: MIT
// The page's folder served on 127.0.0.1, as any static host serves it, with a note of every
// request it is asked and of the page it was asked from (the Referer). `caching` names the
// headers that tell browsers how long to keep what it serves, as common static hosts send them:
// 'none', 'last-modified' (the file's time alone, which browsers keep a tenth of its age for),
// 'max-age' (Cache-Control: max-age=600) or 'etag' (a digest of the file, asked again each time);
// a request that names the file's time or digest is answered 304, as theirs are.
import {createHash} from 'node:crypto';
import {readFile, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import path from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
};

// The headers of `caching` for the file `full`, whose contents are `body`.
async function caching_headers(caching, full, body) {
    switch (caching) {
        case 'last-modified':
            return { 'Last-Modified': (await stat(full)).mtime.toUTCString() };
        case 'max-age':
            return { 'Cache-Control': 'max-age=600' };
        case 'etag':
            return { ETag: `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"` };
        default:
            return {};
    }
}

// Whether `request` names what `headers` say of the file: the browser has it already.
function unchanged(request, headers) {
    const etag = request.headers['if-none-match'];
    if (etag !== undefined) {
        return headers.ETag !== undefined && etag === headers.ETag;
    }
    const since = request.headers['if-modified-since'];
    return since !== undefined && headers['Last-Modified'] !== undefined &&
        Date.parse(headers['Last-Modified']) <= Date.parse(since);
}

export async function serve(page, {caching = 'none'} = {}) {
    const folder = path.resolve(page);
    const requests = [];
    const referrers = [];
    const server = createServer(async (request, response) => {
        requests.push(request.url);
        referrers.push(request.headers.referer ?? null);
        let file = decodeURIComponent(new URL(request.url, 'http://host').pathname);
        if (file.endsWith('/')) {
            file += 'index.html';
        }
        const full = path.join(folder, path.normalize(file));
        try {
            if (!full.startsWith(folder + path.sep)) {
                throw new Error('outside');
            }
            const body = await readFile(full);
            const headers = await caching_headers(caching, full, body);
            if (unchanged(request, headers)) {
                response.writeHead(304, headers);
                response.end();
                return;
            }
            response.writeHead(200, {
                'Content-Type': types[path.extname(full)] ?? 'application/octet-stream',
                ...headers,
            });
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        origin: `http://127.0.0.1:${server.address().port}`,
        requests,
        referrers,
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}
