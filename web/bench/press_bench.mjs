// SPDX-License-Identifier: MIT
// The page in headless Chromium and Firefox, as a user meets it: how long it takes to open until a
// press works; then, for large pastes, how long a real paste (the clipboard, Ctrl+V) takes until
// the field shows it, and a real pointer click on the button until the answer is on screen, each
// beside the same on a bare page in the same browser and run: a text area, a button and a second
// text area that takes the same module's answer, with no style or script of the page's.
//   node press_bench.mjs PAGE [--smoke]
import {cpSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {launch, until} from '../tests/browsers.mjs';
import {serve} from '../tests/serve.mjs';

const [page_folder, option] = process.argv.slice(2);
const smoke = option === '--smoke';
const MB = smoke ? 1 << 10 : 10 << 20;
const size = smoke ? '1 KB' : '10 MB';
const pastes = [
    // A browser lays a long run of one letter out slowest, in a proportional face.
    [`${size} of one letter`, 'A'.repeat(MB)],
    [
        `a link and ${size} of query`,
        `https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing&k=${
        'a'.repeat(MB)}`
    ],
    [
        `a ${size} identifier`,
        `https://drive.google.com/file/d/${'1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ'.repeat(MB / 29)}/view`
    ],
    [
        `${size} of prose lines, no link`,
        'Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura.\n'.repeat(MB / 70)
    ],
];
const rounds = smoke ? 1 : 3;

const bare_page = `<!DOCTYPE html>
<html lang="it">
<meta charset="utf-8">
<title>bare</title>
<textarea id="text_input"></textarea>
<button id="generate_gdrive_link" type="button">Genera</button>
<textarea id="answer"></textarea>
<script src="direct_link.js"></script>
<script src="direct_link_module.js"></script>
<script>
direct_link.load(direct_link.from_base64(direct_link_module)).then(({make_direct_url}) => {
    const field = document.getElementById('text_input');
    const answer = document.getElementById('answer');
    document.getElementById('generate_gdrive_link').addEventListener('click', () => {
        answer.value = make_direct_url(field.value);
    });
    performance.mark('linkdiretto-ready');
});
</script>
`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(0).padStart(6)} ms`;
const next_frame = () =>
    new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

// Both pages in one folder, served as a host serves the page.
const folder = mkdtempSync(path.join(tmpdir(), 'linkdiretto-press-bench-'));
cpSync(path.resolve(page_folder), folder, { recursive: true });
writeFileSync(path.join(folder, 'bare.html'), bare_page);
const server = await serve(folder);

async function open(browser, name, file) {
    const context = await browser.createBrowserContext();
    if (name === 'chromium') {
        await context.overridePermissions(
            server.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
    const page = await context.newPage();
    await page.setViewport({ width: 900, height: 600 });
    await page.goto(`${server.origin}/${file}`);
    await until(page, () => performance.getEntriesByName('linkdiretto-ready').length > 0);
    return page;
}

// Milliseconds from the start of `action` until `condition` holds in the page and a frame that
// shows it has been drawn.
async function time(page, action, condition, ...args) {
    const start = performance.now();
    await action();
    await until(page, condition, ...args);
    await page.evaluate(next_frame);
    return performance.now() - start;
}

// One paste of `text` and one press on the page in `file`: their times.
async function paste_and_press(browser, name, file, text) {
    const page = await open(browser, name, file);
    try {
        await page.evaluate((text) => navigator.clipboard.writeText(text), text);
        await page.focus('#text_input');
        const held = text.length;
        const paste = await time(page, async () => {
            await page.keyboard.down('Control');
            await page.keyboard.press('KeyV');
            await page.keyboard.up('Control');
        }, (held) => document.getElementById('text_input').value.length === held, held);
        const button = await page.$('#generate_gdrive_link');
        const box = await button.boundingBox();
        const press = await time(
            page, () => page.mouse.click(box.x + box.width / 2, box.y + box.height / 2),
            // The page's answer or message, or the bare page's answer.
            () => document.querySelector('#results > *') !== null ||
                document.getElementById('answer')?.value.length > 0);
        return { paste, press };
    } finally {
        await page.browserContext().close();
    }
}

try {
    for (const name of ['chromium', 'firefox']) {
        const browser = await launch(name);
        try {
            const opening = [];
            for (let i = 0; i < rounds; ++i) {
                const page = await open(browser, name, '');
                opening.push(await page.evaluate(
                    () => ({
                        field: performance.getEntriesByType('navigation')[0].domInteractive,
                        ready: performance.getEntriesByName('linkdiretto-ready')[0].startTime,
                    })));
                await page.browserContext().close();
            }
            console.log(`${name} ${await browser.version()}, served (median of ${rounds}):`);
            console.log(`  the field is there after${
                ms(median(opening.map((o) => o.field)))}; a press works after${
                ms(median(opening.map((o) => o.ready)))}`);
            for (const [label, text] of pastes) {
                const figures = { page: [], bare: [] };
                for (let i = 0; i < rounds; ++i) {
                    figures.bare.push(await paste_and_press(browser, name, 'bare.html', text));
                    figures.page.push(await paste_and_press(browser, name, '', text));
                }
                const of = (which, step) => median(figures[which].map((f) => f[step]));
                const ratio = (step) => (of('page', step) / of('bare', step)).toFixed(2);
                console.log(`  ${label.padEnd(30)} paste${ms(of('page', 'paste'))} (bare${
                    ms(of('bare', 'paste'))}, ×${ratio('paste')}), press${
                    ms(of('page', 'press'))} (bare${ms(of('bare', 'press'))}, ×${ratio('press')})`);
            }
        } finally {
            await browser.close();
        }
    }
} finally {
    await server.close();
    rmSync(folder, { recursive: true, force: true });
}
