// SPDX-License-Identifier: MIT
// Throughput of make_direct_url on input shapes from 1 KiB to 64 MiB, beside a memchr pass over
// the same bytes (every byte must be read at least once, so that is the bound) and beside two
// regular-expression engines running the same pattern. Ends with a table of the ratios.
#include <benchmark/benchmark.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <re2/re2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "direct_link.h"
#include "pcre2_reference.h"

namespace {

using direct_link::GDRIVE_DOMAIN;

// Repeats `unit` until the text is `size` bytes long, then ends it with `tail`.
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
    std::string (*make)(std::size_t size);
};

const shape shapes[] = {
    {"typical_link",
     [](std::size_t size) {
         return fill(size,
                     "https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view"
                     "?usp=sharing&resourcekey=0-",
                     "a", "");
     }},
    {"long_identifier",
     [](std::size_t size) {
         return fill(size, "https://drive.google.com/file/d/", "1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ",
                     "/view");
     }},
    {"dense_d_view_next_line",
     [](std::size_t size) { return fill(size, "drive.google.com", "/d/", "\n/view"); }},
    {"dense_near_misses",
     [](std::size_t size) { return fill(size, "https://drive.google.com/file/d/", "x/vie", ""); }},
    {"many_lines_match_last",
     [](std::size_t size) {
         return fill(size, "", "https://drive.google.com/file/d/ABC123/edit\n",
                     "https://drive.google.com/file/d/XYZ789/view");
     }},
    {"no_host", [](std::size_t size) { return fill(size, "", prose, ""); }},
    {"host_at_end", [](std::size_t size) { return fill(size, "", prose, GDRIVE_DOMAIN); }},
};

struct size_step {
    const char* name;
    std::size_t bytes;
};

const size_step sizes[] = {
    {"1K", 1u << 10}, {"64K", 1u << 16}, {"1M", 1u << 20}, {"64M", 1u << 26}};

const std::string& input_for(const shape& s, const size_step& size) {
    static std::map<std::pair<const shape*, std::size_t>, std::string> made;
    auto [where, fresh] = made.try_emplace({&s, size.bytes});
    if (fresh) {
        where->second = s.make(size.bytes);
    }
    return where->second;
}

// PCRE2 with its JIT on the identifier pattern, behind the same host test.
class pcre2_jit {
public:
    pcre2_jit() {
        pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(context, PCRE2_NEWLINE_LF);
        int error = 0;
        PCRE2_SIZE offset = 0;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(reference::FILE_ID_PATTERN.data()),
                              reference::FILE_ID_PATTERN.size(), 0, &error, &offset, context);
        pcre2_compile_context_free(context);
        pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);
        match_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    }
    ~pcre2_jit() {
        pcre2_match_data_free(match_);
        pcre2_code_free(code_);
    }
    pcre2_jit(const pcre2_jit&) = delete;
    pcre2_jit& operator=(const pcre2_jit&) = delete;

    // The identifier's length, -1 for none, or PCRE2's error code (below -1).
    long long run(std::string_view input) const {
        if (input.find(GDRIVE_DOMAIN) == std::string_view::npos) {
            return -1;
        }
        const int result = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(input.data()),
                                       input.size(), 0, 0, match_, nullptr);
        if (result < 0) {
            return result == PCRE2_ERROR_NOMATCH ? -1 : result;
        }
        const PCRE2_SIZE* span = pcre2_get_ovector_pointer(match_);
        return static_cast<long long>(span[3] - span[2]);
    }

private:
    pcre2_code* code_ = nullptr;
    pcre2_match_data* match_ = nullptr;
};

RE2::Options re2_options() {
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);  // bytes, as the program reads them
    return options;
}

void bench_make_direct_url(benchmark::State& state, const std::string& input) {
    for (auto _ : state) {
        std::string direct_url = direct_link::make_direct_url(input);
        benchmark::DoNotOptimize(direct_url);
    }
}

void bench_memchr(benchmark::State& state, const std::string& input) {
    for (auto _ : state) {
        const void* found = std::memchr(input.data(), '\0', input.size());
        benchmark::DoNotOptimize(found);
    }
}

// What writing the result costs on its own: a string of the result's length, copied from memory.
void bench_result_copy(benchmark::State& state, const std::string& input) {
    const std::size_t result_size = direct_link::make_direct_url(input).size();
    for (auto _ : state) {
        std::string copy(input.data(), std::min(result_size, input.size()));
        benchmark::DoNotOptimize(copy.data());
    }
}

