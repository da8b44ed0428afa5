// SPDX-License-Identifier: MIT
// The native tests' table of cases, through the page's WebAssembly module: the same answer for
// each input, byte for byte, and through the page's text layer for every input that is text.
// Then the native tests' checks of the searches, as WebAssembly runs them.
//   node --test conversion_table.test.mjs  (PAGE: the page's folder; CASES: the cases' module)
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {load_page_conversion} from './conversion.mjs';

const conversion = await load_page_conversion(process.env.PAGE);

const { instance } =
    await WebAssembly.instantiate(readFileSync(process.env.CASES), globalThis.direct_link.imports);
const table = instance.exports;
table._initialize();
const bytes = (at, size) => new Uint8Array(table.memory.buffer, at, size).slice();
const c_string = (at) => {
    const memory = new Uint8Array(table.memory.buffer);
    return new TextDecoder().decode(memory.subarray(at, memory.indexOf(0, at)));
};
const cases = Array.from(
    { length: table.case_count() },
    (_, i) => ({
        name: c_string(table.case_name(i)),
        input: bytes(table.case_input(i), table.case_input_size(i)),
        expected: bytes(table.case_expected(i), table.case_expected_size(i)),
    }));

// Whether `data` is UTF-8, and so text that a field can hold.
function as_text(data) {
    try {
        return new TextDecoder('utf-8', { fatal: true }).decode(data);
    } catch {
        return null;
    }
}

test('the table is there', () => assert.ok(cases.length > 40, `${cases.length} cases`));

for (const { name, input, expected } of cases) {
    test(name, () => {
        assert.deepEqual(conversion.make_direct_url_bytes(input), expected);
        const text = as_text(input);
        if (text !== null) {
            assert.equal(conversion.make_direct_url(text), new TextDecoder().decode(expected));
        }
    });
}

test('the vectorised search runs on SIMD128 and agrees with the portable one', () => {
    assert.equal(c_string(table.vectorised_form_runs()), 'SIMD128');
    assert.equal(c_string(table.search_disagreement()), '');
});

test('a text of 1 MB, and one of 8 MB whose UTF-8 is three times as long, convert whole', () => {
    for (const unit of ['x', '€']) {
        const file_gdrive = unit.repeat(unit === 'x' ? 1 << 20 : 8 << 20);
        const answer = conversion.make_direct_url(`  drive.google.com/d/${file_gdrive}/view  `);
        assert.equal(
            answer.length,
            'https://drive.google.com/uc?export=view&id='.length + file_gdrive.length);
        assert.ok(answer.endsWith(unit.repeat(10)));
    }
});
