# SPDX-License-Identifier: MIT
"""The docs quote the interface's texts as the catalogue words them: every quotation in them (in
*italics*, "double quotes" or `code`) that is close to a text of texts/catalogue.json, sharing
most of its words, must be that text to the letter ({keys} as Ctrl+C or ⌘C, {link} as its link's
text). A reworded text thus leaves no doc quoting its old words unseen.
    docs_quote_texts.py DOC...
"""
import difflib
import re
import sys
from pathlib import Path

from interface_texts import TEXTS

QUOTED = re.compile(r'\*([^*\n]+)\*|"([^"\n]+)"|`([^`\n]+)`')


def wordings():
    """Each text as a doc may quote it, with its fillings."""
    for key, text in TEXTS.items():
        for filled in {text.replace("{keys}", keys).replace("{link}", TEXTS["framed_link"])
                       for keys in ("Ctrl+C", "⌘C")}:
            yield key, filled


def words(text):
    return re.findall(r"\w+", text.casefold())


def close(quoted, text):
    """Whether a quotation shares most of a text's words, in order (three words at least)."""
    quoted_words, text_words = words(quoted), words(text)
    if min(len(quoted_words), len(text_words)) < 3:
        return False
    matcher = difflib.SequenceMatcher(None, quoted_words, text_words, autojunk=False)
    return matcher.ratio() >= 0.6


def main():
    stale = []
    quotations = 0
    for name in sys.argv[1:]:
        for line_number, line in enumerate(Path(name).read_text("utf-8").splitlines(), 1):
            for match in QUOTED.finditer(line):
                quoted = next(group for group in match.groups() if group)
                exact = {key for key, text in wordings() if quoted == text}
                if exact:
                    quotations += 1
                    continue
                for key, text in wordings():
                    if close(quoted, text):
                        stale.append(f"{name}:{line_number}: quotes {quoted!r}; the catalogue's "
                                     f"{key} is {text!r}")
                        break
    if stale:
        print("FAIL:\n" + "\n".join(stale))
        sys.exit(1)
    print(f"PASS: {quotations} quotations of the catalogue's texts, each to the letter")


main()
