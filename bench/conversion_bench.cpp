// SPDX-License-Identifier: MIT
// Throughput of make_direct_url on input shapes from 1 KiB to 64 MiB, beside the least that any
// conversion of the same input costs, and beside PCRE2's JIT and RE2 on the same rule.
//
// make_direct_url runs as the program runs it, on the vectorised search where the processor has
// one (AVX2 on x86, NEON on arm64), and as make_direct_url_portable on the portable search, which
// x86 processors without AVX2 run. Each make_direct_url row also times its floor: one memchr pass
// over the bytes that any conversion has to read (up to the end of the host and of the first match,
// or all of them when there is no answer before the end) and one copy of the result's length. Its
// counters:
//   floor_bytes_per_second  the floor's throughput over the whole input;
//   share_of_floor          the floor's time over make_direct_url's: 1 at best.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "direct_link.h"
#include "direct_link_detail.h"
#include "pcre2_reference.h"

namespace {

using direct_link::GDRIVE_DOMAIN;

// Repeats `unit` after `head` until the text is `size` bytes long, then ends it with `tail`.
std::string fill(std::size_t size, std::string_view head, std::string_view unit,
                 std::string_view tail) {
    std::string text(head);
    text.reserve(size);
    while (text.size() + tail.size() < size) {
        text.append(unit.substr(0, size - tail.size() - text.size()));
    }
    text.append(tail);
    return text;
}

constexpr std::string_view prose =
    "Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura, 1/2 e/o 3/4; ";

struct shape {
    const char* name;
    std::string_view head, unit, tail;
};

// typical_link: a sharing link, then a long query; the answer is known after its first bytes.
// dense_*: "/d/" over and over with "/view" only on the next line, or "x/vie" after one "/d/".
// many_lines_match_last: one "/edit" link a line, the "/view" one last. no_host, host_at_end:
// prose with slashes, without the host or with it at the very end.
constexpr shape shapes[] = {
    {"typical_link",
     "https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing&k=", "a",
     ""},
    {"long_identifier", "https://drive.google.com/file/d/", "1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ",
     "/view"},
    {"dense_d_view_next_line", "drive.google.com", "/d/", "\n/view"},
    {"dense_near_misses", "https://drive.google.com/file/d/", "x/vie", ""},
    {"many_lines_match_last", "", "https://drive.google.com/file/d/ABC123/edit\n",
     "https://drive.google.com/file/d/XYZ789/view"},
    {"no_host", "", prose, ""},
    {"host_at_end", "", prose, GDRIVE_DOMAIN},
};

// One input at a time: the one that the running benchmark reads.
const std::string& input(const shape& s, std::size_t size) {
    static std::string text;
    static std::pair<const shape*, std::size_t> made{nullptr, 0};
    if (made != std::pair{&s, size}) {
        text.clear();
        text.shrink_to_fit();
        text = fill(size, s.head, s.unit, s.tail);
        made = {&s, size};
    }
    return text;
}

// How many bytes any conversion has to read: up to the end of the first host and of the first
// match when both are there, all of them otherwise.
std::size_t bytes_to_read(std::string_view text) {
    const std::size_t host = text.find(GDRIVE_DOMAIN);
    const std::string answer = reference::make_direct_url_re2(text);
    if (host == std::string_view::npos || !answer.starts_with(direct_link::DLINK)) {
        return text.size();
    }
    const std::string_view file_gdrive = std::string_view(answer).substr(direct_link::DLINK.size());
    const std::size_t match_end =
        text.find("/d/" + std::string(file_gdrive) + "/view") + 3 + file_gdrive.size() + 5;
    return std::max(host + GDRIVE_DOMAIN.size(), match_end);
}

// One read of `size` bytes as memchr makes it, but a page at a time, with the pages two ahead
// asked for early: on some machines the processor's own prefetching leaves memchr well short of
// what the memory gives.
const void* memchr_fetching_ahead(const char* data, std::size_t size) {
    constexpr std::size_t page = 4096;
    constexpr std::size_t line = 64;
    for (std::size_t at = 0; at < size; at += page) {
        for (std::size_t ahead = 2 * page; ahead < 3 * page; ahead += line) {
            __builtin_prefetch(data + at + ahead);
        }
        if (const void* found = std::memchr(data + at, '\0', std::min(page, size - at))) {
            return found;
        }
    }
    return nullptr;
}

// How long `calls` runs of `work` take, in seconds.
template <class Work>
double time_calls(std::size_t calls, Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < calls; ++i) {
        work();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Enough calls of about `seconds` each to take a good many clock ticks.
std::size_t calls_per_batch(double seconds) {
    constexpr double batch_seconds = 20e-6;
    return static_cast<std::size_t>(std::max(1.0, batch_seconds / seconds));
}

// make_direct_url and its floor take turns, a batch of calls each, so that both see the same
// machine: on a shared one the memory's speed drifts from second to second. The floor of a turn
// is the faster of its two ways to read.
template <std::string (*make_direct_url)(std::string_view)>
void bench_make_direct_url(benchmark::State& state, const shape& s, std::size_t size) {
    const std::string& text = input(s, size);
    const auto convert = [&] {
        std::string direct_url = make_direct_url(text);
        benchmark::DoNotOptimize(direct_url);
    };
    const std::size_t must_read = bytes_to_read(text);
    const std::size_t copied = std::min(direct_link::make_direct_url(text).size(), text.size());
    const auto floor_with = [&](auto read) {
        return [&text, must_read, copied, read] {
            const void* found = read(text.data(), must_read);
            benchmark::DoNotOptimize(found);
            std::string copy(text.data(), copied);
            benchmark::DoNotOptimize(copy);
        };
    };
    const auto plain_memchr =
        floor_with([](const char* data, std::size_t n) { return std::memchr(data, '\0', n); });
    const auto fetching_memchr = floor_with(memchr_fetching_ahead);

    // An iteration is a batch of calls, enough for a batch to outlast the clock's own cost.
    const std::size_t batch = calls_per_batch(time_calls(1, convert));
    double ours = 0;
    double floor = 0;
    for (auto _ : state) {
        const double turn = time_calls(batch, convert);
        floor += std::min(time_calls(batch, plain_memchr), time_calls(batch, fetching_memchr));
        ours += turn;
        state.SetIterationTime(turn);
    }

    const double calls = double(state.iterations()) * double(batch);
    state.SetBytesProcessed(static_cast<std::int64_t>(calls) * static_cast<std::int64_t>(size));
    state.counters["calls_per_iteration"] = double(batch);
    state.counters["floor_bytes_per_second"] = benchmark::Counter(
        calls * double(size) / floor, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["share_of_floor"] = floor / ours;
}

template <std::string (*engine)(std::string_view)>
void bench_engine(benchmark::State& state, const shape& s, std::size_t size) {
    const std::string& text = input(s, size);
    try {
        for (auto _ : state) {
            std::string direct_url = engine(text);
            benchmark::DoNotOptimize(direct_url);
        }
    } catch (const reference::engine_gave_up& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

}  // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        void (*run)(benchmark::State&, const shape&, std::size_t);
        bool times_itself;
    } methods[] = {
        {"make_direct_url", bench_make_direct_url<direct_link::make_direct_url>, true},
        {"make_direct_url_portable",
         bench_make_direct_url<
             direct_link::detail::make_direct_url<direct_link::detail::portable_search>>,
         true},
        {"pcre2_jit", bench_engine<reference::make_direct_url_pcre2_jit>, false},
        {"re2", bench_engine<reference::make_direct_url_re2>, false},
    };
    const struct {
        const char* name;
        std::size_t bytes;
    } sizes[] = {{"1K", 1u << 10}, {"64K", 1u << 16}, {"1M", 1u << 20}, {"64M", 1u << 26}};

    // Shape by shape, so that each input is made once for all the methods that read it.
    for (const shape& s : shapes) {
        for (const auto& size : sizes) {
            for (const auto& method : methods) {
                const std::string name = std::string(method.name) + "/" + s.name + "/" + size.name;
                auto* registered =
                    benchmark::RegisterBenchmark(name.c_str(), method.run, s, size.bytes);
                registered->Unit(benchmark::kMicrosecond);
                if (method.times_itself) {
                    registered->UseManualTime();
                } else {
                    registered->UseRealTime();
                }
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // A filter that selects nothing is a mistake, not a pass.
    if (benchmark::RunSpecifiedBenchmarks() == 0) {
        std::fprintf(stderr, "no benchmark matches the filter\n");
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
