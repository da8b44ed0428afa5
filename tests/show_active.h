// SPDX-License-Identifier: MIT
#pragma once

#include <QTest>
#include <QWidget>

// Shows a window and makes it the active one. Xvfb runs no window manager, so a shown window
// only becomes active, and takes keyboard focus, when it asks to.
[[nodiscard]] inline bool show_active(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
