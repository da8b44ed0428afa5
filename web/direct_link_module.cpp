// SPDX-License-Identifier: MIT
// make_direct_url for the page: the text goes in through a buffer that the module owns, and the
// direct link comes back the same way, with whether it is one, and how it is shown. JavaScript
// asks for a buffer of the input's size, writes the UTF-8 bytes there, runs the conversion, then
// reads the answer where it is told to. What the field keeps of a paste goes the same way.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "direct_link.h"
#include "field_text.h"
#include "hidden_characters.h"
#include "wasm_export.h"

namespace {

// Never cleared: JavaScript writes what it asks room for, and clearing a paste's room would cost
// as much as writing it.
std::unique_ptr<char[]> input;
std::size_t input_room = 0;

std::string direct_url;
std::string shown_url;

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

// Whether the last answer holds hidden characters, which it shows written out.
EXPORT(direct_url_holds_hidden) bool direct_url_holds_hidden() {
    return direct_link::holds_hidden_characters(direct_url);
}

// The last answer as it is shown, its hidden characters written out; returns its size in bytes.
EXPORT(reveal_direct_url) std::size_t reveal_direct_url() {
    shown_url = direct_link::revealed(direct_url);
    return shown_url.size();
}

// The bytes of the answer as shown; valid until the next call.
EXPORT(shown_direct_url) const char* shown_direct_url() {
    return shown_url.data();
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
