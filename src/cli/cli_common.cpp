// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_common.h"

#include <QGuiApplication>
#include <charconv>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/latin1_text.h"
#include "history/program_dir_check.h"
#include "platform/http_client.h"
#include "publish/standings_csv.h"

namespace rinkbook::cli {

// Helpers that the verbs call before and around their own work: they take options out of the
// argument list one at a time, check what is left, read input and shape text for output. An option
// helper hands the arguments it did not use on through rest, so PoolArgument belongs after them
// and then sees only the pool name or something unknown. Bad arguments are thrown as UsageError
// and file trouble as FileError.
std::string Utf8(const std::string& latin1) {
    return Utf8FromLatin1(latin1);
}

// Widening the float directly would show its binary error: 0.1f becomes 0.10000000149011612. Here
// to_chars writes the shortest text that still gives the same float, "0.1", and reading that as a
// double gives plain 0.1.
double ShortestDouble(float v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    double shortest = 0.0;
    std::from_chars(buffer, result.ptr, shortest);  // the C locale's form, as written
    return shortest;
}

namespace {
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}
}  // namespace

// Escapes first and converts to UTF-8 last, so bytes from 0x80 up are still single Latin-1
// characters when Utf8 sees them.
std::string ShownText(const std::string& latin1) {
    static const char hex[] = "0123456789ABCDEF";
    std::string plain;
    plain.reserve(latin1.size());
    // Unsigned matters: as a negative char, an accented letter would count as below 0x20 and c >>
    // 4 would index before the table.
    for (unsigned char c : latin1) {
        if (!IsControl(c)) {
            plain += static_cast<char>(c);
            continue;
        }
        // ESC, 0x1B, comes out as \x1B: the high half 1 picks '1', the low half 11 picks 'B'.
        plain += "\\x";
        plain += hex[c >> 4];
        plain += hex[c & 15];
    }
    return Utf8(plain);
}

// Counts characters, not UTF-8 bytes: an accented letter is 1 although it is written as two bytes,
// and an escaped control character is 4. The test must stay the one ShownText uses, or columns
// drift.
std::size_t ShownWidth(const std::string& latin1) {
    std::size_t width = 0;
    for (unsigned char c : latin1) width += IsControl(c) ? 4 : 1;
    return width;
}

std::string CsvField(const std::string& text) {
    std::string field;
    AppendCsvTextField(field, Utf8(text));
    return field;
}

// When the option is repeated the last value wins. *rest is assigned only after the loop, so a
// throw leaves it as it was.
QString OptionValue(const QStringList& args, const QString& name, const QString& fallback,
                    QStringList* rest) {
    QString value = fallback;
    QStringList remaining;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size())
                throw UsageError{CliText::tr("%1 needs a value").arg(name).toStdString()};
            // The next argument is taken whatever it looks like, even another option, and the
            // extra step keeps it out of remaining.
            value = args[++i];
        } else if (args[i].startsWith(name + QLatin1Char('='))) {
            // "--name=" gives an empty value, not the fallback; the caller decides whether empty
            // is allowed.
            value = args[i].mid(name.size() + 1);
        } else {
            remaining << args[i];
        }
    }
    *rest = remaining;
    return value;
}

// Removes every repeat, and only exact matches: "--force=1" stays in args for the later checks to
// refuse.
bool TakeFlag(QStringList& args, const QString& name) {
    return args.removeAll(name) > 0;
}

void CheckReplace(const QString& target, ReportKind kind, bool force) {
    if (force) return;
    if (const std::optional<QString> problem = ReplaceProblem(target, kind))
        throw FileError(target, 0, *problem + CliText::tr(" Give --force to replace it."));
}

std::string TerminalText(QString text) {
    // The pair has to go first; replacing single CRs before it would turn each LF CR into two line
    // breaks.
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toStdString();
}

void WarnOfOtherProgramDir(const PoolPaths& pair, const QString& appDir, std::ostream& err) {
    const QString warning = OtherProgramDirWarning(pair, appDir);
    if (!warning.isEmpty()) err << "rinkbook-cli: " << TerminalText(warning) << "\n";
}

// Only the bare "-" counts, so a file of that name can still be given as "./-".
bool IsStandardStream(const QString& path) {
    return path == QStringLiteral("-");
}

