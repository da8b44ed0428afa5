// SPDX-License-Identifier: MIT
// The native tests' table of cases, through the page's WebAssembly module: the same answer for
// each input, byte for byte, and through the page's text layer for every input that is text.
// Then the native tests' checks of the searches, as WebAssembly runs them.
//   node --test conversion_table.test.mjs  (PAGE: the page's folder; CASES: the cases' module)
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {as_text, load_cases} from './cases.mjs';
import {load_page_conversion} from './conversion.mjs';

const conversion = await load_page_conversion(process.env.PAGE);

const { table, c_string, cases } =
    await load_cases(process.env.CASES, globalThis.direct_link.imports);

test('the table is there', () => assert.ok(cases.length > 40, `${cases.length} cases`));

for (const { name, input, expected, in_long_texts } of cases) {
    test(name, () => {
        assert.deepEqual(conversion.make_direct_url_bytes(input), expected);
        for (const [k, long_text] of in_long_texts.entries()) {
            assert.deepEqual(
                conversion.make_direct_url_bytes(long_text), expected, `inside long text ${k}`);
        }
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
