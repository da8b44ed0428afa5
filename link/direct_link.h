// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "interface_texts.h"

namespace direct_link {

// The host that Google Drive's sharing links carry.
inline constexpr std::string_view GDRIVE_DOMAIN = "drive.google.com";

// Every direct link is this prefix followed by the file identifier.
inline constexpr std::string_view DLINK = "https://drive.google.com/uc?export=view&id=";

// The two answers that are not links, as texts/catalogue.json words them.
inline constexpr std::string_view NOT_A_GDRIVE_LINK = interface_text::not_a_link;
inline constexpr std::string_view NO_FILE_ID = interface_text::error;

// Turns a Google Drive sharing link into a direct link to the same file.
//
// Takes the text exactly as the user entered it (UTF-8; not trimmed, case kept) and returns:
// - NOT_A_GDRIVE_LINK when GDRIVE_DOMAIN does not occur in it (case-sensitive);
// - otherwise DLINK followed by the file identifier: the bytes of the first "/d/<id>/view"
//   in which <id> is at least one byte and holds no line feed, <id> being as short as possible;
// - NO_FILE_ID when there is no such run.
// The identifier is copied byte for byte; whatever follows its "/view" is dropped.
//
//   make_direct_url("https://drive.google.com/file/d/ABC123/view?usp=sharing")
//     == "https://drive.google.com/uc?export=view&id=ABC123"
//
// Runs in time linear in the input's length, with no recursion.
std::string make_direct_url(std::string_view input);

// Whether a text that make_direct_url returned is a direct link, rather than one of its two
// messages: a link is offered for copying, a message is only read.
inline bool is_direct_link(std::string_view direct_url) {
    return direct_url.starts_with(DLINK);
}

}  // namespace direct_link
