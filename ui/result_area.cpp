// SPDX-License-Identifier: MIT
#include "result_area.h"

#include <QMimeData>

#include <memory>

QMimeData* ResultArea::createMimeDataFromSelection() const {
    // The plain text that Qt's own copy carries, line breaks and all, and nothing else.
    const std::unique_ptr<QMimeData> offered(QPlainTextEdit::createMimeDataFromSelection());
    auto* plain = new QMimeData;
    plain->setText(offered->text());
    return plain;
}
