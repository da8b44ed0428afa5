// SPDX-License-Identifier: MIT
// A person's hands and eyes on the test's own X display (DISPLAY, as tests/run-in-xvfb gives it):
// the pointer and the keys through xdotool, and what the screen shows, read by tesseract.
import {execFile} from 'node:child_process';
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

// Every word in `area` of the screen (the window's, unless given): its text and its box, with the
// line it stands on. The area is read at twice its size, where tesseract reads a menu's small text
// best; a small area, such as a popup's, is read more surely than a large one.
export async function screen_words(area = window_area) {
    const { left, top, width, height } = area;
    const { stdout: picture } = await run(
        'import',
        [
            '-window', 'root', '-crop', `${width}x${height}+${left}+${top}`, '+repage', '-resize',
            '200%', 'png:-'
        ],
        { encoding: 'buffer', maxBuffer: 1 << 26 });
    // One thread: tesseract's OpenMP threads spin while they wait for each other, which on a
    // machine under load takes it minutes for one picture.
    const ocr = execFile(
        'tesseract', ['stdin', 'stdout', 'tsv'],
        { maxBuffer: 1 << 24, env: {...process.env, OMP_THREAD_LIMIT: '1' } });
    const text = new Promise((resolve, reject) => {
        let out = '';
        ocr.stdout.on('data', (chunk) => {
            out += chunk;
        });
        ocr.on('error', reject);
        ocr.on(
            'close',
            (status) => (status === 0 ? resolve(out) : reject(new Error(`tesseract: ${status}`))));
    });
    ocr.stdin.end(picture);
    return (await text)
        .split('\n')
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
