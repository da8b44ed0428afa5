// SPDX-License-Identifier: MIT
// The page's one action, as the desktop window's: each press of the button converts the field's
// whole text and shows the answer under the button, over the earlier ones. A direct link comes up
// in a new result area, selected and focused, ready to copy, with "Copia" under it; "Errore" and
// the not-a-link sentence come up as messages, and the focus stays where it was.
'use strict';

(() => {
    // Framed by another page, the page does not run: whoever frames it could set its fragment, or
    // lay something over its answer, at any time. It offers itself in a tab of its own instead.
    if (window.top !== window) {
        const alone = new URL(location.href);
        alone.search = '';
        alone.hash = '';
        const open = document.createElement('a');
        open.href = alone.href;
        open.target = '_blank';
        open.rel = 'noopener';
        open.textContent = 'aprila qui';
        const notice = document.createElement('p');
        notice.id = 'framed';
        notice.append('Questa pagina funziona solo in una scheda sua: ', open, '.');
        document.querySelector('main').replaceChildren(notice);
        return;
    }

    const text_input = document.getElementById('text_input');
    const generate_gdrive_link = document.getElementById('generate_gdrive_link');
    const results = document.getElementById('results');
    const copy_result = document.getElementById('copy_result');
    const copy_note = document.getElementById('copy_note');
    const announcement = document.getElementById('announcement');

    // A screen reader reads this much of a new result; the area holds all of it.
    const announced_length = 300;

    let convert = null;  // once the module is ready
    const ready = direct_link.load(direct_link.from_base64(direct_link_module)).then((module) => {
        convert = module.convert;
        performance.mark('linkdiretto-ready');
        return convert;
    });

    let newest = null;      // the newest result: an answer's area or a message
    let textwidget = null;  // the newest answer's area, while it is the newest result

    // What the page was opened with: a shared link (below), and whether it is the extension's
    // popup. The fragment is read as the query is, and a browser never sends it to the server.
    const query = new URLSearchParams(location.search);
    const fragment = () => new URLSearchParams(location.hash.slice(1));

    function select_all(area) {
        // Backward, so that the caret stands at the start; Chromium scrolls to the selection's
        // end all the same, so the area is brought back to its start.
        area.setSelectionRange(0, area.value.length, 'backward');
        area.scrollTop = 0;
    }

    const all_selected = (area) =>
        area.selectionStart === 0 && area.selectionEnd === area.value.length;

    // A text area's height follows its text, between its style's limits, through CSS's
    // field-sizing; a browser without it (Safari before 26.2, Firefox before 152) has it set here.
    function fit(area) {
        if (getComputedStyle(area).fieldSizing === 'content') {
            return;
        }
        const border = area.offsetHeight - area.clientHeight;
        area.style.height = 'auto';
        area.style.height = `${area.scrollHeight + border}px`;
    }

    function add_answer_area(direct_url) {
        const area = document.createElement('textarea');
        area.className = 'textwidget';
        area.setAttribute('aria-label', 'Risultato');
        area.spellcheck = false;
        area.setAttribute('form', 'answers');
        // An answer is there to be copied: a tap on a phone selects it without bringing up the
        // on-screen keyboard. A keyboard still types into it.
        area.inputMode = 'none';
        // One click or tap takes the whole answer, where it would leave a caret: on an answer
        // that is not all selected yet, the click selects it all once the browser has placed
        // its caret; on one that is, the browser is not let to place it. A double click on a
        // caret still selects a word, and the keyboard still moves the caret.
        area.addEventListener('mousedown', (event) => {
            if (event.button === 0 && document.activeElement === area && all_selected(area)) {
                event.preventDefault();
            }
        });
        area.addEventListener('click', () => {
            if (area.selectionStart === area.selectionEnd) {
                select_all(area);
            }
        });
        area.addEventListener('input', () => {
            offer_copy();
            fit(area);
        });
        area.value = direct_url;
        results.append(area);
        fit(area);
        return area;
    }

    // "Errore" and the not-a-link sentence: read, not copied.
    function add_message(text) {
        const message = document.createElement('p');
        message.className = 'message';
        message.textContent = text;
        results.append(message);
        return message;
    }

    // A new paragraph each time, so that the same text twice is read twice.
    function announce(text) {
        const paragraph = document.createElement('p');
        paragraph.textContent =
            text.length > announced_length ? text.slice(0, announced_length) + '…' : text;
        announcement.replaceChildren(paragraph);
    }

    // "Copia", ready for the newest answer, as it stands.
    function offer_copy() {
        copy_result.textContent = 'Copia';
        copy_note.hidden = true;
    }

    // Nobody sees a covered result again: it keeps its text, but leaves the screen, the
    // keyboard's way and what assistive tools are shown.
    function show({ direct_url, is_link }) {
        const covered = newest;
        if (is_link) {
            textwidget = newest = add_answer_area(direct_url);
            // A browser paints the selection of the focused area alone.
            textwidget.focus();
            select_all(textwidget);
        } else {
            textwidget = null;
            newest = add_message(direct_url);
        }
        offer_copy();
        copy_result.hidden = !is_link;
        if (covered !== null) {
            covered.hidden = true;
        }
        announce(direct_url);
    }

    // Whether the page holds nothing yet of the user's: no text they typed or pasted, no press.
    let untouched = true;

    function gdrive() {
        untouched = false;
        const input = text_input.value;
        if (convert !== null) {
            show(convert(input));
        } else {
            ready.then((convert) => show(convert(input)));
        }
    }

    function copied() {
        copy_result.textContent = 'Copiato';
        announce('Copiato');
    }

    // Where a script gets no clipboard, the browser's own copy of the answer, selected; where that
    // is refused too, the answer stays selected and the user is told how to copy it.
    function copy_selected() {
        textwidget.focus();
        select_all(textwidget);
        let done = false;
        try {
            done = document.execCommand('copy');
        } catch {
            // refused, as by a browser that lets no page copy
        }
        if (done) {
            copied();
            return;
        }
        const keys = /Mac|iPhone|iPad/.test(navigator.platform) ? '⌘C' : 'Ctrl+C';
        copy_note.textContent = `Il link è selezionato: premi ${keys} per copiarlo.`;
        copy_note.hidden = false;
        announce(copy_note.textContent);
    }

    // The newest answer's text as it stands, edits included. A page served over plain HTTP has
    // no navigator.clipboard, and the browser's copy is let only to the click itself: it is
    // asked at once, not after a wait. After one, a newer press has the last word.
    async function copy() {
        if (!navigator.clipboard) {
            copy_selected();
            return;
        }
        const answer = textwidget;
        try {
            await navigator.clipboard.writeText(answer.value);
        } catch {
            if (answer === textwidget) {
                copy_selected();
            }
            return;
        }
        if (answer === textwidget) {
            copied();
        }
    }

    // What a link shared with the page brings, from a phone's share sheet (the manifest's share
    // target) or from any tool that opens index.html?url=… or index.html#url=…: the parts that
    // are there, one a line, in the order title, text, url; the fragment's over the query's.
    function shared_text() {
        const from_fragment = fragment();
        return ['title', 'text', 'url']
            .map((name) => from_fragment.get(name) ?? query.get(name))
            .filter((part) => part)
            .join('\n');
    }

    function convert_shared() {
        const shared = shared_text();
        if (shared !== '') {
            text_input.value = shared;
            fit(text_input);
            gdrive();
        }
    }

    // Enter in the field starts nothing; a pasted text keeps its line feeds.
    text_input.addEventListener('beforeinput', (event) => {
        if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
            event.preventDefault();
        }
    });
    text_input.addEventListener('input', () => {
        untouched = false;
        fit(text_input);
        offer_copy();
    });
    addEventListener('resize', () => {
        fit(text_input);
        if (textwidget !== null) {
            fit(textwidget);
        }
    });
    generate_gdrive_link.addEventListener('click', gdrive);
    copy_result.addEventListener('click', copy);

    // A fragment given later is converted only while the page holds nothing yet (as the
    // extension's popup gives it the tab's address). After that, a fragment set by whoever holds
    // the page's window, a site that opened it, changes nothing: what the user typed, and the
    // answer they are about to copy, stay as they are.
    convert_shared();
    addEventListener('hashchange', () => {
        if (untouched) {
            convert_shared();
        }
    });

    // The browser extension's toolbar popup takes its size from the page: there it is laid out
    // as wide as a phone.
    if (query.has('popup')) {
        document.documentElement.classList.add('popup');
    }

    // Installing as an app and working offline need a page served over the web; opened as a file
    // the page would only be refused its manifest, and an extension's pages are the browser's.
    if (location.protocol === 'https:' || location.protocol === 'http:') {
        const manifest = document.createElement('link');
        manifest.rel = 'manifest';
        manifest.href = 'manifest.webmanifest';
        document.head.append(manifest);
        if ('serviceWorker' in navigator) {
            // Without it the page works as before, only not offline.
            navigator.serviceWorker.register('service_worker.js').catch(() => {});
        }
    }
})();
