// SPDX-License-Identifier: MIT
// The browser extension as a person uses it, in a browser's window on the test's own X display: a
// right click on a link in a mail, the item chosen from the browser's own menu, found there by
// its title; the item on a page of Drive itself; and the toolbar button's shortcut on such a
// page. The sites are the test's own, served over TLS with a certificate made for the run:
// Chromium finds them through its resolver's rules, Firefox through a proxy that leads nowhere
// else.
//   BROWSER=chromium|firefox EXTENSION=<the unpacked extension>
//   tests/run-in-xvfb node --test right_click.test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer as create_http_server} from 'node:http';
import {createServer as create_https_server} from 'node:https';
import net from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {carried_link} from '../../extension/carried_link.js';

import {extension_worker, launch, until, wait_for_target} from './browsers.mjs';
import {find_phrase, hold_clipboard, mean_colour, screen_words, wait_for_phrase, xdotool} from './desktop.mjs';
import {direct_link, DLINK, sharing_link} from './links.mjs';
import {PATIENCE_MS, wait_for} from './patience.mjs';
import {TEXTS} from './texts.mjs';

const browser_name = process.env.BROWSER;
const extension_folder = path.resolve(process.env.EXTENSION);
const manifest = JSON.parse(readFileSync(path.join(extension_folder, 'manifest.json'), 'utf8'));
const firefox_uuid = '5b9e43a2-6f1c-4d8e-9a70-3c2d1e0f4b86';
const ITEM = TEXTS.title;
// An item that each browser's menu for a link always has: the menu is open.
const LINK_MENU = {
    chromium: 'Copy link address',
    firefox: 'Copy Link'
}[browser_name];
const PAGE_MENU = {
    chromium: 'View page source',
    firefox: 'View Page Source'
}[browser_name];

const encoded = encodeURIComponent(sharing_link);
// The mail's links, each as the browser's menu meets it.
const links = {
    plain: sharing_link,
    google: `https://www.google.com/url?q=${encoded}&sa=D&source=editors&ust=1766&usg=AOvVaw`,
    outlook: `https://eur01.safelinks.protection.outlook.com/?url=${
        encoded}&data=05%7C02%7C%7C5e3c%7C0%7C0&sdata=Qx2%3D&reserved=0`,
    // A social network's, which writes the host's dots as %2E.
    dotted: `https://l.facebook.com/l.php?u=${encoded.replaceAll('.', '%2E')}&h=AT0xyz`,
    elsewhere: 'https://example.com/relazione.pdf',
};
const mail = `<!DOCTYPE html>
<html lang="en"><meta charset="utf-8"><title>Mail</title>
<style>a { display: block; margin: 24px; font-size: 24px; }</style>
${Object.entries(links).map(([id, link]) => `<a id="${id}" href="${link}">${id}</a>`).join('\n')}
<div id="blank" style="height: 200px"></div>
`;
const drive_file = `<!DOCTYPE html>
<html lang="en"><meta charset="utf-8"><title>Relazione.pdf - Google Drive</title>
<p style="font-size: 24px; margin: 24px">Relazione.pdf</p>
<div id="blank" style="height: 200px"></div>
`;
const MAIL_HOST = 'posta.example';
const DRIVE_HOST = 'drive.google.com';

// A certificate for the two hosts, made for this run.
function make_certificate(folder) {
    const [key, cert] = [path.join(folder, 'key.pem'), path.join(folder, 'cert.pem')];
    execFileSync(
        'openssl',
        [
            'req',
            '-x509',
            '-newkey',
            'ec',
            '-pkeyopt',
            'ec_paramgen_curve:P-256',
            '-nodes',
            '-keyout',
            key,
            '-out',
            cert,
            '-days',
            '1',
            '-subj',
            `/CN=${DRIVE_HOST}`,
            '-addext',
            `subjectAltName=DNS:${DRIVE_HOST},DNS:${MAIL_HOST}`,
        ],
        { stdio: 'ignore' });
    return { key: readFileSync(key), cert: readFileSync(cert) };
}

async function listen(server) {
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return server.address().port;
}

