// SPDX-License-Identifier: MIT
// The README's examples of the rule, each converted: the README says what the program does.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "direct_link.h"

namespace {

// The text of a cell: what stands between its backticks, with "\n" as the line break it stands
// for.
std::string cell_text(std::string cell) {
    const auto open = cell.find('`');
    const auto close = cell.rfind('`');
    if (open == std::string::npos || close == open) {
        return {};
    }
    std::string text = cell.substr(open + 1, close - open - 1);
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

// The rows of the table that follows the README's marker: (what is pasted, what is shown).
std::vector<std::pair<std::string, std::string>> readme_examples() {
    std::ifstream readme(LINKDIRETTO_README);
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    bool in_table = false;
    while (std::getline(readme, line)) {
        if (line.starts_with("<!-- The rule's examples")) {
            in_table = true;
        } else if (in_table && line.starts_with("| `")) {
            const auto middle = line.find(" | ");
            rows.emplace_back(cell_text(line.substr(0, middle)), cell_text(line.substr(middle)));
        } else if (in_table && !line.starts_with("|")) {
            break;
        }
    }
    return rows;
}

}  // namespace

TEST(readme_rule, examples_are_what_the_program_shows) {
    const auto rows = readme_examples();
    ASSERT_GE(rows.size(), 3U) << "no table of the rule's examples in " << LINKDIRETTO_README;
    for (const auto& [pasted, shown] : rows) {
        EXPECT_EQ(direct_link::make_direct_url(pasted), shown) << "pasting \"" << pasted << '"';
    }
}
