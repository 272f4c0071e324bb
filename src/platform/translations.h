// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language a person reads the program in: English (the texts as written in the code) or
// Canadian French (i18n/rinkbook_fr_CA.ts, compiled into rinkbook_fr_CA.qm beside the program or
// in share/rinkbook/translations). Both programs choose it the same way at start.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <string>

class QTranslator;

namespace rinkbook {

enum class Language { English, French };

// "--lang en|fr" wins; otherwise French when the first of the desktop's UI languages is "fr" or
// "fr-*" (fr_FR is served by fr_CA), English otherwise. `override` is the option's value, empty
// when absent; an override other than en or fr sets *ok to false (and gives English).
Language ChooseLanguage(const QStringList& uiLanguages, const QString& override,
                        bool* ok = nullptr);

// The command-line tool's "--lang en|fr" (or "--lang=fr"), taken from the front of args, before
// the verb: *value is set to it (empty when absent). False, with *error, for a missing or unknown
// value.
bool TakeLanguageOption(QStringList& args, QString* value, QString* error);

// The language a pool's page and mails are written in: "en" or "fr" as `[pool] language` gives
// it (also "fr-CA", "en_CA"...), else the organiser's.
Language LanguageFromCode(const QString& code, Language fallback);

// "en" or "fr-CA": the page's lang attribute and the name stored in NAME.season.
QString LanguageTag(Language language);

// Where the compiled translations are: exeDir/translations when run from the build folder or an
// unpacked copy, exeDir/../share/rinkbook/translations when installed.
QString TranslationsDir(const QString& exeDir);

// The language InstallLanguage() chose (English until it is called).
Language UiLanguage();

// Tests: the language UiLanguage() gives, for a test that installs the French texts itself.
void SetUiLanguageForTesting(Language language);

// How a Season window, the page and the mails write numbers and dates in `language`: French
// "1,50" and "22 décembre 2026"; English keeps the C locale's, as before. Never for files, CSV,
// JSON, nor the classic windows and reports, which keep theirs in every language.
QLocale LocaleOf(Language language);

// A day or a moment the program computed, as a person reads it in a Season window: French "22
// décembre 2026" and "22 décembre 2026, 21 h 05"; English keeps `englishFormat` in the C locale,
// as before. Never for a file, CSV or JSON.
QString DateShown(Language language, const QDate& day, const QString& englishFormat);
QString MomentShown(Language language, const QDateTime& when, const QString& englishFormat);

// The language of what is being written for a pool's readers (its page, its PDF table, its
// mails), for the length of a scope on this thread; English outside any. The words, places and
// numbers made within follow it; a CSV or JSON file, written outside any, never does.
class WrittenLanguage {
public:
    explicit WrittenLanguage(Language language);
    ~WrittenLanguage();
    WrittenLanguage(const WrittenLanguage&) = delete;
    WrittenLanguage& operator=(const WrittenLanguage&) = delete;
    static Language current();

private:
    Language previous_;
};

// A text of the page or the mails (marked QT_TRANSLATE_NOOP("Page", ...)) in the written
// language, as UTF-8.
std::string PageText(const char* source);

// A number with `decimals` places as the written language writes it: "1.50", "1,50".
std::string WrittenDecimal(double value, int decimals);

// A place as a person reads it: "1st", "2nd", "21st" in English; "1er", "2e", "21e" in French.
QString OrdinalIn(Language language, int n);

// The folder FrenchTexts() reads; by default TranslationsDir() of the running program.
void UseTranslationsDir(const QString& dir);

// Loads and installs our French texts and Qt's own (qtbase_fr) for the whole program. English
// installs nothing, so every text stays the one written in the code. Returns what could not be
// loaded (empty when all went well), for a line on standard error.
QString InstallLanguage(Language language, const QString& exeDir);

// The French texts alone, loaded once, for what is written in a pool's language rather than the
// organiser's (the page, the mails); nullptr when they cannot be loaded.
const QTranslator* FrenchTexts();

// Tests: what FrenchTexts() gives (a pseudo-translation, say); nullptr returns to the file.
void SetFrenchTextsForTesting(const QTranslator* translator);

// A text of `context` in `language`, for texts marked with QT_TRANSLATE_NOOP.
QString TextIn(Language language, const char* context, const char* source,
               const char* disambiguation = nullptr, int n = -1);

}  // namespace rinkbook