QString StandardInputName() {
    return QCoreApplication::translate("rinkbook-cli", "standard input");
}

std::string ReadStandardInput(const CliEnvironment& env, std::size_t limit) {
    const QString name = StandardInputName();
    if (env.in == nullptr)
        throw FileError(name, 0,
                        QCoreApplication::translate("rinkbook-cli", "There is no standard input."));
    std::string bytes;
    char buffer[65536];
    // The last, short read sets the fail state but still delivers bytes; gcount() lets them in,
    // and the next read, which gets none, ends the loop.
    while (env.in->read(buffer, sizeof buffer) || env.in->gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(env.in->gcount()));
        // Checked after each block, so at most one buffer beyond limit is held before the refusal.
        // The message shifts bytes to MB: 8388608 >> 20 is 8.
        if (bytes.size() > limit)
            throw FileError(name, 0,
                            QCoreApplication::translate(
                                "rinkbook-cli",
                                "It holds more than %1 MB: far more than any source, so it was "
                                "not read.")
                                .arg(limit >> 20));
    }
    // The loop ends alike at end of input and on a read error; only bad() tells a broken read from
    // a complete one.
    if (env.in->bad())
        throw FileError(name, 0,
                        QCoreApplication::translate("rinkbook-cli", "It could not be read."));
    return bytes;
}

std::string ReadInputFile(const QString& path, const CliEnvironment& env, std::size_t limit) {
    return IsStandardStream(path) ? ReadStandardInput(env, limit) : ReadWholeFile(path, limit);
}

void CheckPdfToStandardOutput(const CliEnvironment& env) {
    if (env.outputTerminal)
        throw UsageError{QCoreApplication::translate(
                             "rinkbook-cli",
                             "a PDF file is not written to a terminal; redirect standard output "
                             "or name a file")
                             .toStdString()};
}

int WaitOption(const QStringList& args, QStringList* rest) {
    const QString text = OptionValue(args, QStringLiteral("--wait"), QStringLiteral("10"), rest);
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || seconds < 0 || seconds > 3600)
        throw UsageError{
            CliText::tr("--wait needs a number of seconds from 0 to 3600").toStdString()};
    // Fractions count: "2.5" waits 2500 ms.
    return static_cast<int>(seconds * 1000);
}

qint64 TimeoutOption(const QStringList& args, QStringList* rest) {
    const QString text = OptionValue(args, QStringLiteral("--timeout"),
                                     QString::number(HttpLimits::kDefaultDeadlineMs / 1000), rest);
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // Unlike --wait, 0 is refused here.
    if (!ok || seconds <= 0 || seconds > 86400)
        throw UsageError{CliText::tr("--timeout needs a number of seconds above 0 (at most 86400)")
                             .toStdString()};
    return static_cast<qint64>(seconds * 1000);
}

QString FormatOption(const QStringList& args, QStringList* rest) {
    QString format = OptionValue(args, QStringLiteral("--format"), QStringLiteral("text"), rest);
    // The match is exact and case-sensitive, so callers can treat whatever is neither csv nor json
    // as text.
    if (format != QStringLiteral("text") && format != QStringLiteral("csv") &&
        format != QStringLiteral("json"))
        throw UsageError{CliText::tr("--format must be text, csv or json").toStdString()};
    return format;
}

PoolPaths PoolArgument(const QStringList& rest, const char* verb) {
    // A leftover "--" argument is an option no helper took; it is refused here instead of being
    // opened as a file name.
    if (rest.size() != 1 || rest.front().startsWith(QStringLiteral("--")))
        throw UsageError{CliText::tr("%1 takes one pool file (POOL.dat)")
                             .arg(QLatin1String(verb))
                             .toStdString()};
    const PoolPaths pair = DerivePoolPaths(rest.front());
    if (!PathExists(pair.dataPath))
        throw FileError(pair.dataPath, 0, CliText::tr("The file does not exist."));
    return pair;
}

void RequireGuiApplication() {
    // The cast also gives null when no application object exists at all, so that case throws too.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw RinkbookError(QStringLiteral("PDF files are drawn only with a QGuiApplication."));
}

}  // namespace rinkbook::cli
