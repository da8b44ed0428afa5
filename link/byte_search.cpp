// SPDX-License-Identifier: MIT
#include "byte_search.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

// The vectorised search runs on x86's AVX2, chosen at run time where GCC or Clang can choose it,
// on 64-bit Arm's NEON, and on WebAssembly's 128-bit SIMD in a module built with it (-msimd128).
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define DIRECT_LINK_HAS_AVX2_PATH 1
#include <immintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON)
#define DIRECT_LINK_HAS_NEON_PATH 1
#include <arm_neon.h>
#elif defined(__wasm_simd128__)
#define DIRECT_LINK_HAS_SIMD128_PATH 1
#include <wasm_simd128.h>
#endif

#if defined(DIRECT_LINK_HAS_AVX2_PATH) || defined(DIRECT_LINK_HAS_NEON_PATH) || \
    defined(DIRECT_LINK_HAS_SIMD128_PATH)
#define DIRECT_LINK_HAS_VECTOR_PATH 1
#endif

namespace direct_link::detail {

#if defined(DIRECT_LINK_HAS_VECTOR_PATH)

namespace {

// The scans read 64 bytes a step: one branch a step, and loads enough in flight. A `block` holds
// the step's bytes, or one truth value (all bits set, or none) for each of them.
constexpr std::size_t step = 64;

#if defined(DIRECT_LINK_HAS_AVX2_PATH)

// AVX2, chosen at run time: two 32-byte vectors a step, fast enough to keep up with the memory.
#define DIRECT_LINK_VECTOR __attribute__((target("avx2")))
constexpr const char* vector_code = "AVX2";

struct block {
    __m256i low, high;
};

DIRECT_LINK_VECTOR block load(const char* p) {
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))};
}

DIRECT_LINK_VECTOR block splat(char c) {
    const __m256i each = _mm256_set1_epi8(c);
    return {each, each};
}

DIRECT_LINK_VECTOR block none() {
    return {_mm256_setzero_si256(), _mm256_setzero_si256()};
}

DIRECT_LINK_VECTOR block equal(block bytes, block wanted) {
    return {_mm256_cmpeq_epi8(bytes.low, wanted.low), _mm256_cmpeq_epi8(bytes.high, wanted.high)};
}

DIRECT_LINK_VECTOR block both(block a, block b) {
    return {_mm256_and_si256(a.low, b.low), _mm256_and_si256(a.high, b.high)};
}

DIRECT_LINK_VECTOR block either(block a, block b) {
    return {_mm256_or_si256(a.low, b.low), _mm256_or_si256(a.high, b.high)};
}

DIRECT_LINK_VECTOR bool any(block truths) {
    const __m256i all = _mm256_or_si256(truths.low, truths.high);
    return _mm256_testz_si256(all, all) == 0;
}

// Bit i is set where byte i of the step is true.
DIRECT_LINK_VECTOR std::uint64_t bits(block truths) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(truths.low)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(truths.high))} << 32;
}

// Asked once, as the program starts, rather than on every search. Should another file's static
// initialisation search before then, it finds false here and gets the portable search's answers.
const bool vectors_supported = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

#else

// NEON, which every 64-bit Arm processor has, and WebAssembly's SIMD, which every engine that runs
// the module has: both work on 16-byte vectors, four of them a step, with the same code over the
// few operations that each names its own way.
#define DIRECT_LINK_VECTOR
constexpr bool vectors_supported = true;

#if defined(DIRECT_LINK_HAS_NEON_PATH)

constexpr const char* vector_code = "NEON";
using vector = uint8x16_t;

vector load_vector(const char* p) {
    return vld1q_u8(reinterpret_cast<const std::uint8_t*>(p));
}

vector splat_vector(char c) {
    return vdupq_n_u8(static_cast<std::uint8_t>(c));
}

vector equal_vectors(vector a, vector b) {
    return vceqq_u8(a, b);
}

