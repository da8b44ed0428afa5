// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QCoreApplication;
QT_END_NAMESPACE

// Qt's own texts (the right-click menus of the text fields, the names of keys) in Italian,
// whatever the system's language, since the whole interface is Italian. Loads Qt's catalogue
// from `directory`, Qt's translations folder unless told otherwise. Returns false, leaving Qt's
// English built-ins in place, when the catalogue is not there.
bool install_qt_italian_texts(QCoreApplication& app, const QString& directory = {});
