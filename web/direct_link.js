// SPDX-License-Identifier: MIT
// make_direct_url, the desktop program's own conversion compiled to WebAssembly, as a function
// from text to text. The text goes into the module's memory as UTF-8 in one pass, and the answer
// comes out in one more: nothing here reads the text itself.
'use strict';

globalThis.direct_link = (() => {
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    // The bytes of a module embedded as base64, which loads even from a page opened as a file.
    function from_base64(text) {
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) {
            bytes[i] = binary.charCodeAt(i);
        }
        return bytes;
    }

    // What the module may ask of a system. Its C library writes a message, as some builds of it
    // do, only on its way to stopping the module on an impossible allocation; the page has no
    // system to write to, and every such call is refused (ENOSYS).
    const imports = {
        wasi_snapshot_preview1: new Proxy({}, { get: () => () => 52 }),
    };

    // The conversion in the module made of `bytes`: make_direct_url(text) gives the answer;
    // convert(text) gives it as `direct_url`, with `is_link`: whether it is a direct link, or
    // else one of the two messages, `shown`: what is drawn of it (a direct link in printable ASCII,
    // every other character of it as its mark "<U+…>"), and `warns`: whether the warning goes
    // under it. field_text(text) is what the field keeps of a pasted text; convert_field_text(text)
    // gives it as `kept`, with its answer. copied_part(shown, begin, end) is what a selection of
    // [begin, end) of what is drawn copies.
    async function load(bytes) {
        const { instance } = await WebAssembly.instantiate(bytes, imports);
        const module = instance.exports;
        module._initialize();

        // The module's memory may have grown, and an older view of it is then empty: one is made
        // for each use.
        const memory = (at, size) => new Uint8Array(module.memory.buffer, at, size);

        // The text in the input buffer, as UTF-8: where it stands, and its size.
        function put(text) {
            // UTF-8 takes at most three bytes for each UTF-16 unit.
            const room = text.length * 3;
            const at = module.input_buffer(room);
            return { at, size: encoder.encodeInto(text, memory(at, room)).written };
        }

        // The answer to the first `size` bytes of the input buffer.
        function answer(size) {
            const answer_size = module.make_direct_url(size);
            const direct_url = decoder.decode(memory(module.direct_url(), answer_size));
            const shown_size = module.draw_direct_url();
            return {
                direct_url,
                is_link: module.direct_url_is_link() !== 0,
                shown: decoder.decode(memory(module.shown_direct_url(), shown_size)),
                warns: module.direct_url_warns() !== 0,
            };
        }

        const convert = (text) => answer(put(text).size);

        // Only the selection goes into the module, with as much on each side of it as the longest
        // mark: every mark that it meets in part is whole there. What is drawn is ASCII, so its
        // UTF-16 units and its UTF-8 bytes are the same.
        const longest_mark = module.longest_mark();
        function copied_part(shown, begin, end) {
            const from = Math.max(begin - longest_mark, 0);
            const to = Math.min(end + longest_mark, shown.length);
            const { size } = put(shown.slice(from, to));
            const copied_size = module.copy_part(size, begin - from, end - from);
            return decoder.decode(memory(module.copied_text(), copied_size));
        }

        // What the field keeps of `text`, put into the input buffer in its place, and its size.
        function keep(text) {
            const { at, size } = put(text);
            if (module.field_keeps_whole(size) !== 0) {
                return { kept: text, size };
            }
            const kept_size = module.keep_field_text(size);
            return { kept: decoder.decode(memory(at, kept_size)), size: kept_size };
        }

        const field_text = (text) => keep(text).kept;

        // What the field keeps of `text`, as `kept`, with its answer: the text goes into the
        // module once.
        function convert_field_text(text) {
            const { kept, size } = keep(text);
            return { kept, ...answer(size) };
        }

        return {
            announced_length: module.announced_length(),
            convert,
            convert_field_text,
            copied_part,
            field_text,
            make_direct_url: (text) => convert(text).direct_url
        };
    }

    return { from_base64, imports, load };
})();
