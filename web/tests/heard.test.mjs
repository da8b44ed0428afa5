// SPDX-License-Identifier: MIT
// What a blind user hears of the page and of the extension's popup, through the Orca screen reader:
// the heading with its level, the field's name, the button's name and role, and after each press
// the whole answer, or the message. Driven with real keys in a browser's window on the run's own
// X display, with this run's own identifiers.
//   BROWSER=chromium|firefox PAGE=<the page's folder> EXTENSION=<the unpacked extension>
//   tests/with-screen-reader node --test heard.test.mjs
import {randomInt} from 'node:crypto';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {launch} from './browsers.mjs';
import {xdotool} from './desktop.mjs';
import {DLINK, NOT_A_GDRIVE_LINK} from './links.mjs';
import {wait_for} from './patience.mjs';
import {focus_taken, has_said, heard, logged, mark, paste} from './screen_reader.mjs';
import {serve} from './serve.mjs';
import {TEXTS} from './texts.mjs';

const browser_name = process.env.BROWSER;
const extension_folder = path.resolve(process.env.EXTENSION);
const manifest = JSON.parse(readFileSync(path.join(extension_folder, 'manifest.json'), 'utf8'));
const firefox_uuid = '5b9e43a2-6f1c-4d8e-9a70-3c2d1e0f4b86';

const HEADING = TEXTS.heading;
const FIELD = `${HEADING} entry`;
const BUTTON = [TEXTS.title, 'button'];

// A file identifier of this run's own, in the letters Drive uses (Orca reads a run of punctuation
// by its count).
function identifier(length) {
    const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
    return Array.from({ length }, () => letters[randomInt(letters.length)]).join('');
}

let site;
let browser;
let opened;  // where Orca stood as the browser started

// The browser, started on the page, as a person opens a bookmark: the focus is in the page.
async function start_browser() {
    const page = `${site.origin}/index.html`;
    opened = mark();
    if (browser_name === 'chromium') {
        browser = await launch('chromium', {
            start_page: page,
            headless: false,
            extensions: [extension_folder],
            chromium_args: [
                // Without it, Chromium turns its accessibility on halfway through the page's load.
                '--force-renderer-accessibility',
                // An Italian page in an English browser would be met by an offer to translate it.
                '--lang=it',
                '--window-position=0,0',
                '--window-size=1280,900',
            ],
        });
    } else {
        browser = await launch('firefox', {
            start_page: page,
            headless: false,
            prefs: {
                // A preloaded new tab would take the screen reader's attention.
                'browser.newtab.preload': false,
                'extensions.webextensions.uuids':
                    JSON.stringify({ [manifest.browser_specific_settings.gecko.id]: firefox_uuid }),
            },
        });
        await browser.installExtension(extension_folder);
    }
}

before(async () => {
    site = await serve(process.env.PAGE);
    await start_browser();
});

after(async () => {
    await browser?.close();
    await site?.close();
});

async function key(name, expected, step) {
    const since = mark();
    await xdotool('key', name);
    return heard(expected, since, step);
}

// Orca in focus mode in the field that has just taken the focus, since `since`. Orca goes there
// as it deals with the focus's move, and says so; Orca 48 at times does not, and is asked to with
// Insert+A, which goes from one mode to the other: asked again, should it say "Browse mode".
async function in_focus_mode(since, step) {
    if (has_said('Focus mode', since)) {
        return;
    }
    for (let asked = 1; asked <= 2; ++asked) {
        const before = mark();
        await xdotool('key', 'Insert+a');
        await heard_either('Focus mode', 'Browse mode', before, step);
        if (has_said('Focus mode', before)) {
            return;
        }
    }
    throw new Error(`${step}: Orca said "Browse mode" twice to Insert+A`);
}

// Waits until Orca, since `since`, has said `one` or `other`.
function heard_either(one, other, since, step) {
    return wait_for(
        `${step}: Orca to say ${JSON.stringify(one)} or ${JSON.stringify(other)}`,
        () => has_said(one, since) || has_said(other, since));
}

// Chromium's popup, opened by its shortcut, once Orca names its field. At times Chromium closes
// the popup as it opens it: then it is opened again.
async function open_popup_in_chromium() {
    for (let attempt = 1;; ++attempt) {
        const since = mark();
        let closed = false;
        const on_closed = (target) => {
            closed ||= target.url().endsWith('/index.html?popup');
        };
        browser.on('targetdestroyed', on_closed);
        try {
            await xdotool('key', 'alt+shift+g');
            await wait_for(
                'the popup: Orca to name its field, or Chromium to close it',
                () => closed || has_said(FIELD, since));
        } finally {
            browser.off('targetdestroyed', on_closed);
        }
        if (has_said(FIELD, since)) {
            return since;
        }
        if (attempt === 3) {
            throw new Error('Chromium closed the popup as it opened it, three times');
        }
    }
}

