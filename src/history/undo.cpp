#include "history/undo.h"

#include <QFileInfo>

namespace rinkbook {

QString UndoQuestion(const UndoStep& step) {
    return QStringLiteral("Undo the %1 of %2? The pool goes back to its state of %3.")
        .arg(QString::fromLatin1(step.kind), QString::fromLatin1(step.changeDate),
             QString::fromLatin1(step.backToDate));
}

QString UndoDoneText(const UndoStep& step) {
    return QStringLiteral("The %1 of %2 is undone; the pool is back at its state of %3.")
        .arg(QString::fromLatin1(step.kind), QString::fromLatin1(step.changeDate),
             QString::fromLatin1(step.backToDate));
}

std::optional<UndoStep> PlanUndo(const PoolPaths& pair) {
    const QString path = HistoryPathFor(pair);
    if (!QFileInfo::exists(path)) return std::nullopt;
    SeasonHistory history(path, false);
    // Files that are not the latest recorded state were changed by something the history did not
    // follow: that change is kept (as found) and nothing before it is put back over it.
    const std::optional<HistoryEntry> last = history.latest();
    const std::optional<PoolBytes> present = ReadPoolBytes(pair);
    if (!last || !present || !history.holds(last->id, *present)) return std::nullopt;
    return history.nextUndo();
}

UndoOutcome ApplyUndo(const PoolPaths& pair, const UndoStep& agreed,
                      const std::function<void(const PoolBytes&)>& commit) {
    PoolBytes target;
    {
        const QString path = HistoryPathFor(pair);
        if (!QFileInfo::exists(path)) return UndoOutcome::NothingLeft;
        SeasonHistory history(path, false);
        const std::optional<UndoStep> now = history.nextUndo();
        if (!now) return UndoOutcome::NothingLeft;
        if (*now != agreed) return UndoOutcome::Changed;
        target = history.bytesOf(now->restores);
    }
    // The history is closed before the commit, whose observer opens it again to record.
    commit(target);
    return UndoOutcome::Done;
}

}  // namespace rinkbook
