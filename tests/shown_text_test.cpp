// SPDX-License-Identifier: MIT
// What the window and the page show of an answer, and keep of a paste: the hidden characters
// written out, by Unicode's own list of them, and the field's rule for line breaks and NUL.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "direct_link.h"
#include "field_text.h"
#include "hidden_characters.h"
#include "shown_text_cases.h"

namespace {

using direct_link::holds_hidden_characters;
using direct_link::revealed;
using namespace std::string_literals;

TEST(revealed, writes_out_each_hidden_character_where_it_stands) {
    for (const auto& c : shown_text_table::hidden_cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = std::string(direct_link::DLINK) + c.file_gdrive;
        EXPECT_EQ(revealed(answer), std::string(direct_link::DLINK) + c.shown);
        EXPECT_EQ(holds_hidden_characters(answer), c.shown != c.file_gdrive);
    }
}

// A decoder shows each of these as U+FFFD, which hides nothing: they are left byte for byte.
TEST(revealed, leaves_ill_formed_bytes_as_they_are) {
    const std::string ill_formed[] = {
        "\xC0\xAD",          // U+00AD written overlong
        "\xF0\x82\x80\xAE",  // U+202E written overlong
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xE2\x80",          // U+202E cut short at the end
        "\x80\xAE",          // continuation bytes alone
        "\xFF\xFE",
    };
    for (const std::string& bytes : ill_formed) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(revealed("A" + bytes), "A" + bytes);
        EXPECT_FALSE(holds_hidden_characters("A" + bytes));
    }
    // What follows a sequence cut short is read afresh.
    EXPECT_EQ(revealed("\xE2\x80\xE2\x80\xAE"), "\xE2\x80<U+202E>");
}

TEST(revealed, takes_a_long_text_whole) {
    const std::string plain(1 << 20, 'x');
    EXPECT_EQ(revealed(plain), plain);
    EXPECT_EQ(revealed(plain + "\u202E" + plain), plain + "<U+202E>" + plain);
}

#ifdef LINKDIRETTO_UNICODE_DATA

// The code points that a file of Unicode's lists with `property`: "0600..0605 ; Prop # ...".
std::vector<bool> with_property(const std::string& file, std::string_view property) {
    std::ifstream lines(std::string(LINKDIRETTO_UNICODE_DATA) + "/" + file);
    if (!lines) {
        ADD_FAILURE() << "cannot read " << LINKDIRETTO_UNICODE_DATA << "/" << file;
    }
    std::vector<bool> has(0x110000);
    for (std::string line; std::getline(lines, line);) {
        const auto semicolon = line.find(';');
        const auto hash = line.find('#');
        if (semicolon == std::string::npos || (hash != std::string::npos && hash < semicolon)) {
            continue;
        }
        std::string_view name = std::string_view(line).substr(semicolon + 1, hash - semicolon - 1);
        name.remove_prefix(name.find_first_not_of(' '));
        name = name.substr(0, name.find_last_not_of(' ') + 1);
        if (name != property) {
            continue;
        }
        const auto dots = line.find("..");
        const auto first = std::stoul(line.substr(0, dots), nullptr, 16);
        const auto last = dots < semicolon ? std::stoul(line.substr(dots + 2), nullptr, 16) : first;
        for (auto code_point = first; code_point <= last; ++code_point) {
            has[code_point] = true;
        }
    }
    return has;
}

TEST(is_hidden_character, is_unicode_default_ignorable_or_bidi_control) {
    const auto ignorable =
        with_property("DerivedCoreProperties.txt", "Default_Ignorable_Code_Point");
    const auto bidi_control = with_property("PropList.txt", "Bidi_Control");
    int listed = 0;
    for (char32_t code_point = 0; code_point < 0x110000; ++code_point) {
        const bool hidden = ignorable[code_point] || bidi_control[code_point];
        listed += hidden;
        EXPECT_EQ(direct_link::is_hidden_character(code_point), hidden)
            << "U+" << std::hex << std::uint32_t(code_point);
    }
    EXPECT_GT(listed, 4000);  // the files were read
}

#endif

// The field's rule on UTF-8 and on UTF-16 (the window's text) alike.
TEST(field_text, keeps_line_feeds_and_tabs_and_drops_nul) {
    for (const auto& c : shown_text_table::field_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(direct_link::field_text(std::string_view(c.pasted)), c.kept);
        EXPECT_EQ(direct_link::field_keeps_whole(std::string_view(c.pasted)), c.pasted == c.kept);
        const std::u16string pasted(c.pasted.begin(), c.pasted.end());  // ASCII
        const std::u16string kept(c.kept.begin(), c.kept.end());
        EXPECT_EQ(direct_link::field_text(std::u16string_view(pasted)), kept);
        EXPECT_EQ(direct_link::field_keeps_whole(std::u16string_view(pasted)), pasted == kept);
    }
}

TEST(field_text, leaves_other_characters_as_they_are) {
    const std::u16string text = u"\u00E8\U0001F600\u2028\u2029\u0085\u202E";
    EXPECT_EQ(direct_link::field_text(std::u16string_view(text)), text);
    const std::string utf8 = "\u00E8\U0001F600\u2028\u2029\u0085\u202E";
    EXPECT_EQ(direct_link::field_text(std::string_view(utf8)), utf8);
}

}  // namespace
