// SPDX-License-Identifier: MIT
// The conversion against an independent PCRE2 implementation of the same rule, on every short
// input built from the pieces that matter and on many random longer ones.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>

#include "direct_link.h"
#include "pcre2_reference.h"
#include "search_variants.h"

namespace {

using direct_link::GDRIVE_DOMAIN;

// Pieces whose sequences build every shape: both delimiters whole and in parts, overlapping
// "/d/d/", runs broken by a line feed, and ordinary bytes.
constexpr std::array<std::string_view, 9> pieces = {"/", "d", "/d/", "/view", "/vie",
                                                    "w", "x", "\n",  "\r"};
constexpr int max_pieces = 7;

class reference_comparison : public testing::TestWithParam<search_variant> {
protected:
    // Compares on `body` alone and with the host before and after it; stops the test at the
    // first disagreement.
    void expect_same_as_reference(const std::string& body) {
        const std::string inputs[] = {body, std::string(GDRIVE_DOMAIN) + body,
                                      body + std::string(GDRIVE_DOMAIN)};
        for (const std::string& input : inputs) {
            const std::string expected = reference::make_direct_url(input);
            const std::string actual = GetParam().convert(input);
            if (actual != expected) {
                ADD_FAILURE() << "input " << testing::PrintToString(input) << "\n  expected "
                              << testing::PrintToString(expected) << "\n  actual   "
                              << testing::PrintToString(actual);
                mismatches_ += 1;
            }
            compared_ += 1;
        }
    }

    void enumerate(std::string& body, int pieces_left) {
        expect_same_as_reference(body);
        if (pieces_left == 0 || mismatches_ > 0) {
            return;
        }
        for (const std::string_view piece : pieces) {
            body.append(piece);
            enumerate(body, pieces_left - 1);
            body.resize(body.size() - piece.size());
        }
    }

    std::size_t compared_ = 0;
    std::size_t mismatches_ = 0;
};

TEST_P(reference_comparison, agrees_on_every_short_input) {
    std::string body;
    enumerate(body, max_pieces);
    EXPECT_EQ(mismatches_, 0u);
    RecordProperty("compared", std::to_string(compared_));
}

// Random texts of up to a few kilobytes: pieces, arbitrary bytes (NUL and non-ASCII included)
// and the host at random places, so that matches straddle the vector steps in every way. One in
// four starts as a shared link does.
TEST_P(reference_comparison, agrees_on_random_inputs) {
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<int> piece_or_byte(0, int(pieces.size()) + 3);
    std::uniform_int_distribution<int> any_byte(0, 255);
    std::uniform_int_distribution<int> length_class(0, 9);
    for (int round = 0; round < 60'000 && mismatches_ == 0; ++round) {
        const std::size_t pieces_wanted =
            length_class(random) == 0 ? 1 + random() % 1500 : random() % 60;
        std::string body = random() % 4 == 0 ? "https://drive.google.com/file/d/" : "";
        for (std::size_t i = 0; i < pieces_wanted; ++i) {
            const int pick = piece_or_byte(random);
            if (pick < int(pieces.size())) {
                body.append(pieces[pick]);
            } else if (pick == int(pieces.size())) {
                body.append(GDRIVE_DOMAIN);
            } else {
                body.push_back(static_cast<char>(any_byte(random)));
            }
        }
        expect_same_as_reference(body);
    }
    EXPECT_EQ(mismatches_, 0u);
}

INSTANTIATE_TEST_SUITE_P(on_each_search, reference_comparison, testing::ValuesIn(search_variants),
                         variant_name);

// The yardstick and the engines that the benchmark times follow the same rule.
TEST(reference, every_engine_follows_the_rule_on_known_inputs) {
    for (auto* engine : {&reference::make_direct_url, &reference::make_direct_url_pcre2_jit,
                         &reference::make_direct_url_re2}) {
        EXPECT_EQ(engine("drive.google.com/d/A\r/view"), std::string(direct_link::DLINK) + "A\r");
        EXPECT_EQ(engine("drive.google.com/d/A/x/d/B/view"),
                  std::string(direct_link::DLINK) + "A/x/d/B");
        EXPECT_EQ(engine("drive.google.com/d/A\n/view"), direct_link::NO_FILE_ID);
        EXPECT_EQ(engine("drive.google.com/d//view"), direct_link::NO_FILE_ID);
        EXPECT_EQ(engine("/d/A/view"), direct_link::NOT_A_GDRIVE_LINK);
    }
}

}  // namespace
