// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

// The two substring searches the conversion is built on, in two interchangeable forms: a portable
// one on top of the standard library, and a vectorised one that reads 32 bytes a step. They give
// the same answers; the tests hold them to it.
namespace direct_link::detail {

inline constexpr std::size_t npos = std::string_view::npos;

struct portable_search {
    // Where `needle` first starts at or after `from`, or npos.
    static std::size_t find(std::string_view haystack, std::string_view needle, std::size_t from);

    // Where `needle` or a line feed first starts at or after `from`, whichever comes first, or
    // npos. `needle` must not hold a line feed.
    static std::size_t find_in_line(std::string_view haystack, std::string_view needle,
                                    std::size_t from);

    // Where `one` or `other` first starts at or after `from`, whichever comes first, or npos:
    // one pass for two needles.
    static std::size_t find_either(std::string_view haystack, std::string_view one,
                                   std::string_view other, std::size_t from);
};

// Same contract; every needle must be at least two bytes long. On a processor without AVX2 it is
// the portable search.
struct vectorised_search {
    static std::size_t find(std::string_view haystack, std::string_view needle, std::size_t from);
    static std::size_t find_in_line(std::string_view haystack, std::string_view needle,
                                    std::size_t from);
    static std::size_t find_either(std::string_view haystack, std::string_view one,
                                   std::string_view other, std::size_t from);
};

}  // namespace direct_link::detail
