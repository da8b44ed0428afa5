// SPDX-License-Identifier: MIT
// A person's hands and eyes on the test's own X display (DISPLAY, as tests/run-in-xvfb gives it):
// the pointer and the keys through xdotool, and what the screen shows, read by tesseract.
import {execFile, spawn} from 'node:child_process';
import {promisify} from 'node:util';

import {wait_for} from './patience.mjs';

const run = promisify(execFile);

export const xdotool = (...args) => run('xdotool', args.map(String));

// Where the tests' browser windows stand, from the screen's top left corner.
const window_area = {
    left: 0,
    top: 0,
    width: 1280,
    height: 900
};

// `text` on the clipboard, as another program puts it there: xclip holds it, in the background,
// until something else takes the clipboard.
export function hold_clipboard(text) {
    return new Promise((resolve, reject) => {
        const xclip =
            spawn('xclip', ['-selection', 'clipboard'], { stdio: ['pipe', 'ignore', 'ignore'] });
        xclip.on('error', reject);
        xclip.on(
            'exit', (status) => (status === 0 ? resolve() : reject(new Error(`xclip: ${status}`))));
        xclip.stdin.end(text);
    });
}

// `area` of the screen as a PNG picture, at `scale` of its size.
async function screen_picture({ left, top, width, height }, { scale = '100%' } = {}) {
    const { stdout } = await run(
        'import',
        [
            '-window', 'root', '-crop', `${width}x${height}+${left}+${top}`, '+repage', '-resize',
            scale, 'png:-'
        ],
        { encoding: 'buffer', maxBuffer: 1 << 26 });
    return stdout;
}

// What `command` writes, given `input` on its standard input.
function through(command, args, input, env = {}) {
    return new Promise((resolve, reject) => {
        const child = execFile(
            command, args, { maxBuffer: 1 << 24, env: {...process.env, ...env } },
            (error, stdout) => (error ? reject(error) : resolve({ stdout })));
        child.stdin.end(input);
    });
}

// Every word in `area` of the screen (the window's, unless given): its text and its box, with the
// line it stands on. The area is read at twice its size, where tesseract reads a menu's small text
// best; a small area, such as a popup's, is read more surely than a large one.
export async function screen_words(area = window_area) {
    const { left, top } = area;
    // One thread: tesseract's OpenMP threads spin while they wait for each other, which on a
    // machine under load takes it minutes for one picture.
    const { stdout: text } = await through(
        'tesseract', ['stdin', 'stdout', 'tsv'], await screen_picture(area, { scale: '200%' }),
        { OMP_THREAD_LIMIT: '1' });
    return text.split('\n')
        .slice(1)
        .map((row) => row.split('\t'))
        .filter((cells) => cells[0] === '5' && cells[11]?.trim())
        .map((cells) => ({
                 line: cells.slice(1, 5).join('.'),
                 left: left + Number(cells[6]) / 2,
                 top: top + Number(cells[7]) / 2,
                 width: Number(cells[8]) / 2,
                 height: Number(cells[9]) / 2,
                 text: cells[11].trim(),
             }));
}

// The mean colour of `area` of the screen, as [red, green, blue], each 0 to 255: a selected text's
// is the selection's colour, mostly; an unselected one's, mostly its background.
export async function mean_colour(area) {
    const { stdout } = await through(
        'convert',
        [
            'png:-', '-scale', '1x1!', '-format',
            '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]', 'info:-'
        ],
        await screen_picture(area));
    return stdout.trim().split(' ').map(Number);
}

// The centre of the first place where `phrase` stands on the screen, word after word on one
// line, or null.
export function find_phrase(words, phrase) {
    const wanted = phrase.split(' ');
    for (let i = 0; i + wanted.length <= words.length; ++i) {
        const run = words.slice(i, i + wanted.length);
        if (run.every((word, k) => word.text === wanted[k] && word.line === run[0].line)) {
            const last = run[run.length - 1];
            return [
                Math.round((run[0].left + last.left + last.width) / 2),
                Math.round(run[0].top + run[0].height / 2),
            ];
        }
    }
    return null;
}

// Reads the screen, or its `area`, until `phrase` is on it; its centre.
export function wait_for_phrase(phrase, {area = window_area} = {}) {
    let words = [];
    return wait_for(
        () => `"${phrase}" on the screen, which shows: ${words.map((w) => w.text).join(' ')}`,
        async () => {
            words = await screen_words(area);
            return find_phrase(words, phrase);
        },
        { interval: 0 });
}
