// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace direct_link {

// Whether a character is one that text can hold without showing it, or that turns the direction
// of the text around it: Unicode's Default_Ignorable_Code_Point and Bidi_Control. A link that
// holds one looks like another link, pixel for pixel, while it is copied as itself.
bool is_hidden_character(char32_t code_point);

// Whether a UTF-8 text holds a hidden character.
bool holds_hidden_characters(std::string_view text);

// A UTF-8 text as it is shown: each hidden character written as "<U+" its code point in hex ">"
// where it stands, the rest byte for byte (ill-formed bytes included).
//
//   revealed("id=\u202EABC") == "id=<U+202E>ABC"
std::string revealed(std::string_view text);

}  // namespace direct_link
