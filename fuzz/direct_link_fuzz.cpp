// SPDX-License-Identifier: MIT
// Both searches of the conversion against the PCRE2 implementation, on whatever libFuzzer makes;
// and what is drawn of the answer: printable ASCII alone for a link, read back whole by a copy,
// and any part of it copying a run of the answer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "direct_link.h"
#include "direct_link_detail.h"
#include "pcre2_reference.h"
#include "shown_answer.h"

namespace {

// Runs each input once through the reference and then through both searches; the first result that
// differs aborts the process, which libFuzzer reports as a crash, saving the input.
void expect_same(std::string_view input, const std::string& actual, const std::string& expected,
                 const char* search) {
    if (actual != expected) {
        std::fprintf(stderr, "mismatch on the %s search for a %zu-byte input\n", search,
                     input.size());
        std::abort();
    }
}

void fail(const char* what, std::size_t size) {
    std::fprintf(stderr, "%s, for a %zu-byte input\n", what, size);
    std::abort();
}

void expect_drawn_and_copied(const std::string& answer, std::size_t input_size) {
    const std::string shown = direct_link::shown_answer(answer);
    if (!direct_link::is_direct_link(answer)) {
        if (shown != answer) {
            fail("a message drawn otherwise", input_size);
        }
        return;
    }
    for (const char c : shown) {
        if (c < 0x21 || c > 0x7E) {
            fail("a link drawn outside printable ASCII", input_size);
        }
    }
    // Where no ill-formed byte was drawn as U+FFFD, all of it copies the answer, and any part a
    // run of it.
    if (shown.find("<U+FFFD>") != std::string::npos) {
        return;
    }
    if (direct_link::copied_part(shown, 0, shown.size()) != answer) {
        fail("all of a link copied otherwise", input_size);
    }
    // Every part of up to two marks' length, from every character past the prefix.
    for (std::size_t begin = direct_link::DLINK.size(); begin < shown.size(); ++begin) {
        for (std::size_t end = begin + 1; end <= begin + 2 * direct_link::longest_mark; ++end) {
            if (answer.find(direct_link::copied_part(shown, begin, end)) == std::string::npos) {
                fail("a part of a link copied as no run of it", input_size);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace detail = direct_link::detail;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string expected = reference::make_direct_url(input);
    expect_same(input, detail::make_direct_url<detail::portable_search>(input), expected,
                "portable");
    expect_same(input, detail::make_direct_url<detail::vectorised_search>(input), expected,
                "vectorised");
    expect_drawn_and_copied(expected, size);
    return 0;
}
