// SPDX-License-Identifier: MIT
#include "hidden_characters.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>

namespace direct_link {

namespace {

struct code_point_range {
    char32_t first;
    char32_t last;
};

// Default_Ignorable_Code_Point as Unicode 15 lists it (DerivedCoreProperties.txt), neighbouring
// ranges joined. Every Bidi_Control (PropList.txt: U+061C, U+200E..U+200F, U+202A..U+202E,
// U+2066..U+2069) is one of them too. Held to Unicode's own files by the tests.
constexpr code_point_range hidden_ranges[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// A well-formed UTF-8 sequence's code point and length; an ill-formed byte stands alone, as no
// character (a decoder shows it as U+FFFD, which is not hidden).
struct decoded {
    char32_t code_point;
    std::size_t size;
};

constexpr char32_t no_character = 0xFFFFFFFF;

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

decoded decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t size = 0;
    char32_t code_point = 0;
    // The second byte's range for each lead byte, as Unicode's table of well-formed sequences
    // gives it: no overlong forms, no surrogates, nothing past U+10FFFF.
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code_point = lead & 0x0F;
        second_low = lead == 0xE0 ? 0xA0 : 0x80;
        second_high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code_point = lead & 0x07;
        second_low = lead == 0xF0 ? 0x90 : 0x80;
        second_high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {no_character, 1};
    }
    if (text.size() - at < size || byte(1) < second_low || byte(1) > second_high) {
        return {no_character, 1};
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (!is_continuation(byte(i))) {
            return {no_character, 1};
        }
        code_point = (code_point << 6) | (byte(i) & 0x3F);
    }
    return {code_point, size};
}

// Calls `each(at, character)` for every well-formed character that is not ASCII; stops early when
// it returns true, and says whether it did.
template <class Each>
bool find_in_non_ascii(std::string_view text, Each each) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;  // nothing hidden is ASCII: most of a link is skipped here
            continue;
        }
        const decoded character = decode(text, at);
        if (each(at, character)) {
            return true;
        }
        at += character.size;
    }
    return false;
}

}  // namespace

bool is_hidden_character(char32_t code_point) {
    // The first range that starts past it; the one before, if any, is the only one it can be in.
    const auto* after = std::partition_point(
        std::begin(hidden_ranges), std::end(hidden_ranges),
        [code_point](const code_point_range& range) { return range.first <= code_point; });
    return after != std::begin(hidden_ranges) && code_point <= std::prev(after)->last;
}

bool holds_hidden_characters(std::string_view text) {
    return find_in_non_ascii(text, [](std::size_t, decoded character) {
        return is_hidden_character(character.code_point);
    });
}

std::string revealed(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    std::size_t copied = 0;
    find_in_non_ascii(text, [&](std::size_t at, decoded character) {
        if (is_hidden_character(character.code_point)) {
            shown.append(text, copied, at - copied);
            char mark[16];
            const int length = std::snprintf(mark, sizeof mark, "<U+%04X>",
                                             static_cast<unsigned>(character.code_point));
            shown.append(mark, static_cast<std::size_t>(length));
            copied = at + character.size;
        }
        return false;
    });
    shown.append(text, copied);
    return shown;
}

}  // namespace direct_link
