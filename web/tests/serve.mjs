// SPDX-License-Identifier: MIT
// The page's folder served on 127.0.0.1, as any static host serves it, with a note of every
// request it is asked and of the page it was asked from (the Referer).
import {readFile} from 'node:fs/promises';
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

export async function serve(page) {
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
            response.writeHead(
                200, { 'Content-Type': types[path.extname(full)] ?? 'application/octet-stream' });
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
