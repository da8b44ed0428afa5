// SPDX-License-Identifier: MIT
// The browser extension in one headless browser: Chromium loads it unpacked, Firefox installs it
// through WebDriver BiDi. Its menu item, its popup on the conversion's whole table of cases, the
// page it opens on a link, and the requests it makes: none beyond its own files.
//   BROWSER=chromium|firefox EXTENSION=<the unpacked extension> CASES=<the cases' module>
//   PAGE=<the page's folder> node --test extension.test.mjs
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {extension_worker, launch, open_extension_popup, until} from './browsers.mjs';
import {as_text, load_cases} from './cases.mjs';
import {load_page_conversion} from './conversion.mjs';
import {direct_link, DLINK, sharing_link} from './links.mjs';
import {TEXTS} from './texts.mjs';

const browser_name = process.env.BROWSER;
const extension_folder = path.resolve(process.env.EXTENSION);
const manifest = JSON.parse(readFileSync(path.join(extension_folder, 'manifest.json'), 'utf8'));
const gecko_id = manifest.browser_specific_settings.gecko.id;
// The address that Firefox gives the extension's files, chosen here rather than at random.
const firefox_uuid = '5b9e43a2-6f1c-4d8e-9a70-3c2d1e0f4b86';

let browser;
let origin;             // of the extension's files: chrome-extension://ID or moz-extension://UUID
let background = null;  // Chromium: the extension's service worker
const requests = [];
// What only Chromium lets a test do: reach the extension's service worker and open its pages.
// Firefox's WebDriver BiDi installs an extension, but opens none of its pages.
const in_chromium = {
    skip: browser_name !== 'chromium' && 'Firefox\'s WebDriver BiDi opens no extension page'
};

async function load_extension() {
    if (browser_name === 'chromium') {
        browser = await launch('chromium', { extensions: [extension_folder] });
        const worker = await extension_worker(browser);
        // Node gives an extension's address no origin: it is not a web address.
        const { protocol, host } = new URL(worker.url());
        origin = `${protocol}//${host}`;
        background = await worker.worker();
    } else {
        browser = await launch('firefox', {
            prefs:
                { 'extensions.webextensions.uuids': JSON.stringify({ [gecko_id]: firefox_uuid }) },
        });
        // Throws on any error of the install.
        assert.equal(await browser.installExtension(extension_folder), gecko_id);
        origin = `moz-extension://${firefox_uuid}`;
    }
}

before(load_extension);
after(() => browser?.close());

// Every request a page of the test makes is noted, to be checked at the end.
function watch(page) {
    page.on('request', (request) => requests.push(request.url()));
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(String(error)));
    return page;
}

async function open(url) {
    const page = watch(await browser.newPage());
    await page.goto(url);
    await until(page, () => performance.getEntriesByName('linkdiretto-ready').length > 0);
    return page;
}

// The newest result, as the page shows it: an answer's area, or a message.
const newest = (page) => page.evaluate(() => {
    const result = document.querySelector('#results > :last-child');
    return result && {
        value: result.value ?? result.textContent,
        focused: document.activeElement === result,
        selected: result.value === undefined ? null : [result.selectionStart, result.selectionEnd],
    };
});

describe('the extension', () => {
    test('asks for its menu and the tab it is used on alone, and names itself in Italian', async () => {
        assert.deepEqual(manifest.permissions, ['contextMenus', 'activeTab']);
        for (const key
                 of ['host_permissions', 'optional_permissions', 'content_scripts',
                     'web_accessible_resources', 'externally_connectable']) {
            assert.equal(manifest[key], undefined, key);
        }
        assert.equal(
            manifest.content_security_policy.extension_pages,
            'default-src \'none\'; script-src \'self\' \'wasm-unsafe-eval\'; style-src \'self\'; ' +
                'img-src \'self\'; base-uri \'none\'; form-action \'none\'');
        const messages = JSON.parse(
            readFileSync(path.join(extension_folder, '_locales/it/messages.json'), 'utf8'));
        assert.equal(manifest.default_locale, 'it');
        assert.equal(manifest.name, '__MSG_name__');
        assert.equal(messages.name.message, TEXTS.title);
        assert.equal(messages.description.message, TEXTS.description);
        if (background) {
            assert.equal(
                await background.evaluate(() => chrome.i18n.getMessage('name')), TEXTS.title);
        }
    });

    test(
        'loads in Chromium with no warning or error, by its Italian name, and warns of no permission',
        in_chromium, async () => {
            const page = await browser.newPage();
            try {
                // What chrome://extensions shows of it.
                await page.goto('chrome://extensions');
                const [shown] = await page.evaluate(
                    (id) => chrome.developerPrivate.getExtensionsInfo().then(
                        (all) =>
                            all.filter((e) => e.id === id)
                                .map((e) => ({
                                         name: e.name,
                                         warnings: [
                                             ...e.installWarnings, ...e.manifestErrors,
                                             ...e.runtimeErrors
                                         ],
                                         permissions:
                                             e.permissions.simplePermissions.map((p) => p.message),
                                         // Site access, which activeTab brings: no site
                                         // until the user grants one.
                                         sites: e.permissions.runtimeHostPermissions && {
                                             all: e.permissions.runtimeHostPermissions.hasAllHosts,
                                             hosts: e.permissions.runtimeHostPermissions.hosts,
                                         },
                                     }))),
                    new URL(origin).host);
                assert.deepEqual(shown, {
                    name: TEXTS.title,
                    warnings: [],
                    permissions: [],
                    sites: { all: false, hosts: [] },
                });
            } finally {
                await page.close();
            }
        });

    test('has its menu items, for links and for pages of Drive', in_chromium, async () => {
        // The browser says so of an item that is not there.
        const update = (id) => background.evaluate(
            (id) => new Promise(
                (resolve) => chrome.contextMenus.update(
                    id, {}, () => resolve(chrome.runtime.lastError?.message ?? 'there'))),
            id);
        assert.equal(await update('generate_gdrive_link'), 'there');
        assert.equal(await update('generate_gdrive_link_page'), 'there');
        assert.match(await update('no_such_item'), /no_such_item/);
    });
});

