// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/disclaimer_window.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/twips.h"
#include "shell/form_names.h"
#include "widgets/window_style.h"

namespace rinkbook {

QString DisclaimerWindow::DisclaimerText() {
    return tr(
        "RINKBOOK is distributed AS IS. Any expressed or implied warranties, including, but not "
        "limited to, "
        "warranties of merchantability and fitness for ANY use or purpose are specifically "
        "disclaimed. In no event "
        "shall the author be liable for ANY loss of profit or damage including, but not limited to "
        "special, "
        "consequential, incidental, or other damages.");
}

DisclaimerWindow::DisclaimerWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QLatin1String(form::kDisclaimer));
    setWindowTitle(tr("RINKBOOK Disclaimer"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetSystemBackground(*this);
    setFixedSize(Twips(7365), Twips(5190));

    // The title is spelled so in the program itself ("DICLAIMER"): keep it as it is (French renders
    // it in kind).
    auto* title = new QLabel(tr("DICLAIMER"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(TwipsRect(2880, 120, 1095, 255));

    auto* text = new QLabel(DisclaimerText(), this);
    text->setObjectName(QStringLiteral("Label2"));
    text->setFont(Enlarged(font(), 9.75));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QRect place = TwipsRect(240, 600, 6495, 1575);
    // A font that runs wider than the one the layout was made for takes more lines, not fewer
    // words.
    place.setHeight(std::max(place.height(), text->heightForWidth(place.width())));
    text->setGeometry(place);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(TwipsRect(2760, 4440, 1455, 495));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace rinkbook
