# SPDX-License-Identifier: MIT
# What the page is made of, beside its module and service worker: the files of web/ as they are,
# and the icons of desktop/icons/ it takes.
set(LINKDIRETTO_PAGE_FILES index.html style.css direct_link.js page.js manifest.webmanifest)
set(LINKDIRETTO_PAGE_ICONS it.linkdiretto.linkdiretto.svg it.linkdiretto.linkdiretto-192.png
    it.linkdiretto.linkdiretto-512.png)
