// SPDX-License-Identifier: MIT
#include "byte_search.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

// The vectorised search needs x86's AVX2 and GCC's or Clang's way of choosing it at run time.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define DIRECT_LINK_HAS_AVX2_PATH 1
#include <immintrin.h>
#endif

namespace direct_link::detail {

#if defined(DIRECT_LINK_HAS_AVX2_PATH)

// AVX2, chosen at run time: two 32-byte vectors a step, fast enough to keep up with the memory.
#define DIRECT_LINK_AVX2 __attribute__((target("avx2")))

namespace {

constexpr std::size_t half = 32;
constexpr std::size_t step = 2 * half;  // one branch a step, and loads enough in flight

DIRECT_LINK_AVX2 __m256i load(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

DIRECT_LINK_AVX2 __m256i splat(char c) {
    return _mm256_set1_epi8(c);
}

DIRECT_LINK_AVX2 __m256i equal(__m256i bytes, __m256i wanted) {
    return _mm256_cmpeq_epi8(bytes, wanted);
}

DIRECT_LINK_AVX2 bool any(__m256i low, __m256i high) {
    const __m256i either = _mm256_or_si256(low, high);
    return _mm256_testz_si256(either, either) == 0;
}

// Bit i is set where byte i of the step is set in its vector.
DIRECT_LINK_AVX2 std::uint64_t bits(__m256i low, __m256i high) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << half;
}

std::size_t first_bit(std::size_t from, std::uint64_t mask) {
    return mask == 0 ? npos : from + static_cast<std::size_t>(__builtin_ctzll(mask));
}

// The processor's own prefetcher does not run far enough ahead of these loops to keep up with a
// text that has left the cache (on a 64 MiB text they ran at a third of the speed without this):
// what a step reads is asked for this far in advance.
constexpr std::size_t prefetch_distance = 8192;

void prefetch(const char* p) {
    __builtin_prefetch(p + prefetch_distance);
}

// Whether a whole step of candidates starting at `from` can be read without reading past the end.
bool step_fits(std::string_view haystack, std::size_t needle_size, std::size_t from) {
    return haystack.size() - from >= step + needle_size - 1;
}

// Where a needle may start: its first, second and last bytes are in place. A candidate is an
// occurrence when the bytes between its second and its last match too.
class candidates {
public:
    DIRECT_LINK_AVX2 explicit candidates(std::string_view needle)
        : needle_(needle),
          first_(splat(needle[0])),
          second_(splat(needle[1])),
          last_(splat(needle.back())) {}

    // Every byte set where the needle may start at p + i.
    DIRECT_LINK_AVX2 __m256i at(const char* p) const {
        return _mm256_and_si256(
            _mm256_and_si256(equal(load(p), first_), equal(load(p + 1), second_)),
            equal(load(p + needle_.size() - 1), last_));
    }

    // Where the first occurrence among the candidates of the step at `from` starts, or npos.
    std::size_t first_in(const char* data, std::size_t from, std::uint64_t mask) const {
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = first_bit(from, mask);
            if (confirmed(data + at)) {
                return at;
            }
        }
        return npos;
    }

private:
    // Word by word, and byte by byte for needles shorter than a word, rather than through memcmp:
    // a call would cost the loop its registers.
    bool confirmed(const char* p) const {
        const std::size_t size = needle_.size();
        if (size < sizeof(std::uint64_t)) {
            for (std::size_t i = 2; i + 1 < size; ++i) {
                if (p[i] != needle_[i]) {
                    return false;
                }
            }
            return true;
        }
        const std::size_t last_word = size - sizeof(std::uint64_t);
        for (std::size_t i = 0; i < last_word; i += sizeof(std::uint64_t)) {
            if (word(p + i) != word(needle_.data() + i)) {
                return false;
            }
        }
        return word(p + last_word) == word(needle_.data() + last_word);
    }

    static std::uint64_t word(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }

