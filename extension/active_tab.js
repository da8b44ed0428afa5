// SPDX-License-Identifier: MIT
// The toolbar popup, opened on a tab that shows a page of Google Drive: that page's address is
// converted at once, as a link shared with the page is (its fragment, #url=…). The browser tells
// the popup the tab's address only because the user opened it there (the activeTab permission).
import {GDRIVE_DOMAIN} from './carried_link.js';

const extension = globalThis.browser ?? globalThis.chrome;

async function convert_active_tab() {
    const [tab] = await extension.tabs.query({ active: true, currentWindow: true });
    let host;
    try {
        host = new URL(tab?.url).hostname;
    } catch {
        return;  // no address told, or not one of the web's
    }
    if (host === GDRIVE_DOMAIN) {
        location.replace(`#${new URLSearchParams({ url: tab.url })}`);
    }
}

if (new URLSearchParams(location.search).has('popup')) {
    convert_active_tab();
}
