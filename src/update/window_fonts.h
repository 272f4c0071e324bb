#pragma once
// The fonts of the update windows. MS Sans Serif is rarely there outside Windows; the fallbacks
// are chosen narrow enough that the captions fit their places as they were laid out.

#include <QFont>
#include <QStringList>

namespace rinkbook {

inline QFont UpdateWindowFont(const QString& family, double pointSize) {
    QFont font;
    font.setFamilies({family, QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

}  // namespace rinkbook
