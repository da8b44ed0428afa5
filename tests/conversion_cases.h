// SPDX-License-Identifier: MIT
// The conversion's table of cases: each input with the text that make_direct_url gives for it.
// The native tests run it on both searches, and the page's tests through the WebAssembly module.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "direct_link.h"

namespace conversion_table {

using namespace std::string_literals;
using direct_link::DLINK;
using direct_link::NO_FILE_ID;
using direct_link::NOT_A_GDRIVE_LINK;

inline std::string direct(std::string_view file_gdrive) {
    return std::string(DLINK).append(file_gdrive);
}

struct conversion_case {
    const char* name;
    std::string input;
    std::string expected;
};

inline const conversion_case cases[] = {
    {"empty input", "", std::string(NOT_A_GDRIVE_LINK)},
    {"sharing link", "https://drive.google.com/file/d/ABC123/view?usp=sharing", direct("ABC123")},
    {"real identifier", "https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view",
     direct("1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123")},
    {"fragment dropped", "https://drive.google.com/file/d/ABC/view#top", direct("ABC")},

    // The host test is an exact, case-sensitive substring test, wherever the host stands.
    {"host in capitals", "https://DRIVE.GOOGLE.COM/file/d/ABC123/view",
     std::string(NOT_A_GDRIVE_LINK)},
    {"host in mixed case", "https://Drive.Google.com/file/d/ABC123/view",
     std::string(NOT_A_GDRIVE_LINK)},
    {"no host", "https://example.com/file/d/ABC123/view", std::string(NOT_A_GDRIVE_LINK)},
    {"host after the path", "/d/ABC/view drive.google.com", direct("ABC")},
    {"host on another line", "drive.google.com\n/file/d/ABC/view", direct("ABC")},
    {"host inside the identifier", "/d/drive.google.com/view", direct("drive.google.com")},
    // The search for the identifier skips this line; the host on it still counts.
    {"host on a skipped line", "/d/A\ndrive.google.com\n/d/B/view", direct("B")},

    {"edit link", "https://drive.google.com/file/d/ABC123/edit", std::string(NO_FILE_ID)},
    {"identifier in the query", "https://drive.google.com/open?id=ABC123", std::string(NO_FILE_ID)},
    {"host only", "drive.google.com", std::string(NO_FILE_ID)},
    {"empty identifier", "drive.google.com/d//view", std::string(NO_FILE_ID)},
    {"/view straight after /d/, then another", "drive.google.com/d//view/view", direct("/view")},
    {"/d/ at the very end", "drive.google.com/d/", std::string(NO_FILE_ID)},
    {"/d/ and one byte at the end", "drive.google.com/d/x", std::string(NO_FILE_ID)},
    {"near miss", "drive.google.com/d/x/vie", std::string(NO_FILE_ID)},
    {"near misses", "drive.google.com/d/x/viex/viex/vie", std::string(NO_FILE_ID)},

    // The identifier runs from the first "/d/" to the nearest "/view" after it.
    {"nested /d/", "drive.google.com/d/A/x/d/B/view", direct("A/x/d/B")},
    {"overlapping /d/d/", "drive.google.com/d/d/view", direct("d")},
    {"overlapping /d/d/d/", "drive.google.com/d/d/d/view", direct("d/d")},
    {"nearest /view", "drive.google.com/d/A/view/B/view", direct("A")},
    {"/view overlapping /d/", "drive.google.com/d/view/view", direct("view")},

    {"spaces around the link", "  https://drive.google.com/file/d/ABC123/view?usp=sharing  ",
     direct("ABC123")},
    {"spaces inside the identifier", "drive.google.com/d/A B /view", direct("A B ")},

    // Only a line feed ends a run.
    {"line feed in the identifier", "drive.google.com/d/A\nB/view", std::string(NO_FILE_ID)},
    {"match on a later line", "drive.google.com/d/A\n/d/B/view", direct("B")},
    {"/view alone on the next line", "drive.google.com/d/A/d/B\n/view", std::string(NO_FILE_ID)},
    {"many lines, match on the last", "drive.google.com\n/d/a\n/d/b/edit\nx\n/d/c/view",
     direct("c")},
    {"/view line ahead of the match", "drive.google.com/d/a\nx/view/d/b/view", direct("b")},
    {"/view on a line with /d/ after it", "drive.google.com/d/a\n/view/d/\n/d/c/view", direct("c")},
    {"line feed right after /d/", "drive.google.com/d/\n/view", std::string(NO_FILE_ID)},
    {"carriage return kept", "drive.google.com/d/A\r/view\r\n", direct("A\r")},
    {"CRLF lines", "drive.google.com\r\n/d/A\r\n/d/B/view\r\n", direct("B")},
    {"line separator kept", "drive.google.com/d/A\u2028B/view", direct("A\u2028B")},
    {"NUL bytes kept", "drive.google.com/d/A\0B/view\0"s, direct("A\0B"s)},
    {"non-ASCII identifier", "drive.google.com/d/città✓日本/view", direct("città✓日本")},
    {"invalid UTF-8 kept", "drive.google.com/d/\xff\xfe\x80/view", direct("\xff\xfe\x80")},

    // A link that starts as a shared one does, and goes on in every way but the usual.
    {"shared start alone", "https://drive.google.com/file/d/", std::string(NO_FILE_ID)},
    {"shared start, /view straight after", "https://drive.google.com/file/d//view",
     std::string(NO_FILE_ID)},
    {"shared start, two /view after", "https://drive.google.com/file/d//view/view",
     direct("/view")},
    {"shared start, line feed after", "https://drive.google.com/file/d/\n/d/B/view", direct("B")},
    {"shared start, line feed inside", "https://drive.google.com/file/d/A\nB/view",
     std::string(NO_FILE_ID)},
    {"shared start, /d/ overlapping", "https://drive.google.com/file/d/d/view", direct("d")},
    {"shared start one byte short", "https://drive.google.com/file/d", std::string(NO_FILE_ID)},

    // Hosts that look like the host, each one byte away from it, where the search confirms a
    // candidate: its first, second and last bytes are the host's.
    {"look-alike host, a dash for a dot", "https://drive-google.com/file/d/ABC/view",
     std::string(NOT_A_GDRIVE_LINK)},
    {"look-alike host, a capital I for an l", "https://drive.googIe.com/file/d/ABC/view",
     std::string(NOT_A_GDRIVE_LINK)},
    {"look-alike host, a digit for a letter", "https://dr1ve.google.com/file/d/ABC/view",
     std::string(NOT_A_GDRIVE_LINK)},
    {"look-alike host, one byte short", "https://drive.google.co/file/d/ABC/view",
     std::string(NOT_A_GDRIVE_LINK)},
    {"look-alike host, then the host", "drive-google.com drive.google.com/d/A/view", direct("A")},
    // Inside the identifier, what looks like "/view" but is not: one byte off in each place.
    {"near misses of /view inside the identifier", "drive.google.com/d/A/xiew/vxew/viXw/viex/view",
     direct("A/xiew/vxew/viXw/viex")},
    {"near misses of /d/ before the identifier", "drive.google.com/dd/x/d\\/d/A/view", direct("A")},
};

// Where a case also runs inside a long text, so that the searches read it with their vectors: the
// number of filler bytes before it, at and around the edges of the 64-byte steps they read.
inline constexpr std::size_t long_text_offsets[] = {1, 31, 63, 64, 65, 127, 190, 1000};

// The case's input inside a long text: `offset` filler bytes and a line feed before it, a line feed
// and more filler after it. The filler is made of near misses of what the conversion looks for,
// and the line feeds keep them from joining the input's own bytes, so the answer is the same.
inline std::string in_a_long_text(std::string_view input, std::size_t offset) {
    constexpr std::string_view near_misses = "/d\\ /vie drive.google.co /vi3w drive-google.com /d-";
    std::string filler;
    while (filler.size() < offset + 300) {
        filler.append(near_misses);
    }
    std::string text = filler.substr(0, offset);
    text.append("\n").append(input).append("\n").append(filler.substr(0, 300));
    return text;
}

}  // namespace conversion_table
