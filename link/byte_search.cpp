// SPDX-License-Identifier: MIT
#include "byte_search.h"

#include <algorithm>
#include <cassert>
#include <cstring>

// The vectorised search needs x86's AVX2 and GCC's or Clang's way of choosing it at run time.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define DIRECT_LINK_HAS_AVX2_PATH 1
#include <immintrin.h>
#endif

namespace direct_link::detail {

std::size_t portable_search::find(std::string_view haystack, std::string_view needle,
                                  std::size_t from) {
    return haystack.find(needle, from);
}

std::size_t portable_search::find_in_line(std::string_view haystack, std::string_view needle,
                                          std::size_t from) {
    // Since the needle holds no line feed, any occurrence that starts before the line's end
    // also ends before it.
    const std::size_t line_end = haystack.find('\n', from);
    const std::size_t hit = haystack.substr(0, line_end).find(needle, from);
    return hit != npos ? hit : line_end;
}

std::size_t portable_search::find_either(std::string_view haystack, std::string_view one,
                                         std::string_view other, std::size_t from) {
    return std::min(haystack.find(one, from), haystack.find(other, from));
}

#if defined(DIRECT_LINK_HAS_AVX2_PATH)

// AVX2, chosen at run time: 32 bytes a step, fast enough to keep up with the memory.
#define DIRECT_LINK_AVX2 __attribute__((target("avx2")))

namespace {

constexpr std::size_t block = 32;

DIRECT_LINK_AVX2 __m256i load(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

DIRECT_LINK_AVX2 __m256i splat(char c) {
    return _mm256_set1_epi8(c);
}

DIRECT_LINK_AVX2 unsigned matches(__m256i bytes, __m256i wanted) {
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, wanted)));
}

bool starts_with_at(const char* p, std::string_view needle) {
    return std::memcmp(p, needle.data(), needle.size()) == 0;
}

// Whether a whole block of candidates starting at `from` can be read without reading past the end.
bool block_fits(std::string_view haystack, std::size_t needle_size, std::size_t from) {
    return haystack.size() - from >= block + needle_size - 1;
}

// The candidates of a block for one needle: its first, second and last bytes are in place.
struct candidates {
    __m256i first, second, last;
    std::size_t last_offset;

    DIRECT_LINK_AVX2 explicit candidates(std::string_view needle)
        : first(splat(needle[0])),
          second(splat(needle[1])),
          last(splat(needle.back())),
          last_offset(needle.size() - 1) {}

    DIRECT_LINK_AVX2 unsigned mask_at(const char* p, __m256i head, __m256i next) const {
        return matches(head, first) & matches(next, second) & matches(load(p + last_offset), last);
    }
};

// Bit i of a block's mask is set where the needle may start at p + i (candidates still need a
// full comparison) or, when asked, where a line feed is.
template <bool stop_at_line_feed>
DIRECT_LINK_AVX2 std::size_t scan(std::string_view haystack, std::string_view needle,
                                  std::size_t from) {
    const candidates wanted(needle);
    const __m256i line_feed = splat('\n');
    const char* const data = haystack.data();
    for (; block_fits(haystack, needle.size(), from); from += block) {
        const char* const p = data + from;
        const __m256i head = load(p);
        unsigned mask = wanted.mask_at(p, head, load(p + 1));
        if constexpr (stop_at_line_feed) {
            mask |= matches(head, line_feed);
        }
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = from + static_cast<std::size_t>(__builtin_ctz(mask));
            if ((stop_at_line_feed && data[at] == '\n') || starts_with_at(data + at, needle)) {
                return at;
            }
        }
    }
    return stop_at_line_feed ? portable_search::find_in_line(haystack, needle, from)
                             : portable_search::find(haystack, needle, from);
}

// Both needles in one pass: the block's first two loads serve both.
DIRECT_LINK_AVX2 std::size_t scan_either(std::string_view haystack, std::string_view one,
                                         std::string_view other, std::size_t from) {
    const candidates wanted_one(one);
    const candidates wanted_other(other);
    const char* const data = haystack.data();
    for (; block_fits(haystack, std::max(one.size(), other.size()), from); from += block) {
        const char* const p = data + from;
        const __m256i head = load(p);
        const __m256i next = load(p + 1);
        for (unsigned mask =
                 wanted_one.mask_at(p, head, next) | wanted_other.mask_at(p, head, next);
             mask != 0; mask &= mask - 1) {
            const std::size_t at = from + static_cast<std::size_t>(__builtin_ctz(mask));
            if (starts_with_at(data + at, one) || starts_with_at(data + at, other)) {
                return at;
            }
        }
    }
    return portable_search::find_either(haystack, one, other, from);
}

bool has_avx2() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

}  // namespace

std::size_t vectorised_search::find(std::string_view haystack, std::string_view needle,
                                    std::size_t from) {
    assert(needle.size() >= 2);
    if (from > haystack.size() || !has_avx2()) {
        return portable_search::find(haystack, needle, from);
    }
    return scan<false>(haystack, needle, from);
}

std::size_t vectorised_search::find_in_line(std::string_view haystack, std::string_view needle,
                                            std::size_t from) {
    assert(needle.size() >= 2);
    if (from > haystack.size() || !has_avx2()) {
        return portable_search::find_in_line(haystack, needle, from);
    }
    return scan<true>(haystack, needle, from);
}

std::size_t vectorised_search::find_either(std::string_view haystack, std::string_view one,
                                           std::string_view other, std::size_t from) {
    assert(one.size() >= 2 && other.size() >= 2);
    if (from > haystack.size() || !has_avx2()) {
        return portable_search::find_either(haystack, one, other, from);
    }
    return scan_either(haystack, one, other, from);
}

#else

std::size_t vectorised_search::find(std::string_view haystack, std::string_view needle,
                                    std::size_t from) {
    return portable_search::find(haystack, needle, from);
}

std::size_t vectorised_search::find_in_line(std::string_view haystack, std::string_view needle,
                                            std::size_t from) {
    return portable_search::find_in_line(haystack, needle, from);
}

std::size_t vectorised_search::find_either(std::string_view haystack, std::string_view one,
                                           std::string_view other, std::size_t from) {
    return portable_search::find_either(haystack, one, other, from);
}

#endif

}  // namespace direct_link::detail
