// SPDX-License-Identifier: MIT
#include "pcre2_reference.h"

// Computes the conversion with general regular-expression engines, so that another implementation
// can be compared with it. Each entry point looks for the host first, then for the leftmost
// identifier, and hands that as an optional view to one shared formatter, which returns either the
// prefix with the identifier or the text for a missing one. Each entry point compiles its pattern
// on its first call and keeps it in a function-local static.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <re2/re2.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "direct_link.h"

namespace reference {

namespace {

struct code_deleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct match_data_deleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct compile_context_deleter {
    void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};

std::unique_ptr<pcre2_code, code_deleter> compile_file_id_pattern(bool jit) {
    std::unique_ptr<pcre2_compile_context, compile_context_deleter> context(
        pcre2_compile_context_create(nullptr));
    // Fixes what '.' refuses whatever newline the library was built with: "/d/A\r/view" still
    // gives "A\r".
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    pcre2_code* code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(FILE_ID_PATTERN.data()), FILE_ID_PATTERN.size(),
                      0, &error, &error_offset, context.get());
    if (code == nullptr) {
        throw std::runtime_error("cannot compile the identifier pattern");
    }
    if (jit && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
        // The code is still a raw pointer here, so it must be freed by hand before the throw.
        pcre2_code_free(code);
        throw std::runtime_error("PCRE2's JIT is not available");
    }
    return std::unique_ptr<pcre2_code, code_deleter>(code);
}

bool has_host(std::string_view input) {
    return input.find(direct_link::GDRIVE_DOMAIN) != std::string_view::npos;
}

std::string direct_url(std::optional<std::string_view> file_gdrive) {
    if (!file_gdrive) {
        return std::string(direct_link::NO_FILE_ID);
    }
    return std::string(direct_link::DLINK).append(*file_gdrive);
}

RE2::Options bytes_as_they_are() {
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);  // bytes, as the program reads them
    return options;
}

// The identifier that PCRE2 finds, if any.
std::optional<std::string_view> pcre2_file_gdrive(const pcre2_code* pattern,
                                                  std::string_view input) {
    std::unique_ptr<pcre2_match_data, match_data_deleter> match(
        pcre2_match_data_create_from_pattern(pattern, nullptr));
    const int result = pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(input.data()),
                                   input.size(), 0, 0, match.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH) {
        return std::nullopt;
    }
    // Any other negative result is an error, not a missing match, so it must not be reported as
    // "no identifier".
    if (result < 0) {
        PCRE2_UCHAR message[120];
        pcre2_get_error_message(result, message, sizeof message);
        throw engine_gave_up(reinterpret_cast<const char*>(message));
    }
    const PCRE2_SIZE* span = pcre2_get_ovector_pointer(match.get());
    // The offsets come in pairs, the whole match first, then the group. In
    // "drive.google.com/d/A/view" the match is 16 to 25 and the group 19 to 20. The view points
    // into the input, so it outlives the match data.
    return input.substr(span[2], span[3] - span[2]);
}

}  // namespace

std::string make_direct_url(std::string_view input) {
    static const auto pattern = compile_file_id_pattern(false);
    if (!has_host(input)) {
        return std::string(direct_link::NOT_A_GDRIVE_LINK);
    }
    return direct_url(pcre2_file_gdrive(pattern.get(), input));
}

std::string make_direct_url_pcre2_jit(std::string_view input) {
    // Compiled before the host test: without a JIT the call throws whatever the input, and the
    // next call tries again.
    static const auto pattern = compile_file_id_pattern(true);
    if (!has_host(input)) {
        return std::string(direct_link::NOT_A_GDRIVE_LINK);
    }
    return direct_url(pcre2_file_gdrive(pattern.get(), input));
}

std::string make_direct_url_re2(std::string_view input) {
    static const RE2 pattern(std::string(FILE_ID_PATTERN), bytes_as_they_are());
    if (!has_host(input)) {
        return std::string(direct_link::NOT_A_GDRIVE_LINK);
    }
    re2::StringPiece file_gdrive;
    if (!RE2::PartialMatch(re2::StringPiece(input.data(), input.size()), pattern, &file_gdrive)) {
        return direct_url(std::nullopt);
    }
    return direct_url(std::string_view(file_gdrive.data(), file_gdrive.size()));
}

}  // namespace reference
