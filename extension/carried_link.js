// SPDX-License-Identifier: MIT
// The link that the extension's menu item converts. A mail, a chat or a search often hands out a
// Drive link wrapped in a redirect of its own, https://www.google.com/url?q=<the link, encoded>
// or https://…safelinks.protection.outlook.com/?url=<the link, encoded>&data=…: the item then
// converts the link that the redirect carries, whoever made the redirect, however it encoded it.

export const GDRIVE_DOMAIN = 'drive.google.com';

// The links that the menu item is offered on, as the browsers' match patterns: links to the host,
// and links that carry one further on. A redirect may write the host's dots as they are, as %2E
// or %2e, or encoded again (%252E) for each redirect it is wrapped in: the pattern takes any of
// these between the host's words.
export const LINK_PATTERNS = [`*://${GDRIVE_DOMAIN}/*`, '*://*/*drive*google*com*'];

// Redirects inside redirects are followed this deep, and no deeper; so is a value that was
// encoded more than once decoded.
const MAX_DEPTH = 5;

// `text` as a web address, or null.
function web_address(text) {
    try {
        const url = new URL(text);
        return url.protocol === 'https:' || url.protocol === 'http:' ? url : null;
    } catch {
        return null;
    }
}

const is_drive_address = (url) => url?.hostname === GDRIVE_DOMAIN;

// `text` percent-decoded once, or null where it is not valid percent-encoding.
function decoded(text) {
    try {
        return decodeURIComponent(text);
    } catch {
        return null;
    }
}

// The values of the query of `link`, as they stand (still percent-encoded), in order.
function query_values(link) {
    const start = link.indexOf('?');
    if (start < 0) {
        return [];
    }
    const end = link.indexOf('#', start);
    return link.slice(start + 1, end < 0 ? link.length : end)
        .split('&')
        .filter((pair) => pair.includes('='))
        .map((pair) => pair.slice(pair.indexOf('=') + 1));
}

// The web address that the query value `value` holds, decoded once for each time it was encoded,
// or null where it holds none. A value that is an address already is taken as it stands: what is
// encoded inside it is its own.
function address_in(value) {
    let text = value;
    for (let depth = 0; depth <= MAX_DEPTH && text !== null; ++depth) {
        if (web_address(text) !== null) {
            return text;
        }
        const once_more = decoded(text);
        text = once_more === text ? null : once_more;
    }
    return null;
}

// The Drive link that `link` leads to, `depth` redirects deep at the most: `link` itself, where
// it is a link to the host; or what the first value of its query that leads to one leads to; or
// null.
function drive_link_from(link, depth) {
    const url = web_address(link);
    if (url === null) {
        return null;
    }
    if (is_drive_address(url)) {
        return link;
    }
    if (depth === 0) {
        return null;
    }
    for (const value of query_values(link)) {
        const address = address_in(value);
        const found = address === null ? null : drive_link_from(address, depth - 1);
        if (found !== null) {
            return found;
        }
    }
    return null;
}

// The Drive link that `link` carries through redirects, or `link` itself.
export function carried_link(link) { return drive_link_from(link, MAX_DEPTH) ?? link; }
