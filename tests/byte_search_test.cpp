// SPDX-License-Identifier: MIT
#include "byte_search.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <string_view>

#include "direct_link.h"
#include "search_agreement.h"

namespace {

using direct_link::detail::portable_search;

// The haystacks' sizes in slices of about the same work (a size's work grows with its square), so
// that the slices can run side by side: under qemu-user the whole takes a minute and more.
struct haystack_sizes {
    std::size_t smallest;
    std::size_t largest;
};
constexpr haystack_sizes slices[] = {{0, 82},    {83, 104},
                                     {105, 119}, {120, 131},
                                     {132, 141}, {142, search_agreement::largest_haystack}};

void PrintTo(const haystack_sizes& sizes, std::ostream* out) {
    *out << sizes.smallest << " to " << sizes.largest << " bytes";
}

std::string slice_name(const testing::TestParamInfo<haystack_sizes>& slice) {
    return "sizes_" + std::to_string(slice.param.smallest) + "_to_" +
           std::to_string(slice.param.largest);
}

TEST(vectorised_search, slices_cover_every_size_once) {
    std::size_t next = 0;
    for (const auto& slice : slices) {
        EXPECT_EQ(slice.smallest, next);
        next = slice.largest + 1;
    }
    EXPECT_EQ(next, search_agreement::largest_haystack + 1);
}

class vectorised_search_by_size : public testing::TestWithParam<haystack_sizes> {};

// The vectorised search must agree with the portable one, at step edges and in the scalar tail
// alike.
TEST_P(vectorised_search_by_size, agrees_with_portable_search_at_every_offset) {
    const char* const code = direct_link::detail::vectorised_form_runs();
    RecordProperty("vectorised_form_runs", code);
    std::cout << "The vectorised form runs its " << code << " code here.\n";
    EXPECT_EQ(search_agreement::first_disagreement_in_find(GetParam().smallest, GetParam().largest),
              "");
}

TEST_P(vectorised_search_by_size, watches_for_the_other_needle_as_the_portable_search_does) {
    EXPECT_EQ(search_agreement::first_disagreement_in_find_watching(GetParam().smallest,
                                                                    GetParam().largest),
              "");
}

INSTANTIATE_TEST_SUITE_P(slices, vectorised_search_by_size, testing::ValuesIn(slices), slice_name);

TEST(portable_search, find_watching_tells_whether_the_watched_needle_came_first) {
    using direct_link::detail::npos;
    using direct_link::detail::sighting;
    const struct {
        std::string_view haystack;
        std::size_t from;
        sighting expected;
    } cases[] = {
        {"xx/d/drive.google.com", 0, {2, false}},
        {"drive.google.com/d/", 0, {16, true}},
        {"drive.google.com/d/", 1, {16, false}},
        {"/d/ drive.google.com", 0, {0, false}},
        {"drive.google.com", 0, {npos, true}},
        {"/d", 0, {npos, false}},
        {"/d/", 4, {npos, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(portable_search::find_watching(c.haystack, "/d/", "drive.google.com", c.from),
                  c.expected)
            << c.haystack << " from " << c.from;
    }
}

TEST(portable_search, find_in_line_stops_at_the_line_feed) {
    EXPECT_EQ(portable_search::find_in_line("ab/view", "/view", 0), 2u);
    EXPECT_EQ(portable_search::find_in_line("ab\n/view", "/view", 0), 2u);
    EXPECT_EQ(portable_search::find_in_line("ab/vie\n", "/view", 0), 6u);
    EXPECT_EQ(portable_search::find_in_line("ab/vie", "/view", 0), direct_link::detail::npos);
    EXPECT_EQ(portable_search::find_in_line("ab", "/view", 3), direct_link::detail::npos);
}

// The search reads a long line a piece at a time: an occurrence or a line feed on either side of
// a piece's edge, or across it, is found where reading the whole line first would find it.
TEST(portable_search, find_in_line_finds_what_straddles_the_pieces_it_reads) {
    using direct_link::detail::npos;
    const std::string_view needle = "/view";
    const auto whole_line_first = [&](std::string_view haystack, std::size_t from) {
        const std::size_t line_end = haystack.find('\n', from);
        const std::size_t hit = haystack.substr(0, line_end).find(needle, from);
        return hit != npos ? hit : line_end;
    };
    for (const std::size_t from : {0u, 3u}) {
        for (const std::size_t edge : {4096u, 8192u}) {
            for (std::size_t at = from + edge - needle.size(); at <= from + edge + 1; ++at) {
                for (const std::size_t line_feed : {npos, at - 1, at + 2, at + needle.size()}) {
                    std::string haystack(from + edge + 64, 'v');
                    haystack.replace(at, needle.size(), needle);
                    if (line_feed != npos) {
                        haystack[line_feed] = '\n';
                    }
                    EXPECT_EQ(portable_search::find_in_line(haystack, needle, from),
                              whole_line_first(haystack, from))
                        << "needle at " << at << ", line feed at " << line_feed << ", from "
                        << from;
                }
            }
        }
    }
    // No occurrence, no line feed: nothing, after every piece.
    EXPECT_EQ(portable_search::find_in_line(std::string(3 * 4096 + 7, 'v'), needle, 0), npos);
}

}  // namespace
