# SPDX-License-Identifier: MIT
# What the page is made of, beside its module and service worker: the files of web/ as they are,
# those made from a template of web/ (NAME.in) with the interface's texts, the texts themselves as a
# script, and the icons of desktop/icons/ it takes.
set(LINKDIRETTO_PAGE_COPIED style.css without_scripts.css direct_link.js page.js)
set(LINKDIRETTO_PAGE_TEMPLATES index.html:html manifest.webmanifest:json)
set(LINKDIRETTO_PAGE_FILES ${LINKDIRETTO_PAGE_COPIED} index.html manifest.webmanifest texts.js)
# The files of web/ that they come from.
set(LINKDIRETTO_PAGE_SOURCES ${LINKDIRETTO_PAGE_COPIED} index.html.in manifest.webmanifest.in)
set(LINKDIRETTO_PAGE_ICONS it.linkdiretto.linkdiretto.svg it.linkdiretto.linkdiretto-192.png
    it.linkdiretto.linkdiretto-512.png)