// A paste into the empty field, then Tab to the button and Space on it: what Orca says of the
// answer. The focus starts in the field, and goes back there, in focus mode:
// from the answer, which takes the focus, through the button; from the button, where a message
// leaves it. There the field is emptied for the next paste. (The first paste may come in browse
// mode, where Orca keeps Ctrl+A for itself.) `random_part` is the random identifier in `text`.
async function press(text, random_part, expected, step) {
    await paste(text, random_part.slice(0, 24), `${step}, Ctrl+V`);
    await key('Tab', BUTTON, `${step}, Tab`);
    await key('space', expected, `${step}, Space`);
    if (expected.startsWith(DLINK)) {
        await key('shift+Tab', BUTTON, `${step}, Shift+Tab`);
    }
    // The field, once Orca has dealt with its focus: what it says there varies, from nothing
    // (Orca 48, back from a message) to the field's text.
    const since = mark();
    await xdotool('key', 'shift+Tab');
    await focus_taken(HEADING, since, `${step}, Shift+Tab`);
    await xdotool('key', 'ctrl+a', 'BackSpace');
}

// Every press of one session: a typical link, one long enough to wrap in the answer's box (heard
// whole, not by the caret's line), and the two messages.
async function every_press(where) {
    const typical = identifier(33);
    await press(
        `https://drive.google.com/file/d/${typical}/view?usp=sharing`, typical, DLINK + typical,
        `${where}: a sharing link`);
    const long = identifier(240);
    await press(
        `https://drive.google.com/file/d/${long}/view?usp=drive_link`, long, DLINK + long,
        `${where}: a long sharing link`);
    const folder = identifier(33);
    await press(
        `https://drive.google.com/drive/folders/${folder}`, folder, TEXTS.error,
        `${where}: a folder's link`);
    const elsewhere = identifier(33);
    await press(
        `https://example.com/file/d/${elsewhere}/view`, elsewhere, NOT_A_GDRIVE_LINK,
        `${where}: a link elsewhere`);
}

// A document of the page's as it opens, with the focus in its field: the field, named; every
// press; then, from the button in browse mode, the heading before it, with its level.
async function meet(where, since) {
    await heard(FIELD, since, `${where} opens`);
    // Keys, once Orca's focus is in the field.
    await logged(['locus', '[entry', HEADING], since, `${where} opens`);
    await every_press(where);
    // The heading before the button, in browse mode, where Orca is on the button. At times
    // Firefox hands the focus back to the field as Orca gets there, and Orca, in focus mode
    // again, lets h be typed there: then Orca is asked for browse mode in the field.
    await key('Tab', BUTTON, `${where}: to the button`);
    const before_h = mark();
    const the_heading = [HEADING, 'heading', '1'];
    await xdotool('key', 'shift+h');
    await heard_either(the_heading, 'entry', before_h, `${where}: the heading`);
    if (!has_said(the_heading, before_h)) {
        await key('Insert+a', 'Browse mode', `${where}: browse mode`);
        await key('shift+h', the_heading, `${where}: the heading`);
    }
}

describe(`the page in ${browser_name}, heard through Orca`, () => {
    test(
        'names its heading, field and button, and says every answer whole',
        () => meet('the page', opened));

    // In Chromium, the popup itself, opened by its shortcut over the page's tab, from the field:
    // in browse mode Orca takes Alt+Shift+G for its list of the page's images. With no window
    // manager, Firefox's popup takes no keys: there its document, the same, is opened in a tab,
    // by its address.
    test('so does the extension\'s toolbar popup', async () => {
        let since;
        if (browser_name === 'chromium') {
            // Back in the field, where Orca goes to focus mode; Orca 48 at times does not, and
            // is asked to.
            const back = mark();
            await xdotool('key', 'Tab');
            await focus_taken(HEADING, back, 'the page: the field');
            await in_focus_mode(back, 'the page: focus mode');
            since = await open_popup_in_chromium();
        } else {
            await key('ctrl+t', 'New Tab', 'a new tab');
            await paste(
                `moz-extension://${firefox_uuid}/index.html?popup`, firefox_uuid,
                'the popup\'s address');
            since = mark();
            await xdotool('key', 'Return');
        }
        await meet('the popup', since);
        await xdotool('key', 'Escape');
    });
});