vector and_vectors(vector a, vector b) {
    return vandq_u8(a, b);
}

vector or_vectors(vector a, vector b) {
    return vorrq_u8(a, b);
}

bool any_true(vector truths) {
    return vmaxvq_u8(truths) != 0;
}

#else

constexpr const char* vector_code = "SIMD128";
using vector = v128_t;

vector load_vector(const char* p) {
    return wasm_v128_load(p);
}

vector splat_vector(char c) {
    return wasm_i8x16_splat(c);
}

vector equal_vectors(vector a, vector b) {
    return wasm_i8x16_eq(a, b);
}

vector and_vectors(vector a, vector b) {
    return wasm_v128_and(a, b);
}

vector or_vectors(vector a, vector b) {
    return wasm_v128_or(a, b);
}

bool any_true(vector truths) {
    return wasm_v128_any_true(truths);
}

#endif

struct block {
    vector v[4];
};

template <class Operation>
block each(Operation operation, block a, block b) {
    return {operation(a.v[0], b.v[0]), operation(a.v[1], b.v[1]), operation(a.v[2], b.v[2]),
            operation(a.v[3], b.v[3])};
}

block load(const char* p) {
    return {load_vector(p), load_vector(p + 16), load_vector(p + 32), load_vector(p + 48)};
}

block splat(char c) {
    const vector each = splat_vector(c);
    return {each, each, each, each};
}

block none() {
    return splat(0);
}

block equal(block bytes, block wanted) {
    return each([](vector a, vector b) { return equal_vectors(a, b); }, bytes, wanted);
}

block both(block a, block b) {
    return each([](vector x, vector y) { return and_vectors(x, y); }, a, b);
}

block either(block a, block b) {
    return each([](vector x, vector y) { return or_vectors(x, y); }, a, b);
}

bool any(block truths) {
    return any_true(
        or_vectors(or_vectors(truths.v[0], truths.v[1]), or_vectors(truths.v[2], truths.v[3])));
}

#if defined(DIRECT_LINK_HAS_NEON_PATH)

// Bit i is set where byte i of the step is true. NEON has no instruction for it: each true byte
// keeps its bit's weight within its group of eight, and three rounds of pairwise sums add each
// group's weights into one byte, the groups in order.
std::uint64_t bits(block truths) {
    const uint8x16_t weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const block weighted = both(truths, {weights, weights, weights, weights});
    const uint8x16_t pairs =
        vpaddq_u8(vpaddq_u8(weighted.v[0], weighted.v[1]), vpaddq_u8(weighted.v[2], weighted.v[3]));
    return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(pairs, pairs)), 0);
}

#else

// Bit i is set where byte i of the step is true.
std::uint64_t bits(block truths) {
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        mask |= std::uint64_t{static_cast<std::uint16_t>(wasm_i8x16_bitmask(truths.v[i]))}
                << (16 * i);
    }
    return mask;
}

#endif

#endif

std::size_t first_bit(std::size_t from, std::uint64_t mask) {
    return mask == 0 ? npos : from + static_cast<std::size_t>(__builtin_ctzll(mask));
}

