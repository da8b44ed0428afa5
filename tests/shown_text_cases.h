// SPDX-License-Identifier: MIT
// The tables of what the window and the page show: identifiers with the answer's text as it is
// shown (hidden characters written out), and pasted texts with what the field keeps of them. The
// native tests run them on the functions and on the window, the page's tests on the page.
#pragma once

#include <string>

namespace shown_text_table {

using namespace std::string_literals;

struct hidden_case {
    const char* name;
    std::string file_gdrive;  // UTF-8, with no line feed and no "/view"
    std::string shown;
};

inline const hidden_case hidden_cases[] = {
    {"an ordinary identifier", "1GOODfileID", "1GOODfileID"},
    // Shown as "1GOODfileID" by the direction it turns, while it is another text.
    {"a right-to-left override",
     "\u202E"
     "DIelifDOOG1",
     "<U+202E>DIelifDOOG1"},
    {"isolates and marks", "A\u2067B\u2069C\u200FD\u200E", "A<U+2067>B<U+2069>C<U+200F>D<U+200E>"},
    {"embeddings and their pop",
     "\u202A"
     "A\u202B"
     "B\u202C",
     "<U+202A>A<U+202B>B<U+202C>"},
    {"an Arabic letter mark",
     "A\u061C"
     "B",
     "A<U+061C>B"},
    {"zero width spaces in a row",
     "AB\u200B\u200B"
     "CD",
     "AB<U+200B><U+200B>CD"},
    {"a joiner and a non-joiner",
     "A\u200D"
     "B\u200C"
     "C",
     "A<U+200D>B<U+200C>C"},
    {"a soft hyphen",
     "ABC\u00AD"
     "DEF",
     "ABC<U+00AD>DEF"},
    {"a byte order mark first",
     "\uFEFF"
     "ABC",
     "<U+FEFF>ABC"},
    {"a word joiner last", "ABC\u2060", "ABC<U+2060>"},
    {"a variation selector", "A\uFE0F", "A<U+FE0F>"},
    {"a Hangul filler",
     "A\u3164"
     "B",
     "A<U+3164>B"},
    // Outside the Basic Multilingual Plane: two UTF-16 units, four UTF-8 bytes.
    {"tag characters", "A\U000E0041\U000E007F", "A<U+E0041><U+E007F>"},
    {"a variation selector beyond the first plane", "A\U000E0100", "A<U+E0100>"},
    // Seen as they are: nothing hides in them, and they are copied as they are.
    {"a mark's own text", "<U+202E>ABC", "<U+202E>ABC"},
    {"accents and an emoji", "\u00E8\u00E9\U0001F600", "\u00E8\u00E9\U0001F600"},
    {"a no-break space",
     "A\u00A0"
     "B",
     "A\u00A0"
     "B"},
    {"a tab", "A\tB", "A\tB"},
    {"a hair space",
     "A\u200A"
     "B",
     "A\u200A"
     "B"},
    {"a hidden character among visible ones", "\u00E8\u202E\U0001F600\u00A0",
     "\u00E8<U+202E>\U0001F600\u00A0"},
};

struct field_case {
    const char* name;
    std::string pasted;  // ASCII
    std::string kept;
};

inline const field_case field_cases[] = {
    {"a link", "https://drive.google.com/file/d/ABC/view",
     "https://drive.google.com/file/d/ABC/view"},
    {"line feeds", "a\nb\n", "a\nb\n"},
    {"Windows lines", "a\r\nb\r\n", "a\nb\n"},
    {"a lone CR", "a\rb", "a\nb"},
    {"a CR at the end", "a\r", "a\n"},
    {"CR, CR, LF", "a\r\r\nb", "a\n\nb"},
    {"LF, CR", "a\n\rb", "a\n\nb"},
    {"NULs", "\0a\0b\0"s, "ab"},
    {"tabs", "\ta\tb\t", "\ta\tb\t"},
};

}  // namespace shown_text_table
