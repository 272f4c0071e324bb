// SPDX-License-Identifier: GPL-3.0-or-later
#include "imports/player_names.h"

#include <QList>

namespace rinkbook {

namespace {

// Every space separator of Unicode (the no-break and the em space, the ideographic one) and TAB.
bool IsBlank(char32_t c) {
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

qsizetype FirstBlank(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i)
        if (IsBlank(s.at(i).unicode())) return i;
    return -1;
}

bool IsMark(char32_t c) {
    const QChar::Category cat = QChar::category(c);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
           cat == QChar::Mark_Enclosing;
}

// The capital of a Latin-1 letter when Latin-1 holds it (not that of ß or ÿ).
char32_t UpperLatin1Letter(char32_t c) {
    const char32_t upper = QChar::toUpper(c);
    return upper <= 0xFF ? upper : c;
}

// Appends the Latin-1 form of one code point: itself when Latin-1 holds it, else its compatibility
// decomposition without combining marks, keeping only what Latin-1 holds, in capitals (a
// modifier letter decomposes to a small one: the name must read the same when normalised again).
// A space separator is a blank.
void AppendLatin1(char32_t c, std::string& out) {
    if (c <= 0xFF) {
        out.push_back(static_cast<char>(c));
        return;
    }
    if (IsBlank(c)) {
        out.push_back(' ');
        return;
    }
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    for (uint d : decomposed.toUcs4())
        if (d <= 0xFF && !IsMark(d)) out.push_back(static_cast<char>(UpperLatin1Letter(d)));
}

// NFC, upper-casing and the Latin-1 folding; Latin-1 text (every pool name) skips the costly
// normalisation, since it is already composed.
std::string UpperLatin1(const QString& name) {
    bool latin1 = true;
    bool ascii = true;
    for (QChar ch : name) {
        if (ch.unicode() >= 0x80) ascii = false;
        if (ch.unicode() > 0xFF) {
            latin1 = false;
            break;
        }
    }
    if (ascii) {
        // Most names of every source: upper-cased here, without Unicode's tables.
        std::string out(static_cast<std::size_t>(name.size()), '\0');
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char c = static_cast<char>(name[i].unicode());
            out[static_cast<std::size_t>(i)] =
                (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        }
        return out;
    }
    const QString upper = (latin1 ? name : name.normalized(QString::NormalizationForm_C)).toUpper();
    std::string out;
    out.reserve(static_cast<std::size_t>(upper.size()));
    bool wide = false;
    for (QChar ch : upper)
        if (ch.unicode() > 0xFF) wide = true;
    if (!wide) {
        for (QChar ch : upper) out.push_back(static_cast<char>(ch.unicode()));
        return out;
    }
    for (uint c : upper.toUcs4()) AppendLatin1(c, out);
    return out;
}

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\xA0';
}

}  // namespace

QString SourceNameLastFirst(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.contains(QLatin1Char(','))) return trimmed;
    const qsizetype blank = FirstBlank(trimmed);
    if (blank < 0) return trimmed;
    return SourceNameFromParts(trimmed.left(blank), trimmed.mid(blank + 1));
}

QString SourceNameFromParts(const QString& first, const QString& last) {
    const QString f = first.trimmed();
    const QString l = last.trimmed();
    if (f.isEmpty()) return l;
    if (l.isEmpty()) return f;
    return l + QStringLiteral(", ") + f;
}

std::string NormalisePlayerName(const QString& name) {
    const std::string folded = UpperLatin1(name);
    // Blank runs become one space; blanks around a comma vanish and the comma is followed by
    // exactly one space.
    std::string out;
    out.reserve(folded.size());
    bool pendingBlank = false;
    for (char c : folded) {
        if (IsBlankByte(c)) {
            pendingBlank = true;
            continue;
        }
        if (c == ',') {
            out.push_back(',');
            out.push_back(' ');
            pendingBlank = false;
            continue;
        }
        const bool afterComma = out.size() >= 2 && out[out.size() - 2] == ',' && out.back() == ' ';
        if (pendingBlank && !out.empty() && !afterComma) out.push_back(' ');
        pendingBlank = false;
        out.push_back(c);
    }
    // A comma at the very end leaves its blank behind: trimmed.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // Commas and blanks alone (a name in a script Latin-1 cannot hold, "Петров, Иван") are no
    // name.
    if (out.find_first_not_of(", ") == std::string::npos) out.clear();
    return out;
}

std::string FoldCode(const QString& code) {
    std::string out;
    for (char c : UpperLatin1(code)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || u < 0x20 || (u >= 0x7F && u < 0xA0)) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace rinkbook