// The processor's own prefetcher does not run far enough ahead of these loops to keep up with a
// text that has left the cache (on a 64 MiB text they ran at a third of the speed without this):
// what a step reads is asked for this far in advance. (WebAssembly has no prefetch; it does
// nothing there.)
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
    DIRECT_LINK_VECTOR explicit candidates(std::string_view needle)
        : needle_(needle),
          first_(splat(needle[0])),
          second_(splat(needle[1])),
          last_(splat(needle.back())) {}

    // Byte i true where the needle may start at p + i.
    DIRECT_LINK_VECTOR block at(const char* p) const {
        return both(both(equal(load(p), first_), equal(load(p + 1), second_)),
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
    block first_, second_, last_;
};

// Where `needle` or, when asked, a line feed first starts at or after `from`, or npos.
template <bool stop_at_line_feed>
DIRECT_LINK_VECTOR std::size_t scan(std::string_view haystack, std::string_view needle,
                                    std::size_t from) {
    const candidates wanted(needle);
    const block line_feed = splat('\n');
    const char* const data = haystack.data();
    for (; step_fits(haystack, needle.size(), from); from += step) {
        const char* const p = data + from;
        prefetch(p);
        const block found = wanted.at(p);
        block feeds = none();
        if constexpr (stop_at_line_feed) {
            feeds = equal(load(p), line_feed);
        }
        if (!any(either(found, feeds))) {
            continue;
        }
        const std::size_t at = wanted.first_in(data, from, bits(found));
        const std::size_t line_end = first_bit(from, bits(feeds));
        if (at != npos || line_end != npos) {
            return std::min(at, line_end);
        }
    }
    return stop_at_line_feed ? portable_search::find_in_line(haystack, needle, from)
                             : portable_search::find(haystack, needle, from);
}

// Both needles in one pass: the step's first two loads serve both. Once `watched` is seen, the
// rest is the plain search for `needle`.
DIRECT_LINK_VECTOR sighting scan_watching(std::string_view haystack, std::string_view needle,
                                          std::string_view watched, std::size_t from) {
    const candidates wanted(needle);
    const candidates watch(watched);
    const char* const data = haystack.data();
    for (; step_fits(haystack, std::max(needle.size(), watched.size()), from); from += step) {
        const char* const p = data + from;
        prefetch(p);
        const block found = wanted.at(p);
        const block watched_found = watch.at(p);
        if (!any(either(found, watched_found))) {
            continue;
        }
        const std::size_t at = wanted.first_in(data, from, bits(found));
        const std::size_t watched_at = watch.first_in(data, from, bits(watched_found));
        if (at != npos) {
            return {at, watched_at < at};
        }
        if (watched_at != npos) {
            return {scan<false>(haystack, needle, from + step), true};
        }
    }
    return portable_search::find_watching(haystack, needle, watched, from);
}

// Whether the vectorised form takes this search. The portable form takes the rest, and every
// search on an x86 processor without AVX2.
bool vectorised_here(search_form form, std::string_view haystack, std::size_t from) {
    return form == search_form::vectorised && from <= haystack.size() && vectors_supported;
}

}  // namespace

#endif

const char* vectorised_form_runs() {
#if defined(DIRECT_LINK_HAS_VECTOR_PATH)
    return vectors_supported ? vector_code : "portable";
#else
    return "portable";
#endif
}

template <search_form form>
std::size_t byte_search<form>::find(std::string_view haystack, std::string_view needle,
                                    std::size_t from) {
#if defined(DIRECT_LINK_HAS_VECTOR_PATH)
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
#if defined(DIRECT_LINK_HAS_VECTOR_PATH)
    if (vectorised_here(form, haystack, from)) {
        assert(needle.size() >= 2);
        return scan<true>(haystack, needle, from);
    }
#endif
    // A piece at a time, so that an occurrence near `from` is found without first reading to the
    // line's end, which may be far off or nowhere. Since the needle holds no line feed, an
    // occurrence that starts before the line's end also ends before it, and one that starts in a
    // piece may end past the piece.
    constexpr std::size_t piece = 4096;
    for (; from < haystack.size(); from += piece) {
        const std::string_view rest = haystack.substr(0, std::min(haystack.size(), from + piece));
        const std::size_t line_end = rest.find('\n', from);
        const std::size_t stop = line_end != npos ? line_end : rest.size();
        const std::size_t hit = haystack.substr(0, stop + needle.size() - 1).find(needle, from);
        if (hit < stop) {
            return hit;
        }
        if (line_end != npos) {
            return line_end;
        }
    }
    return npos;
}

template <search_form form>
sighting byte_search<form>::find_watching(std::string_view haystack, std::string_view needle,
                                          std::string_view watched, std::size_t from) {
#if defined(DIRECT_LINK_HAS_VECTOR_PATH)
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
