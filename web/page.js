// SPDX-License-Identifier: MIT
// The page's one action, as the desktop window's: each press of the button converts the field's
// whole text and shows the answer in a new result area under the button, over the earlier ones.
// The answer comes up selected and focused, ready to copy; "Copia" beside it copies it too.
'use strict';

(() => {
    const text_input = document.getElementById('text_input');
    const generate_gdrive_link = document.getElementById('generate_gdrive_link');
    const results = document.getElementById('results');
    const copy_result = document.getElementById('copy_result');
    const announcement = document.getElementById('announcement');

    // A screen reader reads this much of a new result; the area holds all of it.
    const announced_length = 300;

    let make_direct_url = null;  // once the module is ready
    const ready =
        direct_link.load(direct_link.from_base64(direct_link_module)).then((conversion) => {
            make_direct_url = conversion.make_direct_url;
            performance.mark('linkdiretto-ready');
            return make_direct_url;
        });

    let textwidget = null;  // the newest result area

    // What the page was opened with: a shared link (below), and whether it is the extension's
    // popup.
    const parameters = new URLSearchParams(location.search);

    function select_all(area) {
        // Backward, so that a long answer is shown from its start.
        area.setSelectionRange(0, area.value.length, 'backward');
    }

    const all_selected = (area) =>
        area.selectionStart === 0 && area.selectionEnd === area.value.length;

    function add_result_area() {
        const area = document.createElement('textarea');
        area.className = 'textwidget';
        area.setAttribute('aria-label', 'Risultato');
        area.spellcheck = false;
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
            copy_result.textContent = 'Copia';
        });
        results.append(area);
        return area;
    }

    // A new paragraph each time, so that the same text twice is read twice.
    function announce(text) {
        const paragraph = document.createElement('p');
        paragraph.textContent =
            text.length > announced_length ? text.slice(0, announced_length) + '…' : text;
        announcement.replaceChildren(paragraph);
    }

    // Nobody sees a covered area again: it keeps its text, but leaves the screen, the keyboard's
    // way and what assistive tools are shown.
    function show(direct_url) {
        const covered = textwidget;
        textwidget = add_result_area();
        textwidget.value = direct_url;
        // A browser paints the selection of the focused area alone.
        textwidget.focus();
        select_all(textwidget);
        copy_result.textContent = 'Copia';
        copy_result.hidden = false;
        if (covered !== null) {
            covered.hidden = true;
        }
        announce(direct_url);
    }

    function gdrive() {
        const input = text_input.value;
        if (make_direct_url !== null) {
            show(make_direct_url(input));
        } else {
            ready.then((convert) => show(convert(input)));
        }
    }

    // The newest area's text as it stands, edits included.
    async function copy() {
        try {
            await navigator.clipboard.writeText(textwidget.value);
        } catch {
            // Refused, or no clipboard for scripts (a page served over plain HTTP): the answer,
            // selected, for the user's own copy.
            textwidget.focus();
            select_all(textwidget);
            return;
        }
        copy_result.textContent = 'Copiato';
        announce('Copiato');
    }

    // What a link shared with the page brings, from a phone's share sheet (the manifest's share
    // target) or from any tool that opens index.html?url=…: the parts that are there, one a
    // line, in the order title, text, url.
    function shared_text() {
        return ['title', 'text', 'url']
            .map((name) => parameters.get(name))
            .filter((part) => part)
            .join('\n');
    }

    // The field's height follows its text through CSS's field-sizing; a browser without it (Safari
    // before 26.2, Firefox before 152) has it set here, to the same limits.
    function fit_field() {
        if (getComputedStyle(text_input).fieldSizing === 'content') {
            return;
        }
        const border = text_input.offsetHeight - text_input.clientHeight;
        text_input.style.height = 'auto';
        text_input.style.height = `${text_input.scrollHeight + border}px`;
    }

    // Enter in the field starts nothing; a pasted text keeps its line feeds.
    text_input.addEventListener('beforeinput', (event) => {
        if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
            event.preventDefault();
        }
    });
    text_input.addEventListener('input', fit_field);
    addEventListener('resize', fit_field);
    generate_gdrive_link.addEventListener('click', gdrive);
    copy_result.addEventListener('click', copy);

    const shared = shared_text();
    if (shared !== '') {
        text_input.value = shared;
        fit_field();
        gdrive();
    }

    // The browser extension's toolbar popup takes its size from the page: there it is laid out
    // as wide as a phone.
    if (parameters.has('popup')) {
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
