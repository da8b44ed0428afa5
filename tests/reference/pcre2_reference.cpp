// SPDX-License-Identifier: MIT
#include "pcre2_reference.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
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

std::unique_ptr<pcre2_code, code_deleter> compile_file_id_pattern() {
    std::unique_ptr<pcre2_compile_context, compile_context_deleter> context(
        pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    pcre2_code* code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(FILE_ID_PATTERN.data()), FILE_ID_PATTERN.size(),
                      0, &error, &error_offset, context.get());
    if (code == nullptr) {
        throw std::runtime_error("cannot compile the identifier pattern");
    }
    return std::unique_ptr<pcre2_code, code_deleter>(code);
}

const pcre2_code* file_id_pattern() {
    static const auto code = compile_file_id_pattern();
    return code.get();
}

}  // namespace

std::string make_direct_url(std::string_view input) {
    if (input.find(direct_link::GDRIVE_DOMAIN) == std::string_view::npos) {
        return std::string(direct_link::NOT_A_GDRIVE_LINK);
    }
    std::unique_ptr<pcre2_match_data, match_data_deleter> match(
        pcre2_match_data_create_from_pattern(file_id_pattern(), nullptr));
    const int result = pcre2_match(file_id_pattern(), reinterpret_cast<PCRE2_SPTR>(input.data()),
                                   input.size(), 0, 0, match.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH) {
        return std::string(direct_link::NO_FILE_ID);
    }
    if (result < 0) {
        throw std::runtime_error("PCRE2 could not finish the match");
    }
    const PCRE2_SIZE* span = pcre2_get_ovector_pointer(match.get());
    std::string url(direct_link::DLINK);
    url.append(input.substr(span[2], span[3] - span[2]));
    return url;
}

}  // namespace reference
