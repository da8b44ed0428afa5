// SPDX-License-Identifier: MIT
// Both searches of the conversion against the PCRE2 implementation, on whatever libFuzzer makes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "direct_link_detail.h"
#include "pcre2_reference.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace detail = direct_link::detail;
    // The length is explicit, so zero bytes count as input and an empty input is valid.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string expected = reference::make_direct_url(input);
    expect_same(input, detail::make_direct_url<detail::portable_search>(input), expected,
                "portable");
    // Vector steps need 64 bytes plus the needle's length less one, 68 for a five-byte needle;
    // shorter inputs, or x86 without AVX2, take the portable code again.
    expect_same(input, detail::make_direct_url<detail::vectorised_search>(input), expected,
                "vectorised");
    return 0;
}
