// SPDX-License-Identifier: MIT
// The page's conversion in Node: its own two scripts, run as the page runs them.
import {readFileSync} from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

function run_scripts(page) {
    for (const script of ['direct_link.js', 'direct_link_module.js']) {
        const file = path.join(page, script);
        vm.runInThisContext(readFileSync(file, 'utf8'), { filename: file });
    }
}

// The conversion of the page put together in `page`: convert and make_direct_url, as the page runs
// them (direct_link.js says what they give), and
// make_direct_url_bytes, the same module on UTF-8 bytes as the desktop program converts them,
// through the module's own exports.
export async function load_page_conversion(page) {
    run_scripts(page);
    const { direct_link, direct_link_module } = globalThis;
    const bytes = direct_link.from_base64(direct_link_module);
    const { convert, make_direct_url } = await direct_link.load(bytes);
    const { instance } = await WebAssembly.instantiate(bytes, direct_link.imports);
    const module = instance.exports;
    module._initialize();
    const memory = (at, size) => new Uint8Array(module.memory.buffer, at, size);
    return {
        convert,
        make_direct_url,
        make_direct_url_bytes(input) {
            memory(module.input_buffer(input.length), input.length).set(input);
            const answer_size = module.make_direct_url(input.length);
            return memory(module.direct_url(), answer_size).slice();
        },
    };
}