// The two sites, by the host asked for.
async function serve_sites(certificate) {
    const server = create_https_server(certificate, (request, response) => {
        const host = request.headers.host?.split(':')[0];
        const body = host === MAIL_HOST ? mail : host === DRIVE_HOST ? drive_file : null;
        response.writeHead(body ? 200 : 404, { 'Content-Type': 'text/html; charset=utf-8' });
        response.end(body ?? '');
    });
    return { server, port: await listen(server) };
}

// Firefox's way to the sites: a proxy that tunnels to them, and refuses every other host.
async function serve_proxy(sites_port) {
    const proxy = create_http_server((request, response) => {
        response.writeHead(403);
        response.end();
    });
    proxy.on('connect', (request, socket, head) => {
        const host = request.url.split(':')[0];
        if (host !== MAIL_HOST && host !== DRIVE_HOST) {
            socket.end('HTTP/1.1 403 Forbidden\r\n\r\n');
            return;
        }
        const site = net.connect(sites_port, '127.0.0.1', () => {
            socket.write('HTTP/1.1 200 Connection Established\r\n\r\n');
            site.write(head);
            site.pipe(socket);
            socket.pipe(site);
        });
        site.on('error', () => socket.destroy());
        socket.on('error', () => site.destroy());
    });
    return { server: proxy, port: await listen(proxy) };
}

let folder;
let sites;
let proxy = null;
let browser;
let origin;  // of the extension's pages
let tab;     // the mail's, or Drive's, tab

async function start_browser() {
    // Menus read by their English titles; the window at the screen's corner.
    if (browser_name === 'chromium') {
        browser = await launch('chromium', {
            headless: false,
            extensions: [extension_folder],
            chromium_args: [
                '--test-type',
                '--lang=en-US',
                '--window-position=0,0',
                '--window-size=1280,900',
                '--ignore-certificate-errors',
                `--host-resolver-rules=MAP ${DRIVE_HOST} 127.0.0.1:${sites.port}, MAP ${
                    MAIL_HOST} 127.0.0.1:${sites.port}, MAP * ~NOTFOUND`,
            ],
        });
        const { protocol, host } = new URL((await extension_worker(browser)).url());
        origin = `${protocol}//${host}`;
    } else {
        proxy = await serve_proxy(sites.port);
        browser = await launch('firefox', {
            headless: false,
            prefs: {
                'network.proxy.type': 1,
                'network.proxy.http': '127.0.0.1',
                'network.proxy.http_port': proxy.port,
                'network.proxy.ssl': '127.0.0.1',
                'network.proxy.ssl_port': proxy.port,
                // Without a window manager, Firefox closes a menu on the pointer's first move.
                'ui.popup.disable_autohide': true,
                'intl.locale.requested': 'en-US',
                'extensions.webextensions.uuids':
                    JSON.stringify({ [manifest.browser_specific_settings.gecko.id]: firefox_uuid }),
            },
        });
        await browser.installExtension(extension_folder);
        origin = `moz-extension://${firefox_uuid}`;
    }
    tab = (await browser.pages())[0] ?? await browser.newPage();
    tab.setDefaultTimeout(PATIENCE_MS);
    tab.setDefaultNavigationTimeout(PATIENCE_MS);
}

before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), 'linkdiretto-right-click-'));
    sites = await serve_sites(make_certificate(folder));
    await start_browser();
});

after(async () => {
    await browser?.close();
    sites?.server.close();
    proxy?.server.close();
    rmSync(folder, { recursive: true, force: true });
});

// Where a point of the tab's page stands on the screen.
const on_screen = (selector) => tab.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    // Firefox tells where its page starts on the screen; Chromium's window, at the screen's
    // corner, has its bars above the page alone.
    const left = globalThis.mozInnerScreenX ?? screenX + outerWidth - innerWidth;
    const top = globalThis.mozInnerScreenY ?? screenY + outerHeight - innerHeight;
    return [Math.round(left + box.left + 8), Math.round(top + box.top + box.height / 2)];
});

// The browser's menu at `point`, once it shows `known`, one of its own items.
async function open_menu(point, known) {
    await xdotool('mousemove', ...point, 'click', '3');
    await wait_for_phrase(known);
}

