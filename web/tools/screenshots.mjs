// SPDX-License-Identifier: MIT
// Pictures of the page after a press, in headless Chromium and Firefox: at 900 px, as wide as the
// desktop window, and at 360 px, as a phone is; light and dark.
//   node screenshots.mjs PAGE OUT_DIR
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {launch, until} from '../tests/browsers.mjs';

const [page_folder, out] = process.argv.slice(2);
const page_url = pathToFileURL(path.join(path.resolve(page_folder), 'index.html')).href;
const sharing_link =
    'https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing';
mkdirSync(out, { recursive: true });

for (const name of ['chromium', 'firefox']) {
    for (const theme of ['light', 'dark']) {
        const browser = await launch(name, { theme });
        try {
            for (const [form, width, height] of [['desktop', 900, 600], ['phone', 360, 640]]) {
                const page = await browser.newPage();
                await page.setViewport({ width, height });
                await page.goto(page_url);
                await page.type('#text_input', sharing_link);
                await page.click('#generate_gdrive_link');
                await until(page, () => document.querySelector('.textwidget') !== null);
                const file = path.join(out, `${name}-${form}-${theme}.png`);
                await page.screenshot({ path: file });
                console.log(file);
                await page.close();
            }
        } finally {
            await browser.close();
        }
    }
}
