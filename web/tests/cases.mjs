// SPDX-License-Identifier: MIT
// The native tests' tables of cases, from the WebAssembly module that carries them
// (conversion_cases_module.cpp): each conversion case's name, input and expected answer, as UTF-8
// bytes; the cases of what is drawn, what a selection copies and what the field keeps, as text.
import {readFileSync} from 'node:fs';

// The module's exports, with the table's cases read out of it.
export async function load_cases(file, imports) {
    const { instance } = await WebAssembly.instantiate(readFileSync(file), imports);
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
            // The input inside long texts, where the vectorised search reads it with its vectors.
            in_long_texts: Array.from(
                { length: table.long_text_count() },
                (_, k) => bytes(table.case_in_long_text(i, k), table.case_in_long_text_size(i, k))),
        }));
    const text = (at, size) =>
        new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes(at, size));
    // Table t's cases, each with its name, its two columns' texts and its numbers.
    const text_cases = (t, [first, second], numbers = []) => Array.from(
        { length: table.text_case_count(t) },
        (_, i) => ({
            name: c_string(table.text_case_name(t, i)),
            [first]: text(table.text_case(t, i, 0), table.text_case_size(t, i, 0)),
            [second]: text(table.text_case(t, i, 1), table.text_case_size(t, i, 1)),
            ...Object.fromEntries(
                numbers.map((name, n) => [name, table.text_case_number(t, i, n)])),
        }));
    const shown_cases = text_cases(0, ['file_gdrive', 'shown'], [
                            'warns'
                        ]).map((c) => ({...c, warns: c.warns !== 0 }));
    const field_cases = text_cases(1, ['pasted', 'kept']);
    const selection_cases = text_cases(2, ['file_gdrive', 'copied'], ['begin', 'end']);
    return { table, c_string, cases, shown_cases, field_cases, selection_cases };
}

// `data` as text, where it is UTF-8 and so text that a field can hold; null otherwise.
export function as_text(data) {
    try {
        return new TextDecoder('utf-8', { fatal: true }).decode(data);
    } catch {
        return null;
    }
}
