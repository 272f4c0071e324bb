// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts the program's forms and reports were drawn in, and the metric-compatible stand-ins
// that Debian ships for them (fonts-liberation2): the same widths, so texts fit their boxes and
// report columns line up as they were laid out, without any font setting of the system.

#include <QFont>
#include <QString>
#include <array>

namespace rinkbook {

struct FontStandIn {
    QString family;   // as the forms and reports name it
    QString standIn;  // the Liberation family of the same metrics
};

// Courier New -> Liberation Mono; Arial, MS Sans Serif -> Liberation Sans; Times New Roman ->
// Liberation Serif.
const std::array<FontStandIn, 4>& FormFontStandIns();

// Maps each form family to its stand-in for every font resolved from now on (a family that is
// installed itself is still used). The program and the command-line tool call it once at start,
// after the application object is made and before anything is drawn.
void MapFormFonts();

// The font of every form and dialog that names none: the forms' designer's default, MS Sans Serif
// 8.25 point (drawn in its stand-in). The program calls it at start, after MapFormFonts.
QFont FormsDefaultFont();
void UseFormsDefaultFont();

}  // namespace rinkbook
