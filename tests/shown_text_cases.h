// SPDX-License-Identifier: MIT
// The tables of what the window and the page show: identifiers with what the answer draws of them
// and whether it warns, parts of them selected with what a copy gives, and pasted texts with what
// the field keeps of them. The native tests run them on the functions and on the window, the
// page's tests on the page.
#pragma once

#include <cstddef>
#include <string>

namespace shown_text_table {

using namespace std::string_literals;

// An identifier by the class of what it holds, and where: what the answer draws of it, and
// whether a warning goes under it. Every copy of the whole answer gives the identifier itself.
struct shown_case {
    const char* name;
    std::string file_gdrive;  // UTF-8, with no line feed and no "/view"
    std::string shown;
    bool warns;
};

inline const shown_case shown_cases[] = {
    {"an ordinary identifier", "1GOODfileID", "1GOODfileID", false},
    {"a Drive identifier with a dash and an underscore", "1aBcD_eFgH-iJk", "1aBcD_eFgH-iJk", false},
    // Printable ASCII that Drive's identifiers never hold: drawn as it is, with the warning.
    {"a slash, as /d/A/x/d/B/view gives", "A/x/d/B", "A/x/d/B", true},
    {"markup", ">b&amp;\"'", ">b&amp;\"'", true},
    // A mark cannot be typed: the "<" of a typed one is a mark itself, so these two differ.
    {"a typed mark before a real one", "<U+200B>\u200B", "<U+003C>U+200B><U+200B>", true},
    {"a real mark before a typed one", "\u200B<U+200B>", "<U+200B><U+003C>U+200B>", true},
    {"< and > beside a mark", "A<\u202E>B", "A<U+003C><U+202E>>B", true},
    // Drawn in another order than they are copied, or turning the order of what follows.
    {"a right-to-left override first", "\u202EDIelifDOOG1", "<U+202E>DIelifDOOG1", true},
    {"isolates and marks", "A\u2067B\u2069C\u200FD\u200E", "A<U+2067>B<U+2069>C<U+200F>D<U+200E>",
     true},
    {"Hebrew beside digits, a slash, a dot and an equals sign", "\u05D0\u05D112/3.4=\u05D2",
     "<U+05D0><U+05D1>12/3.4=<U+05D2>", true},
    {"Arabic letters and digits", "\u0627\u0644\u0661\u0662", "<U+0627><U+0644><U+0661><U+0662>",
     true},
    // Letters that look like Latin ones.
    {"a Cyrillic a and o", "p\u0430ss\u043E", "p<U+0430>ss<U+043E>", true},
    {"a Greek omicron", "g\u03BFod", "g<U+03BF>od", true},
    // One accent or many, and the marks that draw a stroke.
    {"a combining acute", "e\u0301", "e<U+0301>", true},
    {"two combining marks in a row last", "a\u0301\u0301", "a<U+0301><U+0301>", true},
    {"a combining long solidus", "A\u0338B", "A<U+0338>B", true},
    {"an accented letter", "citt\u00E0", "citt<U+00E0>", true},
    // Drawn as nothing, or as a space.
    {"zero width spaces in a row", "AB\u200B\u200BCD", "AB<U+200B><U+200B>CD", true},
    {"a soft hyphen", "ABC\u00ADDEF", "ABC<U+00AD>DEF", true},
    {"a byte order mark first", "\uFEFFABC", "<U+FEFF>ABC", true},
    {"an interlinear annotation", "A\uFFF9B\uFFFBC", "A<U+FFF9>B<U+FFFB>C", true},
    {"a form feed and a tab", "A\fB\tC", "A<U+000C>B<U+0009>C", true},
    {"a line and a paragraph separator", "A\u2028B\u2029C", "A<U+2028>B<U+2029>C", true},
    {"the object replacement character", "A\uFFFCB", "A<U+FFFC>B", true},
    {"a no-break space and a braille blank", "A\u00A0B\u2800C", "A<U+00A0>B<U+2800>C", true},
    {"a space", "A B", "A<U+0020>B", true},
    {"a space last", "ABC ", "ABC<U+0020>", true},
    {"noncharacters that Qt keeps inside its documents", "A\uFDD0B\uFDD1", "A<U+FDD0>B<U+FDD1>",
     true},
    // Beyond the first plane: two UTF-16 units, four UTF-8 bytes, five or six hex digits.
    {"tag characters", "A\U000E0041\U000E007F", "A<U+E0041><U+E007F>", true},
    {"an emoji", "\U0001F600", "<U+1F600>", true},
    {"the last code point", "A\U0010FFFF", "A<U+10FFFF>", true},
    {"marks of every length side by side", "\u00E8\u202E\U0001F600\U0010FFFF",
     "<U+00E8><U+202E><U+1F600><U+10FFFF>", true},
};

// A part of an answer, selected in what is drawn of its identifier, from `begin` up to `end`, and
// what a copy of it gives: a mark met in part gives its character whole.
struct selection_case {
    const char* name;
    std::string file_gdrive;
    std::size_t begin;
    std::size_t end;
    std::string copied;
};

// "AB<U+202E>CD": the mark takes [2, 10).
inline const selection_case selection_cases[] = {
    {"before the mark", "AB\u202ECD", 0, 2, "AB"},
    {"from right after a letter", "AB\u202ECD", 1, 2, "B"},
    {"into the mark", "AB\u202ECD", 0, 4, "AB\u202E"},
    {"the whole mark", "AB\u202ECD", 2, 10, "\u202E"},
    {"the mark's last character alone", "AB\u202ECD", 9, 10, "\u202E"},
    {"from inside the mark past it", "AB\u202ECD", 5, 11, "\u202EC"},
    {"right after the mark", "AB\u202ECD", 10, 12, "CD"},
    {"across two marks", "A\u200B\u200CB", 3, 12, "\u200B\u200C"},
    {"a mark outside the first plane", "A\U000E0041B", 0, 3, "A\U000E0041"},
    {"a typed mark is its own text", "<U+200B>", 8, 15, "U+200B>"},
    {"the mark of a typed <", "<U+200B>", 1, 2, "<"},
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
