// SPDX-License-Identifier: MIT
// The page as a user meets it, in one headless browser: typing, pasting, the keyboard, the
// results over one another, copying the answer by mouse, touch and keyboard, what the screen and
// assistive tools show, a phone's width, a link shared with the page, the requests it makes, and
// offline once visited.
//   BROWSER=chromium|firefox PAGE=<the page's folder> node --test page.test.mjs
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {launch, tap, until, wait_for_target} from './browsers.mjs';
import {load_cases} from './cases.mjs';
import {load_page_conversion} from './conversion.mjs';
import {direct_link, DLINK, NOT_A_GDRIVE_LINK, sharing_link} from './links.mjs';
import {wait_for} from './patience.mjs';
import {serve} from './serve.mjs';
import {filled, TEXTS} from './texts.mjs';

const browser_name = process.env.BROWSER;
const page_folder = path.resolve(process.env.PAGE);
const file_url = pathToFileURL(path.join(page_folder, 'index.html')).href;
const axe_source =
    readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
let server;
let conversion;

// The native tests' tables of what is drawn, what a selection copies and what the field keeps.
const { shown_cases, selection_cases, field_cases } = await load_cases(
    process.env.CASES, { wasi_snapshot_preview1: new Proxy({}, { get: () => () => 52 }) });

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
    url = `${server.origin}/`,
    { width = 900, height = 600, touch = false, within = browser } = {}) {
    const context = await within.createBrowserContext();
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(String(error)));
    page.on('console', (message) => {
        if (message.type() === 'error') {
            page.errors.push(message.text());
        }
    });
    await page.setViewport({ width, height, hasTouch: touch });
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

// What the page shows of its results, newest last: an answer's area or a message each.
function results(page) {
    return page.$$eval('#results > *', (shown) => shown.map((result) => {
        const box = result.getBoundingClientRect();
        const answer = result.matches('textarea.textwidget');
        return {
            kind: answer                    ? 'answer' :
                result.matches('p.message') ? 'message' :
                                              result.tagName,
            value: answer ? result.value : result.textContent,
            shown: result.checkVisibility(),
            selected: answer ? [result.selectionStart, result.selectionEnd] : null,
            focused: document.activeElement === result,
            name: result.getAttribute('aria-label'),
            box: [box.left, box.top, box.width, box.height],
        };
    }));
}

const result_count = () => document.querySelectorAll('#results > *').length;

// The first result of a page that converts by itself, once it is shown.
async function first_result(page) {
    await until(page, result_count);
    return (await results(page))[0];
}

const focused = (page) =>
    page.evaluate(() => document.activeElement.id || document.activeElement.className);

async function press_button(page) {
    const before = (await results(page)).length;
    await page.click('#generate_gdrive_link');
    await until(page, (count) => document.querySelectorAll('#results > *').length > count, before);
}

// The errors are messages: never selected, never offered to "Copia", the focus left in place.
const ERRORS = new Set([TEXTS.error, NOT_A_GDRIVE_LINK]);
const copy_shown = (page) => page.$eval('#copy_result', (button) => button.checkVisibility());

async function shortcut(page, key) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
}

