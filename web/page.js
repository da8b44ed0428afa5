// SPDX-License-Identifier: MIT
// The page's one action, as the desktop window's: each press of the button converts the field's
// whole text and shows the answer under the button, over the earlier ones. A direct link comes up
// in a new result area, selected and focused, ready to copy, with "Copia" under it; "Errore" and
// the not-a-link sentence come up as messages, and the focus stays where it was. A direct link is
// drawn in printable ASCII, every other character of it as its mark "<U+…>" (the module's rule,
// the window's too), with a warning under it where its identifier holds what Drive's never do,
// and is copied as it is.
'use strict';

(() => {
    const texts = globalThis.interface_texts;  // texts.js: the interface's texts

    // A catalogued TEXT with each {name} in it given by PARTS: strings or nodes, in order.
    function filled(text, parts) {
        return text.split(/\{(\w+)\}/).map((piece, at) => (at % 2 === 0 ? piece : parts[piece]));
    }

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
        open.textContent = texts.framed_link;
        const notice = document.createElement('p');
        notice.id = 'framed';
        notice.append(...filled(texts.framed, { link: open }));
        document.querySelector('main').replaceChildren(notice);
        return;
    }

    const text_input = document.getElementById('text_input');
    const generate_gdrive_link = document.getElementById('generate_gdrive_link');
    const results = document.getElementById('results');
    const copy_result = document.getElementById('copy_result');
    const copy_note = document.getElementById('copy_note');
    const announcement = document.getElementById('announcement');
    const hidden_note = document.getElementById('hidden_note');

    let conversion = null;  // the module, once it is ready
    let convert_field_text = null;
    let field_text = null;  // what the field keeps of a paste, by the window's own rule
    const ready = direct_link.load(direct_link.from_base64(direct_link_module)).then((module) => {
        conversion = module;
        convert_field_text = module.convert_field_text;
        field_text = module.field_text;
        performance.mark('linkdiretto-ready');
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

    // What is drawn of the answer in each area that draws marks, in lines of the page's own: the
    // browser would break a line anywhere, inside a mark too, so the area wraps no line, and the
    // answer is broken before any piece (a mark, or another character) that would pass the
    // area's width. While the area's text is that, whatever was typed and taken back since, a
    // copy, a cut or a drag of its selection carries the characters that the selection covers,
    // each mark met in part taken whole; once it is another text, the text is the user's, and the
    // browser's own copy carries it.
    const drawn_answers = new WeakMap();  // area => { shown, held, starts, laid_out, width }

    const as_drawn = (area) => drawn_answers.get(area)?.laid_out === area.value;

    // Where each line of `shown` starts, in `width` pixels of the area's font.
    function line_starts(area, shown, width) {
        const style = getComputedStyle(area);
        const context = document.createElement('canvas').getContext('2d');
        context.font =
            `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        // What is drawn is printable ASCII: each character's width, once.
        const advance = new Float64Array(128);
        for (let c = 0x21; c <= 0x7E; ++c) {
            advance[c] = context.measureText(String.fromCharCode(c)).width;
        }
        const starts = [0];
        let used = 0;
        for (let at = 0; at < shown.length;) {
            const end = shown[at] === '<' ? shown.indexOf('>', at) + 1 : at + 1;
            let piece = 0;
            for (let i = at; i < end; ++i) {
                piece += advance[shown.charCodeAt(i) & 0x7F];
            }
            if (used + piece > width && at > starts.at(-1)) {
                starts.push(at);
                used = 0;
            }
            used += piece;
            at = end;
        }
        return starts;
    }

    // The width that a line may take: the area's less its padding, and a character to spare, for
    // the kerning that a line's letters may have beside one another.
    function line_width(area) {
        const style = getComputedStyle(area);
        return area.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) -
            parseFloat(style.fontSize);
    }

    // Where a position of the area's text stands in what is drawn: past the line breaks before it.
    function shown_index(drawn, position) {
        let line = 0;
        while (line + 1 < drawn.starts.length && drawn.starts[line + 1] + line + 1 <= position) {
            ++line;
        }
        const line_end = drawn.starts[line + 1] ?? drawn.shown.length;
        return Math.min(position - line, line_end);
    }

    function position_of(drawn, index) {
        let line = 0;
        while (line + 1 < drawn.starts.length && drawn.starts[line + 1] <= index) {
            ++line;
        }
        return index + line;
    }

    // The answer put into its area in lines for the area's width, as it stands; where it was
    // there already, its selection kept.
    function lay_out(area) {
        const drawn = drawn_answers.get(area);
        const width = line_width(area);
        if (width === drawn.width) {
            return;
        }
        const selection = drawn.laid_out === undefined ? null : [
            shown_index(drawn, area.selectionStart), shown_index(drawn, area.selectionEnd),
            area.selectionDirection
        ];
        drawn.width = width;
        drawn.starts = line_starts(area, drawn.shown, width);
        drawn.laid_out =
            drawn.starts.map((start, line) => drawn.shown.slice(start, drawn.starts[line + 1]))
                .join('\n');
        area.value = drawn.laid_out;
        if (selection !== null) {
            area.setSelectionRange(
                position_of(drawn, selection[0]), position_of(drawn, selection[1]), selection[2]);
        }
        fit(area);
    }

    function selected_answer(area) {
        if (!as_drawn(area)) {
            return null;
        }
        const drawn = drawn_answers.get(area);
        return conversion.copied_part(
            drawn.shown, shown_index(drawn, area.selectionStart),
            shown_index(drawn, area.selectionEnd));
    }

    // The whole answer, as "Copia" copies it: the link, or the user's own text.
    const held_answer = (area) => (as_drawn(area) ? drawn_answers.get(area).held : area.value);

    function copy_held(event, area) {
        const held = selected_answer(area);
        if (held === null) {
            return;
        }
        event.clipboardData.setData('text/plain', held);
        event.preventDefault();
        if (event.type === 'cut') {
            area.setRangeText('', area.selectionStart, area.selectionEnd, 'end');
            area.dispatchEvent(new InputEvent('input', { inputType: 'deleteByCut' }));
        }
    }

    function drag_held(event, area) {
        const held = selected_answer(area);
        if (held !== null) {
            event.dataTransfer.setData('text/plain', held);
        }
    }

    // A character dropped or pasted among marks would be drawn as itself: as nothing, or as
    // another. A drag out of the area leaves its text as it was.
    const refused_among_marks = new Set(['insertFromDrop', 'insertFromPaste', 'deleteByDrag']);

    function add_answer_area({ direct_url, shown }) {
        const area = document.createElement('textarea');
        area.className = 'textwidget';
        area.setAttribute('aria-label', texts.result);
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
        const marks = shown !== direct_url;
        if (marks) {
            area.classList.add('marks');
            drawn_answers.set(area, { shown, held: direct_url });
            area.addEventListener('copy', (event) => copy_held(event, area));
            area.addEventListener('cut', (event) => copy_held(event, area));
            area.addEventListener('dragstart', (event) => drag_held(event, area));
            area.addEventListener('beforeinput', (event) => {
                if (refused_among_marks.has(event.inputType)) {
                    event.preventDefault();
                }
            });
        }
        results.append(area);
        if (marks) {
            lay_out(area);
            // Broken again when its width changes, while it holds the answer as it was drawn.
            new ResizeObserver(() => {
                if (as_drawn(area)) {
                    lay_out(area);
                }
            }).observe(area);
        } else {
            area.value = shown;
            fit(area);
        }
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

    // A new paragraph each time, so that the same text twice is read twice; then the note about
    // it, whole, where there is one.
    function announce(text, note = '') {
        const paragraph = document.createElement('p');
        // As much as the window tells, by the module's rule; what is drawn is ASCII, and the
        // messages are short, so no cut falls inside a character.
        const told = conversion.announced_length;
        paragraph.textContent = text.length > told ? text.slice(0, told) + '…' : text;
        if (note !== '') {
            paragraph.append(document.createElement('br'), note);
        }
        announcement.replaceChildren(paragraph);
    }

    // "Copia", ready for the newest answer, as it stands.
    function offer_copy() {
        copy_result.textContent = texts.copy;
        copy_note.hidden = true;
    }

    // A popup can show its answer before its page has the keyboard focus (Firefox's, about one
    // time in three, when its shortcut opens it); the page then gives the focus to its field as
    // it gets it, and the answer shows unselected. The answer takes the focus then, selected,
    // unless a newer result came first or the user has clicked or typed.
    function focus_when_focused(area) {
        const user_acted = new AbortController();
        const acted = () => user_acted.abort();
        addEventListener('pointerdown', acted, { once: true, signal: user_acted.signal });
        addEventListener('keydown', acted, { once: true, signal: user_acted.signal });
        addEventListener('focus', () => {
            // Once the page has placed the focus where it puts it.
            requestAnimationFrame(() => {
                if (area === textwidget && !user_acted.signal.aborted &&
                    document.activeElement !== area) {
                    area.focus();
                    select_all(area);
                }
                user_acted.abort();
            });
        }, { once: true, signal: user_acted.signal });
    }

    // Nobody sees a covered result again: it keeps its text, but leaves the screen, the
    // keyboard's way and what assistive tools are shown.
    function show(answer) {
        const { direct_url, is_link, shown, warns } = answer;
        const covered = newest;
        hidden_note.hidden = !warns;
        if (is_link) {
            textwidget = newest = add_answer_area(answer);
            // A browser paints the selection of the focused area alone.
            textwidget.focus();
            select_all(textwidget);
            if (!document.hasFocus()) {
                focus_when_focused(textwidget);
            }
        } else {
            textwidget = null;
            newest = add_message(direct_url);
        }
        offer_copy();
        copy_result.hidden = !is_link;
        if (covered !== null) {
            covered.hidden = true;
        }
        announce(shown, warns ? hidden_note.textContent : '');
    }

    // Whether the page holds nothing yet of the user's: no text they typed or pasted, no press.
    let untouched = true;

    // The field holds what it keeps of a pasted text (a browser's text area keeps its line breaks
    // as line feeds already; some browsers keep a NUL), the caret where it was in it.
    function hold_in_field(text, kept) {
        if (kept !== text) {
            const caret = field_text(text.slice(0, text_input.selectionEnd)).length;
            text_input.value = kept;
            text_input.setSelectionRange(caret, caret);
            fit(text_input);
        }
    }

    const keep_field_text = () => hold_in_field(text_input.value, field_text(text_input.value));

    // What the field held at the press is converted, even where the module was not ready yet.
    function gdrive() {
        untouched = false;
        const input = text_input.value;
        const convert_input = () => {
            const answer = convert_field_text(input);
            if (text_input.value === input) {
                hold_in_field(input, answer.kept);
            }
            show(answer);
        };
        if (convert_field_text !== null) {
            convert_input();
        } else {
            ready.then(convert_input);
        }
    }

    function copied() {
        copy_result.textContent = texts.copied;
        announce(texts.copied);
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
        copy_note.textContent = filled(texts.copy_by_keys, { keys }).join('');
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
            await navigator.clipboard.writeText(held_answer(answer));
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

    // A page that another page's script opened (window.open) is that page's to send to another
    // address whenever it likes, a new link in it: the link it brings is put into the field, and
    // converted only when the user presses, so that no answer the opener chose is ever ready to
    // copy. (Severing the opener from here cannot stop it: the opener keeps its hold on the
    // window.) The extension, a share sheet or a link of the user's open the page with no opener.
    const opened_by_a_page = window.opener !== null;

    function convert_shared() {
        const shared = shared_text();
        if (shared !== '') {
            text_input.value = shared;
            fit(text_input);
            if (!opened_by_a_page) {
                gdrive();
            }
        }
    }

    // Enter in the field starts nothing; a pasted text keeps its line feeds.
    text_input.addEventListener('beforeinput', (event) => {
        if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
            event.preventDefault();
        }
    });
    text_input.addEventListener('input', (event) => {
        untouched = false;
        if (!/^(insertText|insertCompositionText|delete)/.test(event.inputType ?? '')) {
            // pasted, dropped, or put there by the browser: what the field keeps of it
            if (field_text !== null) {
                keep_field_text();
            } else {
                ready.then(keep_field_text);
            }
        }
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
    // Firefox can give the popup's page the focus after it has loaded, when the field's autofocus
    // has passed: the field takes it then, unless the page has placed it already.
    if (query.has('popup')) {
        document.documentElement.classList.add('popup');
        addEventListener('focus', () => {
            requestAnimationFrame(() => {
                if (document.activeElement === document.body) {
                    text_input.focus();
                }
            });
        }, { once: true });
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
