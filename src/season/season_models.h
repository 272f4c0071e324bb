// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The models the New Season window shows: the source's players as a table (sorted by any column,
// filtered by position, team and name), and each box as a list that takes players dropped on it
// from the table or from another box. Plain QtCore, so the drag is tried through the models'
// drop handlers without a window.

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <functional>
#include <vector>

#include "season/box_plan.h"
#include "season/season_players.h"

namespace rinkbook {

// What a drag carries: a player of the table, or a player of a box (its box and place).
inline const QString kPlayerMime = QStringLiteral("application/x-rinkbook-season-player");

class SeasonPlayersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Team, Position, Games, Goals, Assists, Points, Box, ColumnCount };
    // The value a column sorts by (numbers as numbers).
    static constexpr int kSortRole = Qt::UserRole + 1;
    static constexpr int kPlayerRole = Qt::UserRole + 2;  // the player's index

    SeasonPlayersModel(const std::vector<SeasonPlayer>& players, const BoxPlan& plan,
                       QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // The players are replaced by `change`.
    void replace(const std::function<void()>& change);
    void boxesChanged();

private:
    const std::vector<SeasonPlayer>& players_;
    const BoxPlan& plan_;
};

// Position ("" all, else a letter), team ("" all) and a part of the name, any case.
class PlayerFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit PlayerFilterModel(QObject* parent = nullptr);
    void setPosition(const QString& letter);
    void setTeam(const QString& team);
    void setSearch(const QString& text);
    // Players already in a box are left out.
    void setHidePlaced(bool hide);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    QString position_, team_, search_;
    bool hidePlaced_ = false;
};

// One box: its players' entries with their points. Drops add a player of the table, or move one
// from a box; what the plan refuses is told through `refused`.
class BoxModel : public QAbstractListModel {
    Q_OBJECT
public:
    BoxModel(int box, const std::vector<SeasonPlayer>& players, BoxPlan& plan,
             std::function<void(const QString&)> refused, QObject* parent = nullptr);

    int box() const { return box_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    void boxesChanged();

signals:
    // A drop changed the plan (every box and the table then show it again).
    void planChanged();

private:
    int box_;
    const std::vector<SeasonPlayer>& players_;
    BoxPlan& plan_;
    std::function<void(const QString&)> refused_;
};

// The bytes of a drag: the player, and the box and place it comes from (-1 for the table).
QByteArray PlayerDragBytes(int player, int fromBox, int fromRow);

}  // namespace rinkbook
