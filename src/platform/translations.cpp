// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rinkbook {

namespace {

// Base name of the catalogue, without folder or suffix. InstallLanguage and FrenchTexts both load
// it, so it must match the file put in the folder TranslationsDir finds; QTranslator adds ".qm"
// itself.
const QString kOurs = QStringLiteral("rinkbook_fr_CA");

// The one place the interface language is kept. InstallLanguage and SetUiLanguageForTesting write
// it through the returned reference and UiLanguage reads it.
Language& UiLanguageSlot() {
    static Language language = Language::English;
    return language;
}

// Empty until UseTranslationsDir is called; FrenchTexts takes empty to mean the folder found from
// the running program's own place.
QString& ChosenDir() {
    static QString dir;
    return dir;
}

const QTranslator*& TestTexts() {
    static const QTranslator* texts = nullptr;
    return texts;
}

// The separator is part of the test, so "fr", "FR-ca" and "fr_FR" match but a longer code that
// merely begins with the same letters, such as "fro", does not.
bool IsFrench(const QString& tag) {
    const QString lower = tag.toLower();
    return lower == QLatin1String("fr") || lower.startsWith(QLatin1String("fr-")) ||
           lower.startsWith(QLatin1String("fr_"));
}

}  // namespace

// The override is compared exactly, so "FR" is refused with *ok false. Without one only the first
// desktop language counts: "en-US" followed by "fr-CA" gives English, and an empty list does too.
Language ChooseLanguage(const QStringList& uiLanguages, const QString& override, bool* ok) {
    if (ok) *ok = true;
    if (override == QLatin1String("fr")) return Language::French;
    if (override == QLatin1String("en")) return Language::English;
    if (!override.isEmpty()) {
        if (ok) *ok = false;
        return Language::English;
    }
    return !uiLanguages.isEmpty() && IsFrench(uiLanguages.first()) ? Language::French
                                                                   : Language::English;
}

// Looks at the first argument only, so a --lang after the verb is left alone. From "--lang fr
// show" it leaves "show" at the front with *value "fr". The option is taken off args before its
// value is checked, so args is already shorter when an unknown value, or the empty one of
// "--lang=", returns false.
bool TakeLanguageOption(QStringList& args, QString* value, QString* error) {
    value->clear();
    if (args.isEmpty()) return true;
    const QString first = args.front();
    if (first == QLatin1String("--lang")) {
        if (args.size() < 2) {
            *error = QStringLiteral("--lang takes en or fr");
            return false;
        }
        *value = args.at(1);
        args.remove(0, 2);
    } else if (first.startsWith(QLatin1String("--lang="))) {
        *value = first.mid(7);
        args.removeFirst();
    } else {
        return true;
    }
    if (*value != QLatin1String("en") && *value != QLatin1String("fr")) {
        *error = QStringLiteral("--lang takes en or fr, not '%1'").arg(*value);
        return false;
    }
    return true;
}

// More lenient than ChooseLanguage: blanks around the code and letter case are ignored, so " EN_ca
// " is English. Empty or unknown codes give the fallback.
Language LanguageFromCode(const QString& code, Language fallback) {
    const QString lower = code.trimmed().toLower();
    if (IsFrench(lower)) return Language::French;
    if (lower == QLatin1String("en") || lower.startsWith(QLatin1String("en-")) ||
        lower.startsWith(QLatin1String("en_")))
        return Language::English;
    return fallback;
}

QString LanguageTag(Language language) {
    return language == Language::French ? QStringLiteral("fr-CA") : QStringLiteral("en");
}

// The folder beside the program wins when it exists. The second path is returned unchecked, so a
// missing folder shows only when a load fails; from /usr/bin it becomes
// /usr/share/rinkbook/translations.
QString TranslationsDir(const QString& exeDir) {
    const QString beside = QDir::cleanPath(exeDir + QStringLiteral("/translations"));
    if (QFileInfo(beside).isDir()) return beside;
    return QDir::cleanPath(exeDir + QStringLiteral("/../share/rinkbook/translations"));
}

Language UiLanguage() {
    return UiLanguageSlot();
}

void SetUiLanguageForTesting(Language language) {
    UiLanguageSlot() = language;
}

// English gets the C locale rather than the system's, so its month names and decimal point do not
// vary with the desktop's settings.
QLocale LocaleOf(Language language) {
    return language == Language::French ? QLocale(QLocale::French, QLocale::Canada) : QLocale::c();
}

