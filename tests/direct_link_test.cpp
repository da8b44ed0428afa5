// SPDX-License-Identifier: MIT
#include "direct_link.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "conversion_cases.h"
#include "search_variants.h"

namespace conversion_table {

// GoogleTest finds this by argument-dependent lookup, so it must stay in conversion_case's
// namespace. It prints the name alone, as inputs may hold NUL bytes or invalid UTF-8.
void PrintTo(const conversion_case& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace conversion_table

namespace {

using conversion_table::conversion_case;
using conversion_table::direct;
using direct_link::DLINK;
using direct_link::NOT_A_GDRIVE_LINK;

class conversion : public testing::TestWithParam<search_variant> {};

// Every row of the table, on each search, is a test of its own: "sharing_link_portable".
class each_case : public testing::TestWithParam<std::tuple<conversion_case, search_variant>> {};

TEST_P(each_case, gives_the_expected_text) {
    const auto& [c, variant] = GetParam();
    EXPECT_EQ(variant.convert(c.input), c.expected);
}

// GoogleTest takes only letters, digits and underscores in a test name, and needs each to be
// unique. "edit link" becomes "edit_link_" plus the variant's name, so two rows whose names differ
// only in punctuation would clash.
std::string case_name(const testing::TestParamInfo<each_case::ParamType>& info) {
    std::string name = std::get<0>(info.param).name;
    for (char& ch : name) {
        // std::isalnum is undefined for a negative char, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name + "_" + std::get<1>(info.param).name;
}

// The same row inside long texts, where the vectorised search reads it 64 bytes a step rather than
// leaving it to the portable code for the short tail.
TEST_P(each_case, gives_the_expected_text_inside_a_long_text) {
    const auto& [c, variant] = GetParam();
    for (const std::size_t offset : conversion_table::long_text_offsets) {
        // At offset 63 the added line feed is byte 63 and the input starts at byte 64, right on a
        // step's edge.
        EXPECT_EQ(variant.convert(conversion_table::in_a_long_text(c.input, offset)), c.expected)
            << "after " << offset << " bytes of filler";
    }
}

// Combine's order must match each_case's tuple, which case_name reads by index.
INSTANTIATE_TEST_SUITE_P(table, each_case,
                         testing::Combine(testing::ValuesIn(conversion_table::cases),
                                          testing::ValuesIn(search_variants)),
                         case_name);

// With no line feed anywhere, the padding stays out of the result only because the identifier
// starts after "/d/" and ends at "/view".
TEST_P(conversion, ignores_everything_around_a_long_identifier) {
    const std::string file_gdrive(100'000, 'x');
    const std::string padding(50'000, ' ');
    EXPECT_EQ(GetParam().convert(padding + "drive.google.com/d/" + file_gdrive + "/view" + padding),
              direct(file_gdrive));
}

INSTANTIATE_TEST_SUITE_P(on_each_search, conversion, testing::ValuesIn(search_variants),
                         variant_name);

// Spelled out here because direct() builds the expected texts from DLINK itself, so a changed
// prefix would still match them.
TEST(constants, direct_link_prefix_carries_the_host) {
    EXPECT_EQ(direct_link::GDRIVE_DOMAIN, "drive.google.com");
    EXPECT_EQ(DLINK, "https://drive.google.com/uc?export=view&id=");
}

TEST(public_function, runs_the_conversion) {
    EXPECT_EQ(direct_link::make_direct_url("https://drive.google.com/file/d/ABC123/view"),
              direct("ABC123"));
    EXPECT_EQ(direct_link::make_direct_url(""), NOT_A_GDRIVE_LINK);
}

}  // namespace