async function close_menu() { await xdotool('key', 'Escape'); }

// The next page to open, once its address starts with `prefix` and it shows its answer. Firefox
// tells WebDriver BiDi of an extension's page, but not of its address: that is asked of the page.
function next_page(prefix) {
    const known = new Set(browser.targets());
    const opened = wait_for_target(
        browser, `a new page at ${prefix}…`,
        (target) => target.type() === 'page' && !known.has(target));
    return opened.then(async (target) => {
        const page = await target.asPage();
        await until(page, (prefix) => location.href.startsWith(prefix), prefix);
        await until(page, () => document.querySelector('#results > *') !== null);
        return page;
    });
}

// The popup's page, once it is there with its field focused.
async function next_popup() {
    const prefix = `${origin}/index.html?popup`;
    const known = new Set(browser.targets());
    const target = await wait_for_target(
        browser, `the popup at ${prefix}…`,
        (target) => target.type() === 'page' && !known.has(target));
    const page = await target.asPage();
    await until(page, (prefix) => location.href.startsWith(prefix), prefix);
    await until(page, () => document.activeElement?.id === 'text_input');
    return page;
}

// Where Firefox's popup, which WebDriver BiDi does not show, stands on the screen: around its
// heading, once it is there.
async function firefox_popup_area() {
    const [x, y] = await wait_for_phrase(TEXTS.heading);
    return { left: x - 200, top: y - 40, width: 400, height: 420 };
}

// The newest result of `page`, as it shows it.
const newest = (page) => page.evaluate(() => {
    const result = document.querySelector('#results > :last-child');
    return {
        url: location.href,
        value: result.value ?? result.textContent,
        focused: document.activeElement === result,
        selected: result.value === undefined ? null : [result.selectionStart, result.selectionEnd],
        field: document.getElementById('text_input').value,
    };
});

// The item chosen from the menu at `point`; what the page it opens shows.
async function choose_item(point, known) {
    await open_menu(point, known);
    const opened = next_page(`${origin}/index.html?url=`);
    await xdotool('mousemove', ...await wait_for_phrase(ITEM), 'click', '1');
    const page = await opened;
    try {
        return await newest(page);
    } finally {
        await page.close();
        await tab.bringToFront();
    }
}

describe(`a right click in ${browser_name}`, () => {
    before(() => tab.goto(`https://${MAIL_HOST}/`));

    for (const id of ['plain', 'google', 'outlook', 'dotted']) {
        test(
            `on a ${id} Drive link offers the item, which opens the link's direct link`,
            async () => {
                const shown = await choose_item(await on_screen(`#${id}`), LINK_MENU);
                assert.equal(new URL(shown.url).searchParams.get('url'), carried_link(links[id]));
                assert.deepEqual(shown, {
                    url: shown.url,
                    value: direct_link,
                    focused: true,
                    selected: [0, direct_link.length],
                    field: sharing_link,
                });
            });
    }

    // Where the item has no place: the browser's menu is open, and the item is not in it.
    for (const [where, selector, known] of [
             ['a link elsewhere', '#elsewhere', LINK_MENU],
             ['the page of a mail', '#blank', PAGE_MENU],
    ]) {
        test(`on ${where} offers no item`, async () => {
            await open_menu(await on_screen(selector), known);
            try {
                assert.equal(find_phrase(await screen_words(), ITEM), null);
            } finally {
                await close_menu();
            }
        });
    }
});

