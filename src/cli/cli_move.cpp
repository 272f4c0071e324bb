// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli move: the pool renamed or moved with every file that belongs to it.

#include "base/errors.h"
#include "base/file_io.h"
#include "cli/cli_common.h"
#include "history/pool_move.h"
#include "pool/pool_files.h"

namespace rinkbook::cli {

// Checks its arguments and leaves the move itself to MovePool, which gets the wait time and the
// observer of pool changes. Success is printed only after that call returns, so an exception from
// it leaves no claim of a finished move.
int MoveCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream&) {
    QStringList names;
    const int waitMs = WaitOption(args, &names);
    for (const QString& a : names)
        if (a.startsWith(QStringLiteral("--")))
            throw UsageError{CliText::tr("move has no option %1").arg(a).toStdString()};
    if (names.size() != 2)
        throw UsageError{
            CliText::tr("move takes the pool (POOL.dat) and its new name").toStdString()};
    // The old name goes through PoolArgument as a list of one, as that helper takes the arguments
    // left over; the new name only has its paths derived.
    const PoolPaths from = PoolArgument({names.front()}, "move");
    const PoolPaths to = DerivePoolPaths(names.back());
    MovePool(from, to, env.changeObserver, waitMs);
    out << CliText::tr("Moved %1 to %2, with its side files.")
               .arg(from.dataPath, to.dataPath)
               .toStdString()
        << "\n";
    return kCliOk;
}

}  // namespace rinkbook::cli
