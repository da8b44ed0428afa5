// SPDX-License-Identifier: MIT
// How long a test waits for one thing that it needs (a browser, a window, a menu, words on the
// screen, a phrase of Orca's) before it fails, naming what it waited for. The tests poll for the
// thing itself, so a quick machine waits no longer than the thing takes: the cap is for a small
// machine under load, where a browser's start or a key's way to Orca has taken most of a minute.
export const PATIENCE_MS = 240_000;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `attempt()`'s first truthy answer, asked again every `interval` ms. At the cap it throws, with
// `what` (a text, or a function that describes what is there by then) as what it waited for.
export async function wait_for(what, attempt, {interval = 50} = {}) {
    const deadline = Date.now() + PATIENCE_MS;
    for (;;) {
        const answer = await attempt();
        if (answer) {
            return answer;
        }
        if (Date.now() > deadline) {
            throw new Error(
                `waited ${PATIENCE_MS / 1000} s for ${typeof what === 'function' ? what() : what}`);
        }
        await pause(interval);
    }
}
