// SPDX-License-Identifier: MIT
// Throughput of make_direct_url on input shapes from 1 KiB to 64 MiB, beside the least that any
// conversion of the same input costs, and beside PCRE2's JIT and RE2 on the same rule.
//
// Each make_direct_url row also times its floor: one memchr pass over the bytes that any
// conversion has to read (up to the end of the host and of the first match, or all of them when
// there is no answer before the end) and one copy of the result's length. Its counters:
//   floor_bytes_per_second  the floor's throughput over the whole input;
//   share_of_floor          the floor's time over make_direct_url's: 1 at best.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "direct_link.h"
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

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void bench_make_direct_url(benchmark::State& state, const shape& s, std::size_t size) {
    const std::string& text = input(s, size);
    const auto start = std::chrono::steady_clock::now();
    std::size_t result_size = 0;
    for (auto _ : state) {
        std::string direct_url = direct_link::make_direct_url(text);
        result_size = direct_url.size();
        benchmark::DoNotOptimize(direct_url);
    }
    const double ours = seconds_since(start);

    const std::size_t must_read = bytes_to_read(text);
    const auto floor_start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        const void* found = std::memchr(text.data(), '\0', must_read);
        benchmark::DoNotOptimize(found);
        std::string copy(text.data(), std::min(result_size, text.size()));
        benchmark::DoNotOptimize(copy);
    }
    const double floor = seconds_since(floor_start);

    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    state.counters["floor_bytes_per_second"] =
        benchmark::Counter(double(state.iterations()) * double(size) / floor,
                           benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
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
    } methods[] = {
        {"make_direct_url", bench_make_direct_url},
        {"pcre2_jit", bench_engine<reference::make_direct_url_pcre2_jit>},
        {"re2", bench_engine<reference::make_direct_url_re2>},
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
                benchmark::RegisterBenchmark(name.c_str(), method.run, s, size.bytes)
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond);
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
