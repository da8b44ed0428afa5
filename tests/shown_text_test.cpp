// SPDX-License-Identifier: MIT
// What the window and the page draw of an answer, and copy of a selection of it; and what the
// field keeps of a paste.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "direct_link.h"
#include "field_text.h"
#include "shown_answer.h"
#include "shown_text_cases.h"

namespace {

using direct_link::copied_part;
using direct_link::DLINK;
using direct_link::shown_answer;
using direct_link::warns_of;
using namespace std::string_literals;

bool is_printable_ascii(std::string_view text) {
    for (const char c : text) {
        if (c < 0x21 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

TEST(shown_answer, draws_each_class_of_identifier_in_printable_ascii) {
    for (const auto& c : shown_text_table::shown_cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = std::string(DLINK) + c.file_gdrive;
        const std::string shown = shown_answer(answer);
        EXPECT_EQ(shown, std::string(DLINK) + c.shown);
        EXPECT_TRUE(is_printable_ascii(shown));
        EXPECT_EQ(warns_of(answer), c.warns);
        // All of it selected copies the answer as it is.
        EXPECT_EQ(copied_part(shown, 0, shown.size()), answer);
    }
}

// Two answers that copy different texts never draw the same: every pair of the table's.
TEST(shown_answer, draws_different_answers_differently) {
    for (const auto& a : shown_text_table::shown_cases) {
        for (const auto& b : shown_text_table::shown_cases) {
            if (a.file_gdrive != b.file_gdrive) {
                EXPECT_NE(a.shown, b.shown) << a.name << " / " << b.name;
            }
        }
    }
}

TEST(shown_answer, draws_the_messages_as_they_are) {
    for (const std::string_view message :
         {direct_link::NOT_A_GDRIVE_LINK, direct_link::NO_FILE_ID}) {
        EXPECT_EQ(shown_answer(message), message);
        EXPECT_FALSE(warns_of(message));
    }
}

// No decoder shows an ill-formed byte as itself: each is drawn as U+FFFD's mark, and what follows
// it is read afresh. An overlong "/" is not a "/".
TEST(shown_answer, draws_each_ill_formed_byte_as_a_replacement_mark) {
    struct ill_formed_case {
        std::string bytes;
        std::string shown;
    };
    const std::string fffd = "<U+FFFD>";
    const ill_formed_case cases[] = {
        {"\xC0\xAF", fffd + fffd},                        // "/" in two bytes
        {"\xE0\x80\xAF", fffd + fffd + fffd},             // "/" in three bytes
        {"\xF0\x82\x80\xAE", fffd + fffd + fffd + fffd},  // U+202E in four
        {"\xED\xA0\x80", fffd + fffd + fffd},             // a surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
        {"\xE2\x80", fffd + fffd},                        // U+202E cut short at the end
        {"\xE2\x80\xE2\x80\xAE", fffd + fffd + "<U+202E>"},
        {"\xFF\xFE", fffd + fffd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(shown_answer(std::string(DLINK) + "A" + c.bytes + "B"),
                  std::string(DLINK) + "A" + c.shown + "B");
    }
}

TEST(shown_answer, takes_a_long_answer_whole) {
    const std::string plain(1 << 20, 'x');
    const std::string dlink(DLINK);
    EXPECT_EQ(shown_answer(dlink + plain), dlink + plain);
    EXPECT_EQ(shown_answer(dlink + plain + "\u202E" + plain), dlink + plain + "<U+202E>" + plain);
}

TEST(copied_part, copies_what_a_selection_covers_and_each_mark_whole) {
    for (const auto& c : shown_text_table::selection_cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = shown_answer(std::string(DLINK) + c.file_gdrive);
        EXPECT_EQ(copied_part(shown, DLINK.size() + c.begin, DLINK.size() + c.end), c.copied);
    }
}

// The page hands over the selection with longest_mark characters on each side, not the whole
// answer: a slice gives the same copy.
TEST(copied_part, copies_the_same_from_a_slice_around_the_selection) {
    const std::string shown = shown_answer(std::string(DLINK) + "A\U0010FFFFB\u202E");
    for (std::size_t begin = 0; begin <= shown.size(); ++begin) {
        for (std::size_t end = begin; end <= shown.size(); ++end) {
            const std::size_t from =
                begin > direct_link::longest_mark ? begin - direct_link::longest_mark : 0;
            const std::string_view slice =
                std::string_view(shown).substr(from, end + direct_link::longest_mark - from);
            EXPECT_EQ(copied_part(slice, begin - from, end - from), copied_part(shown, begin, end))
                << begin << ".." << end;
        }
    }
}

TEST(copied_part, is_empty_for_an_empty_selection_and_keeps_to_the_text) {
    const std::string shown = shown_answer(std::string(DLINK) + "\u202E");
    EXPECT_EQ(copied_part(shown, 3, 3), "");
    EXPECT_EQ(copied_part(shown, shown.size() - 2, shown.size() + 100), "\u202E");
    EXPECT_EQ(copied_part(shown, shown.size() + 1, shown.size() + 5), "");
}

// What the user typed into an answer is not a drawing of one: text that only looks like a mark is
// copied as it stands.
TEST(copied_part, copies_what_no_mark_of_a_character_is_as_it_stands) {
    for (const std::string& text :
         {"<U+D800>"s, "<U+110000>"s, "<U+12>"s, "<U+1234567>"s, "<U+abcd>"s, "<U+202E"s, "<"s}) {
        EXPECT_EQ(copied_part(text, 0, text.size()), text);
    }
}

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
