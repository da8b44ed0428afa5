// SPDX-License-Identifier: MIT
// Headless Chromium and Firefox, the system's own (Debian's chromium and firefox-esr, or whatever
// CHROMIUM or FIREFOX names), driven by Puppeteer: Chromium through its DevTools protocol,
// Firefox through WebDriver BiDi.
import {accessSync, constants} from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {PATIENCE_MS, wait_for} from './patience.mjs';

const browsers = {
    chromium: {
        setting: 'CHROMIUM',
        names: ['chromium', 'chromium-browser', 'google-chrome'],
        browser: 'chrome'
    },
    firefox: { setting: 'FIREFOX', names: ['firefox-esr', 'firefox'], browser: 'firefox' },
};

function on_path(names) {
    for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
        for (const name of names) {
            const file = path.join(dir, name);
            try {
                accessSync(file, constants.X_OK);
                return file;
            } catch {
                // not here
            }
        }
    }
    return null;
}

export function executable(name) {
    const { setting, names } = browsers[name];
    const file = process.env[setting] || on_path(names);
    if (!file) {
        throw new Error(
            `no ${name} found: install it (Debian: ${names[0]}) or name it in ${setting}`);
    }
    return file;
}

// Chromium, left to itself, reaches out to Google's services; none of that is the page's.
export const quiet_chromium = [
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    '--disable-gpu',
];

// `theme`: 'light' or 'dark', the system's colour scheme that the page is to see; `extensions`:
// the folders of unpacked extensions for Chromium to load; `chromium_args`: more of Chromium's
// switches; `prefs`: more of Firefox's settings; `headless`: false for a browser in a window, on
// DISPLAY; `start_page`: the address that the browser opens first, in place of a blank page.
export function launch(name, {
    theme = 'light',
    headless = true,
    extensions = [],
    chromium_args = [],
    prefs = {},
    start_page = null
} = {}) {
    const args = name === 'chromium' ? [...quiet_chromium, ...chromium_args] : [];
    if (start_page !== null) {
        args.push(start_page);
    }
    if (name === 'chromium' && theme === 'dark') {
        args.push('--force-dark-mode');
    }
    // Chromium's sandbox refuses to start as root; users of the page are not root.
    if (name === 'chromium' && process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    return puppeteer.launch({
        browser: browsers[name].browser,
        executablePath: executable(name),
        headless,
        // A browser's start, and each of its answers, may be slow on a machine under load.
        timeout: PATIENCE_MS,
        protocolTimeout: PATIENCE_MS,
        // The test's own servers of https addresses have a certificate made for the run.
        acceptInsecureCerts: true,
        // A window's page is as large as the window leaves it.
        ...(headless ? {} : { defaultViewport: null }),
        args,
        // Puppeteer loads Chromium's extensions through a pipe, not a socket.
        ...(extensions.length > 0 ? { enableExtensions: extensions, pipe: true } : {}),
        extraPrefsFirefox: {
            'layout.css.prefers-color-scheme.content-override': theme === 'dark' ? 0 : 1,
            ...prefs,
        },
    });
}

// The first target of `browser`, open now or to come, for which `predicate(target)` holds; `what`
// names it, should it never come.
export async function wait_for_target(browser, what, predicate) {
    try {
        return await browser.waitForTarget(predicate, { timeout: PATIENCE_MS });
    } catch (error) {
        throw new Error(`waited ${PATIENCE_MS / 1000} s for ${what}: ${error.message}`);
    }
}

// The service worker of the extension that Chromium was launched with, once it runs and has its
// extension's API: a module worker can be reached a moment before the API is bound to it.
export async function extension_worker(browser) {
    const target = await wait_for_target(
        browser, 'the extension\'s service worker',
        (target) => target.type() === 'service_worker' && target.url().endsWith('/background.js'));
    await until(await target.worker(), () => globalThis.chrome?.runtime?.id !== undefined);
    return target;
}

// The extension's toolbar popup, as its button opens it, once its conversion is ready. `worker`:
// the extension's service worker (its Worker, not its target).
export async function open_extension_popup(browser, worker) {
    const shown = wait_for_target(
        browser, 'the extension\'s popup', (target) => target.url().endsWith('/index.html?popup'));
    await worker.evaluate(() => chrome.action.openPopup());
    const popup = await (await shown).asPage();
    await until(popup, () => performance.getEntriesByName('linkdiretto-ready').length > 0);
    return popup;
}

// Waits until `condition(...args)`, run in the page, is true. Puppeteer's own waitForFunction runs
// its condition through the page's Function(), which the page's policy refuses in Firefox 140.
export async function until(page, condition, ...args) {
    await wait_for(`${condition}`, () => page.evaluate(condition, ...args), { interval: 10 });
}

// A finger's tap at (x, y) in the viewport; the page's viewport needs `hasTouch`. Firefox 153
// refuses Puppeteer's own tap, whose touch has an angle to the screen but no direction: there the
// tap is WebDriver BiDi's touch pointer with its defaults.
export async function tap(page, x, y) {
    if (page.browser().protocol !== 'webDriverBiDi') {
        await page.touchscreen.tap(x, y);
        return;
    }
    await page.mainFrame().browsingContext.performActions([{
        type: 'pointer',
        id: 'finger',
        parameters: { pointerType: 'touch' },
        actions: [
            { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
            { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 },
        ],
    }]);
}
