// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace direct_link {

// What the one-line field keeps of a text pasted or dropped into it, the same in the window and in
// the page: each line break, CRLF or a lone CR, as one line feed (as a browser's text area keeps
// it), and no NUL (which some browsers drop from the clipboard). The rest, tabs included, stays.
// Written for UTF-8 and for UTF-16 alike: the characters it changes are single code units in both.
template <class Char>
std::basic_string<Char> field_text(std::basic_string_view<Char> pasted) {
    std::basic_string<Char> kept;
    kept.reserve(pasted.size());
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const Char unit = pasted[i];
        if (unit == Char('\r')) {
            kept.push_back(Char('\n'));
            if (i + 1 < pasted.size() && pasted[i + 1] == Char('\n')) {
                ++i;
            }
        } else if (unit != Char('\0')) {
            kept.push_back(unit);
        }
    }
    return kept;
}

// Whether field_text leaves a text as it is: the case of every text typed, and of most pasted.
template <class Char>
bool field_keeps_whole(std::basic_string_view<Char> text) {
    return std::none_of(text.begin(), text.end(),
                        [](Char unit) { return unit == Char('\r') || unit == Char('\0'); });
}

}  // namespace direct_link
