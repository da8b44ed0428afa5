// SPDX-License-Identifier: MIT
// The toolbar popup, opened on a tab that shows a file of Google Drive: that page's address is
// converted at once, as a link shared with the page is (its fragment, #url=…). On any other tab,
// a folder or Drive's home page among them, the popup opens as the page does, its field focused
// for a paste, with no message that nobody asked for. The browser tells the popup the tab's
// address only because the user opened it there (the activeTab permission).
import {GDRIVE_DOMAIN} from './carried_link.js';

const extension = globalThis.browser ?? globalThis.chrome;

// The tab's address where the page's own conversion makes a direct link of it; null otherwise.
async function file_address() {
    const [tab] = await extension.tabs.query({ active: true, currentWindow: true });
    let host;
    try {
        host = new URL(tab?.url).hostname;
    } catch {
        return null;  // no address told, or not one of the web's
    }
    if (host !== GDRIVE_DOMAIN) {
        return null;
    }
    const { direct_link, direct_link_module } = globalThis;
    const { convert } = await direct_link.load(direct_link.from_base64(direct_link_module));
    return convert(tab.url).is_link ? tab.url : null;
}

async function convert_active_tab() {
    const address = await file_address();
    if (address !== null) {
        location.replace(`#${new URLSearchParams({ url: address })}`);
    }
}

if (new URLSearchParams(location.search).has('popup')) {
    convert_active_tab();
}