// The clipboard's use by the page's scripts, which Chromium asks the user for and grants here.
async function allow_clipboard(page) {
    if (browser_name === 'chromium') {
        await page.browserContext().overridePermissions(
            new URL(page.url()).origin,
            ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
}

// `text` pasted into the field with Ctrl+V, as from another program.
async function paste(page, text) {
    await allow_clipboard(page);
    await page.evaluate((text) => navigator.clipboard.writeText(text), text);
    await page.focus('#text_input');
    await shortcut(page, 'KeyV');
}

// What is on the clipboard, read back as a user would: pasted into the field, over its text.
async function pasted_back(page) {
    await page.click('#text_input');
    await shortcut(page, 'KeyA');
    await shortcut(page, 'KeyV');
    return page.$eval('#text_input', (field) => field.value);
}

async function centre_of(page, selector) {
    const box = await (await page.$(selector)).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
}

const status = (page) =>
    page.$eval('#announcement[aria-live=polite]', (region) => region.textContent);

const HIDDEN_NOTE = TEXTS.hidden_warning;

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
                    copy_shown: document.getElementById('copy_result').checkVisibility(),
                    boxes: {
                        heading: box('h1 label'),
                        field: box('#text_input'),
                        button: box('#generate_gdrive_link')
                    },
                    width: innerWidth,
                };
            });
            assert.equal(seen.title, TEXTS.title);
            assert.equal(seen.lang, 'it');
            assert.equal(seen.heading, TEXTS.heading);
            assert.equal(seen.label_of_field, TEXTS.heading);
            assert.deepEqual(seen.field, { value: '', rows: 1 });
            assert.equal(seen.button, TEXTS.title);
            assert.equal(seen.results, 0);
            assert.equal(seen.copy_shown, false, '"Copia" waits for an answer');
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
        ['an /edit link', 'https://drive.google.com/file/d/ABC123/edit', TEXTS.error],
        ['a link in capitals', 'HTTPS://DRIVE.GOOGLE.COM/FILE/D/ABC/VIEW', NOT_A_GDRIVE_LINK],
        // Drawn with their marks, and the warning after them.
        [
            'spaces inside the identifier', '  drive.google.com/d/A B /view  ',
            `${DLINK}A<U+0020>B<U+0020>`
        ],
        ['accented letters', 'drive.google.com/d/città✓/view', `${DLINK}citt<U+00E0><U+2713>`],
    ];
    for (const [name, input, expected] of typed) {
        const error = ERRORS.has(expected);
        test(
            `on ${name} shows ${
                error ? 'its message, the focus left on the button' :
                        'its answer focused and wholly selected'}, and leaves the field as it was`,
            () => with_page({}, async (page) => {
                await page.type('#text_input', input);
                await press_button(page);
                const [result] = await results(page);
                assert.equal(result.value, expected);
                assert.equal(result.shown, true);
                if (error) {
                    assert.equal(result.kind, 'message');
                    assert.equal(await focused(page), 'generate_gdrive_link');
                    assert.equal(await page.evaluate(() => getSelection().toString()), '');
                } else {
                    assert.equal(result.kind, 'answer');
                    // A browser paints the selection of the focused area alone.
                    assert.equal(result.focused, true);
                    assert.deepEqual(result.selected, [0, expected.length]);
                    assert.equal(result.name, TEXTS.result);
                }
                assert.equal(await copy_shown(page), !error, '"Copia" under an answer alone');
                assert.equal(await page.$eval('#text_input', (field) => field.value), input);
                // Announced whole, answer or message, and the warning after an answer of marks.
                assert.equal(
                    await status(page), expected + (expected.includes('<U+') ? HIDDEN_NOTE : ''));
            }));
    }

    test(
        'after another covers the earlier result, in the same place, an answer at the same size',
        () => with_page({}, async (page) => {
            const set_field = (text) => page.$eval('#text_input', (field, text) => {
                field.value = text;
            }, text);
            await page.type('#text_input', sharing_link);
            await press_button(page);
            const [first] = await results(page);
            // Text typed into a result stays in it, and is covered by the next press's area.
            await page.click('.textwidget');
            await page.keyboard.press('End');
            await page.keyboard.type(' edited');
            await press_button(page);
            await set_field('');
            await press_button(page);
            const message = (await results(page))[2];
            assert.deepEqual(
                message.box.slice(0, 2), first.box.slice(0, 2), 'where the answer was');
            assert.equal(await copy_shown(page), false, 'no "Copia" under a message');
            const link = 'https://drive.google.com/file/d/XYZ/view';
            await set_field(link);
            await press_button(page);
            const seen = await results(page);
            assert.deepEqual(seen.map((r) => [r.kind, r.value, r.shown, r.focused]), [
                ['answer', `${direct_link} edited`, false, false],
                ['answer', direct_link, false, false],
                ['message', NOT_A_GDRIVE_LINK, false, false],
                ['answer', `${DLINK}XYZ`, true, true],
            ]);
            assert.deepEqual(seen[3].box, first.box);
            // The next real answer after a message: selected, with "Copia", as ever.
            assert.deepEqual(seen[3].selected, [0, `${DLINK}XYZ`.length]);
            assert.equal(await copy_shown(page), true);
        }));

    test(
        'leaves covered results out of the Tab order and the accessibility tree',
        () => with_page({}, async (page) => {
            await page.type('#text_input', sharing_link);
            for (let i = 0; i < 3; ++i) {
                await press_button(page);
            }
            // From the field, Tab: the button, the newest result, "Copia", then out of the page.
            await page.focus('#text_input');
            const order = [];
            for (const key of ['Tab', 'Tab', 'Tab', 'Tab']) {
                await page.keyboard.press(key);
                order.push(await page.evaluate(() => {
                    const element = document.activeElement;
                    const areas = [...document.querySelectorAll('.textwidget')];
                    return areas.includes(element) ? `result ${areas.indexOf(element) + 1}` :
                                                     element.id || element.tagName;
                }));
            }
            assert.deepEqual(
                order.slice(0, 3), ['generate_gdrive_link', 'result 3', 'copy_result']);
            assert.notEqual(order[3].startsWith('result'), true);
            if (browser_name === 'chromium') {
                const tree = await page.accessibility.snapshot();
                const names = [];
                const walk = (node) => {
                    names.push(`${node.role}: ${node.name}`);
                    node.children?.forEach(walk);
                };
                walk(tree);
                assert.equal(
                    names.filter((n) => n.endsWith(`: ${TEXTS.result}`)).length, 1,
                    names.join('\n'));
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

describe('what a screen reader is told of a long answer', () => {
    // The window's length, from the module: the first 300 characters, then "…".
    for (const [length, told] of [[300, 300], [301, 300], [2000, 300]]) {
        test(
            `an answer of ${length} characters is told ${
                length > told ? `cut at ${told}` : 'whole'}`,
            () => with_page({}, async (page) => {
                const answer = DLINK + 'x'.repeat(length - DLINK.length);
                await paste(
                    page,
                    `https://drive.google.com/file/d/${'x'.repeat(length - DLINK.length)}/view`);
                await press_button(page);
                assert.equal((await results(page))[0].value, answer);
                assert.equal(
                    await status(page), length > told ? `${answer.slice(0, told)}…` : answer);
            }));
    }
});

describe('the keyboard', () => {
    test(
        'Enter in the field starts nothing; Space and Enter on the button press it; Ctrl+C copies the answer at once',
        () => with_page({}, async (page) => {
            await page.keyboard.type(sharing_link);
            await page.keyboard.press('Enter');
            assert.equal((await results(page)).length, 0, 'Enter in the field');
            assert.equal(await page.$eval('#text_input', (field) => field.value), sharing_link);
            await page.keyboard.press('Tab');
            assert.equal(await focused(page), 'generate_gdrive_link');
            await page.keyboard.press(' ');
            await until(page, result_count);
            // Shift+Tab from the answer leads back to the button.
            await page.keyboard.down('Shift');
            await page.keyboard.press('Tab');
            await page.keyboard.up('Shift');
            assert.equal(await focused(page), 'generate_gdrive_link');
            await page.keyboard.press('Enter');
            await until(page, () => document.querySelectorAll('#results > *').length === 2);
            assert.equal((await results(page))[1].focused, true, 'the answer has the focus');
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

describe('copying the answer', () => {
    // Each from a state a user meets: right after the press, or back from elsewhere on the page.
    const from = [
        ['right after the press', async () => {}],
        ['after a click in the field', (page) => page.click('#text_input')],
        [
            'after a click that left a caret in it',
            async (page) => {
                await page.click('.textwidget');
                await page.keyboard.press('End');
            }
        ],
    ];
    for (const [when, before] of from) {
        test(
            `one click on it ${when} selects it all, and Ctrl+C copies it`,
            () => with_page({}, async (page) => {
                await paste(page, sharing_link);
                await press_button(page);
                await before(page);
                await page.click('.textwidget');
                const [result] = await results(page);
                assert.equal(result.focused, true);
                assert.deepEqual(result.selected, [0, direct_link.length]);
                await shortcut(page, 'KeyC');
                assert.equal(await pasted_back(page), direct_link);
            }));
    }

    test(
        'a tap on it selects it all, and brings up no on-screen keyboard',
        () => with_page({ width: 360, height: 640, touch: true }, async (page) => {
            await page.type('#text_input', sharing_link);
            await press_button(page);
            await page.focus('#text_input');
            await tap(page, ...await centre_of(page, '.textwidget'));
            const [result] = await results(page);
            assert.equal(result.focused, true);
            assert.deepEqual(result.selected, [0, direct_link.length]);
            // What a phone reads before it shows its keyboard for a focused text area.
            assert.equal(await page.$eval('.textwidget', (area) => area.inputMode), 'none');
        }));

    const copy_by = [
        ['a click', (page) => page.click('#copy_result'), {}],
        [
            'a tap', async (page) => tap(page, ...await centre_of(page, '#copy_result')),
            { width: 360, height: 640, touch: true }
        ],
        [
            'the keyboard',
            async (page) => {
                await page.focus('#text_input');
                for (const key of ['Tab', 'Tab', 'Tab', 'Enter']) {
                    await page.keyboard.press(key);
                }
            },
            {}
        ],
    ];
    for (const [how, copy, options] of copy_by) {
        test(
            `"Copia", by ${how}, copies the newest answer as it stands and says "Copiato"`,
            () => with_page(options, async (page) => {
                await allow_clipboard(page);
                await page.type('#text_input', 'https://drive.google.com/file/d/ABC123/edit');
                await press_button(page);
                await page.$eval('#text_input', (field, link) => {
                    field.value = link;
                }, sharing_link);
                await press_button(page);
                const copy_result = await page.$('#copy_result');
                assert.equal(
                    await copy_result.evaluate((button) => button.checkVisibility()), true);
                await copy(page);
                await until(
                    page, (copied) => document.getElementById('copy_result').textContent === copied,
                    TEXTS.copied);
                assert.equal(await status(page), TEXTS.copied);
                const label = () => copy_result.evaluate((button) => button.textContent);
                // An edit of the answer, and the button offers to copy again: the answer as the
                // user left it.
                await page.click('.textwidget:not([hidden])');
                await shortcut(page, 'End');
                await page.keyboard.type('&x');
                assert.equal(await label(), TEXTS.copy);
                // What the first copy took, pasted into the field: an edit of the field, which
                // brings "Copia" back too.
                await page.click('#copy_result');
                await until(
                    page, (copied) => document.getElementById('copy_result').textContent === copied,
                    TEXTS.copied);
                assert.equal(await pasted_back(page), `${direct_link}&x`);
                assert.equal(await label(), TEXTS.copy);
            }));
    }
});

describe('what an answer draws', () => {
    // Each class of identifier from the native tests' table: drawn in printable ASCII, every other
    // character as its mark, with the warning under it and told with it where Drive's identifiers
    // never hold what it holds; copied as it is by Ctrl+C and by "Copia".
    for (const { name, file_gdrive, shown, warns } of shown_cases) {
        test(
            `${name}: draws ${JSON.stringify(shown)}${warns ? ', warns' : ''}, and copies the ` +
                'link as it is',
            () => with_page({}, async (page) => {
                await paste(page, `https://drive.google.com/file/d/${file_gdrive}/view`);
                await press_button(page);
                const [result] = await results(page);
                assert.equal(result.value, DLINK + shown);
                assert.deepEqual(result.selected, [0, result.value.length]);
                const note = await page.$eval(
                    '#hidden_note',
                    (note) =>
                        [note.checkVisibility(), note.textContent,
                         note.getBoundingClientRect().top -
                             document.querySelector('.textwidget').getBoundingClientRect().bottom]);
                assert.equal(note[0], warns, 'the warning is shown');
                if (warns) {
                    assert.equal(note[1], HIDDEN_NOTE);
                    assert.ok(note[2] >= 0, 'under the answer');
                }
                assert.equal(await status(page), DLINK + shown + (warns ? HIDDEN_NOTE : ''));
                await shortcut(page, 'KeyC');
                assert.equal(await pasted_back(page), DLINK + file_gdrive, 'Ctrl+C');
                await page.click('#copy_result');
                await until(
                    page, (copied) => document.getElementById('copy_result').textContent === copied,
                    TEXTS.copied);
                assert.equal(await pasted_back(page), DLINK + file_gdrive, '"Copia"');
            }));
    }

    // A part selected by keyboard: a character whose mark is partly selected is copied whole.
    for (const { name, file_gdrive, begin, end, copied } of selection_cases) {
        test(
            `a part selected ${name} copies ${JSON.stringify(copied)}`,
            () => with_page({}, async (page) => {
                await paste(page, `drive.google.com/d/${file_gdrive}/view`);
                await press_button(page);
                await shortcut(page, 'Home');
                for (let i = 0; i < DLINK.length + begin; ++i) {
                    await page.keyboard.press('ArrowRight');
                }
                await page.keyboard.down('Shift');
                for (let i = begin; i < end; ++i) {
                    await page.keyboard.press('ArrowRight');
                }
                await page.keyboard.up('Shift');
                await shortcut(page, 'KeyC');
                assert.equal(await pasted_back(page), copied);
            }));
    }

    // A long answer of marks is in lines of the page's own: each within the box, no mark parted
    // by the end of one, at the width it first has and at a phone's; copied whole all the same.
    test(
        'a long answer of marks keeps every mark whole on a line, at any width',
        () => with_page({}, async (page) => {
            const file_gdrive = 'AB\u202E\u{1F600}'.repeat(2000);
            await paste(page, `drive.google.com/d/${file_gdrive}/view`);
            await press_button(page);
            const lines = () =>
                page.$eval('.textwidget', (area) => ({
                                              lines: area.value.split('\n'),
                                              overflow: area.scrollWidth - area.clientWidth,
                                          }));
            const marks_whole = (line) => /^[^<>]*(<U\+[0-9A-F]{4,6}>[^<>]*)*$/.test(line);
            for (const width of [900, 360]) {
                await page.setViewport({ width, height: 600 });
                await until(
                    page, (width) => document.querySelector('.textwidget').clientWidth < width,
                    width);
                const seen = await wait_for(`lines for ${width} px`, async () => {
                    const now = await lines();
                    return now.lines.length > 20 && now.overflow <= 0 &&
                        now.lines.every(marks_whole) && now;
                });
                assert.equal(
                    seen.lines.join(''),
                    DLINK +
                        file_gdrive.replace(
                            /\u202E|\u{1F600}/gu,
                            (c) => `<U+${c.codePointAt(0).toString(16).toUpperCase()}>`));
                await page.focus('.textwidget');
                await shortcut(page, 'KeyA');
                await shortcut(page, 'KeyC');
                assert.equal(await pasted_back(page), DLINK + file_gdrive);
            }
        }));

    // The copy follows the answer's text, not what was done to it: a letter typed and taken back
    // leaves every copy exact; while the text is another, it is the user's, marks and all.
    test(
        'a copy follows the text as it stands, and nothing is pasted among marks',
        () => with_page({}, async (page) => {
            await paste(page, 'drive.google.com/d/AB\u202ECD/view');
            await press_button(page);
            const copy_all = async () => {
                await page.focus('.textwidget');
                await shortcut(page, 'KeyA');
                await shortcut(page, 'KeyC');
                return pasted_back(page);
            };
            await page.focus('.textwidget');
            await shortcut(page, 'End');
            await page.keyboard.type('x');
            assert.equal(await copy_all(), `${DLINK}AB<U+202E>CDx`);
            await page.focus('.textwidget');
            await shortcut(page, 'End');
            await page.keyboard.press('Backspace');
            assert.equal(await copy_all(), `${DLINK}AB\u202ECD`);

            await page.evaluate(() => navigator.clipboard.writeText('\u202E'));
            await page.focus('.textwidget');
            await shortcut(page, 'End');
            await shortcut(page, 'KeyV');
            const [answer] = await results(page);
            assert.equal(answer.value, `${DLINK}AB<U+202E>CD`);

            // A cut of all of it.
            await page.focus('.textwidget');
            await shortcut(page, 'KeyA');
            await shortcut(page, 'KeyX');
            assert.equal(await page.$eval('.textwidget', (area) => area.value), '');
            assert.equal(await pasted_back(page), `${DLINK}AB\u202ECD`);
        }));

    // What a drag out of an answer of marks carries: the browser hands the page's dragstart the
    // drag's data, as it does a real drag's, and what it holds then is what is dropped.
    test(
        'a drag of a part carries the characters it covers',
        () => with_page({}, async (page) => {
            await paste(page, 'drive.google.com/d/AB\u202ECD/view');
            await press_button(page);
            const carried = await page.$eval('.textwidget', (area, from) => {
                area.setSelectionRange(from, from + 6);  // "B<U+20"
                const drag = new DragEvent(
                    'dragstart', { dataTransfer: new DataTransfer(), cancelable: true });
                area.dispatchEvent(drag);
                return drag.dataTransfer.getData('text/plain');
            }, DLINK.length + 1);
            assert.equal(carried, 'B\u202E');
        }));
});

describe('where scripts get no clipboard', () => {
    // A page served over plain HTTP under a name of the local network: no secure context, so no
    // navigator.clipboard. The name leads to the test's server.
    const lan_name = 'linkdiretto.lan';
    let lan_browser;
    before(async () => {
        lan_browser = await launch(browser_name, {
            chromium_args: [`--host-resolver-rules=MAP ${lan_name} 127.0.0.1`],
            prefs: { 'network.dns.localDomains': lan_name },
        });
    });
    after(() => lan_browser?.close());
    const lan_page = () => `http://${lan_name}:${new URL(server.origin).port}/`;

    test(
        '"Copia" copies through the selected answer, and says "Copiato"',
        () => with_page({ url: lan_page(), within: lan_browser }, async (page) => {
            assert.deepEqual(
                await page.evaluate(() => [isSecureContext, 'clipboard' in navigator]),
                [false, false]);
            await page.type('#text_input', sharing_link);
            await press_button(page);
            await page.click('#text_input');
            await page.click('#copy_result');
            await until(
                page, (copied) => document.getElementById('copy_result').textContent === copied,
                TEXTS.copied);
            assert.equal(await pasted_back(page), direct_link);
        }));

    test(
        'where the browser refuses that too, "Copia" says how to copy with the keyboard',
        () => with_page({ url: lan_page(), within: lan_browser }, async (page) => {
            await page.type('#text_input', sharing_link);
            await press_button(page);
            // As a browser that lets no page copy.
            await page.evaluate(() => {
                document.execCommand = () => false;
            });
            await page.click('#copy_result');
            const note = filled(TEXTS.copy_by_keys, { keys: 'Ctrl+C' });
            const shown = () => page.$eval(
                '#copy_note', (note) => note.checkVisibility() ? note.textContent : null);
            await until(page, () => document.getElementById('copy_note').checkVisibility());
            assert.equal(await shown(), note);
            assert.equal(await status(page), note);
            const [answer] = await results(page);
            assert.equal(answer.focused, true);
            assert.deepEqual(answer.selected, [0, direct_link.length]);
            // As the note says.
            await shortcut(page, 'KeyC');
            assert.equal(await pasted_back(page), direct_link);
            assert.equal(await shown(), null, 'an edit of the field takes the note away');
        }));
});

describe('the answer\'s box', () => {
    // Heights in lines of the answer's text.
    const measure = (page) => page.$eval('.textwidget:not([hidden])', (area) => {
        const line = parseFloat(getComputedStyle(area).lineHeight);
        return {
            lines: area.offsetHeight / line,
            hidden: area.scrollHeight - area.clientHeight,
            scrolled: area.scrollTop,
        };
    });
    const link_with = (length) => `https://drive.google.com/file/d/${'x'.repeat(length)}/view`;

    test(
        'fits a one-line answer in at most three lines, grows with a longer one, then scrolls',
        () => with_page({}, async (page) => {
            const seen = [];
            for (const length of [10, 200, 20000]) {
                await page.$eval('#text_input', (field, text) => {
                    field.value = text;
                }, link_with(length));
                await press_button(page);
                seen.push(await measure(page));
            }
            const [one, some, many] = seen;
            assert.ok(one.lines <= 3 && one.hidden === 0, JSON.stringify(one));
            assert.ok(some.lines > one.lines && some.hidden === 0, JSON.stringify(some));
            assert.ok(many.lines > some.lines && many.lines <= 14, JSON.stringify(many));
            assert.ok(many.hidden > 0, 'past its limit, the box scrolls');
        }));

    test(
        'shows a long answer from its start',
        () => with_page({}, async (page) => {
            await paste(page, link_with(20000));
            await press_button(page);
            // A frame later too, where a browser scrolls to a selection.
            await page.evaluate(
                () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
            assert.equal((await measure(page)).scrolled, 0);
        }));
});

describe('the reader\'s own type size', () => {
    test('a 24 px default makes the page\'s text 24 px, links and answers too', async () => {
        const large = await launch(browser_name, { prefs: { 'font.size.variable.x-western': 24 } });
        try {
            await with_page({ within: large }, async (page) => {
                if (browser_name === 'chromium') {
                    const session = await page.createCDPSession();
                    await session.send('Page.setFontSizes', { fontSizes: { standard: 24 } });
                }
                await page.type('#text_input', sharing_link);
                await press_button(page);
                const sizes = await page.evaluate(
                    () => ['html', 'h1', '#text_input', '#generate_gdrive_link', '.textwidget',
                           '#copy_result']
                              .map((selector) => getComputedStyle(document.querySelector(selector)))
                              .map((style) => parseFloat(style.fontSize)));
                assert.deepEqual(sizes, [24, 24, 24, 24, 24, 24]);
            });
        } finally {
            await large.close();
        }
    });
});

describe('the field', () => {
    const lines = (count) => Array.from({ length: count }, (_, i) => `riga ${i + 1}`).join('\n');
    // What the field shows of what it holds: its height, and how much of its text is out of sight.
    const seen = (page) => page.$eval(
        '#text_input',
        (field) =>
            ({ height: field.offsetHeight, hidden: field.scrollHeight - field.clientHeight }));

    // As the browsers here size it, and as the page does where a browser cannot (field-sizing
    // turned off, as an older browser lacks it).
    for (const [how, prepare] of [
             ['', async () => {}],
             [
                 ' in a browser without field-sizing',
                 (page) => page.$eval(
                     '#text_input',
                     (field) => {
                         field.style.fieldSizing = 'fixed';
                     })
             ],
    ]) {
        test(
            `is one line high for one line, shows all of up to five lines, and scrolls beyond${
                how}`,
            () => with_page({}, async (page) => {
                await prepare(page);
                const empty = await seen(page);
                await page.type('#text_input', sharing_link);
                assert.deepEqual(await seen(page), empty, 'a link on one line');
                const heights = {};
                for (const count of [2, 3, 5, 8]) {
                    await page.$eval('#text_input', (field) => {
                        field.value = '';
                    });
                    await paste(page, lines(count));
                    heights[count] = await seen(page);
                }
                assert.ok(heights[2].height > empty.height, JSON.stringify(heights));
                assert.ok(heights[3].height > heights[2].height, JSON.stringify(heights));
                for (const count of [2, 3, 5]) {
                    assert.equal(heights[count].hidden, 0, `${count} lines wholly in sight`);
                }
                assert.equal(heights[8].height, heights[5].height, 'eight lines: as high as five');
                assert.ok(heights[8].hidden > 0, 'eight lines: the field scrolls');
            }));
    }
});

describe('a paste', () => {
    // The native tests' table of what the window's entry keeps, in the page's field.
    for (const { name, pasted, kept } of field_cases) {
        test(
            `of ${name} keeps what the window's entry keeps`,
            () => with_page({}, async (page) => {
                await page.type('#text_input', '<>');
                await page.keyboard.press('ArrowLeft');
                await paste(page, pasted);
                await until(page, () => document.getElementById('text_input').value !== '<>');
                const field =
                    await page.$eval('#text_input', (field) => [field.value, field.selectionStart]);
                assert.deepEqual(field, [`<${kept}>`, 1 + kept.length]);
            }));
    }

    // The field keeps line feeds; CR and CRLF come out of it as line feeds.
    const pasted = [
        ['a sharing link', sharing_link, direct_link],
        ['lines, the match on the last', 'drive.google.com\n/d/A\n/d/B/view', `${DLINK}B`],
        ['a line feed inside the identifier', 'drive.google.com/d/A\nB/view', TEXTS.error],
        ['Windows lines', 'drive.google.com\r\n/d/A\r\n/d/B/view\r\n', `${DLINK}B`],
        ['a lone CR, as a line feed', 'drive.google.com/d/A\rB/view', TEXTS.error],
    ];
    for (const [name, text, expected] of pasted) {
        test(
            `of ${name} is converted as the field holds it`,
            () => with_page({}, async (page) => {
                await paste(page, text);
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
            await paste(page, `drive.google.com/d/${file_gdrive}/view`);
            await press_button(page);
            const answer = await page.$eval(
                '.textwidget',
                (area) =>
                    [area.value.length, area.value.endsWith('xxx/view'),
                     area.value.startsWith('https://')]);
            assert.deepEqual(answer, [DLINK.length + file_gdrive.length, false, true]);
        }));
});

// Another Drive link, which a page of another site would put in place of the user's.
const other_link = 'https://drive.google.com/file/d/XYZ/view';

// The page's fragment set to `parameters`, as a page that holds its window can set it; once the
// page has dealt with the change.
function set_fragment(page, parameters) {
    return page.evaluate(
        (fragment) => new Promise((resolve) => {
            addEventListener('hashchange', () => setTimeout(resolve), { once: true });
            location.hash = fragment;
        }),
        `${new URLSearchParams(parameters)}`);
}

describe('a link shared with the page', () => {
    // In the query, as a phone's share sheet sends it, or in the fragment, which stays in the
    // browser.
    const link_of = (parameters, { base = `${server.origin}/`, mark = '?' } = {}) =>
        `${base}${mark}${new URLSearchParams(parameters)}`;
    // The parameters of a phone's share sheet, and of a tool that opens the page with a link.
    const shared = [
        ['a url', { url: sharing_link }, sharing_link],
        ['a text', { text: sharing_link }, sharing_link],
        [
            'a title, a text and a url, in any order',
            { url: sharing_link, text: 'Ecco il file:', title: 'Relazione.pdf' },
            `Relazione.pdf\nEcco il file:\n${sharing_link}`
        ],
        ['a title and an empty text', { title: 'Relazione.pdf', text: '' }, 'Relazione.pdf'],
    ];
    for (const mark of ['?', '#']) {
        for (const [name, parameters, field] of shared) {
            test(
                `with ${name} (${mark}) is put in the field, one part a line, and converted`,
                () => with_page({ url: link_of(parameters, { mark }) }, async (page) => {
                    const result = await first_result(page);
                    assert.equal(await page.$eval('#text_input', (field) => field.value), field);
                    assert.equal((await results(page)).length, 1, 'one press');
                    const expected = conversion.make_direct_url(field);
                    assert.equal(result.value, expected);
                    if (ERRORS.has(expected)) {
                        assert.equal(result.kind, 'message');
                        assert.equal(await focused(page), 'text_input');
                    } else {
                        assert.equal(result.focused, true, 'ready to copy');
                        assert.deepEqual(result.selected, [0, result.value.length]);
                    }
                    assert.equal(
                        await page.$eval(
                            '#text_input', (field) => field.scrollHeight - field.clientHeight),
                        0, 'what was converted is in sight');
                }));
        }
    }

    test('in the fragment, reaches no server; a fragment set later changes nothing', async () => {
        const host = await serve(page_folder);
        try {
            await with_page(
                { url: link_of({ url: sharing_link }, { base: `${host.origin}/`, mark: '#' }) },
                async (page) => {
                    assert.equal((await first_result(page)).value, direct_link);
                    await set_fragment(page, { url: other_link });
                    assert.equal(
                        await page.$eval('#text_input', (field) => field.value), sharing_link);
                    assert.deepEqual(
                        (await results(page)).map((result) => result.value), [direct_link]);
                });
            assert.ok(host.requests.length > 0);
            const told = [...host.requests, ...host.referrers].filter(
                (said) => said?.includes('drive.google.com'));
            assert.deepEqual(told, [], 'what the server was told of the links');
        } finally {
            await host.close();
        }
    });

    test(
        'opened with none, a fragment given before the user does anything is converted',
        () => with_page({}, async (page) => {
            await until(page, () => performance.getEntriesByName('linkdiretto-ready').length > 0);
            await set_fragment(page, { url: other_link });
            assert.equal((await first_result(page)).value, `${DLINK}XYZ`);
        }));

    test(
        'once the user has typed, a fragment changes nothing',
        () => with_page({}, async (page) => {
            await until(page, () => performance.getEntriesByName('linkdiretto-ready').length > 0);
            await page.type('#text_input', 'https://drive.google.com/file/d/MINE');
            await set_fragment(page, { url: other_link });
            assert.equal(
                await page.$eval('#text_input', (field) => field.value),
                'https://drive.google.com/file/d/MINE');
            assert.deepEqual(await results(page), []);
        }));

    test(
        'from a page opened as a file, converts too',
        () =>
            with_page({ url: link_of({ url: sharing_link }, { base: file_url }) }, async (page) => {
                assert.equal((await first_result(page)).value, direct_link);
            }));

    test(
        'without a shared part, the page waits for the user, as at first',
        () => with_page({ url: link_of({ text: '', other: sharing_link }) }, async (page) => {
            await until(page, () => performance.getEntriesByName('linkdiretto-ready').length > 0);
            assert.equal((await results(page)).length, 0);
            assert.equal(await page.$eval('#text_input', (field) => field.value), '');
            assert.equal(await focused(page), 'text_input');
        }));
});

describe('on a phone and in the dark', () => {
    test(
        'at 360 px nothing scrolls sideways; the field has 16 px text and the button room for a finger',
        () => with_page({ width: 360, height: 640 }, async (page) => {
            await paste(page, `${sharing_link}${'&x=1'.repeat(200)}\n${sharing_link}`);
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

// Until the page's service worker controls it: the page is installed.
async function installed(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise(
                (resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        }
    });
}

// The page's next release, in place of the one in `folder`: a new build's worker with its new
// store, and a page that says it is the next.
function next_release(folder) {
    const worker = path.join(folder, 'service_worker.js');
    writeFileSync(
        worker,
        readFileSync(worker, 'utf8')
            .replace(/const store = '([^']*)'/, 'const store = \'$1-next\''));
    const index = path.join(folder, 'index.html');
    writeFileSync(
        index,
        readFileSync(index, 'utf8')
            .replace('<head>', '<head>\n<meta name="release" content="next">'));
}

// A page of another site, on an origin of its own, with `body` in it.
async function other_site(body) {
    const folder = mkdtempSync(path.join(tmpdir(), 'linkdiretto-other-site-'));
    writeFileSync(
        path.join(folder, 'index.html'),
        `<!DOCTYPE html><html lang="en"><meta charset="utf-8"><title>Another site</title>${body}`);
    const site = await serve(folder);
    return {
        origin: site.origin,
        close: async () => {
            await site.close();
            rmSync(folder, { recursive: true, force: true });
        },
    };
}

describe('another site', () => {
    const with_link = (link) => `${server.origin}/#${new URLSearchParams({ url: link })}`;

    test('that frames the page finds it refusing to run, offering a tab of its own', async () => {
        const site = await other_site(`<iframe src="${with_link(sharing_link)}"></iframe>`);
        const page = await open(`${site.origin}/`);
        // What the browsers say of a frame of another site: its field's autofocus is refused, and
        // the other site has no icon.
        page.expected_error = /autofocus|404/;
        try {
            const frame = await wait_for(`the page in a frame of ${site.origin}`, async () => {
                const found = page.frames().find((frame) => frame.url().startsWith(server.origin));
                return found !== undefined &&
                    await found.evaluate(() => document.readyState === 'complete') && found;
            });
            assert.deepEqual(
                await frame.evaluate(
                    () => ({
                        field: document.getElementById('text_input') !== null,
                        results: document.querySelectorAll('textarea, output').length,
                        notice: document.getElementById('framed')?.textContent,
                        offered: document.querySelector('#framed a')?.href,
                        target: document.querySelector('#framed a')?.target,
                    })),
                {
                    field: false,
                    results: 0,
                    notice: filled(TEXTS.framed, { link: TEXTS.framed_link }),
                    offered: `${server.origin}/`,
                    target: '_blank',
                });
        } finally {
            await close(page);
            await site.close();
        }
    });

    // The opener may send the page to another address at any time, another link in it: the link
    // the page was opened with waits in the field for the user's press, and so does any later one.
    test(
        'that opened the page finds its link in the field, converted only by the user\'s press',
        async () => {
            const site = await other_site('<p>Another site</p>');
            const opener = await open(`${site.origin}/`);
            opener.expected_error = /404/;  // the other site has no icon
            try {
                const opened = wait_for_target(
                    opener.browserContext(), 'the page, opened by the other site',
                    (target) => target.type() === 'page' && target.url().startsWith(server.origin));
                await opener.evaluate((url) => {
                    globalThis.converter = open(url);
                }, with_link(sharing_link));
                const page = await (await opened).asPage();
                await until(page, () => document.readyState === 'complete');
                assert.equal(await page.$eval('#text_input', (field) => field.value), sharing_link);
                assert.deepEqual(await results(page), [], 'no answer before a press');
                await press_button(page);
                assert.deepEqual(
                    (await results(page)).map((result) => result.value), [direct_link]);

                // Sent to another address, with another link in it.
                const sent = page.waitForNavigation();
                await opener.evaluate((url) => {
                    globalThis.converter.location.href = url;
                }, `${server.origin}/?${new URLSearchParams({ url: other_link })}`);
                await sent;
                await until(page, () => document.readyState === 'complete');
                assert.equal(await page.$eval('#text_input', (field) => field.value), other_link);
                assert.deepEqual(await results(page), [], 'no answer before a press');
            } finally {
                await close(opener);
                await site.close();
            }
        });

    // A frame that allows no scripts, as a browser with JavaScript off: the page says what it
    // needs, and shows no field or button that would do nothing.
    test(
        'that frames the page allowing no scripts finds it saying that it needs them', async () => {
            const site = await other_site(`<iframe sandbox src="${server.origin}/"></iframe>`);
            const page = await open(`${site.origin}/`);
            page.expected_error = /autofocus|404|sandbox/;
            try {
                const frame = await wait_for(`the page in a frame of ${site.origin}`, async () => {
                    const found =
                        page.frames().find((frame) => frame.url().startsWith(server.origin));
                    return found !== undefined &&
                        await found.evaluate(() => document.readyState === 'complete') && found;
                });
                assert.deepEqual(
                    await frame.evaluate(
                        () => ({
                            notice: document.getElementById('needs_scripts')?.checkVisibility(),
                            text: document.getElementById('needs_scripts')?.textContent,
                            field: document.getElementById('text_input').checkVisibility(),
                            button:
                                document.getElementById('generate_gdrive_link').checkVisibility(),
                        })),
                    { notice: true, text: TEXTS.needs_scripts, field: false, button: false });
            } finally {
                await close(page);
                await site.close();
            }
        });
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
            await installed(page);
            await host.close();
            await page.reload();
            await until(page, () => document.readyState === 'complete');
            await page.type('#text_input', sharing_link);
            await press_button(page);
            assert.equal((await results(page))[0].value, direct_link);
            assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
            // The share target's address too, as a phone opens it from its share sheet.
            await page.goto(`${host.origin}/?${new URLSearchParams({ url: sharing_link })}`);
            assert.equal((await first_result(page)).value, direct_link);
            if (browser_name === 'chromium') {
                // What Chromium asks of a page before it offers to install it as an app, but for
                // the test's own context, which is a private one.
                const session = await page.createCDPSession();
                const { errors } = await session.send('Page.getAppManifest');
                assert.deepEqual(errors, [], 'what Chromium finds amiss in the manifest');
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

    // An installed page, once its host has the next release, whatever the host tells browsers
    // of keeping its files: the page's own first visit keeps them in the browser's HTTP cache,
    // and the new worker must store the new release, not what that cache still holds. The files
    // of the first release are a month old, as a release's are when the next comes.
    for (const caching of ['last-modified', 'max-age', 'etag']) {
        test(
            `installed, it takes the next release within two reloads, served with ${caching}`,
            async () => {
                const folder = mkdtempSync(path.join(tmpdir(), 'linkdiretto-release-'));
                cpSync(page_folder, folder, { recursive: true });
                const month_ago = new Date(Date.now() - 30 * 24 * 3600 * 1000);
                for (const name of readdirSync(folder, { recursive: true })) {
                    utimesSync(path.join(folder, name), month_ago, month_ago);
                }
                const host = await serve(folder, { caching });
                const page = await open(`${host.origin}/`);
                try {
                    await installed(page);
                    const [first_store] = await page.evaluate(() => caches.keys());
                    next_release(folder);
                    await page.reload();
                    // The next worker has stored the next release whole, and dropped the old.
                    await until(page, async (old) => {
                        const stores = await caches.keys();
                        return stores.length === 1 && stores[0] !== old;
                    }, first_store);
                    await page.reload();
                    await until(page, () => document.readyState === 'complete');
                    assert.equal(
                        await page.evaluate(
                            () => document.querySelector('meta[name=release]')?.content ?? null),
                        'next');
                    await page.type('#text_input', sharing_link);
                    await press_button(page);
                    assert.equal((await results(page))[0].value, direct_link);
                } finally {
                    await close(page);
                    await host.close();
                    rmSync(folder, { recursive: true, force: true });
                }
            });
    }
});
