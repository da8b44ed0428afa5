// SPDX-License-Identifier: MIT
// The interface's texts, as texts/catalogue.json has them: the tests find on screen what the
// catalogue says, rather than copies of it.
import {readFileSync} from 'node:fs';

const catalogue =
    JSON.parse(readFileSync(new URL('../../texts/catalogue.json', import.meta.url), 'utf8'));

export const TEXTS = Object.freeze(
    Object.fromEntries(Object.entries(catalogue).map(([key, {text}]) => [key, text])));

// A TEXT with each {name} in it given by PARTS.
export function filled(text, parts) { return text.replace(/\{(\w+)\}/g, (_, name) => parts[name]); }
