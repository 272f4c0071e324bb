// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the pieces of the season history share: its errors, the packing of a pair's bytes and the
// keys clients are followed by. For history/ alone.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

#include "history/season_history.h"

class QSqlError;

namespace rinkbook::history_detail {

QString FileName(const QString& path);
// The HistoryError for an SQL error: a damaged file, one in use by another program, or another.
HistoryError ErrorFrom(const QString& path, const QSqlError& e);
std::optional<int> WeekPointsRead(const QVariant& v);
std::string Latin1(const QVariant& v);
QByteArray Digest(const std::string& bytes);
QByteArray Pack(const std::string& bytes);
// Throws Reason::Damaged for bytes that do not unpack; `which` names the file ("header", "data").
std::string Unpack(const QString& path, const QByteArray& packed, const char* which);
std::string FollowKey(const std::string& name, const std::string& picks, int twin);
// Sorts firstTen.
std::string JoinFollowedPicks(std::vector<std::string>& firstTen);

}  // namespace rinkbook::history_detail
