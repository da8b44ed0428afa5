// SPDX-License-Identifier: MIT
// What the stores and the web's own checkers make of what ships: Mozilla's addons-linter, as
// addons.mozilla.org runs it, on the extension's zip; Lighthouse, in the system's Chromium, on the
// page served as a host serves it, as a phone and as a desktop computer load it. Both come pinned
// from web/package-lock.json.
//   EXTENSION_ZIP=<the stores' zip> PAGE=<the page's folder> node --test validators.test.mjs
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {createRequire} from 'node:module';
import path from 'node:path';
import {test} from 'node:test';
import {promisify} from 'node:util';

import {executable, quiet_chromium} from './browsers.mjs';
import {serve} from './serve.mjs';

const run = promisify(execFile);
const require = createRequire(import.meta.url);
const bin = (name, file) => path.join(path.dirname(require.resolve(`${name}/package.json`)), file);

test(
    'addons-linter finds no error, no notice, and no warning but the two background forms\'',
    async () => {
        // It exits 0 whatever it finds: what it found is in its report.
        const { stdout } = await run(
            process.execPath,
            [
                '--require', require.resolve('./file_global.cjs'),
                bin('addons-linter', 'bin/addons-linter'), '--output', 'json',
                process.env.EXTENSION_ZIP
            ],
            { maxBuffer: 1 << 24 });
        const report = JSON.parse(stdout);
        const found = (kind) => report[kind].map((message) => `${message.code} (${message.file})`);
        assert.deepEqual(found('errors'), []);
        assert.deepEqual(found('notices'), []);
        // One manifest for both browsers names a service worker for Chromium and scripts for
        // Firefox, which takes the scripts.
        assert.deepEqual(found('warnings'), ['BACKGROUND_SERVICE_WORKER_IGNORED (manifest.json)']);
    });

// Each category's score, and the audits that could not run.
async function lighthouse(url, preset) {
    const flags = [...quiet_chromium, '--headless=new'];
    if (process.getuid?.() === 0) {
        flags.push('--no-sandbox');
    }
    const { stdout } = await run(
        process.execPath,
        [
            bin('lighthouse', 'cli/index.js'),
            url,
            '--output=json',
            '--quiet',
            `--chrome-flags=${flags.join(' ')}`,
            ...(preset ? [`--preset=${preset}`] : []),
        ],
        { env: {...process.env, CHROME_PATH: executable('chromium') }, maxBuffer: 1 << 26 });
    const report = JSON.parse(stdout);
    assert.equal(report.runtimeError, undefined, JSON.stringify(report.runtimeError));
    return {
        scores: Object.fromEntries(
            Object.values(report.categories).map((category) => [category.id, category.score])),
        errored: Object.values(report.audits)
                     .filter((audit) => audit.scoreDisplayMode === 'error')
                     .map((audit) => `${audit.id}: ${audit.errorMessage}`),
    };
}

// Performance is scored from the times that the run measures, which a shared machine's load
// moves: it is shown, not asserted (100 on a quiet machine, as a phone and as a desktop).
for (const [form, preset] of [['a phone', null], ['a desktop computer', 'desktop']]) {
    test(
        `Lighthouse, as ${form} loads the page, gives 100 in every category of no timing`,
        async () => {
            const server = await serve(process.env.PAGE);
            try {
                const { scores, errored } = await lighthouse(`${server.origin}/`, preset);
                console.log(`Lighthouse as ${form}: ${JSON.stringify(scores)}`);
                assert.deepEqual(errored, []);
                const { performance, ...untimed } = scores;
                assert.equal(typeof performance, 'number');
                assert.deepEqual(untimed, { accessibility: 1, 'best-practices': 1, seo: 1 });
            } finally {
                await server.close();
            }
        });
}
