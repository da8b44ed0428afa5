# SPDX-License-Identifier: MIT
"""Finds each of the interface's texts where the files that the build made show it: the desktop
entry, the AppStream file, the manual pages, the page and its manifest, the extension's texts and
package, the Windows resources, manifest, installer script and readme. Each file is read as its
own tools read it, and each text looked for in its own place: a text written into the wrong field,
or left as a template wrote it, fails. (The window's texts are on screen in window_test.) A text of
the catalogue that neither a reader here nor a test names fails too: each is checked somewhere.

    texts_where_shown.py FILE...
"""
import configparser
import html.parser
import json
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from interface_texts import TEXTS

XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def desktop_entry(path):
    entry = configparser.ConfigParser(interpolation=None, delimiters=("=",))
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    fields = entry["Desktop Entry"]
    return {
        "title": fields["Name"],
        "generic_name_en": fields["GenericName"],
        "generic_name": fields["GenericName[it]"],
        "description_en": fields["Comment"],
        "description": fields["Comment[it]"],
        "keywords_en": fields["Keywords"],
        "keywords": fields["Keywords[it]"],
    }


def metainfo(path):
    root = ElementTree.parse(path).getroot()
    summaries = {element.get(XML_LANG): element.text for element in root.findall("summary")}
    return {
        "title": root.findtext("name"),
        "description_en": summaries[None],
        "description": summaries["it"],
        "publisher": root.findtext("developer/name"),
    }


def manual_page(path):
    # .IR "TITLE" . at the top; .IR "ERROR" ; and .IR "NOT A LINK" where it says the answers.
    page = path.read_text("utf-8")
    found = {key: re.search(pattern, page, re.MULTILINE) for key, pattern in (
        ("title", r'^\.IR "([^"]*)" \.$'), ("error", r'^\.IR "([^"]*)" ;$'),
        ("not_a_link", r'^\.IR "([^"]*)"$'))}
    return {key: match and match[1] for key, match in found.items()}


class PageParser(html.parser.HTMLParser):
    """The texts of the elements that the page shows, by their ids or tags."""

    def __init__(self):
        super().__init__()
        self.texts = {}
        self.description = None
        self._open = None
        self._label_for = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and attrs.get("name") == "description":
            self.description = attrs["content"]
        if tag == "label":
            self._label_for = attrs.get("for")
        self._open = attrs.get("id") or (f"label:{self._label_for}" if tag == "label" else tag)

    def handle_data(self, data):
        if self._open is not None and data.strip():
            self.texts[self._open] = self.texts.get(self._open, "") + data

    def handle_endtag(self, tag):
        self._open = None


def page(path):
    parser = PageParser()
    parser.feed(path.read_text("utf-8"))
    return {
        "title": [parser.texts.get("title"), parser.texts.get("generate_gdrive_link")],
        "heading": parser.texts.get("label:text_input"),
        "hidden_warning": parser.texts.get("hidden_note"),
        "needs_scripts": parser.texts.get("needs_scripts"),
        "copy": parser.texts.get("copy_result"),
        "description": parser.description,
    }


def page_script(path):
    # globalThis.interface_texts = Object.freeze({ key: "text", ... });
    members = re.findall(r'^ {4}(\w+): ("(?:[^"\\]|\\.)*"),$', path.read_text("utf-8"),
                         re.MULTILINE)
    return {key: json.loads(text) for key, text in members}


def web_manifest(path):
    manifest = json.loads(path.read_text("utf-8"))
    return {"title": manifest["name"], "short_name": manifest["short_name"],
            "description": manifest["description"]}


def extension_messages(path):
    messages = json.loads(path.read_text("utf-8"))
    return {"title": messages["name"]["message"], "short_name": messages["short_name"]["message"],
            "description": messages["description"]["message"]}


def debian_control(path):
    # The menu item on links, as the package's description names it.
    found = re.search(r'offers "([^"]*)"', " ".join(path.read_text("utf-8").split()))
    return {"title": found and found[1]}


