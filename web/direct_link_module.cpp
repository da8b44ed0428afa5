// SPDX-License-Identifier: MIT
// make_direct_url for the page: the text goes in through a buffer that the module owns, and the
// direct link comes back the same way, with whether it is one, and how it is drawn; and what a
// selection of what is drawn copies. JavaScript
// asks for a buffer of the input's size, writes the UTF-8 bytes there, runs the conversion, then
// reads the answer where it is told to. What the field keeps of a paste goes the same way.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "direct_link.h"
#include "field_text.h"
#include "shown_answer.h"
#include "wasm_export.h"

namespace {

// Never cleared: JavaScript writes what it asks room for, and clearing a paste's room would cost
// as much as writing it.
std::unique_ptr<char[]> input;
std::size_t input_room = 0;

std::string direct_url;
std::string shown_url;
std::string copied;

std::string_view input_text(std::size_t size) {
    return {input.get(), size};
}

}  // namespace

// Room for `size` bytes of input; valid until the next call.
EXPORT(input_buffer) char* input_buffer(std::size_t size) {
    if (size > input_room) {
        input.reset();  // before the new room is taken: never both at once
        input.reset(new char[size]);
        input_room = size;
    }
    return input.get();
}

// Converts the first `size` bytes of the input buffer; returns the answer's size in bytes.
EXPORT(make_direct_url) std::size_t make_direct_url(std::size_t size) {
    direct_url = direct_link::make_direct_url(input_text(size));
    return direct_url.size();
}

// The last answer's bytes, UTF-8; valid until the next call.
EXPORT(direct_url) const char* direct_url_data() {
    return direct_url.data();
}

// Whether the last answer is a direct link, rather than one of the two messages.
EXPORT(direct_url_is_link) bool direct_url_is_link() {
    return direct_link::is_direct_link(direct_url);
}

// Whether the last answer is drawn with the warning under it.
EXPORT(direct_url_warns) bool direct_url_warns() {
    return direct_link::warns_of(direct_url);
}

// What is drawn of the last answer; returns its size in bytes, all of them printable ASCII.
EXPORT(draw_direct_url) std::size_t draw_direct_url() {
    shown_url = direct_link::shown_answer(direct_url);
    return shown_url.size();
}

// The bytes of the answer as drawn; valid until the next call.
EXPORT(shown_direct_url) const char* shown_direct_url() {
    return shown_url.data();
}

// What a selection of [begin, end) of the first `size` bytes of the input buffer, a part of an
// answer as drawn, copies; returns its size in bytes, which copied_text() then holds.
EXPORT(copy_part) std::size_t copy_part(std::size_t size, std::size_t begin, std::size_t end) {
    copied = direct_link::copied_part(input_text(size), begin, end);
    return copied.size();
}

// How much of what is drawn on each side of a selection copy_part needs to see.
EXPORT(longest_mark) std::size_t longest_mark() {
    return direct_link::longest_mark;
}

// How much of a new answer a screen reader is told (UTF-16 code units).
EXPORT(announced_length) std::size_t announced_length() {
    return direct_link::announced_length;
}

// The bytes of the last copy_part; valid until the next call.
EXPORT(copied_text) const char* copied_text() {
    return copied.data();
}

// Whether the field keeps the first `size` bytes of the input buffer as they are.
EXPORT(field_keeps_whole) bool field_keeps_whole(std::size_t size) {
    return direct_link::field_keeps_whole(input_text(size));
}

// Puts what the field keeps of them in their place, which it never outgrows; returns its size in
// bytes. The input buffer then holds it, ready for make_direct_url.
EXPORT(keep_field_text) std::size_t keep_field_text(std::size_t size) {
    const std::string kept = direct_link::field_text(input_text(size));
    std::copy(kept.begin(), kept.end(), input.get());
    return kept.size();
}