void bench_pcre2_jit(benchmark::State& state, const std::string& input) {
    static const pcre2_jit engine;
    for (auto _ : state) {
        long long result = engine.run(input);
        if (result < -1) {
            PCRE2_UCHAR message[120];
            pcre2_get_error_message(static_cast<int>(result), message, sizeof message);
            state.SkipWithError(reinterpret_cast<const char*>(message));
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}

void bench_re2(benchmark::State& state, const std::string& input) {
    static const RE2 pattern(std::string(reference::FILE_ID_PATTERN), re2_options());
    for (auto _ : state) {
        re2::StringPiece id;
        bool matched = input.find(GDRIVE_DOMAIN) != std::string::npos &&
                       RE2::PartialMatch(input, pattern, &id);
        benchmark::DoNotOptimize(matched);
        benchmark::DoNotOptimize(id);
    }
}

struct method {
    const char* name;
    void (*run)(benchmark::State&, const std::string&);
};

const method methods[] = {{"make_direct_url", bench_make_direct_url},
                          {"memchr", bench_memchr},
                          {"result_copy", bench_result_copy},
                          {"pcre2_jit", bench_pcre2_jit},
                          {"re2", bench_re2}};

// Benchmark 1.8 replaced Run::error_occurred with Run::skipped.
template <typename Run>
bool failed(const Run& run) {
    if constexpr (requires { run.skipped; }) {
        return static_cast<bool>(run.skipped);
    } else {
        return run.error_occurred;
    }
}

// The console output as usual, and each run's throughput kept for the closing table.
class table_reporter : public benchmark::ConsoleReporter {
public:
    table_reporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double seconds = run.real_accumulated_time / double(run.iterations);
            throughput_[run.run_name.function_name] =
                failed(run) ? -1.0 : double(bytes_[run.run_name.function_name]) / seconds;
        }
    }

    void expect(const std::string& name, std::size_t bytes) { bytes_[name] = bytes; }

    // The floor is the least any conversion costs: one read of the input (the memchr pass) and
    // one write of the result.
    void print_table(std::FILE* out) const {
        std::fprintf(out,
                     "\n| shape | size | make_direct_url GB/s | memchr GB/s | ratio to memchr "
                     "| floor GB/s | ratio to floor | PCRE2 JIT GB/s | RE2 GB/s "
                     "| ratio to PCRE2 | ratio to RE2 |\n"
                     "|---|---|---|---|---|---|---|---|---|---|---|\n");
        for (const shape& s : shapes) {
            for (const size_step& size : sizes) {
                const double ours = rate("make_direct_url", s, size);
                if (ours == 0.0) {
                    continue;  // filtered out
                }
                const double bound = rate("memchr", s, size);
                const double copy = rate("result_copy", s, size);
                const double floor = bound > 0 && copy > 0 ? 1 / (1 / bound + 1 / copy) : 0;
                const double pcre2 = rate("pcre2_jit", s, size);
                const double re2 = rate("re2", s, size);
                std::fprintf(out, "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                             s.name, size.name, gigabytes(ours).c_str(), gigabytes(bound).c_str(),
                             ratio(ours, bound).c_str(), gigabytes(floor).c_str(),
                             ratio(ours, floor).c_str(), gigabytes(pcre2).c_str(),
                             gigabytes(re2).c_str(), ratio(ours, pcre2).c_str(),
                             ratio(ours, re2).c_str());
            }
        }
    }

private:
    double rate(const char* method, const shape& s, const size_step& size) const {
        const auto found = throughput_.find(benchmark_name(method, s, size));
        return found == throughput_.end() ? 0.0 : found->second;
    }

    static std::string gigabytes(double bytes_per_second) {
        if (bytes_per_second < 0) {
            return "error";
        }
        if (bytes_per_second == 0) {
            return "-";
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", bytes_per_second / 1e9);
        return text;
    }

    static std::string ratio(double a, double b) {
        if (a <= 0 || b <= 0) {
            return "-";
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", a / b);
        return text;
    }

public:
    static std::string benchmark_name(const char* method, const shape& s, const size_step& size) {
        return std::string(method) + "/" + s.name + "/" + size.name;
    }

private:
    std::map<std::string, std::size_t> bytes_;
    std::map<std::string, double> throughput_;
};

}  // namespace

int main(int argc, char** argv) {
    table_reporter reporter;
    for (const shape& s : shapes) {
        for (const size_step& size : sizes) {
            for (const method& m : methods) {
                const std::string name = table_reporter::benchmark_name(m.name, s, size);
                reporter.expect(name, size.bytes);
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [&s, &size, &m](benchmark::State& state) {
                        const std::string& input = input_for(s, size);
                        m.run(state, input);
                        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                                static_cast<std::int64_t>(input.size()));
                    })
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
    if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) {
        std::fprintf(stderr, "no benchmark matches the filter\n");
        return 1;
    }
    reporter.print_table(stdout);
    benchmark::Shutdown();
    return 0;
}
