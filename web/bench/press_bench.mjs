// SPDX-License-Identifier: MIT
// The page in headless Chromium and Firefox, opened as a file: how long it takes to open until a
// press works, and how long a press on a 1 MB paste takes until its answer is on screen, beside
// the conversion's own time in the same page.
//   node press_bench.mjs PAGE [--smoke]
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {launch, until} from '../tests/browsers.mjs';

const [page_folder, option] = process.argv.slice(2);
const smoke = option === '--smoke';
const page_url = pathToFileURL(path.join(path.resolve(page_folder), 'index.html')).href;
const MB = smoke ? 1 << 10 : 1 << 20;
const pastes = [
    [
        'a 1 MB identifier',
        `https://drive.google.com/file/d/${'1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ'.repeat(MB / 29)}/view`
    ],
    [
        'a link and 1 MB of query',
        `https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing&k=${
        'a'.repeat(MB)}`
    ],
    [
        '1 MB of prose, no link',
        'Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura. '.repeat(MB / 70)
    ],
];
const rounds = smoke ? 1 : 5;
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1).padStart(7)} ms`;

for (const name of ['chromium', 'firefox']) {
    const browser = await launch(name);
    try {
        const opening = [];
        for (let i = 0; i < rounds; ++i) {
            const page = await browser.newPage();
            await page.goto(page_url);
            await until(page, () => performance.getEntriesByName('linkdiretto-ready').length > 0);
            opening.push(await page.evaluate(
                () => ({
                    field: performance.getEntriesByType('navigation')[0].domInteractive,
                    ready: performance.getEntriesByName('linkdiretto-ready')[0].startTime,
                })));
            await page.close();
        }
        console.log(`${name} ${await browser.version()}, opened as a file (median of ${rounds}):`);
        console.log(`  the field is there and focused after${
            ms(median(opening.map(
                (o) => o.field)))}; a press works after${ms(median(opening.map((o) => o.ready)))}`);

        const page = await browser.newPage();
        await page.setViewport({ width: 900, height: 600 });
        await page.goto(page_url);
        await until(page, () => performance.getEntriesByName('linkdiretto-ready').length > 0);
        for (const [label, text] of pastes) {
            const figures = await page.evaluate(async (text, rounds) => {
                const field = document.getElementById('text_input');
                const button = document.getElementById('generate_gdrive_link');
                const frame = () =>
                    new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
                field.value = text;
                await frame();
                const conversion =
                    await direct_link.load(direct_link.from_base64(direct_link_module));
                const convert = [];
                const press = [];
                const shown = [];
                for (let i = 0; i < rounds; ++i) {
                    let start = performance.now();
                    conversion.make_direct_url(field.value);
                    convert.push(performance.now() - start);
                    start = performance.now();
                    button.click();
                    press.push(performance.now() - start);
                    await frame();
                    shown.push(performance.now() - start);
                }
                const frame_start = performance.now();
                await frame();
                await frame();
                return { convert, press, shown, frame: (performance.now() - frame_start) / 2 };
            }, text, rounds);
            console.log(`  a press on ${label.padEnd(26)} conversion${
                ms(median(figures.convert))}, press${ms(median(figures.press))}, on screen after${
                ms(median(figures.shown))} (an idle frame: ${figures.frame.toFixed(1)} ms)`);
        }
        await page.close();
    } finally {
        await browser.close();
    }
}
