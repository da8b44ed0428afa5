// SPDX-License-Identifier: MIT
// The page as a user meets it, in one headless browser: typing, pasting, the keyboard, the
// results over one another, what the screen and assistive tools show, a phone's width, the
// requests it makes, and offline once visited.
//   BROWSER=chromium|firefox PAGE=<the page's folder> node --test page.test.mjs
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {launch, until} from './browsers.mjs';
import {load_page_conversion} from './conversion.mjs';
import {serve} from './serve.mjs';

const browser_name = process.env.BROWSER;
const page_folder = path.resolve(process.env.PAGE);
const file_url = pathToFileURL(path.join(page_folder, 'index.html')).href;
const axe_source =
    readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const NOT_A_GDRIVE_LINK = 'Il link inserito non sembra essere un link Google Drive!';
const DLINK = 'https://drive.google.com/uc?export=view&id=';
const sharing_link =
    'https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing';
const direct_link = `${DLINK}1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123`;

let browser;
let server;
let conversion;

before(async () => {
    browser = await launch(browser_name);
    server = await serve(page_folder);
    conversion = await load_page_conversion(page_folder);
});

after(async () => {
    await browser?.close();
    await server?.close();
});

// A page in a context of its own (no service worker, store or clipboard grant from another test),
// `width` pixels wide, that fails the test on any script error or console error.
async function open(
    url = `${server.origin}/`, { width = 900, height = 600, within = browser } = {}) {
    const context = await within.createBrowserContext();
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(String(error)));
    page.on('console', (message) => {
        if (message.type() === 'error') {
            page.errors.push(message.text());
        }
    });
    await page.setViewport({ width, height });
    await page.goto(url);
    await until(page, () => document.readyState === 'complete');
    return page;
}

async function close(page) {
    const errors = page.errors.filter((error) => !page.expected_error?.test(error));
    await page.browserContext().close();
    assert.deepEqual(errors, [], 'errors on the page');
}

async function with_page(options, work) {
    const page = await open(options?.url, options);
    try {
        await work(page);
    } finally {
        await close(page);
    }
}

// What the page shows of its result areas, newest last.
function results(page) {
    return page.$$eval('.textwidget', (areas) => areas.map((area) => {
        const box = area.getBoundingClientRect();
        return {
            value: area.value,
            shown: area.checkVisibility(),
            selected: [area.selectionStart, area.selectionEnd],
            name: area.getAttribute('aria-label'),
            box: [box.left, box.top, box.width, box.height],
        };
    }));
}

const focused = (page) =>
    page.evaluate(() => document.activeElement.id || document.activeElement.className);

async function press_button(page) {
    const before = (await results(page)).length;
    await page.click('#generate_gdrive_link');
    await until(page, (count) => document.querySelectorAll('.textwidget').length > count, before);
}

async function shortcut(page, key) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
}

