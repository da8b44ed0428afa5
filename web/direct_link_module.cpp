// SPDX-License-Identifier: MIT
// make_direct_url for the page: the text goes in through a buffer that the module owns, and the
// direct link comes back the same way, with whether it is one. JavaScript asks for a buffer of the
// input's size, writes the UTF-8 bytes there, runs the conversion, then reads the answer where it
// is told to.
#include <cstddef>
#include <memory>
#include <string>

#include "direct_link.h"
#include "wasm_export.h"

namespace {

// Never cleared: JavaScript writes what it asks room for, and clearing a paste's room would cost
// as much as writing it.
std::unique_ptr<char[]> input;
std::size_t input_room = 0;

std::string direct_url;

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
    direct_url = direct_link::make_direct_url(std::string_view(input.get(), size));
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
