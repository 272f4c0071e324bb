// SPDX-License-Identifier: GPL-3.0-or-later
// rinkbook-cli rules: a pool's scoring rules shown, or changed (every pick scored again in one
// change the season history records and undo takes back).

#include <QCoreApplication>

#include "base/errors.h"
#include "cli/cli_common.h"
#include "pool/pool_change_scope.h"
#include "pool/pool_files.h"
#include "scoring/scoring.h"

namespace rinkbook::cli {

// Shows a pool's scoring rules, or changes the weights named on the command line. The weight
// options are taken first, then the wait time, and what is left must name the pool. Without a
// weight the rules are only loaded and printed; with one, the pool and its rules are read inside a
// PoolChangeScope and handed to ChangeRules.
int RulesCommand(const QStringList& args, const CliEnvironment& env, std::ostream& out,
                 std::ostream&) {
    QStringList rest = args;
    struct Weight {
        const char* option;
        // A pointer to member ties each option to its field, so one loop reads them all and a new
        // weight needs only a new line in the table.
        int ScoringRules::*field;
    };
    const Weight weights[] = {{"--goal", &ScoringRules::goal},
                              {"--assist", &ScoringRules::assist},
                              {"--win", &ScoringRules::win},
                              {"--shutout", &ScoringRules::shutout},
                              {"--ot-loss", &ScoringRules::otLoss}};
    // Collected first and applied later, so a bad value in the last option is refused before the
    // pool is opened for change.
    std::vector<std::pair<int ScoringRules::*, int>> asked;
    for (const Weight& w : weights) {
        QStringList left;
        const QString value = OptionValue(rest, QLatin1String(w.option), QString(), &left);
        // The next option is looked for only in what this one left over.
        rest = left;
        // The default is a null string, so null means the option was not given. An empty but
        // non-null value goes on to toInt, which fails, and is refused.
        if (value.isNull()) continue;
        bool ok = false;
        const int n = value.toInt(&ok);
        // Both ends are allowed: 0 and 10 pass, while -1, 11 and 2.5 are refused.
        if (!ok || n < 0 || n > 10)
            throw UsageError{CliText::tr("%1 takes a whole number from 0 to 10")
                                 .arg(QLatin1String(w.option))
                                 .toStdString()};
        asked.emplace_back(w.field, n);
    }
    QStringList poolArgs;
    const int waitMs = WaitOption(rest, &poolArgs);
    const PoolPaths pair = PoolArgument(poolArgs, "rules");
    if (asked.empty()) {
        const PoolScoring scoring = LoadPoolScoring(pair);
        out << QCoreApplication::translate("Cli", "Scoring of %1: %2%3")
                   .arg(pair.dataPath, RulesInWords(scoring.rules),
                        scoring.rules.hasRules()
                            ? QString()
                            : QCoreApplication::translate("Cli", " (goals + assists, no rules)"))
                   .toStdString()
            << "\n";
        return kCliOk;
    }
    PoolChangeScope scope(pair, env.changeObserver, waitMs);
    PoolState pool = PoolFromFiles(pair, scope.read(), env.today);
    // Loaded after the scope has begun, and then only the asked fields are overwritten: --goal 2
    // alone leaves the other four weights as they were.
    ScoringRules rules = LoadPoolScoring(pair).rules;
    for (const auto& [field, n] : asked) rules.*field = n;
    NullProgress progress;
    const bool changed = ChangeRules(pool, scope, rules, progress);
    const QString said =
        changed
            ? QCoreApplication::translate("Cli",
                                          "Scoring of %1 is now: %2; every pick was scored again.")
            : QCoreApplication::translate("Cli", "Scoring of %1 was already: %2; nothing changed.");
    out << said.arg(pair.dataPath, RulesInWords(rules)).toStdString() << "\n";
    return kCliOk;
}

}  // namespace rinkbook::cli
