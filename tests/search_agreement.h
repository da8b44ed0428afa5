// SPDX-License-Identifier: MIT
// The vectorised search held to the portable one, over haystacks that straddle one and two vector
// steps: the native tests run these checks, and the page's tests run them in WebAssembly.
#pragma once

#include <string>
#include <string_view>

#include "byte_search.h"
#include "direct_link.h"

namespace search_agreement {

using direct_link::detail::portable_search;
using direct_link::detail::vectorised_search;

// The haystack as C would write it, line feeds and all.
inline std::string c_literal(std::string_view haystack) {
    std::string out = "\"";
    for (const char c : haystack) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += {'\\', c};
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The haystacks' sizes, from none to two and a half vector steps and more.
inline constexpr std::size_t largest_haystack = 150;

// Every placement of a needle, with a line feed before, inside or after it, searched from every
// position, in haystacks of `smallest` to `largest` bytes: the first haystack on which the two
// searches disagree, described, or "" if none.
inline std::string first_disagreement_in_find(std::size_t smallest = 0,
                                              std::size_t largest = largest_haystack) {
    const std::string_view needles[] = {"/d/", "/view", direct_link::GDRIVE_DOMAIN};
    for (const std::string_view needle : needles) {
        for (std::size_t size = smallest; size <= largest; ++size) {
            for (std::size_t at = 0; at + needle.size() <= size; ++at) {
                const std::size_t line_feeds[] = {
                    size,    0, at - 1, at, at + 1, at + needle.size() - 1, at + needle.size(),
                    size - 1};
                for (const std::size_t line_feed : line_feeds) {
                    // A near miss everywhere else: the needle's first two bytes and its last.
                    std::string haystack(size, needle.back());
                    for (std::size_t i = 0; i + 1 < size; i += 3) {
                        haystack[i] = needle[0];
                        haystack[i + 1] = needle[1];
                    }
                    haystack.replace(at, needle.size(), needle);
                    if (line_feed < size) {
                        haystack[line_feed] = '\n';
                    }
                    for (std::size_t from = 0; from <= size + 1; ++from) {
                        if (vectorised_search::find(haystack, needle, from) !=
                                portable_search::find(haystack, needle, from) ||
                            vectorised_search::find_in_line(haystack, needle, from) !=
                                portable_search::find_in_line(haystack, needle, from)) {
                            return "needle " + std::string(needle) + ", haystack " +
                                   c_literal(haystack) + ", from " + std::to_string(from);
                        }
                    }
                }
            }
        }
    }
    return "";
}

// The search for one needle watching for another, as the conversion runs it ("/d/" and the host):
// one, the other, both or neither placed at every position, among near misses of both, from
// everywhere, in haystacks of `smallest` to `largest` bytes. The first disagreement, described, or
// "" if none.
inline std::string first_disagreement_in_find_watching(std::size_t smallest = 0,
                                                       std::size_t largest = largest_haystack) {
    const std::string_view needle = "/d/";
    const std::string_view watched = direct_link::GDRIVE_DOMAIN;
    for (std::size_t size = smallest; size <= largest; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            for (const int placed : {1, 2, 3}) {
                std::string haystack;
                while (haystack.size() < size) {
                    haystack += "/dx/drive.google.co";  // near misses of both
                }
                haystack.resize(size);
                if ((placed & 1) != 0 && at + needle.size() <= size) {
                    haystack.replace(at, needle.size(), needle);
                }
                if ((placed & 2) != 0 && size >= watched.size()) {
                    const std::size_t where = (at * 7) % (size - watched.size() + 1);
                    haystack.replace(where, watched.size(), watched);
                }
                for (std::size_t from = 0; from <= size + 1; ++from) {
                    const auto seen =
                        vectorised_search::find_watching(haystack, needle, watched, from);
                    const auto expected =
                        portable_search::find_watching(haystack, needle, watched, from);
                    if (seen != expected) {
                        return "haystack " + c_literal(haystack) + ", from " +
                               std::to_string(from) + ": at " + std::to_string(seen.at) + " and " +
                               std::to_string(seen.watched_before) + ", expected " +
                               std::to_string(expected.at) + " and " +
                               std::to_string(expected.watched_before);
                    }
                }
            }
        }
    }
    return "";
}

}  // namespace search_agreement