def windows_resources(path):
    values = dict(re.findall(r'VALUE "(\w+)", "((?:[^"]|"")*)"', path.read_text("utf-8")))
    return {"title": values["FileDescription"], "publisher": values["CompanyName"]}


def windows_manifest(path):
    root = ElementTree.parse(path).getroot()
    return {"title": root.findtext("{urn:schemas-microsoft-com:asm.v1}description")}


def installer(path):
    script = path.read_text("utf-8")
    defined = dict(re.findall(r'^!define (\w+) "([^"]*)"$', script, re.MULTILINE))
    shortcut = re.search(r'SW_SHOWNORMAL "" "([^"]*)"', script)
    return {"title": defined["APP_NAME"], "publisher": defined["PUBLISHER"],
            "description": shortcut and shortcut[1],
            "newer_installed": defined["NEWER_INSTALLED"],
            "old_not_removed": defined["OLD_NOT_REMOVED"]}


def windows_readme(path):
    readme = path.read_text("utf-8-sig")
    heading = readme.splitlines()[0]
    pressed = re.search(r'Premi "([^"]*)"', readme)
    return {"title": [heading.removeprefix("linkdiretto - "), pressed and pressed[1]]}


READERS = [
    (r".*\.desktop", desktop_entry),
    (r".*\.metainfo\.xml", metainfo),
    (r"linkdiretto(\.it)?\.1", manual_page),
    (r"index\.html", page),
    (r"texts\.js", page_script),
    (r"manifest\.webmanifest", web_manifest),
    (r"messages\.json", extension_messages),
    (r"control", debian_control),
    (r"linkdiretto\.rc", windows_resources),
    (r"linkdiretto\.exe\.manifest", windows_manifest),
    (r"installer\.nsi", installer),
    (r"LEGGIMI\.txt", windows_readme),
]


def unplaced_texts():
    """The catalogue's texts that nothing checks where they are shown: neither a reader here
    (whose dictionaries name the texts they find) nor a test that names the text (TEXTS["key"]
    or TEXTS.key in Python and JavaScript, interface_text::key in C++)."""
    tests = Path(__file__).resolve().parent
    readers = Path(__file__).read_text("utf-8").split("READERS = [")[0]
    sources = [path for folder in (tests, tests.parent / "web" / "tests")
               for path in folder.iterdir() if path.is_file() and path.name != Path(__file__).name
               and path.suffix in (".py", ".cpp", ".h", ".mjs", "")]
    named = "\n".join(path.read_text("utf-8", errors="replace") for path in sources)
    return [key for key in TEXTS
            if not re.search(rf'"{key}":', readers)
            and not re.search(rf'TEXTS(\[["\']{key}["\']\]|\.{key}\b)|interface_text::{key}\b',
                              named)]


def shown_texts(path):
    for pattern, reader in READERS:
        if re.fullmatch(pattern, path.name):
            return reader(path)
    raise SystemExit(f"texts_where_shown: no reader for {path}")


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    wrong = [f"{key} is found nowhere it is shown: read it where it is shown (a reader here), or "
             f"check it in a test that names it" for key in unplaced_texts()]
    for name in sys.argv[1:]:
        path = Path(name)
        if not path.is_file():
            raise SystemExit(f"texts_where_shown: the build made no {path}")
        shown = shown_texts(path)
        for key, found in shown.items():
            for each in found if isinstance(found, list) else [found]:
                if each != TEXTS[key]:
                    wrong.append(f"{path}: {key} is {each!r}, not {TEXTS[key]!r}")
        if path.name == "texts.js" and set(shown) != set(TEXTS):
            wrong.append(f"{path}: holds {sorted(shown)}, not every text")
        print(f"{path.name}: {', '.join(shown)}")
    if wrong:
        print("FAIL:\n" + "\n".join(wrong))
        sys.exit(1)
    print("PASS")


main()
