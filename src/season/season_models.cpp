// SPDX-License-Identifier: GPL-3.0-or-later
#include "season/season_models.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace rinkbook {

namespace {

// Supplies the players' table, its filter and the box lists, together with the drag and drop
// between them. A drag carries a player index with the box and row it left, both -1 when it starts
// in the table; BoxModel's drop turns it into a move or an add on the BoxPlan. The plan itself
// tells no view of a change, so after one each model's boxesChanged has to be called to make its
// view read the plan again.
struct Drag {
    int player = -1;
    int fromBox = -1;
    int fromRow = -1;
};

// Short or damaged data leaves the stream in an error state and gives no drag. Only a negative
// player is refused here; the upper bound needs the player list and is tested in dropMimeData.
std::optional<Drag> ReadDrag(const QMimeData* data) {
    if (!data || !data->hasFormat(kPlayerMime)) return std::nullopt;
    QByteArray bytes = data->data(kPlayerMime);
    QDataStream in(&bytes, QIODevice::ReadOnly);
    Drag d;
    in >> d.player >> d.fromBox >> d.fromRow;
    if (in.status() != QDataStream::Ok || d.player < 0) return std::nullopt;
    return d;
}

// The name is cut from the picks entry, not from the spelling, so a box shows the name as the
// picks file will have it.
QString EntryName(const SeasonPlayer& p) {
    return QString::fromLatin1(SeasonPickEntry(p).substr(0, 22)).trimmed();
}

}  // namespace

// The order and types written here must match what ReadDrag extracts.
QByteArray PlayerDragBytes(int player, int fromBox, int fromRow) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << player << fromBox << fromRow;
    return bytes;
}

// ---- the players' table ----------------------------------------------------------------------

SeasonPlayersModel::SeasonPlayersModel(const std::vector<SeasonPlayer>& players,
                                       const BoxPlan& plan, QObject* parent)
    : QAbstractTableModel(parent), players_(players), plan_(plan) {}

int SeasonPlayersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(players_.size());
}

int SeasonPlayersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SeasonPlayersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const SeasonPlayer& p = players_[static_cast<std::size_t>(index.row())];
    // The row in the unsorted list is the player's index, which lets a view behind the sorting
    // filter still find the player.
    if (role == kPlayerRole) return index.row();
    // The range test relies on the numeric columns standing together, from Games to Box.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= Games && index.column() <= Box
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && index.column() == Name)
        return p.spelling + QStringLiteral("\nIn the picks file: ") +
               QString::fromLatin1(SeasonPickEntry(p));
    if (role != Qt::DisplayRole && role != kSortRole) return {};
    switch (index.column()) {
        case Name:
            // Sorting uses the normalised name while the cell shows the source's spelling.
            return role == kSortRole ? QVariant(QString::fromLatin1(p.name)) : QVariant(p.spelling);
        case Team:
            return QString::fromLatin1(p.team);
        case Position:
            return QString::fromLatin1(p.position);
        case Games:
            return p.games;
        case Goals:
            return p.goals;
        case Assists:
            return p.assists;
        case Points:
            return p.points;
        case Box: {
            const std::optional<int> box = plan_.boxOf(index.row());
            // An unplaced player sorts as 99, after boxes 1 to 14. PlayerFilterModel compares with
            // the same number to find unplaced players, so the two must change together.
            if (role == kSortRole) return box ? *box + 1 : 99;
            return box ? QVariant(*box + 1) : QVariant(QString());
        }
        default:
            return {};
    }
}

QVariant SeasonPlayersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The titles are looked up by column number, so they must keep the order of the column enum.
    static const char* const kHeaders[] = {
        QT_TRANSLATE_NOOP("SeasonPlayers", "Name"), QT_TRANSLATE_NOOP("SeasonPlayers", "Team"),
        QT_TRANSLATE_NOOP("SeasonPlayers", "Pos"),  QT_TRANSLATE_NOOP("SeasonPlayers", "GP"),
        QT_TRANSLATE_NOOP("SeasonPlayers", "G"),    QT_TRANSLATE_NOOP("SeasonPlayers", "A"),
        QT_TRANSLATE_NOOP("SeasonPlayers", "PTS"),  QT_TRANSLATE_NOOP("SeasonPlayers", "Box")};
    return section >= 0 && section < ColumnCount
               ? QCoreApplication::translate("SeasonPlayers", kHeaders[section])
               : QVariant();
}

Qt::ItemFlags SeasonPlayersModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) |
           (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList SeasonPlayersModel::mimeTypes() const {
    return {kPlayerMime};
}

QMimeData* SeasonPlayersModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    // Only the first index is dragged, even with several rows selected. The two -1 values mark a
    // player who comes from no box, which makes the drop an add.
    data->setData(kPlayerMime, PlayerDragBytes(indexes.front().row(), -1, -1));
    return data;
}

// The change has to run between the two reset calls, so that views drop their old indexes before
// the rows are different. Selections in attached views are lost.
void SeasonPlayersModel::replace(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
}

void SeasonPlayersModel::boxesChanged() {
    // Only the Box column is announced, so selection and scroll position survive. An empty table
    // has no last row to name and is skipped.
    if (rowCount() > 0) emit dataChanged(index(0, Box), index(rowCount() - 1, Box));
}

// ---- the filter ------------------------------------------------------------------------------

