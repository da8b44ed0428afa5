// SPDX-License-Identifier: MIT
// How the window's colours are chosen from the desktop's scheme and the theme's colours, and made
// readable. (The whole window against real desktops: follows_colour_scheme.py.)
#include <QtTest>

#include "colour_scheme.h"

// QTest::addColumn and QFETCH carry a column's values through Qt's meta-type system, so the enum
// is registered here, at global scope and ahead of the first table that uses it.
Q_DECLARE_METATYPE(ColourScheme)

namespace {

// A theme's colours, light or dark, with its own selection colour.
QPalette theme_palette(bool dark, const QColor& highlight) {
    // Starting from Fusion's palette of the same scheme gives every role left alone below a colour
    // that suits a light or a dark window.
    QPalette palette = fusion_palette(dark ? ColourScheme::dark : ColourScheme::light);
    // setColor without a group sets the active, inactive and disabled colours alike.
    // the_window_s_palette compares this role to tell whether the theme was kept.
    palette.setColor(QPalette::Window, dark ? QColor(0x20, 0x23, 0x26) : QColor(0xef, 0xf0, 0xf1));
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

// The worst contrast over every pair of read_texts in every group of read_groups, so one faint
// text in one group is enough to fail a check made on it.
double lowest_contrast(const QPalette& palette) {
    // 21 is the highest ratio there is, black on white, so a real pair can only lower it.
    double lowest = 21;
    for (const auto group : read_groups) {
        for (const auto& pair : read_texts) {
            lowest = std::min(lowest, contrast_ratio(palette.color(group, pair.text),
                                                     palette.color(group, pair.background)));
        }
    }
    return lowest;
}

}  // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data fills the table for the
// slot of the same name without it, which then runs once per row and reads its row with QFETCH.
class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void the_theme_decides_before_the_portal_data() {
        // The three columns share one type, so a row's values must be streamed in this order:
        // swapped ones would still compile and run.
        QTest::addColumn<ColourScheme>("theme");
        QTest::addColumn<ColourScheme>("portal");
        QTest::addColumn<ColourScheme>("desktop");
        const auto unknown = ColourScheme::unknown;
        const auto light = ColourScheme::light;
        const auto dark = ColourScheme::dark;
        QTest::newRow("GTK's theme, dark, the portal not heard yet") << dark << light << dark;
        QTest::newRow("KDE's theme, light, the portal dark") << light << dark << light;
        // An unknown theme is the one case where the portal's answer counts. In the two rows
        // above, the portal contradicts the theme and loses.
        QTest::newRow("GNOME's theme, which knows none") << unknown << dark << dark;
        QTest::newRow("no portal either") << unknown << unknown << unknown;
    }
    void the_theme_decides_before_the_portal() {
        QFETCH(ColourScheme, theme);
        QFETCH(ColourScheme, portal);
        QFETCH(ColourScheme, desktop);
        QCOMPARE(desktop_colour_scheme(theme, portal), desktop);
    }

    void the_portal_s_values() {
        // No preference gives light, not unknown, so a theme that knows no scheme still ends with
        // a definite one once the portal has answered. Of the four values here only 1 gives dark.
        QCOMPARE(portal_colour_scheme(0), ColourScheme::light);  // no preference
        QCOMPARE(portal_colour_scheme(1), ColourScheme::dark);
        QCOMPARE(portal_colour_scheme(2), ColourScheme::light);
        QCOMPARE(portal_colour_scheme(3), ColourScheme::light);  // none yet
    }

    void contrast_ratios_data() {
        QTest::addColumn<QColor>("one");
        QTest::addColumn<QColor>("other");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        // The ratio depends on the two colours' luminance, so equal colours give 1, the lowest
        // value, whatever the colour.
        QTest::newRow("the same") << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
        // Fusion's selection under its texts: the figures that made the selection too faint.
        QTest::newRow("white on Fusion's blue")
            << QColor(Qt::white) << QColor(48, 140, 198) << 3.69;
        QTest::newRow("Fusion's dark text on its blue")
            << QColor(240, 240, 240) << QColor(48, 140, 198) << 3.24;
    }
    void contrast_ratios() {
        QFETCH(QColor, one);
        QFETCH(QColor, other);
        QFETCH(double, ratio);
        // The expected ratios are rounded to two decimals, hence the tolerance: white on Fusion's
        // blue comes to about 3.688, against 3.69 in the table.
        QVERIFY2(std::abs(contrast_ratio(one, other) - ratio) < 0.01,
                 qPrintable(QString::number(contrast_ratio(one, other))));
        // The order of the arguments must not matter: the callers here pass text first in one
        // place and background first in another.
        QCOMPARE(contrast_ratio(other, one), contrast_ratio(one, other));
    }

