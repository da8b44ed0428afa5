#include "byte_search.h"

#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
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

#if defined(__SSE2__)

namespace {

constexpr std::size_t block = 16;

__m128i load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

__m128i splat(char c) { return _mm_set1_epi8(c); }

unsigned matches(__m128i bytes, __m128i wanted) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
}

// Bit i is set where the needle may start at p + i: its first, second and last bytes are there.
// Candidates still need a full comparison.
class needle_filter {
public:
    explicit needle_filter(std::string_view needle)
        : first_(splat(needle[0])),
          second_(splat(needle[1])),
          last_(splat(needle.back())),
          last_offset_(needle.size() - 1) {}

    unsigned candidates(const char* p) const {
        return matches(load(p), first_) & matches(load(p + 1), second_) &
               matches(load(p + last_offset_), last_);
    }

private:
    __m128i first_, second_, last_;
    std::size_t last_offset_;
};

bool starts_with_at(const char* p, std::string_view needle) {
    return std::memcmp(p, needle.data(), needle.size()) == 0;
}

// Whether a whole block of candidates starting at `from` can be read without reading past the end.
bool block_fits(std::string_view haystack, std::string_view needle, std::size_t from) {
    return haystack.size() - from >= block + needle.size() - 1;
}

}  // namespace

std::size_t vectorised_search::find(std::string_view haystack, std::string_view needle,
                                    std::size_t from) {
    assert(needle.size() >= 2);
    if (from > haystack.size()) {
        return npos;
    }
    const needle_filter filter(needle);
    const char* const data = haystack.data();
    for (; block_fits(haystack, needle, from); from += block) {
        for (unsigned mask = filter.candidates(data + from); mask != 0; mask &= mask - 1) {
            const std::size_t at = from + static_cast<std::size_t>(__builtin_ctz(mask));
            if (starts_with_at(data + at, needle)) {
                return at;
            }
        }
    }
    return portable_search::find(haystack, needle, from);
}

std::size_t vectorised_search::find_in_line(std::string_view haystack, std::string_view needle,
                                            std::size_t from) {
    assert(needle.size() >= 2);
    if (from > haystack.size()) {
        return npos;
    }
    const needle_filter filter(needle);
    const __m128i line_feed = splat('\n');
    const char* const data = haystack.data();
    for (; block_fits(haystack, needle, from); from += block) {
        const char* const p = data + from;
        unsigned mask = filter.candidates(p) | matches(load(p), line_feed);
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = from + static_cast<std::size_t>(__builtin_ctz(mask));
            if (data[at] == '\n' || starts_with_at(data + at, needle)) {
                return at;
            }
        }
    }
    return portable_search::find_in_line(haystack, needle, from);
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

#endif

}  // namespace direct_link::detail
