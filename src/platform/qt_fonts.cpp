// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

namespace rinkbook {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::array<FontStandIn, 4>& FormFontStandIns() {
    static const std::array<FontStandIn, 4> standIns = {{
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
    }};
    return standIns;
}

void MapFormFonts() {
    for (const FontStandIn& f : FormFontStandIns()) {
        // Idempotent: a second call adds nothing.
        if (!QFont::substitutes(f.family).contains(f.standIn, Qt::CaseInsensitive))
            QFont::insertSubstitution(f.family, f.standIn);
    }
}

QFont FormsDefaultFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // The fractional setter keeps the quarter point: 8.25 * 96 / 72 is exactly 11 pixels at 96
    // dpi.
    font.setPointSizeF(8.25);
    return font;
}

// A QtPagePrinter made afterwards without a font of its own prints in this one too.
void UseFormsDefaultFont() {
    QGuiApplication::setFont(FormsDefaultFont());
}

}  // namespace rinkbook
