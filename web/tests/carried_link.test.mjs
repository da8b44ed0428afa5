// SPDX-License-Identifier: MIT
// The link that the extension's menu item converts: the Drive link itself, or the one that a
// redirect carries in its query, however deep, whoever made the redirect.
//   node --test carried_link.test.mjs
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {carried_link, GDRIVE_DOMAIN, LINK_PATTERNS} from '../../extension/carried_link.js';

import {sharing_link} from './links.mjs';

const encoded = encodeURIComponent(sharing_link);
// As a large social network writes it: the host's dots as %2E.
const dotted = encoded.replaceAll('.', '%2E');

const cases = [
    ['a Drive link', sharing_link, sharing_link],
    [
        'a Drive link whose query names Drive again', `${sharing_link}&next=${encoded}`,
        `${sharing_link}&next=${encoded}`
    ],
    [
        'Google\'s redirect', `https://www.google.com/url?q=${encoded}&sa=D&source=docs`,
        sharing_link
    ],
    [
        'a search result\'s redirect, the link not first',
        `https://www.google.com/url?sa=t&source=web&url=${encoded}&usg=AOvVaw`, sharing_link
    ],
    [
        'Outlook\'s safe links',
        `https://eur01.safelinks.protection.outlook.com/?url=${
            encoded}&data=05%7C02%7C%7Cabc&sdata=x%3D&reserved=0`,
        sharing_link
    ],
    ['Facebook\'s', `https://l.facebook.com/l.php?u=${encoded}&h=AT0xyz`, sharing_link],
    ['Slack\'s', `https://slack-redir.net/link?url=${encoded}&v=3`, sharing_link],
    [
        'a redirect in a redirect',
        `https://www.google.com/url?q=${
            encodeURIComponent(
                `https://eur01.safelinks.protection.outlook.com/?url=${encoded}&data=x`)}&sa=D`,
        sharing_link
    ],
    [
        'an unencoded link, as some redirects carry it',
        `https://example.com/out?to=${sharing_link}`, sharing_link
    ],
    [
        'a link carried with its own query',
        `https://www.google.com/url?q=${encodeURIComponent(`${sharing_link}&resourcekey=0-abc`)}`,
        `${sharing_link}&resourcekey=0-abc`
    ],
    [
        'a link whose dots are written %2E', `https://l.facebook.com/l.php?u=${dotted}&h=AT0`,
        sharing_link
    ],
    [
        'a link in lower-case percent-encoding',
        `https://www.google.com/url?q=${
            encoded.replace(/%[0-9A-F]{2}/g, (hex) => hex.toLowerCase())}`,
        sharing_link
    ],
    [
        'a link encoded twice', `https://example.com/r?u=${encodeURIComponent(encoded)}`,
        sharing_link
    ],
    [
        'a link encoded three times, its dots too',
        `https://example.com/r?u=${encodeURIComponent(encodeURIComponent(dotted))}`, sharing_link
    ],
    [
        'a value that names the host before the link',
        `https://www.google.com/url?utm_source=drive.google.com&q=${encoded}`, sharing_link
    ],
    [
        'a redirect to somewhere else, naming Drive in a later value',
        'https://example.com/r?to=https%3A%2F%2Fexample.org%2F&note=drive.google.com',
        'https://example.com/r?to=https%3A%2F%2Fexample.org%2F&note=drive.google.com'
    ],
    [
        'a redirect to another host whose name starts with Drive\'s',
        `https://example.com/r?u=${
            encodeURIComponent('https://drive.google.com.example.net/file/d/X/view')}`,
        `https://example.com/r?u=${
            encodeURIComponent('https://drive.google.com.example.net/file/d/X/view')}`
    ],
    [
        'a redirect to another site that names Drive in its own query',
        `https://example.com/r?u=${
            encodeURIComponent('https://example.org/?note=drive.google.com')}`,
        `https://example.com/r?u=${
            encodeURIComponent('https://example.org/?note=drive.google.com')}`
    ],
    [
        'a query value that is not valid percent-encoding, then the link',
        `https://example.com/r?bad=%E0%A4%A&q=${encoded}`, sharing_link
    ],
    [
        'Drive named in the fragment alone', `https://example.com/#${sharing_link}`,
        `https://example.com/#${sharing_link}`
    ],
    [
        'a link with no query', 'https://example.com/drive.google.com/d/X/view',
        'https://example.com/drive.google.com/d/X/view'
    ],
];

for (const [name, link, expected] of cases) {
    test(`${name}: ${expected === link ? 'taken as it is' : 'the link it carries'}`, () => {
        assert.equal(carried_link(link), expected);
    });
}

test('redirects are followed a few levels deep, and no deeper', () => {
    let link = sharing_link;
    const wrapped = [link];
    for (let depth = 0; depth < 8; ++depth) {
        link = `https://r${depth}.example/?u=${encodeURIComponent(link)}`;
        wrapped.push(link);
    }
    assert.equal(carried_link(wrapped[5]), sharing_link);
    // Deeper, it is no redirect to Drive that the item follows: it is taken as it is.
    assert.equal(carried_link(wrapped[8]), wrapped[8]);
});

// Whether the browsers' match pattern `pattern` takes `link`: its scheme (* for http and https),
// host (* for any, *.name for a name and its subdomains) and path, a glob over the path and the
// query.
function matches(pattern, link) {
    const [, scheme, host, path] = /^(\*|https?):\/\/([^/]*)(\/.*)$/.exec(pattern);
    const url = new URL(link);
    const schemes = scheme === '*' ? ['http:', 'https:'] : [`${scheme}:`];
    const hosts = host === '*' ? () => true :
        host.startsWith('*.')  ? (name) => name === host.slice(2) || name.endsWith(host.slice(1)) :
                                 (name) => name === host;
    const glob = new RegExp(`^${
        path.split('*').map((part) => part.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('.*')}$`);
    return schemes.includes(url.protocol) && hosts(url.hostname) &&
        glob.test(url.pathname + url.search);
}

test('the menu item is offered on every link that the rule carries to Drive', () => {
    for (const [name, link] of cases) {
        if (new URL(carried_link(link)).hostname === GDRIVE_DOMAIN) {
            assert.ok(LINK_PATTERNS.some((pattern) => matches(pattern, link)), `${name}: ${link}`);
        }
    }
});

test('the patterns are read as the browsers read them', () => {
    assert.ok(matches('*://drive.google.com/*', sharing_link));
    assert.ok(!matches('*://drive.google.com/*', 'https://drive.google.com.example.net/'));
    assert.ok(!matches('*://*/*drive*google*com*', 'https://example.com/drive'));
    assert.ok(!matches('*://*/*', 'ftp://example.com/'));
});
