// SPDX-License-Identifier: MIT
#include "byte_search.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <string_view>

#include "direct_link.h"

namespace {

using direct_link::detail::portable_search;
using direct_link::detail::vectorised_search;

// Every placement of a needle in haystacks that straddle one and two vector steps, with a line
// feed before, inside or after it, searched from every position: the vectorised search must agree
// with the portable one, at step edges and in the scalar tail alike.
TEST(vectorised_search, agrees_with_portable_search_at_every_offset) {
    const char* const code = direct_link::detail::vectorised_form_uses_avx2() ? "AVX2" : "portable";
    RecordProperty("vectorised_form_runs", code);
    std::cout << "The vectorised form runs its " << code << " code here.\n";
    const std::string_view needles[] = {"/d/", "/view", direct_link::GDRIVE_DOMAIN};
    for (const std::string_view needle : needles) {
        for (std::size_t size = 0; size <= 150; ++size) {
            for (std::size_t at = 0; at + needle.size() <= size; ++at) {
                const std::size_t line_feeds[] = {
                    size,    0, at - 1, at, at + 1, at + needle.size() - 1, at + needle.size(),
                    size - 1};
                for (const std::size_t line_feed : line_feeds) {
                    // A near miss everywhere else: the needle's first two bytes and its last.
                    std::string haystack(size, needle.back());
                    for (std::size_t i = 0; i + 1 < size; i += 3) {
                        haystack[i] = needle[0];
                        haystack[i + 1] = needle[1];
                    }
                    haystack.replace(at, needle.size(), needle);
                    if (line_feed < size) {
                        haystack[line_feed] = '\n';
                    }
                    for (std::size_t from = 0; from <= size + 1; ++from) {
                        const auto expected = portable_search::find(haystack, needle, from);
                        const auto expected_in_line =
                            portable_search::find_in_line(haystack, needle, from);
                        if (vectorised_search::find(haystack, needle, from) != expected ||
                            vectorised_search::find_in_line(haystack, needle, from) !=
                                expected_in_line) {
                            FAIL() << "needle " << needle << ", haystack "
                                   << testing::PrintToString(haystack) << ", from " << from;
                        }
                    }
                }
            }
        }
    }
}

// The search for one needle watching for another, as the conversion runs it ("/d/" and the host):
// one, the other, both or neither placed at every position, among near misses of both, from
// everywhere.
TEST(vectorised_search, watches_for_the_other_needle_as_the_portable_search_does) {
    const std::string_view needle = "/d/";
    const std::string_view watched = direct_link::GDRIVE_DOMAIN;
    for (std::size_t size = 0; size <= 150; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            for (const int placed : {1, 2, 3}) {
                std::string haystack;
                while (haystack.size() < size) {
                    haystack += "/dx/drive.google.co";  // near misses of both
                }
                haystack.resize(size);
                if ((placed & 1) != 0 && at + needle.size() <= size) {
                    haystack.replace(at, needle.size(), needle);
                }
                if ((placed & 2) != 0 && size >= watched.size()) {
                    const std::size_t where = (at * 7) % (size - watched.size() + 1);
                    haystack.replace(where, watched.size(), watched);
                }
                for (std::size_t from = 0; from <= size + 1; ++from) {
                    const auto seen =
                        vectorised_search::find_watching(haystack, needle, watched, from);
                    const auto expected =
                        portable_search::find_watching(haystack, needle, watched, from);
                    if (seen != expected) {
                        FAIL() << "haystack " << testing::PrintToString(haystack) << ", from "
                               << from << ": at " << seen.at << " and " << seen.watched_before
                               << ", expected " << expected.at << " and "
                               << expected.watched_before;
                    }
                }
            }
        }
    }
}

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

}  // namespace
