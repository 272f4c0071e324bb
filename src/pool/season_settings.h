// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pool's settings: NAME.season beside the pair, a small TOML file written by the Season
// windows or by hand. Each section belongs to one capability:
//   [source] [import] [publish] [notify]   the weekly routine (and the import window's source)
//   [mail]                                 the participants' mails
//   [pool] [prizes]                        the participants' page
//   [scoring]                              the scoring rules
// A pool without the file has every default: it behaves as a pool always did. The windows rewrite
// the file whole, so comments written by hand are not kept. Never a secret: a pool's folder may be
// shared or synced, so a `password` key is refused wherever it stands.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pool/pool_files.h"

namespace rinkbook {

struct SeasonSettings {
    struct Source {
        QString kind;    // "league", "address", "file", or empty (none chosen)
        QString season;  // "2026-2027"
        QString games = QStringLiteral("regular");  // or "playoffs"
        QString leagueUrl;
        QString address;
        QString file;
    } source;
    struct Import {
        QString onDecrease = QStringLiteral("hold");            // or "apply"
        QString onUnmatched = QStringLiteral("apply-matched");  // or "hold"
        QString date = QStringLiteral("today");                 // or "source"
    } import;
    struct Publish {
        QString folder;
        QString webdav;
        QString sftp;
        QStringList kinds{QStringLiteral("html"), QStringLiteral("csv"), QStringLiteral("pdf")};
        QString htmlName = QStringLiteral("index.html");
        QString csvName = QStringLiteral("standings.csv");
        QString pdfName = QStringLiteral("standings.pdf");
    } publish;
    struct Notify {
        bool desktop = false;
        QString mail;  // the organiser's address
    } notify;
    struct Mail {
        bool present = false;  // the section stands in the file (it then replaces the program's)
        QString server;
        int port = 0;                                   // 0: the security's usual port
        QString security = QStringLiteral("starttls");  // or "tls", "none"
        QString user;
        QString from;
        QString replyTo;
        QString pageUrl;
        bool participants = false;
    } mail;
    struct Pool {
        QString title;  // empty: the file name
        QString note;
        QString language;  // "en", "fr", or empty: the organiser's
        bool displayNames = false;
    } pool;
    struct Prizes {
        std::int64_t feeCents = -1;  // -1: no fee
        QString currency;
        std::int64_t potCents = -1;  // -1: no fixed pot
        std::vector<int> splits;     // per cent of the pot, by paying place
        std::vector<std::int64_t> amountsCents;
    } prizes;
    struct Scoring {
        bool present = false;
        int goal = 1;
        int assist = 1;
        int win = 0;
        int shutout = 0;
        int otLoss = 0;
        // Goal 1, assist 1 and nothing else is the program's own G + A: no rules.
        bool hasRules() const {
            return goal != 1 || assist != 1 || win != 0 || shutout != 0 || otLoss != 0;
        }
    } scoring;
};

// Why the [prizes] cannot stand (a fee and a pot both given, splits and amounts both, splits not
// totalling 100 per cent, amounts without a fixed pot or beyond it); empty when they can.
QString PrizesProblem(const SeasonSettings::Prizes& prizes);

// An amount as the file writes it: "10" or "12.50".
std::string MoneyText(std::int64_t cents);
// An amount typed by the organiser in that notation ("10", "12.5", "12.50"; no sign, no more than
// two decimals, at most 1000000000000): its cents, or nothing when it is not one.
std::optional<std::int64_t> ReadMoneyText(const QString& text);

// NAME.season beside the pair.
QString SeasonSettingsPath(const PoolPaths& pair);

// The settings in a file's text. Throws FileError naming `fileName`, with the key and why: a text
// that is not TOML, an unknown section or key, a value of the wrong type or out of its range, a
// `password` key.
SeasonSettings ParseSeasonSettings(const std::string& text, const QString& fileName);
// The file's settings; every default when there is no file. Throws FileError as above, and when
// the file cannot be read (or is not a regular file).
SeasonSettings ReadSeasonSettings(const QString& path);
// The settings as the file's text: only what differs from the defaults, section by section.
std::string FormatSeasonSettings(const SeasonSettings& settings);
// Replaces the file whole (or leaves it exactly as it was, throwing FileError).
void SaveSeasonSettings(const QString& path, const SeasonSettings& settings);

}  // namespace rinkbook
