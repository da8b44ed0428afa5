// SPDX-License-Identifier: MIT
// The page's one action, as the desktop window's: each press of the button converts the field's
// whole text and shows the answer in a new result area under the button, over the earlier ones.
'use strict';

(() => {
    const text_input = document.getElementById('text_input');
    const generate_gdrive_link = document.getElementById('generate_gdrive_link');
    const results = document.getElementById('results');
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

    function add_result_area() {
        const area = document.createElement('textarea');
        area.className = 'textwidget';
        area.setAttribute('aria-label', 'Risultato');
        area.spellcheck = false;
        results.append(area);
        return area;
    }

    // Nobody sees a covered area again: it keeps its text, but leaves the screen, the keyboard's
    // way and what assistive tools are shown. Focus in it goes to the new area in its place.
    function cover(area) {
        if (document.activeElement === area) {
            textwidget.focus();
        }
        area.hidden = true;
    }

    // The answer is shown selected, ready to copy, wherever the keyboard focus is.
    function show_result(direct_url) {
        textwidget.value = direct_url;
        textwidget.setSelectionRange(0, direct_url.length);
        announce(direct_url);
    }

    // A new paragraph each time, so that the same answer twice is read twice.
    function announce(direct_url) {
        const paragraph = document.createElement('p');
        paragraph.textContent = direct_url.length > announced_length ?
            direct_url.slice(0, announced_length) + '…' :
            direct_url;
        announcement.replaceChildren(paragraph);
    }

    function show(direct_url) {
        const covered = textwidget;
        textwidget = add_result_area();
        show_result(direct_url);
        if (covered !== null) {
            cover(covered);
        }
    }

    function gdrive() {
        const input = text_input.value;
        if (make_direct_url !== null) {
            show(make_direct_url(input));
        } else {
            ready.then((convert) => show(convert(input)));
        }
    }

    // Enter in the field starts nothing, and the field keeps to one line of its own; a pasted
    // text keeps its line feeds.
    text_input.addEventListener('beforeinput', (event) => {
        if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
            event.preventDefault();
        }
    });

    // A click leaves the keyboard focus where the user was typing; Tab still reaches the button.
    generate_gdrive_link.addEventListener('mousedown', (event) => event.preventDefault());
    generate_gdrive_link.addEventListener('click', gdrive);

    // Installing as an app and working offline need a page that is served; opened as a file, the
    // page would only be refused its manifest.
    if (location.protocol !== 'file:') {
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
