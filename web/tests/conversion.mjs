// SPDX-License-Identifier: MIT
// The page's conversion in Node: its own two scripts, run as the page runs them.
import {readFileSync} from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

// The conversion of the page put together in `page`: make_direct_url and make_direct_url_bytes.
export async function load_page_conversion(page) {
    for (const script of ['direct_link.js', 'direct_link_module.js']) {
        const file = path.join(page, script);
        vm.runInThisContext(readFileSync(file, 'utf8'), { filename: file });
    }
    return globalThis.direct_link.load(
        globalThis.direct_link.from_base64(globalThis.direct_link_module));
}
