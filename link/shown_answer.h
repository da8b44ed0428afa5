// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace direct_link {

// How the window and the page draw an answer, and what a selection of it copies.
//
// A direct link is drawn in printable ASCII alone (U+0021 to U+007E): every other character of it,
// and "<" itself, is drawn as its mark, "<U+" its code point in four to six hex digits ">". So no
// character of a link is hidden, reordered, combined or mistaken for a Latin letter, and a mark
// cannot be typed: a typed "<U+200B>" is drawn "<U+003C>U+200B>". An ill-formed UTF-8 byte, which
// no decoder shows as itself, is drawn as U+FFFD's mark. The two messages are drawn as they are.
//
//   shown_answer("https://drive.google.com/uc?export=view&id=A\u202EB")
//     == "https://drive.google.com/uc?export=view&id=A<U+202E>B"
std::string shown_answer(std::string_view direct_url);

// Whether a direct link's identifier holds a character that Google Drive's identifiers never hold
// (they are made of A-Z, a-z, 0-9, "-" and "_"): the answer is then drawn with a warning under it.
bool warns_of(std::string_view direct_url);

// What a selection of [begin, end) of `shown`, an answer as shown_answer drew it, copies: the
// characters it covers, each mark met in part taken as its character whole; UTF-8.
//
//   copied_part("A<U+202E>B", 0, 3) == "A\u202E"
std::string copied_part(std::string_view shown, std::size_t begin, std::size_t end);

// The longest mark, "<U+10FFFF>": a caller that hands copied_part a slice of what is shown gives
// it this much more on each side of the selection, so that every mark the selection meets is whole.
inline constexpr std::size_t longest_mark = 10;

// As much of a new answer as the window and the page tell a screen reader, in UTF-16 code units
// (and never half a character), with "…" after a text that goes on: a sharing link's answer is a
// few dozen, and a pasted book is told by its first lines. The answer's area holds all of it.
inline constexpr std::size_t announced_length = 300;

}  // namespace direct_link