// The text on the clipboard, as another program would put it there.
async function put_on_clipboard(page, text) {
    if (browser_name === 'chromium') {
        await page.browserContext().overridePermissions(
            server.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
    await page.evaluate((text) => navigator.clipboard.writeText(text), text);
}

describe('the page at first', () => {
    test(
        'shows the heading, the field and the button, in that order, and nothing else',
        () => with_page({}, async (page) => {
            const seen = await page.evaluate(() => {
                const box = (selector) => {
                    const b = document.querySelector(selector).getBoundingClientRect();
                    return {
                        left: b.left,
                        right: innerWidth - b.right,
                        top: b.top,
                        bottom: b.bottom,
                        centre: (b.left + b.right) / 2
                    };
                };
                const field = document.getElementById('text_input');
                return {
                    title: document.title,
                    lang: document.documentElement.lang,
                    heading: document.querySelector('h1').textContent,
                    label_of_field: field.labels[0]?.textContent,
                    field: { value: field.value, rows: field.rows },
                    button: document.getElementById('generate_gdrive_link').textContent,
                    results: document.querySelectorAll('.textwidget').length,
                    boxes: {
                        heading: box('h1 label'),
                        field: box('#text_input'),
                        button: box('#generate_gdrive_link')
                    },
                    width: innerWidth,
                };
            });
            assert.equal(seen.title, 'Genera Direct Link Google Drive');
            assert.equal(seen.lang, 'it');
            assert.equal(seen.heading, 'Aggiungi un Link Google Drive');
            assert.equal(seen.label_of_field, 'Aggiungi un Link Google Drive');
            assert.deepEqual(seen.field, { value: '', rows: 1 });
            assert.equal(seen.button, 'Genera Direct Link Google Drive');
            assert.equal(seen.results, 0);
            const { heading, field, button } = seen.boxes;
            assert.ok(Math.abs(heading.centre - seen.width / 2) <= 1, 'the heading is centred');
            assert.equal(
                heading.top >= 20 && heading.bottom <= field.top - 20, true,
                'the heading has 20 px above and below');
            assert.deepEqual([field.left, field.right], [10, 10]);
            assert.deepEqual([button.left, button.right], [10, 10]);
            assert.equal(button.top - field.bottom, 20);
            assert.equal(
                await focused(page), 'text_input', 'the field has the focus, ready for a paste');
        }));
});

describe('a press', () => {
    const typed = [
        ['a sharing link', sharing_link, direct_link],
        ['nothing', '', NOT_A_GDRIVE_LINK],
        ['an /edit link', 'https://drive.google.com/file/d/ABC123/edit', 'Errore'],
        ['a link in capitals', 'HTTPS://DRIVE.GOOGLE.COM/FILE/D/ABC/VIEW', NOT_A_GDRIVE_LINK],
        ['spaces inside the identifier', '  drive.google.com/d/A B /view  ', `${DLINK}A B `],
        ['accented letters', 'drive.google.com/d/città✓/view', `${DLINK}città✓`],
    ];
    for (const [name, input, expected] of typed) {
        test(
            `on ${name} shows its answer, selected, and leaves the field as it was`,
            () => with_page({}, async (page) => {
                await page.type('#text_input', input);
                await press_button(page);
                const [result] = await results(page);
                assert.equal(result.value, expected);
                assert.deepEqual(result.selected, [0, expected.length]);
                assert.equal(result.name, 'Risultato');
                assert.equal(result.shown, true);
                assert.equal(await page.$eval('#text_input', (field) => field.value), input);
                assert.equal(await focused(page), 'text_input');
                assert.equal(
                    await page.$eval('[role=status]', (status) => status.textContent), expected);
            }));
    }

    test(
        'after another covers the earlier answer, in the same place and at the same size',
        () => with_page({}, async (page) => {
            await page.type('#text_input', sharing_link);
            await press_button(page);
            const [first] = await results(page);
            // Text typed into a result stays in it, and is covered by the next press's area.
            await page.click('.textwidget');
            await page.keyboard.type(' edited');
            await press_button(page);
            await page.$eval('#text_input', (field) => {
                field.value = '';
            });
            await press_button(page);
            const seen = await results(page);
            assert.deepEqual(seen.map((r) => [r.value, r.shown]), [
                [`${direct_link} edited`, false],
                [direct_link, false],
                [NOT_A_GDRIVE_LINK, true],
            ]);
            assert.deepEqual(seen[2].box, first.box);
            // The focus was in the first result when the second covered it: it went to the second.
            assert.equal(await focused(page), 'textwidget');
            assert.deepEqual(seen[2].selected, [0, NOT_A_GDRIVE_LINK.length]);
        }));

    test(
        'leaves covered results out of the Tab order and the accessibility tree',
        () => with_page({}, async (page) => {
            await page.type('#text_input', sharing_link);
            for (let i = 0; i < 3; ++i) {
                await press_button(page);
            }
            // Tab: the button, the newest result, then out of the page; Shift+Tab back again.
            const order = [];
            for (const key of ['Tab', 'Tab', 'Tab']) {
                await page.keyboard.press(key);
                order.push(await page.evaluate(() => {
                    const element = document.activeElement;
                    const areas = [...document.querySelectorAll('.textwidget')];
                    return areas.includes(element) ? `result ${areas.indexOf(element) + 1}` :
                                                     element.id || element.tagName;
                }));
            }
            assert.deepEqual(order.slice(0, 2), ['generate_gdrive_link', 'result 3']);
            assert.notEqual(order[2].startsWith('result'), true);
            if (browser_name === 'chromium') {
                const tree = await page.accessibility.snapshot();
                const names = [];
                const walk = (node) => {
                    names.push(`${node.role}: ${node.name}`);
                    node.children?.forEach(walk);
                };
                walk(tree);
                assert.equal(
                    names.filter((n) => n.endsWith(': Risultato')).length, 1, names.join('\n'));
            } else {
                // Out of the tree as out of sight: nothing of a covered result is rendered.
                assert.deepEqual(
                    await page.$$eval(
                        '.textwidget',
                        (areas) => areas.map((a) => getComputedStyle(a).display === 'none')),
                    [true, true, false]);
            }
        }));
});

describe('the keyboard', () => {
    test(
        'Enter in the field starts nothing; Tab, Space and Enter press the button; Ctrl+C copies the answer',
        () => with_page({}, async (page) => {
            await page.keyboard.type(sharing_link);
            await page.keyboard.press('Enter');
            assert.equal((await results(page)).length, 0, 'Enter in the field');
            assert.equal(await page.$eval('#text_input', (field) => field.value), sharing_link);
            await page.keyboard.press('Tab');
            assert.equal(await focused(page), 'generate_gdrive_link');
            await page.keyboard.press(' ');
            await until(page, () => document.querySelector('.textwidget') !== null);
            await page.keyboard.press('Enter');
            await until(page, () => document.querySelectorAll('.textwidget').length === 2);
            assert.equal(
                await focused(page), 'generate_gdrive_link',
                'a press leaves the focus on the button');
            await page.keyboard.press('Tab');
            await shortcut(page, 'KeyC');
            // Back to the field, past the button, and paste there what was copied.
            await page.keyboard.down('Shift');
            await page.keyboard.press('Tab');
            await page.keyboard.press('Tab');
            await page.keyboard.up('Shift');
            assert.equal(await focused(page), 'text_input');
            await shortcut(page, 'KeyA');
            await shortcut(page, 'KeyV');
            assert.equal(await page.$eval('#text_input', (field) => field.value), direct_link);
        }));
});

describe('a paste', () => {
    // The field keeps line feeds; CR and CRLF come out of it as line feeds.
    const pasted = [
        ['a sharing link', sharing_link, direct_link],
        ['lines, the match on the last', 'drive.google.com\n/d/A\n/d/B/view', `${DLINK}B`],
        ['a line feed inside the identifier', 'drive.google.com/d/A\nB/view', 'Errore'],
        ['Windows lines', 'drive.google.com\r\n/d/A\r\n/d/B/view\r\n', `${DLINK}B`],
        ['a lone CR, as a line feed', 'drive.google.com/d/A\rB/view', 'Errore'],
    ];
    for (const [name, text, expected] of pasted) {
        test(
            `of ${name} is converted as the field holds it`,
            () => with_page({}, async (page) => {
                await put_on_clipboard(page, text);
                await page.focus('#text_input');
                await shortcut(page, 'KeyV');
                const held = await page.$eval('#text_input', (field) => field.value);
                assert.equal(held, text.replace(/\r\n?/g, '\n'));
                await press_button(page);
                const [result] = await results(page);
                assert.equal(result.value, expected);
                assert.equal(result.value, conversion.make_direct_url(held));
            }));
    }

    test(
        'of 1 MB is answered whole',
        () => with_page({}, async (page) => {
            const file_gdrive = 'x'.repeat(1 << 20);
            await put_on_clipboard(page, `drive.google.com/d/${file_gdrive}/view`);
            await page.focus('#text_input');
            await shortcut(page, 'KeyV');
            await press_button(page);
            const answer = await page.$eval(
                '.textwidget',
                (area) =>
                    [area.value.length, area.value.endsWith('xxx/view'),
                     area.value.startsWith('https://')]);
            assert.deepEqual(answer, [DLINK.length + file_gdrive.length, false, true]);
        }));
});

describe('on a phone and in the dark', () => {
    test(
        'at 360 px nothing scrolls sideways; the field has 16 px text and the button room for a finger',
        () => with_page({ width: 360, height: 640 }, async (page) => {
            await put_on_clipboard(page, `${sharing_link}${'&x=1'.repeat(200)}\n${sharing_link}`);
            await page.focus('#text_input');
            await shortcut(page, 'KeyV');
            await press_button(page);
            const seen = await page.evaluate(
                () => ({
                    page: [document.documentElement.scrollWidth, innerWidth],
                    field_font: parseFloat(
                        getComputedStyle(document.getElementById('text_input')).fontSize),
                    button: document.getElementById('generate_gdrive_link')
                                .getBoundingClientRect()
                                .height,
                    result_right:
                        document.querySelector('.textwidget').getBoundingClientRect().right,
                }));
            assert.ok(
                seen.page[0] <= seen.page[1],
                `the page is ${seen.page[0]} px wide in ${seen.page[1]}`);
            assert.ok(seen.field_font >= 16, `${seen.field_font} px`);
            assert.ok(seen.button >= 44, `${seen.button} px`);
            assert.equal(seen.result_right, 340);
        }));

    test('follows the system in light and in dark', async () => {
        const colours = {};
        const dark = await launch(browser_name, { theme: 'dark' });
        try {
            for (const [theme, within] of [['light', browser], ['dark', dark]]) {
                const page = await open(file_url, { within });
                colours[theme] = await page.evaluate(() => {
                    const luminance = (colour) => {
                        const [r, g, b] = colour.match(/\d+(\.\d+)?/g).map(Number);
                        return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
                    };
                    const of = (element) => ({
                        background: luminance(getComputedStyle(element).backgroundColor),
                        text: luminance(getComputedStyle(element).color)
                    });
                    return {
                        page: of(document.documentElement),
                        field: of(document.getElementById('text_input')),
                        button: of(document.getElementById('generate_gdrive_link'))
                    };
                });
                await close(page);
            }
        } finally {
            await dark.close();
        }
        for (const part of ['page', 'field', 'button']) {
            assert.ok(
                colours.light[part].background > 0.8 && colours.light[part].text < 0.2,
                `${part} in light: ${JSON.stringify(colours.light[part])}`);
            assert.ok(
                colours.dark[part].background < 0.3 && colours.dark[part].text > 0.8,
                `${part} in dark: ${JSON.stringify(colours.dark[part])}`);
        }
    });
});

describe('axe-core', () => {
    const rules = {
        runOnly:
            { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] }
    };

    async function violations(page) {
        await page.evaluate(axe_source);
        return page.evaluate(
            (rules) =>
                axe.run(document, rules)
                    .then(
                        (found) => found.violations.map(
                            (v) =>
                                `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)),
            rules);
    }

    for (const theme of ['light', 'dark']) {
        for (const width of [900, 360]) {
            test(`finds nothing at ${width} px in ${theme}, before and after presses`, async () => {
                const themed = theme === 'light' ? browser : await launch(browser_name, { theme });
                try {
                    const page = await open(`${server.origin}/`, { width, within: themed });
                    try {
                        assert.deepEqual(await violations(page), [], 'at first');
                        await page.type('#text_input', sharing_link);
                        await press_button(page);
                        await press_button(page);
                        assert.deepEqual(await violations(page), [], 'after two presses');
                    } finally {
                        await close(page);
                    }
                } finally {
                    if (themed !== browser) {
                        await themed.close();
                    }
                }
            });
        }
    }
});

describe('where the page comes from', () => {
    test(
        'opened as a file, it works',
        () => with_page({ url: file_url }, async (page) => {
            await page.type('#text_input', sharing_link);
            await press_button(page);
            assert.equal((await results(page))[0].value, direct_link);
            assert.equal(
                await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
        }));

    test('served, it asks for its own files only, and its policy refuses any other', async () => {
        const elsewhere = await serve(page_folder);
        const page = await open(`${server.origin}/`);
        const asked = [];
        page.on('request', (request) => asked.push(request.url()));
        // The browser tells of the refusal on the console: the one error expected here.
        page.expected_error = /Content.Security.Policy/;
        try {
            await page.reload();
            await page.type('#text_input', sharing_link);
            await press_button(page);
            const refused = await page.evaluate(async (url) => {
                const violations = [];
                document.addEventListener(
                    'securitypolicyviolation', (event) => violations.push(event.violatedDirective));
                const outcome = await fetch(url).then(() => 'fetched', () => 'refused');
                await new Promise((resolve) => setTimeout(resolve, 100));
                return { outcome, violations };
            }, `${elsewhere.origin}/index.html`);
            assert.equal(refused.outcome, 'refused');
            assert.ok(refused.violations.length > 0);
            assert.deepEqual(elsewhere.requests, [], 'the other origin was asked nothing');
            assert.ok(asked.length > 0);
            assert.deepEqual(asked.filter((url) => !url.startsWith(`${server.origin}/`)), []);
        } finally {
            await close(page);
            await elsewhere.close();
        }
    });

    test('served once, it works offline', async () => {
        const host = await serve(page_folder);
        const page = await open(`${host.origin}/`);
        try {
            await page.evaluate(async () => {
                await navigator.serviceWorker.ready;
                if (!navigator.serviceWorker.controller) {
                    await new Promise(
                        (resolve) =>
                            navigator.serviceWorker.addEventListener('controllerchange', resolve));
                }
            });
            await host.close();
            await page.reload();
            await until(page, () => document.readyState === 'complete');
            await page.type('#text_input', sharing_link);
            await press_button(page);
            assert.equal((await results(page))[0].value, direct_link);
            assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
            if (browser_name === 'chromium') {
                // What Chromium asks of a page before it offers to install it as an app, but for
                // the test's own context, which is a private one.
                const session = await page.createCDPSession();
                const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
                assert.deepEqual(
                    installabilityErrors.map((e) => e.errorId)
                        .filter((id) => id !== 'in-incognito'),
                    []);
            }
        } finally {
            await close(page);
        }
    });
});
