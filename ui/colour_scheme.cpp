// SPDX-License-Identifier: MIT
#include "colour_scheme.h"

#include <QApplication>

#if LINKDIRETTO_HAVE_DBUS && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPalette>
#include <QStyleHints>

namespace {

const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings_interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colour_scheme_key = QStringLiteral("color-scheme");

// The portal's color-scheme: 0 no preference, 1 prefers dark, 2 prefers light.
constexpr uint prefers_dark = 1;

// The dark colours of Qt's Fusion style, as Qt gives them where its theme says dark.
QPalette fusion_dark_palette() {
    const QColor text(240, 240, 240);
    const QColor window(50, 50, 50);
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor highlight(48, 140, 198);
    const QColor disabled_text(130, 130, 130);
    const QColor shadow = dark.darker(135);
    QPalette palette(text, window, window.lighter(150), dark, mid, text, window.darker(140));
    palette.setBrush(QPalette::Midlight, mid.lighter(110));
    palette.setBrush(QPalette::Button, window);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, text);
    palette.setBrush(QPalette::Link, highlight);
    QColor placeholder = text;
    placeholder.setAlpha(128);
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::Highlight, highlight);
        palette.setBrush(group, QPalette::Accent, highlight);
    }
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setBrush(QPalette::Disabled, QPalette::Accent, QColor(145, 145, 145));
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setBrush(QPalette::Disabled, role, disabled_text);
    }
    palette.setBrush(QPalette::Disabled, QPalette::Base, window);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    return palette;
}

class PortalColourScheme : public QObject {
    Q_OBJECT

public:
    explicit PortalColourScheme(QApplication& app) : QObject(&app) {}

    // Asks the portal once, and listens for changes. Without a session bus or a portal, nothing
    // changes; a portal that is slow to answer holds the start for a quarter of a second at most.
    void start() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return;
        }
        bus.connect(portal_service, portal_path, settings_interface,
                    QStringLiteral("SettingChanged"), this,
                    SLOT(setting_changed(QString, QString, QDBusVariant)));
        QDBusMessage read = QDBusMessage::createMethodCall(
            portal_service, portal_path, settings_interface, QStringLiteral("ReadOne"));
        read << appearance << colour_scheme_key;
        const QDBusMessage reply = bus.call(read, QDBus::Block, 250);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            apply(qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toUInt());
        }
    }

private slots:
    void setting_changed(const QString& name_space, const QString& key, const QDBusVariant& value) {
        if (name_space == appearance && key == colour_scheme_key) {
            apply(value.variant().toUInt());
        }
    }

private:
    void apply(uint preference) {
        const bool dark = preference == prefers_dark &&
                          QGuiApplication::styleHints()->colorScheme() != Qt::ColorScheme::Dark;
        if (dark) {
            QApplication::setPalette(fusion_dark_palette());
        } else if (darkened_) {
            QApplication::setPalette(QPalette());  // back to the theme's own
        }
        darkened_ = dark;
    }

    bool darkened_ = false;
};

}  // namespace

void follow_desktop_colour_scheme(QApplication& app) {
    (new PortalColourScheme(app))->start();
}

#include "colour_scheme.moc"

#else

void follow_desktop_colour_scheme(QApplication&) {}

#endif
