// SPDX-License-Identifier: MIT
// What the Orca screen reader says and does, as tests/with-screen-reader writes it down (SPOKEN,
// an utterance a line; ORCA_RECORD, Orca's own record), and a paste with real keys, from the X
// clipboard that xclip holds.
import {execFileSync, spawn} from 'node:child_process';
import {readFileSync} from 'node:fs';

import {xdotool} from './desktop.mjs';
import {wait_for} from './patience.mjs';

// Orca may cut a long utterance where it likes; the words stay in order.
const squeezed = (text) => text.replace(/\s+/g, '');

// Whether `said` holds `phrase`: a text, or the texts that must follow one another where the
// versions of Orca word it differently ("push button" in 43, "button" in 48).
function says(said, phrase) {
    const heard = squeezed(said);
    let start = 0;
    for (const piece of typeof phrase === 'string' ? [phrase] : phrase) {
        const found = heard.indexOf(squeezed(piece), start);
        if (found < 0) {
            return false;
        }
        start = found + squeezed(piece).length;
    }
    return true;
}

function spoken() {
    return readFileSync(process.env.SPOKEN, 'utf8').split('\n').filter((line) => line !== '');
}

const record = () => readFileSync(process.env.ORCA_RECORD);

// What Orca has said since `since`, an utterance a line.
export const spoken_since = (since) => spoken().slice(since.said);

// Where Orca stands now: what it says and does from here on is the next step's.
export const mark = () => ({said: spoken().length, done: record().length});

// Waits until Orca, since `since`, has said `phrase` (matched as a phrase: Orca adds role names,
// states and punctuation around it; see says()); what it said. `step` names the step in a failure.
export function heard(phrase, since, step) {
    return wait_for(
        () => `${step}: Orca to say ${JSON.stringify(phrase)}; it said ${
            JSON.stringify(spoken_since(since))}`,
        () => {
            const said = spoken_since(since);
            return says(said.join(' '), phrase) && said;
        });
}

// Whether Orca, since `since`, has said `phrase`, now.
export const has_said = (phrase, since) => says(spoken_since(since).join(' '), phrase);

// Waits until Orca's record, since `since`, has a line that holds every one of `fragments`, in
// any case: Orca 43 logs `PROCESS OBJECT EVENT object:state-changed:focused`, Orca 48 `OBJECT
// EVENT OBJECT:STATE-CHANGED:FOCUSED`. Where Orca stands just after that line.
export function logged(fragments, since, step) {
    const wanted = fragments.map((fragment) => fragment.toLowerCase());
    return wait_for(`${step}: Orca to log ${JSON.stringify(fragments)}`, () => {
        const lines = record().subarray(since.done).toString('latin1').toLowerCase().split('\n');
        let offset = since.done;
        for (const line of lines) {
            offset += line.length + 1;
            if (wanted.every((fragment) => line.includes(fragment))) {
                return { said: spoken().length, done: offset };
            }
        }
        return null;
    });
}

// Waits until Orca has dealt with the focus's move to the field named `name`, since `since`: in
// a page, that is where Orca goes to focus mode.
export async function focus_taken(name, since, step) {
    const moved = await logged(['object:state-changed:focused for [entry', name], since, step);
    await logged(['^^^^^', 'object event', 'object:state-changed:focused'], moved, step);
}

// `text` pasted with Ctrl+V into the focused field, once it holds it: a browser takes the
// clipboard's text a moment after the key. `unique` is a piece of `text` that no earlier step put
// in a field, such as its random identifier: Orca's record of the insertion names it.
export async function paste(text, unique, step) {
    const clipboard = await hold_clipboard(text);
    try {
        const since = mark();
        await xdotool('key', 'ctrl+v');
        // Orca is told of the field's new text, or of what differs from the old: the paste is done.
        // (The record may still be catching up on an earlier step's insertions, into the answer.)
        await logged(['object:text-changed:insert for [', unique], since, step);
    } finally {
        clipboard.release();
    }
}

// The clipboard holding `text` until `release()`, as a program that copied it holds it.
async function hold_clipboard(text) {
    const owner = spawn(
        'xclip', ['-quiet', '-selection', 'clipboard'], { stdio: ['pipe', 'ignore', 'ignore'] });
    owner.stdin.end(text);
    const held = () => {
        try {
            return execFileSync('xclip', ['-o', '-selection', 'clipboard'], {
                       stdio: ['ignore', 'pipe', 'ignore']
                   }).toString() === text;
        } catch {
            return false;
        }
    };
    try {
        await wait_for('xclip to take the clipboard', held, { interval: 20 });
    } catch (error) {
        owner.kill();
        throw error;
    }
    return { release: () => owner.kill() };
}
