// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace rinkbook {

namespace {

// The relative luminance of a colour (WCAG 2), from 0 for black to 1 for white.
double Luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
    return Luminance(palette.color(QPalette::Window)) <
           Luminance(palette.color(QPalette::WindowText));
}

void SetBackground(QWidget& widget, const QColor& colour) {
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, colour);
    // A forced background keeps a text colour that reads on it, whatever the desktop's palette
    // (white text of a dark theme on the forms' grey would not).
    if (!p.isBrushSet(QPalette::Active, QPalette::WindowText)) {
        const QColor text = ContrastRatio(colour, Qt::black) >= ContrastRatio(colour, Qt::white)
                                ? QColor(Qt::black)
                                : QColor(Qt::white);
        p.setColor(QPalette::Active, QPalette::WindowText, text);
        p.setColor(QPalette::Inactive, QPalette::WindowText, text);
    }
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

void NameClearButton(QLineEdit& box) {
    for (QToolButton* button : box.findChildren<QToolButton*>()) {
        button->setAccessibleName(QCoreApplication::translate("WindowStyle", "Clear"));
        button->setAccessibleDescription(
            QCoreApplication::translate("WindowStyle", "Empties the box"));
    }
}

void FollowApplicationPalette(QWidget& widget) {
    // Every role set on its own: a platform theme's palette marks none as set, and a palette
    // without set roles would leave the widget its parent's (the form's grey).
    const QPalette desktop = QApplication::palette(&widget);
    QPalette p;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            p.setBrush(group, role, desktop.brush(group, role));
        }
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

void SetSystemBackground(QWidget& widget) {
    SetBackground(widget, widget.palette().color(QPalette::Base));
}

QFont WindowFont(const QString& family, double points, bool bold, FontFallback fallback) {
    QFont font;
    // A family the program maps to its metric-compatible stand-in takes that one: its texts keep
    // the widths they were laid out for. (A list of families would pass the stand-in over.)
    if (fallback == FontFallback::Narrow && QFont::substitutes(family).isEmpty()) {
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

namespace {

// The width QLabel gives its text in the font: inside its frame and margin, less the indent it
// keeps from a frame on the side the text is aligned to (half an "x" of the font, unless an indent
// is set).
int TextRoom(const QLabel* label, const QFontMetrics& fm) {
    int room = label->contentsRect().width() - 2 * label->margin();
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0) {
        const Qt::Alignment a = label->alignment();
        if (a & (Qt::AlignLeft | Qt::AlignRight)) room -= indent;
    }
    return room;
}

bool Fits(QLabel* label, const QFont& font) {
    const QFontMetrics fm(font);
    if (label->wordWrap()) {
        // The label's own layout of its words, in the candidate font.
        label->setFont(font);
        return label->heightForWidth(label->width()) <= label->height();
    }
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest <= TextRoom(label, fm);
}

}  // namespace

void FitLabelFont(QLabel* label, const QFont& base) {
    QFont font = base;
    while (font.pointSizeF() > 6.0 && !Fits(label, font))
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

void FitButtonFont(QPushButton* button) {
    QStyle* style = button->style();
    const int room = button->width() -
                     style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) -
                     2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    QFont font = button->font();
    // A caption that fits keeps the font it inherits, untouched.
    if (QFontMetrics(font).horizontalAdvance(text) <= room) return;
    while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button->setFont(font);
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption,
                         const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    FitButtonFont(button);
    return button;
}

}  // namespace rinkbook
