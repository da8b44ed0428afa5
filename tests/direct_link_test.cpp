// SPDX-License-Identifier: MIT
#include "direct_link.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "search_variants.h"

namespace {

using namespace std::string_literals;
using direct_link::DLINK;
using direct_link::NO_FILE_ID;
using direct_link::NOT_A_GDRIVE_LINK;

std::string direct(std::string_view file_gdrive) {
    return std::string(DLINK).append(file_gdrive);
}

struct conversion_case {
    const char* name;
    std::string input;
    std::string expected;
};

const conversion_case cases[] = {
    {"empty input", "", std::string(NOT_A_GDRIVE_LINK)},
    {"sharing link", "https://drive.google.com/file/d/ABC123/view?usp=sharing", direct("ABC123")},
    {"real identifier", "https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view",
     direct("1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123")},
    {"fragment dropped", "https://drive.google.com/file/d/ABC/view#top", direct("ABC")},

    // The host test is an exact, case-sensitive substring test, wherever the host stands.
    {"host in capitals", "https://DRIVE.GOOGLE.COM/file/d/ABC123/view",
     std::string(NOT_A_GDRIVE_LINK)},
    {"host in mixed case", "https://Drive.Google.com/file/d/ABC123/view",
     std::string(NOT_A_GDRIVE_LINK)},
    {"no host", "https://example.com/file/d/ABC123/view", std::string(NOT_A_GDRIVE_LINK)},
    {"host after the path", "/d/ABC/view drive.google.com", direct("ABC")},
    {"host on another line", "drive.google.com\n/file/d/ABC/view", direct("ABC")},
    {"host inside the identifier", "/d/drive.google.com/view", direct("drive.google.com")},
    // The search for the identifier skips this line; the host on it still counts.
    {"host on a skipped line", "/d/A\ndrive.google.com\n/d/B/view", direct("B")},

    {"edit link", "https://drive.google.com/file/d/ABC123/edit", std::string(NO_FILE_ID)},
    {"identifier in the query", "https://drive.google.com/open?id=ABC123", std::string(NO_FILE_ID)},
    {"host only", "drive.google.com", std::string(NO_FILE_ID)},
    {"empty identifier", "drive.google.com/d//view", std::string(NO_FILE_ID)},
    {"/view straight after /d/, then another", "drive.google.com/d//view/view", direct("/view")},
    {"/d/ at the very end", "drive.google.com/d/", std::string(NO_FILE_ID)},
    {"/d/ and one byte at the end", "drive.google.com/d/x", std::string(NO_FILE_ID)},
    {"near miss", "drive.google.com/d/x/vie", std::string(NO_FILE_ID)},
    {"near misses", "drive.google.com/d/x/viex/viex/vie", std::string(NO_FILE_ID)},

    // The identifier runs from the first "/d/" to the nearest "/view" after it.
    {"nested /d/", "drive.google.com/d/A/x/d/B/view", direct("A/x/d/B")},
    {"overlapping /d/d/", "drive.google.com/d/d/view", direct("d")},
    {"overlapping /d/d/d/", "drive.google.com/d/d/d/view", direct("d/d")},
    {"nearest /view", "drive.google.com/d/A/view/B/view", direct("A")},
    {"/view overlapping /d/", "drive.google.com/d/view/view", direct("view")},

    {"spaces around the link", "  https://drive.google.com/file/d/ABC123/view?usp=sharing  ",
     direct("ABC123")},
    {"spaces inside the identifier", "drive.google.com/d/A B /view", direct("A B ")},

    // Only a line feed ends a run.
    {"line feed in the identifier", "drive.google.com/d/A\nB/view", std::string(NO_FILE_ID)},
    {"match on a later line", "drive.google.com/d/A\n/d/B/view", direct("B")},
    {"/view alone on the next line", "drive.google.com/d/A/d/B\n/view", std::string(NO_FILE_ID)},
    {"many lines, match on the last", "drive.google.com\n/d/a\n/d/b/edit\nx\n/d/c/view",
     direct("c")},
    {"/view line ahead of the match", "drive.google.com/d/a\nx/view/d/b/view", direct("b")},
    {"/view on a line with /d/ after it", "drive.google.com/d/a\n/view/d/\n/d/c/view", direct("c")},
    {"line feed right after /d/", "drive.google.com/d/\n/view", std::string(NO_FILE_ID)},
    {"carriage return kept", "drive.google.com/d/A\r/view\r\n", direct("A\r")},
    {"CRLF lines", "drive.google.com\r\n/d/A\r\n/d/B/view\r\n", direct("B")},
    {"line separator kept", "drive.google.com/d/A\u2028B/view", direct("A\u2028B")},
    {"NUL bytes kept", "drive.google.com/d/A\0B/view\0"s, direct("A\0B"s)},
    {"non-ASCII identifier", "drive.google.com/d/città✓日本/view", direct("città✓日本")},
    {"invalid UTF-8 kept", "drive.google.com/d/\xff\xfe\x80/view", direct("\xff\xfe\x80")},

    // A link that starts as a shared one does, and goes on in every way but the usual.
    {"shared start alone", "https://drive.google.com/file/d/", std::string(NO_FILE_ID)},
    {"shared start, /view straight after", "https://drive.google.com/file/d//view",
     std::string(NO_FILE_ID)},
    {"shared start, two /view after", "https://drive.google.com/file/d//view/view",
     direct("/view")},
    {"shared start, line feed after", "https://drive.google.com/file/d/\n/d/B/view", direct("B")},
    {"shared start, line feed inside", "https://drive.google.com/file/d/A\nB/view",
     std::string(NO_FILE_ID)},
    {"shared start, /d/ overlapping", "https://drive.google.com/file/d/d/view", direct("d")},
    {"shared start one byte short", "https://drive.google.com/file/d", std::string(NO_FILE_ID)},
};

class conversion : public testing::TestWithParam<search_variant> {};

void PrintTo(const conversion_case& c, std::ostream* out) {
    *out << c.name;
}

// Every row of the table, on each search, is a test of its own: "sharing_link_portable".
class each_case : public testing::TestWithParam<std::tuple<conversion_case, search_variant>> {};

TEST_P(each_case, gives_the_expected_text) {
    const auto& [c, variant] = GetParam();
    EXPECT_EQ(variant.convert(c.input), c.expected);
}

std::string case_name(const testing::TestParamInfo<each_case::ParamType>& info) {
    std::string name = std::get<0>(info.param).name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(table, each_case,
                         testing::Combine(testing::ValuesIn(cases),
                                          testing::ValuesIn(search_variants)),
                         case_name);

TEST_P(conversion, ignores_everything_around_a_long_identifier) {
    const std::string file_gdrive(100'000, 'x');
    const std::string padding(50'000, ' ');
    EXPECT_EQ(GetParam().convert(padding + "drive.google.com/d/" + file_gdrive + "/view" + padding),
              direct(file_gdrive));
}

INSTANTIATE_TEST_SUITE_P(on_each_search, conversion, testing::ValuesIn(search_variants),
                         variant_name);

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
