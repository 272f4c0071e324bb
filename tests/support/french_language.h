// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The build's French texts and Qt's own, installed for a scope as `--lang fr` installs them for
// the program, so a test can run a window, a message or a report in French and then go back to
// the English of the code.

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/translations.h"

namespace rinkbook::test {

class FrenchLanguage {
public:
    FrenchLanguage() {
        loaded_ = ours_.load(QStringLiteral("rinkbook_fr_CA"),
                             TranslationsDir(QStringLiteral(RINKBOOK_APPDIR_BUILT)));
        if (loaded_) QCoreApplication::installTranslator(&ours_);
        if (qt_.load(QLocale(QLocale::French, QLocale::Canada), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt_);
        SetUiLanguageForTesting(Language::French);
    }
    ~FrenchLanguage() {
        QCoreApplication::removeTranslator(&qt_);
        QCoreApplication::removeTranslator(&ours_);
        SetUiLanguageForTesting(Language::English);
    }
    FrenchLanguage(const FrenchLanguage&) = delete;
    FrenchLanguage& operator=(const FrenchLanguage&) = delete;
    // Whether our .qm was found beside the built program.
    bool loaded() const { return loaded_; }

private:
    QTranslator ours_;
    QTranslator qt_;
    bool loaded_ = false;
};

}  // namespace rinkbook::test
