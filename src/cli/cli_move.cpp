// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli move: the pool renamed or moved with every file that belongs to it.

#include "base/errors.h"
#include "base/file_io.h"
#include "cli/cli_common.h"
#include "history/pool_move.h"
#include "pool/pool_files.h"

namespace rinkbook::cli {

int MoveCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                std::ostream&) {
    QStringList names;
    const int waitMs = WaitOption(args, &names);
    for (const QString& a : names)
        if (a.startsWith(QStringLiteral("--")))
            throw UsageError{"move has no option " + a.toStdString()};
    if (names.size() != 2) throw UsageError{"move takes the pool (POOL.dat) and its new name"};
    const PoolPaths from = PoolArgument({names.front()}, "move");
    const PoolPaths to = DerivePoolPaths(names.back());
    MovePool(from, to, env.changeObserver, waitMs);
    out << "Moved " << from.dataPath.toStdString() << " to " << to.dataPath.toStdString()
        << ", with its side files.\n";
    return kCliOk;
}

}  // namespace rinkbook::cli
