// SPDX-License-Identifier: MIT
// The page's conversion in V8, Chromium's engine, on the shapes of the native benchmark: its
// throughput beside the rule as a JavaScript regular expression, the way pages that do this job
// usually write it, and beside a floor, one indexOf over the characters that any conversion has
// to read. All three in one run, taking turns, so that each figure sees the same machine.
//   node conversion_bench.mjs PAGE [--smoke]
import {load_page_conversion} from '../tests/conversion.mjs';
import {TEXTS} from '../tests/texts.mjs';

const [page, option] = process.argv.slice(2);
const smoke = option === '--smoke';
const conversion = await load_page_conversion(page);

const GDRIVE_DOMAIN = 'drive.google.com';
const DLINK = `https://${GDRIVE_DOMAIN}/uc?export=view&id=`;

// The rule in JavaScript, as a reference: the page itself has no such code.
const file_gdrive_pattern = /\/d\/([^\n]+?)\/view/;
function regex_direct_url(text) {
    if (!text.includes(GDRIVE_DOMAIN)) {
        return TEXTS.not_a_link;
    }
    const match = file_gdrive_pattern.exec(text);
    return match ? DLINK + match[1] : TEXTS.error;
}

const prose = 'Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura, 1/2 e/o 3/4; ';
const shapes = [
    [
        'typical_link',
        'https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing&k=',
        'a', ''
    ],
    [
        'long_identifier', 'https://drive.google.com/file/d/', '1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ',
        '/view'
    ],
    ['dense_d_view_next_line', 'drive.google.com', '/d/', '\n/view'],
    ['dense_near_misses', 'https://drive.google.com/file/d/', 'x/vie', ''],
    [
        'many_lines_match_last', '', 'https://drive.google.com/file/d/ABC123/edit\n',
        'https://drive.google.com/file/d/XYZ789/view'
    ],
    ['no_host', '', prose, ''],
    ['host_at_end', '', prose, GDRIVE_DOMAIN],
];

// `unit` repeated after `head` up to `size` characters, ended by `tail`.
function fill(size, head, unit, tail) {
    const body = size - head.length - tail.length;
    return head + unit.repeat(Math.ceil(body / unit.length)).slice(0, body) + tail;
}

// How many characters any conversion has to read: to the end of the host and of the first match
// when both are there, all of them otherwise.
function must_read(text) {
    const host = text.indexOf(GDRIVE_DOMAIN);
    const answer = conversion.make_direct_url(text);
    if (host < 0 || !answer.startsWith(DLINK)) {
        return text.length;
    }
    const file_gdrive = answer.slice(DLINK.length);
    const match_end = text.indexOf(`/d/${file_gdrive}/view`) + 3 + file_gdrive.length + 5;
    return Math.max(host + GDRIVE_DOMAIN.length, match_end);
}

let sink = 0;
// Seconds per call of `work`, the best of a few batches of at least `batch` seconds each.
function seconds_per_call(work, batch) {
    let best = Infinity;
    for (let round = 0; round < (smoke ? 1 : 5); ++round) {
        let calls = 0;
        const start = performance.now();
        let elapsed = 0;
        do {
            sink += work().length;
            ++calls;
            elapsed = (performance.now() - start) / 1000;
        } while (!smoke && elapsed < batch);
        best = Math.min(best, elapsed / calls);
    }
    return best;
}

const sizes = smoke ? [1 << 10] : [1 << 10, 32 << 10, 1 << 20, 32 << 20];
// The regex is left out of a size where, were it quadratic, one call would take longer than this.
const regex_limit = 2;
const mb = (size, seconds) => (size / seconds / 1e6).toFixed(0);
// The table's figures: speeds in MB/s, then the module's speed over the regex's and the floor's.
const columns = [['wasm', 7], ['regex', 7], ['floor', 7], ['wasm/regex', 12], ['wasm/floor', 12]];
const row = (shape, size, cells) => `${shape.padEnd(24)} ${size.padStart(6)}  ${
    cells.map((cell, i) => cell.padStart(columns[i][1])).join(' ')}`;

console.log(row('shape', 'size', columns.map(([name]) => name)));
for (const [name, head, unit, tail] of shapes) {
    let regex_too_slow = false;
    let previous = { size: 0, regex: 0 };
    for (const size of sizes) {
        regex_too_slow ||= previous.regex * (size / previous.size) ** 2 > regex_limit;
        const text = fill(size, head, unit, tail);
        const prefix = text.slice(0, must_read(text));
        const answer = conversion.make_direct_url(text);
        const batch = 0.1;
        const wasm = seconds_per_call(() => conversion.make_direct_url(text), batch);
        // One indexOf pass over what has to be read (a NUL is nowhere in it), and one copy of
        // the answer's length.
        const floor = seconds_per_call(() => {
            sink += prefix.indexOf('\0');
            return (text.slice(0, answer.length) + ' ').slice(0, -1);
        }, batch);
        let regex = NaN;
        if (!regex_too_slow) {
            if (regex_direct_url(text) !== answer) {
                throw new Error(`${name}: the regex answers otherwise`);
            }
            regex = seconds_per_call(() => regex_direct_url(text), batch);
            previous = { size, regex };
        }
        const label = size >= 1 << 20 ? `${size >> 20}M` : `${size >> 10}K`;
        const regex_figures =
            Number.isNaN(regex) ? ['-', '-'] : [mb(size, regex), (regex / wasm).toFixed(2)];
        console.log(row(name, label, [
            mb(size, wasm), regex_figures[0], mb(size, floor), regex_figures[1],
            (floor / wasm).toFixed(2)
        ]));
    }
}
if (sink === 0.5) {
    console.log(sink);
}
