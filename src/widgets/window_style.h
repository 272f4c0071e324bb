// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look the program's windows share: their grey, their fonts (with the stand-ins where a face
// of the old layout is not installed), named command buttons, and labels whose text must fit.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rinkbook {

// The grey of the forms, their panels and bordered labels.
inline const QColor kWindowGrey(192, 192, 192);

// Fills the widget's background with the colour.
void SetBackground(QWidget& widget, const QColor& colour);
// The system's window colour (the palette's base colour) as the widget's background.
void SetSystemBackground(QWidget& widget);
// The desktop's own palette (the application's, light or dark) for a part of a form that is the
// program's addition, such as the main window's menu bar and status bar; called again when the
// desktop's palette changes.
void FollowApplicationPalette(QWidget& widget);
// Names a line edit's clear button (setClearButtonEnabled) for a screen reader; the button is
// otherwise an unnamed one.
void NameClearButton(QLineEdit& box);
// The contrast ratio of two colours (WCAG 2: from 1 to 21; 4.5 reads as body text).
double ContrastRatio(const QColor& a, const QColor& b);
// True when the palette's text is lighter than its window (a dark theme).
bool IsDarkPalette(const QPalette& palette);

// How a font of the old layout falls back when its family is not installed.
enum class FontFallback {
    SameKind,  // a face of the same kind: "Courier New" to a fixed-pitch one, others to a sans
    Narrow,    // without the family's stand-in: narrow faces first, so that captions laid out
               // for MS Sans Serif still fit
};
// A font of the program's windows by its family name, bold unless asked otherwise.
QFont WindowFont(const QString& family, double points, bool bold = true,
                 FontFallback fallback = FontFallback::SameKind);
// The base font (a window's own) at another size: the larger captions of a window.
QFont Enlarged(QFont base, double points, bool bold = true);
// The fixed-pitch font of the entry lists, at a size that fits 29 characters to their width.
QFont EntryListFont(int pixelSize = 11);
// Where a face stands in for a narrower one, a label's text could be cut: the label's font is made
// smaller, down to 6 points, until its text fits the room the label gives it (inside its frame,
// margin and indent; for a word-wrapped label, every line within its height).
void FitLabelFont(QLabel* label, const QFont& base);

// A button's caption made to fit its fixed width as FitLabelFont does, the font made smaller only
// when the caption (a translated one, say) would be cut.
void FitButtonFont(QPushButton* button);

// A command button with its objectName, caption and place; its caption made to fit.
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption,
                         const QRect& place);

}  // namespace rinkbook
