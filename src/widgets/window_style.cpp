#include "widgets/window_style.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace rinkbook {

void SetBackground(QWidget& widget, const QColor& colour) {
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, colour);
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

void SetSystemBackground(QWidget& widget) {
    SetBackground(widget, widget.palette().color(QPalette::Base));
}

QFont WindowFont(const QString& family, double points, bool bold, FontFallback fallback) {
    QFont font;
    if (fallback == FontFallback::Narrow) {
        font.setFamilies({family, QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial"),
                          QStringLiteral("DejaVu Sans Condensed")});
    } else {
        font = QFont(family);
        font.setStyleHint(family.startsWith(QStringLiteral("Courier")) ? QFont::TypeWriter
                                                                       : QFont::SansSerif);
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont Enlarged(QFont base, double points, bool bold) {
    base.setPointSizeF(points);
    base.setBold(bold);
    return base;
}

QFont EntryListFont(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    return font;
}

void FitLabelFont(QLabel* label, const QFont& base) {
    QFont font = base;
    const int room = label->contentsRect().width() - 2 * label->margin() - 2;
    while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(label->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption,
                         const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

}  // namespace rinkbook