describe(`a page of Drive in ${browser_name}`, () => {
    const file_page = `https://${DRIVE_HOST}/file/d/PROVA/view?usp=sharing`;
    before(() => tab.goto(file_page));

    test('offers the item on the page itself, which opens the page\'s direct link', async () => {
        const shown =
            await choose_item(await on_screen('p').then(([x, y]) => [x + 400, y + 100]), PAGE_MENU);
        assert.equal(new URL(shown.url).searchParams.get('url'), file_page);
        assert.equal(shown.value, `${DLINK}PROVA`);
        assert.equal(shown.focused, true);
    });

    // Firefox shows WebDriver BiDi no popup: there it is read off the screen, around its heading.
    // Of its answer, white on the selection's blue, the first line is a sure read: the direct
    // link's start, which neither the field nor a message holds; it is selected where its mean
    // colour is the selection's, blue. Twenty times over: the popup's page and its focus arrive
    // in either order.
    const tries = 20;
    test(
        `the toolbar button's shortcut shows the page's direct link in the popup, selected, ${
            tries} times out of ${tries}`,
        async () => {
            const answer = `${DLINK}PROVA`;
            const unselected = [];
            for (let attempt = 1; attempt <= tries; ++attempt) {
                if (browser_name === 'chromium') {
                    const shown = next_page(`${origin}/index.html?popup#url=`);
                    await xdotool('key', 'alt+shift+g');
                    assert.deepEqual(await newest(await shown), {
                        url:
                            `${origin}/index.html?popup#${new URLSearchParams({ url: file_page })}`,
                        value: answer,
                        focused: true,
                        selected: [0, answer.length],
                        field: file_page,
                    });
                } else {
                    // Firefox takes keys once its page has been clicked.
                    await xdotool('mousemove', ...await on_screen('#blank'), 'click', '1');
                    await xdotool('key', 'alt+shift+g');
                    const [left, top] = await wait_for_phrase(
                        'https://drive.google.com/uc?', { area: await firefox_popup_area() });
                    const [red, , blue] =
                        await mean_colour({ left: left - 60, top: top - 4, width: 120, height: 8 });
                    if (blue - red < 60) {
                        unselected.push(attempt);
                    }
                }
                await xdotool('key', 'Escape');
            }
            assert.deepEqual(unselected, [], 'tries whose answer was not selected');
        });
});

// The popup that the toolbar button's shortcut opens on the tab: no result in it, and its field
// focused, where a paste lands (in Chromium, pasted and converted; in Firefox, read off the
// screen).
async function popup_ready_for_a_paste() {
    await hold_clipboard(sharing_link);
    if (browser_name === 'chromium') {
        const opened = next_popup();
        await xdotool('key', 'alt+shift+g');
        const page = await opened;
        assert.equal(await page.$eval('#results', (results) => results.children.length), 0);
        await xdotool('key', 'ctrl+v', 'Tab', 'space');
        await until(page, () => document.querySelector('#results > *') !== null);
        assert.deepEqual(await newest(page), {
            url: page.url(),
            value: direct_link,
            focused: true,
            selected: [0, direct_link.length],
            field: sharing_link,
        });
        assert.equal(await page.$eval('#results', (results) => results.children.length), 1);
    } else {
        // Without a window manager, no keys reach Firefox's popup, a window of its
        // own: the field's focus is read off the screen, from the blue ring that the
        // page draws around a focused field, under the heading.
        await xdotool('mousemove', ...await on_screen('#blank'), 'click', '1');
        await xdotool('key', 'alt+shift+g');
        const [x, y] = await wait_for_phrase(TEXTS.heading);
        // The focus reaches the popup's page, and its field, once the popup has its window.
        await wait_for('a blue ring around the popup\'s field', async () => {
            for (let below = 10; below < 60; ++below) {
                const [red, , blue] =
                    await mean_colour({ left: x - 100, top: y + below, width: 200, height: 1 });
                if (blue - red > 60) {
                    return true;
                }
            }
            return false;
        });
        assert.equal(
            find_phrase(await screen_words(await firefox_popup_area()), TEXTS.error), null);
    }
}

// A folder and Drive's home page, no file, and a page of another site: nothing to convert unasked.
for (const [what, address] of [
         ['a folder of Drive', `https://${DRIVE_HOST}/drive/folders/CARTELLA`],
         ['Drive\'s home page', `https://${DRIVE_HOST}/drive/my-drive`],
         ['a mail', `https://${MAIL_HOST}/`],
]) {
    describe(`${what} in ${browser_name}`, () => {
        before(() => tab.goto(address));

        test(
            'opens the shortcut\'s popup with no message, its field focused for a paste',
            async () => {
                try {
                    await popup_ready_for_a_paste();
                } finally {
                    await xdotool('key', 'Escape');
                }
            });
    });
}
