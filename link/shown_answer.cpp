// SPDX-License-Identifier: MIT
#include "shown_answer.h"

#include <algorithm>

#include "direct_link.h"

namespace direct_link {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

// A character that is drawn as itself: printable ASCII, but "<", which opens every mark.
bool drawn_as_itself(unsigned char byte) {
    return byte >= 0x21 && byte <= 0x7E && byte != '<';
}

struct decoded {
    char32_t code_point;
    std::size_t size;
};

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character that starts at `at`, and its length in bytes. A byte that starts no well-formed
// sequence stands alone, as U+FFFD: no overlong form, no surrogate, nothing past U+10FFFF (the
// table of well-formed sequences in the Unicode standard, chapter 3).
decoded decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t size = 0;
    char32_t code_point = 0;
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
        return {replacement_character, 1};
    }
    if (text.size() - at < size || byte(1) < second_low || byte(1) > second_high) {
        return {replacement_character, 1};
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (!is_continuation(byte(i))) {
            return {replacement_character, 1};
        }
        code_point = (code_point << 6) | (byte(i) & 0x3F);
    }
    return {code_point, size};
}

void append_mark(std::string& shown, char32_t code_point) {
    constexpr char hex[] = "0123456789ABCDEF";
    char digits[6];
    std::size_t count = 0;
    for (char32_t rest = code_point; rest != 0 || count < 4; rest >>= 4) {
        digits[count++] = hex[rest & 0xF];
    }
    shown += "<U+";
    while (count > 0) {
        shown += digits[--count];
    }
    shown += '>';
}

void append_utf8(std::string& text, char32_t code_point) {
    if (code_point < 0x80) {
        text += char(code_point);
    } else if (code_point < 0x800) {
        text += char(0xC0 | (code_point >> 6));
        text += char(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        text += char(0xE0 | (code_point >> 12));
        text += char(0x80 | ((code_point >> 6) & 0x3F));
        text += char(0x80 | (code_point & 0x3F));
    } else {
        text += char(0xF0 | (code_point >> 18));
        text += char(0x80 | ((code_point >> 12) & 0x3F));
        text += char(0x80 | ((code_point >> 6) & 0x3F));
        text += char(0x80 | (code_point & 0x3F));
    }
}

// Where the mark that holds shown[i] starts, or npos where shown[i] stands for itself. Every "<"
// of what is shown opens a mark, and no mark holds another "<" or a ">" before its last.
std::size_t mark_holding(std::string_view shown, std::size_t i) {
    const std::size_t from = i >= longest_mark - 1 ? i - (longest_mark - 1) : 0;
    const std::size_t open = shown.substr(from, i + 1 - from).rfind('<');
    if (open == std::string_view::npos) {
        return open;
    }
    const std::size_t close = shown.find('>', from + open);
    return close != std::string_view::npos && close >= i ? from + open : std::string_view::npos;
}

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The character of the mark at shown[at...], and the mark's length; nothing where no mark of a
// character stands there.
decoded read_mark(std::string_view shown, std::size_t at) {
    constexpr std::string_view opening = "<U+";
    if (shown.substr(at, opening.size()) != opening) {
        return {0, 0};
    }
    char32_t code_point = 0;
    std::size_t digits = 0;
    std::size_t i = at + opening.size();
    for (; i < shown.size() && is_hex_digit(shown[i]) && digits < 6; ++i, ++digits) {
        const char c = shown[i];
        code_point = code_point * 16 + char32_t(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    const bool is_character =
        code_point <= 0x10FFFF && (code_point < 0xD800 || code_point > 0xDFFF);
    if (digits < 4 || i == shown.size() || shown[i] != '>' || !is_character) {
        return {0, 0};
    }
    return {code_point, i + 1 - at};
}

}  // namespace

std::string shown_answer(std::string_view direct_url) {
    if (!is_direct_link(direct_url)) {
        return std::string(direct_url);
    }
    std::string shown;
    shown.reserve(direct_url.size());
    std::size_t drawn_from = 0;  // the start of the run of characters drawn as themselves
    for (std::size_t at = 0; at < direct_url.size();) {
        if (drawn_as_itself(static_cast<unsigned char>(direct_url[at]))) {
            ++at;  // most of a link: appended a run at a time
            continue;
        }
        shown.append(direct_url, drawn_from, at - drawn_from);
        const decoded character = decode(direct_url, at);
        append_mark(shown, character.code_point);
        at += character.size;
        drawn_from = at;
    }
    shown.append(direct_url, drawn_from);
    return shown;
}

bool warns_of(std::string_view direct_url) {
    if (!is_direct_link(direct_url)) {
        return false;
    }
    const std::string_view file_gdrive = direct_url.substr(DLINK.size());
    return !std::all_of(file_gdrive.begin(), file_gdrive.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

std::string copied_part(std::string_view shown, std::size_t begin, std::size_t end) {
    end = std::min(end, shown.size());
    begin = std::min(begin, end);
    if (begin == end) {
        return {};
    }
    // A mark that the selection starts in is taken from its "<"; one that it ends in is read
    // whole from there, past `end`.
    if (const std::size_t open = mark_holding(shown, begin); open != std::string_view::npos) {
        begin = open;
    }
    std::string copied;
    copied.reserve(end - begin);
    for (std::size_t at = begin; at < end;) {
        const decoded mark = shown[at] == '<' ? read_mark(shown, at) : decoded{0, 0};
        if (mark.size == 0) {
            copied += shown[at++];  // a character that stands for itself
            continue;
        }
        append_utf8(copied, mark.code_point);
        at += mark.size;
    }
    return copied;
}

}  // namespace direct_link
