// SPDX-License-Identifier: MIT
// The extension's menu items: on a link to Google Drive, and on a page of Google Drive itself.
// Each opens the page, in a new tab beside the one it was chosen in, with the link as its input
// (index.html?url=…), and the page shows the direct link at once, selected, ready to copy.
// Nothing here reads or sends the link anywhere else.
import {carried_link, GDRIVE_DOMAIN, LINK_PATTERNS} from './carried_link.js';

const extension = globalThis.browser ?? globalThis.chrome;

// The address of the page opened with `link`.
function page_with(link) {
    return `${extension.runtime.getURL('index.html')}?${new URLSearchParams({ url: link })}`;
}

// The menu is the browser's to keep: it is made once, when the extension is installed or updated.
extension.runtime.onInstalled.addListener(() => {
    const title = extension.i18n.getMessage('name');
    extension.contextMenus.create({
        id: 'generate_gdrive_link',
        title,
        contexts: ['link'],
        // Links on the host itself, and links that carry it further on, as a mail's or a chat's
        // redirections do.
        targetUrlPatterns: LINK_PATTERNS,
    });
    extension.contextMenus.create({
        id: 'generate_gdrive_link_page',
        title,
        contexts: ['page'],
        documentUrlPatterns: [`*://${GDRIVE_DOMAIN}/*`],
    });
});

const chosen_link = {
    generate_gdrive_link: (info) => carried_link(info.linkUrl),
    generate_gdrive_link_page: (info) => info.pageUrl,
};

function open_converted(info, tab) {
    const link = chosen_link[info.menuItemId]?.(info);
    if (link === undefined) {
        return Promise.resolve();
    }
    // A tab of the browser's own (an id below 0) opens no tab beside it.
    const beside = tab?.id >= 0 ? { index: tab.index + 1, openerTabId: tab.id } : {};
    return extension.tabs.create({ url: page_with(link), ...beside });
}

extension.contextMenus.onClicked.addListener(open_converted);