PlayerFilterModel::PlayerFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(SeasonPlayersModel::kSortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void PlayerFilterModel::setPosition(const QString& letter) {
    position_ = letter;
    invalidateFilter();
}

void PlayerFilterModel::setTeam(const QString& team) {
    team_ = team;
    invalidateFilter();
}

void PlayerFilterModel::setSearch(const QString& text) {
    search_ = text.trimmed();
    invalidateFilter();
}

void PlayerFilterModel::setHidePlaced(bool hide) {
    hidePlaced_ = hide;
    invalidateFilter();
}

bool PlayerFilterModel::filterAcceptsRow(int row, const QModelIndex& parent) const {
    const QAbstractItemModel* m = sourceModel();
    // Cells are read with the sort role, which gives normalised names and the box number as text;
    // the tests below depend on that.
    const auto cell = [&](int column) {
        return m->data(m->index(row, column, parent), SeasonPlayersModel::kSortRole).toString();
    };
    // An empty choice lets every position through. Otherwise the beginning is compared, so "D"
    // accepts any position that starts with D.
    if (!position_.isEmpty() && !cell(SeasonPlayersModel::Position).startsWith(position_))
        return false;
    if (!team_.isEmpty() && cell(SeasonPlayersModel::Team) != team_) return false;
    if (hidePlaced_ && cell(SeasonPlayersModel::Box) != QStringLiteral("99")) return false;
    if (!search_.isEmpty()) {
        // The search accepts a hit in either form of the name, so text typed with or without
        // accents can match when the spelling has them and the normalised name does not.
        const QString spelling =
            m->data(m->index(row, SeasonPlayersModel::Name, parent), Qt::DisplayRole).toString();
        if (!spelling.contains(search_, Qt::CaseInsensitive) &&
            !cell(SeasonPlayersModel::Name).contains(search_, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// ---- a box -----------------------------------------------------------------------------------

BoxModel::BoxModel(int box, const std::vector<SeasonPlayer>& players, BoxPlan& plan,
                   std::function<void(const QString&)> refused, QObject* parent)
    : QAbstractListModel(parent),
      box_(box),
      players_(players),
      plan_(plan),
      refused_(std::move(refused)) {}

int BoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(plan_.box(box_).size());
}

QVariant BoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int player = plan_.box(box_)[static_cast<std::size_t>(index.row())];
    const SeasonPlayer& p = players_.at(static_cast<std::size_t>(player));
    switch (role) {
        case Qt::DisplayRole:
            // The number shown counts from 1, and it is the same number that MatchBoxCell accepts
            // in a participant's cell.
            return QStringLiteral("%1 %2").arg(index.row() + 1).arg(EntryName(p));
        case Qt::ToolTipRole:
            return QStringLiteral("%1 (%2, %3): %4 points, %5 G, %6 A in %7 games")
                .arg(p.spelling, QString::fromLatin1(p.team), QString::fromLatin1(p.position))
                .arg(p.points)
                .arg(p.goals)
                .arg(p.assists)
                .arg(p.games);
        case SeasonPlayersModel::kPlayerRole:
            return player;
        default:
            return {};
    }
}

Qt::ItemFlags BoxModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    // Rows can only be dragged, and only the list's root takes drops. The view then reports a
    // position between rows instead of a drop onto a player.
    return index.isValid() ? base | Qt::ItemIsDragEnabled : base | Qt::ItemIsDropEnabled;
}

Qt::DropActions BoxModel::supportedDropActions() const {
    // CopyAction is needed beside MoveAction because a Qt model offers only copying for its drags
    // unless it overrides that.
    return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions BoxModel::supportedDragActions() const {
    return Qt::MoveAction;
}

QStringList BoxModel::mimeTypes() const {
    return {kPlayerMime};
}

QMimeData* BoxModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    const int row = indexes.front().row();
    auto* data = new QMimeData;
    data->setData(kPlayerMime,
                  PlayerDragBytes(plan_.box(box_)[static_cast<std::size_t>(row)], box_, row));
    return data;
}

bool BoxModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                               const QModelIndex&) const {
    // Only the payload is checked while hovering. Whether the plan takes the player is found out
    // at the drop, where a refusal can be explained.
    return ReadDrag(data).has_value();
}

bool BoxModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                            const QModelIndex& parent) {
    const std::optional<Drag> drag = ReadDrag(data);
    if (!drag || action == Qt::IgnoreAction) return false;
    if (drag->player >= static_cast<int>(players_.size())) return false;
    // Dropped on a row: before it; in the free room below the rows: at the end.
    const int at = parent.isValid() ? parent.row() : row;
    std::optional<QString> refusal;
    // The drag counts as a move only if the plan still has the player in the box it names.
    // Otherwise, as for a drag from the table, it is tried as an add.
    if (drag->fromBox >= 0 && drag->fromBox < kBoxes &&
        plan_.boxOf(drag->player) == drag->fromBox) {
        // Example: row 1 dropped before row 4 of the same box gives place 3, because the rows
        // behind the player close up by one. A position of -1, for the free room, is never greater
        // than fromRow and stays as it is.
        int place = at;
        // Within its own box, the place counts the rows once the player has left his.
        if (drag->fromBox == box_ && place > drag->fromRow) --place;
        refusal = plan_.moveTo(drag->fromBox, drag->fromRow, box_, place);
    } else {
        refusal = plan_.add(box_, drag->player, players_, at);
    }
    if (refusal) {
        // The callback may be empty, and calling an empty std::function would throw.
        if (refused_) refused_(*refusal);
        return false;
    }
    emit planChanged();
    // The view must not remove the dragged row itself: the plan has moved it already.
    return false;
}

// A whole reset is used because rows may have been added, removed or reordered. It clears the
// view's current row, so a caller that wants a row selected must set it afterwards.
void BoxModel::boxesChanged() {
    beginResetModel();
    endResetModel();
}

}  // namespace rinkbook