    // Each theme's colours and the desktop's scheme: the theme's kept where they are of the
    // scheme, Fusion's of the scheme where not; every text readable either way.
    void the_window_s_palette_data() {
        QTest::addColumn<QPalette>("theme");
        QTest::addColumn<ColourScheme>("desktop");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("theme_kept");
        const QColor blue(0x35, 0x84, 0xe4);
        const QPalette light = theme_palette(false, blue);
        const QPalette dark = theme_palette(true, blue);
        QTest::newRow("light theme, light desktop")
            << light << ColourScheme::light << false << true;
        QTest::newRow("dark theme, dark desktop") << dark << ColourScheme::dark << true << true;
        QTest::newRow("GTK's light colours, dark desktop")
            << light << ColourScheme::dark << true << false;
        QTest::newRow("KDE's colours read at start, desktop light since")
            << dark << ColourScheme::light << false << false;
        // With no scheme to hold the theme against, its colours stay even though they are dark.
        QTest::newRow("no scheme known: the theme's")
            << dark << ColourScheme::unknown << true << true;
        QTest::newRow("Fusion's light")
            << fusion_palette(ColourScheme::light) << ColourScheme::light << false << true;
        QTest::newRow("Fusion's dark")
            << fusion_palette(ColourScheme::dark) << ColourScheme::dark << true << true;
    }
    void the_window_s_palette() {
        QFETCH(QPalette, theme);
        QFETCH(ColourScheme, desktop);
        QFETCH(bool, dark);
        QFETCH(bool, theme_kept);
        const QPalette chosen = window_palette(theme, desktop);
        QCOMPARE(is_dark(chosen), dark);
        // The window's background stands for the whole palette. Comparing entire palettes would be
        // too strict, since a kept theme may still have had its selection colour moved for
        // contrast.
        QCOMPARE(chosen.color(QPalette::Window) == theme.color(QPalette::Window), theme_kept);
        QVERIFY2(lowest_contrast(chosen) >= readable_contrast,
                 qPrintable(QString::number(lowest_contrast(chosen))));
    }

    // A selection too faint for its text is darkened (or lightened under a dark text) no more
    // than it takes, keeping its hue; what was readable is left as it was.
    void readable_moves_only_what_falls_short_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("highlight");
        QTest::newRow("white on Fusion's blue") << QColor(Qt::white) << QColor(48, 140, 198);
        QTest::newRow("white on Adwaita's blue") << QColor(Qt::white) << QColor(0x35, 0x84, 0xe4);
        // The one row with a dark text: black on this blue has a ratio of about 2.2, and darkening
        // the blue would lower it further, so the highlight has to get lighter.
        QTest::newRow("black on a dark blue") << QColor(Qt::black) << QColor(0x20, 0x40, 0x90);
        QTest::newRow("white on a dark blue, readable")
            << QColor(Qt::white) << QColor(0x10, 0x30, 0x70);
        // A grey has no hue and hslHue() gives -1 for it, so the hue check below asks that a moved
        // grey stay a grey.
        QTest::newRow("white on grey") << QColor(Qt::white) << QColor(0x99, 0x99, 0x99);
    }
    void readable_moves_only_what_falls_short() {
        QFETCH(QColor, text);
        QFETCH(QColor, highlight);
        QPalette palette = fusion_palette(ColourScheme::light);
        palette.setColor(QPalette::HighlightedText, text);
        palette.setColor(QPalette::Highlight, highlight);
        const QPalette made = readable(palette);
        for (const auto group : read_groups) {
            const QColor moved = made.color(group, QPalette::Highlight);
            // For a selection it is the background that gives way, so the text must come out
            // untouched in every group.
            QCOMPARE(made.color(group, QPalette::HighlightedText), text);
            const double ratio = contrast_ratio(moved, text);
            QVERIFY2(ratio >= readable_contrast, qPrintable(QString::number(ratio)));
            // Judged on the highlight as it was given, before readable(): a pair that already
            // passed must come back with exactly the same colour.
            if (contrast_ratio(highlight, text) >= readable_contrast) {
                QCOMPARE(moved, highlight);
            } else {
                // The upper bound is what proves the move is minimal. Going straight to black
                // under a white text would be readable too, but at a ratio of 21.
                QVERIFY2(ratio < readable_contrast + 0.2, qPrintable(QString::number(ratio)));
                QCOMPARE(moved.hslHue(), highlight.hslHue());
            }
        }
        for (const auto& pair : read_texts) {  // Fusion's other texts were readable already
            // The selection's pair is left out because the loop above has checked it.
            if (pair.text != QPalette::HighlightedText) {
                QCOMPARE(made.color(pair.text), palette.color(pair.text));
            }
        }
    }

    // A text too faint on its background is the one moved, toward black or white.
    void readable_moves_a_faint_text() {
        QPalette palette = fusion_palette(ColourScheme::dark);
        // Only the inactive group gets the faint text, so readable() has to look at each group by
        // itself: the active colours passing is not enough.
        palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(100, 100, 100));
        const QPalette made = readable(palette);
        QCOMPARE(made.color(QPalette::Inactive, QPalette::Window),
                 palette.color(QPalette::Inactive, QPalette::Window));
        // The grey set above has a lightness of exactly 100, so anything higher means that it
        // moved toward white, the way that gains contrast on a dark window.
        QVERIFY(made.color(QPalette::Inactive, QPalette::WindowText).lightness() > 100);
        QVERIFY(contrast_ratio(made.color(QPalette::Inactive, QPalette::WindowText),
                               made.color(QPalette::Inactive, QPalette::Window)) >=
                readable_contrast);
    }
};

// Supplies main(), which creates the application object before running the slots. The .moc file is
// included after it because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same translation unit.
QTEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
