// SPDX-License-Identifier: MIT
// The link that the extension's menu item converts. A mail, a chat or a search often hands out a
// Drive link wrapped in a redirect of its own, https://www.google.com/url?q=<the link, encoded>
// or https://…safelinks.protection.outlook.com/?url=<the link, encoded>&data=…: the item then
// converts the link that the redirect carries, whoever made the redirect.

export const GDRIVE_DOMAIN = 'drive.google.com';

// Redirects inside redirects are followed this deep, and no deeper.
const MAX_DEPTH = 5;

// The values of the query of `link`, percent-decoded, in order; null for one that is not valid
// percent-encoding.
function query_values(link) {
    const start = link.indexOf('?');
    if (start < 0) {
        return [];
    }
    const end = link.indexOf('#', start);
    return link.slice(start + 1, end < 0 ? link.length : end).split('&').map((pair) => {
        const equals = pair.indexOf('=');
        try {
            return equals < 0 ? null : decodeURIComponent(pair.slice(equals + 1));
        } catch {
            return null;
        }
    });
}

// The link that `link` redirects to, where it holds the host in its query alone: the first of the
// query's values that holds it. A link that holds the host before its query (a Drive link
// itself, whatever its query says) is no redirect.
function redirect_target(link) {
    const start = link.search(/[?#]/);
    if (start < 0 || link.slice(0, start).includes(GDRIVE_DOMAIN)) {
        return null;
    }
    return query_values(link).find((value) => value?.includes(GDRIVE_DOMAIN)) ?? null;
}

// The Drive link that `link` carries through redirects, or `link` itself.
export function carried_link(link) {
    let carried = link;
    for (let depth = 0; depth < MAX_DEPTH; ++depth) {
        const target = redirect_target(carried);
        if (target === null) {
            break;
        }
        carried = target;
    }
    return carried;
}
