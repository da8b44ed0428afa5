// SPDX-License-Identifier: MIT
// The extension's menu item on links to Google Drive: it opens the page, in a new tab beside the
// one with the link, with the link as its input (index.html?url=…), and the page shows the direct
// link at once, selected, ready to copy. Nothing here reads or sends the link anywhere else.
'use strict';

const extension = globalThis.browser ?? globalThis.chrome;

const GDRIVE_DOMAIN = 'drive.google.com';

// The address of the page opened with `link`.
function page_with(link) {
    return `${extension.runtime.getURL('index.html')}?${new URLSearchParams({ url: link })}`;
}

// The menu is the browser's to keep: it is made once, when the extension is installed or updated.
extension.runtime.onInstalled.addListener(() => {
    extension.contextMenus.create({
        id: 'generate_gdrive_link',
        title: extension.i18n.getMessage('name'),
        contexts: ['link'],
        // Links on the host itself, and links that carry it further on, as a mail's or a chat's
        // redirections do.
        targetUrlPatterns: [`*://${GDRIVE_DOMAIN}/*`, `*://*/*${GDRIVE_DOMAIN}*`],
    });
});

function open_converted(info, tab) {
    if (info.menuItemId !== 'generate_gdrive_link') {
        return Promise.resolve();
    }
    // A tab of the browser's own (an id below 0) opens no tab beside it.
    const beside = tab?.id >= 0 ? { index: tab.index + 1, openerTabId: tab.id } : {};
    return extension.tabs.create({ url: page_with(info.linkUrl), ...beside });
}

extension.contextMenus.onClicked.addListener(open_converted);
