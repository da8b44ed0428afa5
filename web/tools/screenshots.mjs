// SPDX-License-Identifier: MIT
// Pictures of the page in headless Chromium and Firefox, at 900 px, as wide as the desktop window,
// and at 360 px, as a phone is, light and dark: after a press on a three-line paste, and after a
// click (a tap on the phone) back on the answer once the focus went elsewhere; an error, at a
// reader's default type size of 24 px. Given the unpacked browser extension too, its popup in
// Chromium after a conversion, light and dark.
//   node screenshots.mjs PAGE OUT_DIR [EXTENSION]
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {extension_worker, launch, open_extension_popup, tap, until} from '../tests/browsers.mjs';
import {sharing_link} from '../tests/links.mjs';

const [page_folder, out, extension] = process.argv.slice(2);
const page_url = pathToFileURL(path.join(path.resolve(page_folder), 'index.html')).href;
const pasted = `Relazione finale.pdf\nEcco il file:\n${sharing_link}`;
mkdirSync(out, { recursive: true });

// Once the page has drawn what it holds: two frames on, as a busy machine may lag behind.
async function shoot(page, name) {
    await page.evaluate(
        () => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
    const file = path.join(out, `${name}.png`);
    await page.screenshot({ path: file });
    console.log(file);
}

for (const name of ['chromium', 'firefox']) {
    for (const theme of ['light', 'dark']) {
        const browser = await launch(name, { theme });
        try {
            for (const [form, width, height] of [['desktop', 900, 600], ['phone', 360, 640]]) {
                const page = await browser.newPage();
                await page.setViewport({ width, height, hasTouch: form === 'phone' });
                // Shared with the page, as a phone's share sheet or another tool does.
                await page.goto(`${page_url}?${new URLSearchParams({ text: pasted })}`);
                await until(page, () => document.querySelector('.textwidget') !== null);
                await shoot(page, `${name}-${form}-${theme}`);
                await page.focus('#text_input');
                const answer = await (await page.$('.textwidget')).boundingBox();
                const [x, y] = [answer.x + answer.width / 2, answer.y + answer.height / 2];
                await (form === 'phone' ? tap(page, x, y) : page.mouse.click(x, y));
                await shoot(page, `${name}-${form}-${theme}-clicked`);
                await page.close();
            }
        } finally {
            await browser.close();
        }
    }
}

// An error, a message under the button; and the page at a reader's default type size of 24 px.
for (const name of ['chromium', 'firefox']) {
    const browser = await launch(name, { prefs: { 'font.size.variable.x-western': 24 } });
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 900, height: 600 });
        await page.goto(`${page_url}#${
            new URLSearchParams({ url: 'https://drive.google.com/file/d/ABC123/edit' })}`);
        await until(page, () => document.querySelector('#results > *') !== null);
        if (name === 'chromium') {
            const session = await page.createCDPSession();
            await session.send('Page.setFontSizes', { fontSizes: { standard: 24 } });
        }
        await shoot(page, `${name}-desktop-error-24px`);
        await page.close();
    } finally {
        await browser.close();
    }
}

// The toolbar button's popup, as the browser opens it, after a paste and a press.
for (const theme of extension ? ['light', 'dark'] : []) {
    const browser = await launch('chromium', { theme, extensions: [path.resolve(extension)] });
    try {
        const worker = await (await extension_worker(browser)).worker();
        const popup = await open_extension_popup(browser, worker);
        await popup.type('#text_input', sharing_link);
        await popup.click('#generate_gdrive_link');
        await until(popup, () => document.querySelector('.textwidget') !== null);
        await shoot(popup, `extension-popup-${theme}`);
    } finally {
        await browser.close();
    }
}