    std::string_view needle_;
    __m256i first_, second_, last_;
};

// Where `needle` or, when asked, a line feed first starts at or after `from`, or npos.
template <bool stop_at_line_feed>
DIRECT_LINK_AVX2 std::size_t scan(std::string_view haystack, std::string_view needle,
                                  std::size_t from) {
    const candidates wanted(needle);
    const __m256i line_feed = splat('\n');
    const char* const data = haystack.data();
    for (; step_fits(haystack, needle.size(), from); from += step) {
        const char* const p = data + from;
        prefetch(p);
        const __m256i low = wanted.at(p);
        const __m256i high = wanted.at(p + half);
        __m256i feeds_low = _mm256_setzero_si256();
        __m256i feeds_high = _mm256_setzero_si256();
        if constexpr (stop_at_line_feed) {
            feeds_low = equal(load(p), line_feed);
            feeds_high = equal(load(p + half), line_feed);
        }
        if (!any(_mm256_or_si256(low, feeds_low), _mm256_or_si256(high, feeds_high))) {
            continue;
        }
        const std::size_t at = wanted.first_in(data, from, bits(low, high));
        const std::size_t line_end = first_bit(from, bits(feeds_low, feeds_high));
        if (at != npos || line_end != npos) {
            return std::min(at, line_end);
        }
    }
    return stop_at_line_feed ? portable_search::find_in_line(haystack, needle, from)
                             : portable_search::find(haystack, needle, from);
}

// Both needles in one pass: the step's first two loads serve both. Once `watched` is seen, the
// rest is the plain search for `needle`.
DIRECT_LINK_AVX2 sighting scan_watching(std::string_view haystack, std::string_view needle,
                                        std::string_view watched, std::size_t from) {
    const candidates wanted(needle);
    const candidates watch(watched);
    const char* const data = haystack.data();
    for (; step_fits(haystack, std::max(needle.size(), watched.size()), from); from += step) {
        const char* const p = data + from;
        prefetch(p);
        const __m256i low = wanted.at(p);
        const __m256i high = wanted.at(p + half);
        const __m256i watched_low = watch.at(p);
        const __m256i watched_high = watch.at(p + half);
        if (!any(_mm256_or_si256(low, watched_low), _mm256_or_si256(high, watched_high))) {
            continue;
        }
        const std::size_t at = wanted.first_in(data, from, bits(low, high));
        const std::size_t watched_at = watch.first_in(data, from, bits(watched_low, watched_high));
        if (at != npos) {
            return {at, watched_at < at};
        }
        if (watched_at != npos) {
            return {scan<false>(haystack, needle, from + step), true};
        }
    }
    return portable_search::find_watching(haystack, needle, watched, from);
}

// Asked once, as the program starts, rather than on every search. Should another file's static
// initialisation search before then, it finds false here and gets the portable search's answers.
const bool avx2_supported = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

// Whether the vectorised form takes this search. The portable form takes the rest, and every
// search on a processor without AVX2.
bool vectorised_here(search_form form, std::string_view haystack, std::size_t from) {
    return form == search_form::vectorised && from <= haystack.size() && avx2_supported;
}

}  // namespace

#endif

bool vectorised_form_uses_avx2() {
#if defined(DIRECT_LINK_HAS_AVX2_PATH)
    return avx2_supported;
#else
    return false;
#endif
}

template <search_form form>
std::size_t byte_search<form>::find(std::string_view haystack, std::string_view needle,
                                    std::size_t from) {
#if defined(DIRECT_LINK_HAS_AVX2_PATH)
    if (vectorised_here(form, haystack, from)) {
        assert(needle.size() >= 2);
        return scan<false>(haystack, needle, from);
    }
#endif
    return haystack.find(needle, from);
}

template <search_form form>
std::size_t byte_search<form>::find_in_line(std::string_view haystack, std::string_view needle,
                                            std::size_t from) {
#if defined(DIRECT_LINK_HAS_AVX2_PATH)
    if (vectorised_here(form, haystack, from)) {
        assert(needle.size() >= 2);
        return scan<true>(haystack, needle, from);
    }
#endif
    // Since the needle holds no line feed, any occurrence that starts before the line's end
    // also ends before it.
    const std::size_t line_end = haystack.find('\n', from);
    const std::size_t hit = haystack.substr(0, line_end).find(needle, from);
    return hit != npos ? hit : line_end;
}

template <search_form form>
sighting byte_search<form>::find_watching(std::string_view haystack, std::string_view needle,
                                          std::string_view watched, std::size_t from) {
#if defined(DIRECT_LINK_HAS_AVX2_PATH)
    if (vectorised_here(form, haystack, from)) {
        assert(needle.size() >= 2 && watched.size() >= 2);
        return scan_watching(haystack, needle, watched, from);
    }
#endif
    const std::size_t at = haystack.find(needle, from);
    // A `watched` that starts before `at` ends before this; nothing further is read.
    const std::size_t watched_end = at == npos ? npos : at + watched.size() - 1;
    return {at, haystack.substr(0, watched_end).find(watched, from) < at};
}

template struct byte_search<search_form::portable>;
template struct byte_search<search_form::vectorised>;

}  // namespace direct_link::detail
