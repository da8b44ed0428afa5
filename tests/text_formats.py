# SPDX-License-Identifier: MIT
"""Each format that the catalogue writes its texts in, tried with a text that holds what formats
treat specially: " \\ ' < > & $ % @ ; a tab, a line break and a control character. Each is written
by texts/catalogue.cmake, as the build writes it, then read back by that format's own reader where
this system has one (Python's HTML and XML parsers and JSON, g++, Node, GLib's key files, groff,
dpkg-deb, Python's regular expressions), and by its documented rules where it has none (Windows
resource scripts, NSIS). A format that holds one line only must stop the build on the line break,
naming the text and the format.
    text_formats.py CATALOGUE_CMAKE
"""
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import gi

gi.require_version("GLib", "2.0")
from gi.repository import GLib  # noqa: E402

CATALOGUE = sys.argv[1]
LINE = "Premi \"Copia\" \\ l'<a> & $HOME 100% @TEXT_title@ ; fine\tdopo"
TEXT = LINE + "\nseconda riga\x1b."
ONE_LINE = {"desktop", "roff", "deb822", "regex"}
work = tempfile.mkdtemp(prefix="text-formats-")
failures = []


def written(text, form):
    """The text as the catalogue writes it in FORM, or the build's message where it stops."""
    source = os.path.join(work, "text")
    output = os.path.join(work, "written")
    with open(source, "w", encoding="utf-8", newline="") as file:
        file.write(text)
    if os.path.exists(output):
        os.remove(output)
    done = subprocess.run(["cmake", f"-DTEXT_FILE={source}", f"-DFORMAT={form}",
                           f"-DOUTPUT={output}", "-P", CATALOGUE], capture_output=True, text=True)
    if done.returncode != 0:
        return None, " ".join(done.stderr.split())
    with open(output, encoding="utf-8", newline="") as file:
        return file.read(), ""


def run(command, **options):
    return subprocess.run(command, check=True, capture_output=True, **options).stdout


class Texts(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.data, self.attribute = "", None

    def handle_starttag(self, tag, attributes):
        self.attribute = dict(attributes).get("title")

    def handle_data(self, data):
        self.data += data


def read_html(escaped):
    parser = Texts()
    parser.feed(f'<p title="{escaped}">{escaped}</p>')
    parser.close()
    return parser.data if parser.data == parser.attribute else ("attribute", parser.attribute)


def read_xml(escaped):
    element = ElementTree.fromstring(f'<p title="{escaped}">{escaped}</p>')
    return element.text if element.text == element.get("title") else ("attribute",
                                                                       element.get("title"))


def read_cpp(escaped):
    source = os.path.join(work, "text.cpp")
    with open(source, "w", encoding="utf-8") as file:
        file.write(f'#include <cstdio>\nint main() {{ std::fputs("{escaped}", stdout); }}\n')
    run(["g++", "-o", os.path.join(work, "text"), source])
    return run([os.path.join(work, "text")]).decode()


def read_js(escaped):
    node = shutil.which("node") or shutil.which("nodejs")
    return run([node, "-e", f'process.stdout.write("{escaped}")']).decode()


def read_rc(escaped):
    # A string in double quotes: "" is a quote, \\ \n \r \t are escapes.
    return re.sub(r'""|\\([\\nrt])', lambda m: '"' if m[0] == '""' else
                  {"\\": "\\", "n": "\n", "r": "\r", "t": "\t"}[m[1]], escaped)


def read_nsis(escaped):
    # $$ is a dollar, $\" $\n $\r $\t are escapes; any other $ would name a variable.
    if re.search(r'\$(?!\$|\\["nrt])', escaped.replace("$$", "")):
        return ("an unescaped $", escaped)
    return re.sub(r'\$\$|\$\\(["nrt])', lambda m: "$" if m[0] == "$$" else
                  {'"': '"', "n": "\n", "r": "\r", "t": "\t"}[m[1]], escaped)


def read_desktop(escaped):
    entry = GLib.KeyFile()
    data = f"[Desktop Entry]\nName={escaped}\n"
    entry.load_from_data(data, len(data.encode()), GLib.KeyFileFlags.NONE)
    return entry.get_string("Desktop Entry", "Name")


def read_roff(escaped):
    page = f'.TH T 1\n.SH N\n.IR "{escaped}" x\n'
    shown = run(["groff", "-Tascii", "-man", "-P", "-cbou"], input=page.encode()).decode()
    # groff sets the argument in italics, then "x". A page lays out its white space (a tab is
    # a tab stop): the words are what it shows of the text, with a space between.
    found = re.search(r"^ +(.*)x$", shown, re.MULTILINE)
    if not found:
        return ("groff showed", shown)
    return LINE if found[1].split() == LINE.split() else found[1]


def read_deb822(escaped):
    root = os.path.join(work, "deb")
    os.makedirs(os.path.join(root, "DEBIAN"), exist_ok=True)
    with open(os.path.join(root, "DEBIAN", "control"), "w", encoding="utf-8") as file:
        file.write("Package: t\nVersion: 1\nArchitecture: all\nMaintainer: t <t@t>\n"
                   f"Description: {escaped}\n")
    deb = os.path.join(work, "t.deb")
    run(["dpkg-deb", "--root-owner-group", "-b", root, deb])
    return run(["dpkg-deb", "-f", deb, "Description"]).decode().rstrip("\n")


def read_regex(escaped):
    matches = re.fullmatch(escaped.removeprefix("^").removesuffix("$"), LINE) is not None
    stranger = re.fullmatch(escaped.removeprefix("^").removesuffix("$"), LINE + "x")
    return LINE if matches and not stranger else ("matches", matches, "and more", stranger)


READERS = {"plain": lambda escaped: escaped, "html": read_html, "xml": read_xml,
           "json": lambda escaped: json.loads(f'"{escaped}"'), "cpp": read_cpp, "js": read_js,
           "rc": read_rc, "nsis": read_nsis, "desktop": read_desktop, "roff": read_roff,
           "deb822": read_deb822, "regex": read_regex}
# What each format holds of TEXT: XML, resources and NSIS hold no control character but the tab
# and the line breaks.
CONTROLLED = {"plain", "json", "cpp", "js"}

try:
    for form, reader in READERS.items():
        engine = "json" if form == "js" else form
        text = TEXT if form in CONTROLLED else TEXT.replace("\x1b", "")
        if form in ONE_LINE:
            escaped, message = written(text, engine)
            if escaped is not None or "line break" not in message or engine not in message:
                failures.append(f"{form}: a line break did not stop it ({message or escaped!r})")
            text = LINE
        elif form not in CONTROLLED:
            escaped, message = written(TEXT, engine)
            if escaped is not None or "control character" not in message:
                failures.append(f"{form}: a control character did not stop it")
        escaped, message = written(text, engine)
        if escaped is None:
            failures.append(f"{form}: {message}")
            continue
        read = reader(escaped)
        status = "reads back" if read == text else f"reads back as {read!r}"
        print(f"{form}: {escaped!r} {status}")
        if read != text:
            failures.append(f"{form}: {escaped!r} reads back as {read!r}, not {text!r}")
finally:
    shutil.rmtree(work, ignore_errors=True)

if failures:
    print("FAIL:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("PASS")