describe('the popup', () => {
    // The real popup, as the toolbar button opens it.
    const open_popup = async () => watch(await open_extension_popup(browser, background));

    test(
        'is as wide as a phone, at the page\'s type size, and converts the whole table of cases',
        in_chromium, async () => {
            const conversion = await load_page_conversion(process.env.PAGE);
            const { cases } = await load_cases(process.env.CASES, globalThis.direct_link.imports);
            const page = await open_popup();
            try {
                assert.deepEqual(
                    await page.evaluate(() => [innerWidth, document.documentElement.scrollWidth]),
                    [360, 360]);
                // Chromium's own style for an extension's pages makes their text 75 % of the
                // page's.
                assert.deepEqual(
                    await page.evaluate(
                        () => ['html', 'body', 'h1', '#text_input', '#generate_gdrive_link'].map(
                            (selector) =>
                                getComputedStyle(document.querySelector(selector)).fontSize)),
                    ['16px', '16px', '16px', '16px', '16px']);
                let converted = 0;
                for (const { name, input, expected } of cases) {
                    const text = as_text(input);
                    if (text === null) {
                        continue;  // not text: no field can hold it
                    }
                    await page.$eval('#text_input', (field, text) => {
                        field.value = text;
                    }, text);
                    await page.click('#generate_gdrive_link');
                    const held = await page.$eval('#text_input', (field) => field.value);
                    await until(
                        page, (count) => document.querySelectorAll('#results > *').length > count,
                        converted);
                    ++converted;
                    // A text box turns CR and CRLF into line feeds; the answer is the table's where
                    // the field holds the text as it was, drawn as the page draws it (an answer
                    // of marks in lines of the page's own: no answer holds a line feed).
                    const { direct_url, shown } = conversion.convert(held);
                    if (held === text) {
                        assert.equal(direct_url, new TextDecoder().decode(expected), name);
                    }
                    assert.equal((await newest(page)).value.replaceAll('\n', ''), shown, name);
                }
                assert.ok(converted > 40, `${converted} cases`);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });

    // Each class of identifier from the native tests' table, in the popup's width: drawn in
    // printable ASCII in lines of its own, with the warning where the page gives one.
    test('draws every class of identifier as the page does', in_chromium, async () => {
        const { shown_cases } = await load_cases(process.env.CASES, globalThis.direct_link.imports);
        const page = await open_popup();
        try {
            let converted = 0;
            for (const { name, file_gdrive, shown, warns } of shown_cases) {
                await page.$eval('#text_input', (field, text) => {
                    field.value = text;
                }, `https://drive.google.com/file/d/${file_gdrive}/view`);
                await page.click('#generate_gdrive_link');
                await until(
                    page, (count) => document.querySelectorAll('#results > *').length > count,
                    converted++);
                const { value } = await newest(page);
                assert.equal(value.replaceAll('\n', ''), DLINK + shown, name);
                assert.ok(value.split('\n').every((line) => /^[!-~]*$/.test(line)), name);
                assert.equal(
                    await page.$eval('#hidden_note', (note) => note.checkVisibility()), warns,
                    name);
            }
        } finally {
            await page.close();
        }
    });

    test('shows each message whole, with room under it', in_chromium, async () => {
        const page = await open_popup();
        try {
            for (const [text, message] of [
                     ['https://drive.google.com/file/d/ABC/edit', TEXTS.error],
                     ['https://example.com/', TEXTS.not_a_link],
            ]) {
                await page.$eval('#text_input', (field, text) => {
                    field.value = text;
                }, text);
                await page.click('#generate_gdrive_link');
                await until(
                    page,
                    (message) =>
                        document.querySelector('#results > :last-child')?.textContent === message,
                    message);
                // The popup takes its height from the page as the page grows.
                await until(page, () => {
                    const shown = document.querySelector('#results > :last-child');
                    return shown.getBoundingClientRect().bottom + 20 <= innerHeight &&
                        document.documentElement.scrollHeight <= innerHeight;
                });
            }
        } finally {
            await page.close();
        }
    });

    test(
        'opened with a link (?url=) shows its answer, focused and selected', in_chromium,
        async () => {
            const page =
                await open(`${origin}/index.html?${new URLSearchParams({ url: sharing_link })}`);
            try {
                await until(page, () => document.querySelector('#results > *') !== null);
                assert.deepEqual(await newest(page), {
                    value: direct_link,
                    focused: true,
                    selected: [0, direct_link.length],
                });
                assert.equal(await page.$eval('#text_input', (field) => field.value), sharing_link);
            } finally {
                await page.close();
            }
        });
});

// After the others: what every page of the extension asked for while they ran.
describe('what the extension asks of the network', () => {
    test('nothing but its own files', in_chromium, () => {
        const own = requests.filter((url) => url.startsWith(`${origin}/`));
        assert.ok(own.length > 0, 'its own files');
        assert.deepEqual(
            requests.filter((url) => !url.startsWith(`${origin}/`) && url !== 'about:blank'), []);
    });
});