// englishFormat is used for English only; French has its own fixed order of day, month and year.
QString DateShown(Language language, const QDate& day, const QString& englishFormat) {
    if (language == Language::French)
        return LocaleOf(language).toString(day, QStringLiteral("d MMMM yyyy"));
    return QLocale::c().toString(day, englishFormat);
}

QString MomentShown(Language language, const QDateTime& when, const QString& englishFormat) {
    // Quebec writes the hour "21 h 05".
    if (language == Language::French)
        return LocaleOf(language).toString(when, QStringLiteral("d MMMM yyyy, H 'h' mm"));
    return QLocale::c().toString(when, englishFormat);
}

namespace {
// One value per thread, each starting in English, so a page written in French on one thread leaves
// the others alone.
thread_local Language tWritten = Language::English;
}  // namespace

// Remembers the language in force, so scopes can nest: an English scope inside a French one gives
// French back when it ends. Scopes must therefore end in the reverse order of their start, as
// local variables do.
WrittenLanguage::WrittenLanguage(Language language) : previous_(tWritten) {
    tWritten = language;
}

WrittenLanguage::~WrittenLanguage() {
    tWritten = previous_;
}

Language WrittenLanguage::current() {
    return tWritten;
}

std::string PageText(const char* source) {
    return TextIn(tWritten, "Page", source).toStdString();
}

// QString::number writes a point and no thousands separators whatever the locale, so the
// replacement can touch only the decimal mark: 1.5 with two decimals becomes "1.50", then "1,50".
std::string WrittenDecimal(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (tWritten == Language::French) text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text.toStdString();
}

QString OrdinalIn(Language language, int n) {
    if (language == Language::French)
        return QString::number(n) + (n == 1 ? QStringLiteral("er") : QStringLiteral("e"));
    const int tens = n % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" despite their last digit. Taking n modulo 100 carries this on to 111
    // ("111th"), while 121 leaves 21 and gets "st".
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return QString::number(n) + QLatin1String(suffix);
}

void UseTranslationsDir(const QString& dir) {
    ChosenDir() = dir;
}

QString InstallLanguage(Language language, const QString& exeDir) {
    if (language == Language::English) return {};
    // Set before the load so that FrenchTexts, when it first runs later, reads the same folder.
    UseTranslationsDir(TranslationsDir(exeDir));
    QString problem;
    // Both live as long as the program: installed translators are not owned by the application.
    static QTranslator ours;
    static QTranslator qts;
    if (ours.load(kOurs, ChosenDir()))
        QCoreApplication::installTranslator(&ours);
    else
        problem = QStringLiteral("the French texts were not found in %1").arg(ChosenDir());
    // Qt's own buttons and dialogs; Debian ships them apart (qt6-translations-l10n).
    if (qts.load(QLocale(QLocale::French, QLocale::Canada), QStringLiteral("qtbase"),
                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qts);
    // Set even when our texts failed to load: dates and numbers then follow French while the words
    // stay as written in the code.
    UiLanguageSlot() = Language::French;
    return problem;
}

// The file is tried once, at the first call without a test translator, and the outcome is kept, a
// failure included. A folder given to UseTranslationsDir after that has no effect here. The
// translator is never deleted, so the pointer stays valid to the end of the program.
const QTranslator* FrenchTexts() {
    if (TestTexts()) return TestTexts();
    static QTranslator* texts = [] {
        auto* translator = new QTranslator;
        QString dir = ChosenDir();
        if (dir.isEmpty()) dir = TranslationsDir(QCoreApplication::applicationDirPath());
        if (!translator->load(kOurs, dir)) {
            delete translator;
            return static_cast<QTranslator*>(nullptr);
        }
        return translator;
    }();
    return texts;
}

void SetFrenchTextsForTesting(const QTranslator* translator) {
    TestTexts() = translator;
}

// Falls back to the source text, read as UTF-8, when the catalogue is absent or translate() finds
// nothing, so a missing translation shows English rather than a blank.
QString TextIn(Language language, const char* context, const char* source,
               const char* disambiguation, int n) {
    if (language == Language::French) {
        if (const QTranslator* texts = FrenchTexts()) {
            const QString text = texts->translate(context, source, disambiguation, n);
            if (!text.isEmpty()) return text;
        }
    }
    return QString::fromUtf8(source);
}

}  // namespace rinkbook
