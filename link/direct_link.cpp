// SPDX-License-Identifier: MIT
#include "direct_link.h"

#include <algorithm>
#include <optional>

#include "direct_link_detail.h"

namespace direct_link {

namespace detail {

namespace {

constexpr std::string_view file_gdrive_open = "/d/";
constexpr std::string_view file_gdrive_close = "/view";

// What the search for the identifier has learnt of the host on its way: one pass over the input
// serves both, and the host alone is looked for afterwards only where that pass did not go.
struct host_watch {
    bool seen = false;
    std::size_t clear_until = 0;  // while unseen: no host starts before this
};

// Most links are pasted as they were shared, and start with the host and their first "/d/".
constexpr std::string_view shared_link_start = "https://drive.google.com/file/d/";
static_assert(shared_link_start.find(GDRIVE_DOMAIN) != npos &&
              shared_link_start.find(file_gdrive_open) ==
                  shared_link_start.size() - file_gdrive_open.size());

// The first "/d/" at or after `from`, looking out for the host on the way there.
template <class Search>
std::size_t find_open(std::string_view input, std::size_t from, host_watch& host) {
    if (from == 0 && input.starts_with(shared_link_start)) {
        host.seen = true;
        return shared_link_start.size() - file_gdrive_open.size();
    }
    if (host.seen) {
        return Search::find(input, file_gdrive_open, from);
    }
    const auto [open, host_before] =
        Search::find_watching(input, file_gdrive_open, GDRIVE_DOMAIN, from);
    if (host_before) {
        host.seen = true;
    } else if (from <= host.clear_until) {
        host.clear_until = open == npos ? input.size() : std::max(host.clear_until, open);
    }
    return open;
}

// `file_gdrive`, the file identifier: the <id> of the first "/d/<id>/view" whose <id> is one or
// more bytes other than a line feed, the shortest such. Every byte is read a bounded number of
// times, whatever the input.
template <class Search>
std::optional<std::string_view> find_file_gdrive(std::string_view input, host_watch& host) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = find_open<Search>(input, from, host);
        if (open == npos) {
            return std::nullopt;
        }
        const std::size_t begin = open + file_gdrive_open.size();
        // The identifier's first byte may be anything but a line feed, even the '/' of a "/view".
        const std::size_t stop = begin < input.size() && input[begin] == '\n'
                                     ? begin
                                     : Search::find_in_line(input, file_gdrive_close, begin + 1);
        if (stop == npos) {
            return std::nullopt;
        }
        if (input[stop] != '\n') {
            return input.substr(begin, stop - begin);
        }
        // The line's first "/d/" has no "/view" after it on its line, so no later "/d/" there
        // has one either. A match can only start on the line of the next "/view".
        const std::size_t next_close = Search::find(input, file_gdrive_close, stop + 1);
        if (next_close == npos) {
            return std::nullopt;
        }
        from = input.rfind('\n', next_close) + 1;
    }
}

}  // namespace

template <class Search>
std::string make_direct_url(std::string_view input) {
    host_watch host;
    const std::optional<std::string_view> file_gdrive = find_file_gdrive<Search>(input, host);
    if (!host.seen && Search::find(input, GDRIVE_DOMAIN, host.clear_until) == npos) {
        return std::string(NOT_A_GDRIVE_LINK);
    }
    if (!file_gdrive) {
        return std::string(NO_FILE_ID);
    }
    // Sized once and filled in place, which costs less than appending to it.
    std::string direct_url(DLINK.size() + file_gdrive->size(), '\0');
    std::copy(file_gdrive->begin(), file_gdrive->end(),
              std::copy(DLINK.begin(), DLINK.end(), direct_url.begin()));
    return direct_url;
}

template std::string make_direct_url<portable_search>(std::string_view);
template std::string make_direct_url<vectorised_search>(std::string_view);

}  // namespace detail

std::string make_direct_url(std::string_view input) {
    return detail::make_direct_url<detail::vectorised_search>(input);
}

}  // namespace direct_link
