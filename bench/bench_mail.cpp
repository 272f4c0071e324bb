// SPDX-License-Identifier: GPL-3.0-or-later
// The participants' mails of the largest pool (2340 clients of 14 picks), prepared and not sent:
// every message's texts (subject, plain text, HTML), and every message as libcurl's MIME API
// renders it for the server (the bytes a dry run writes). Their total size is reported (MB).

#include <benchmark/benchmark.h>

#include "mail/mail_message.h"
#include "mail/people.h"
#include "mail/smtp_sender.h"
#include "pool_fixture.h"
#include "publish/standings.h"
#include "publish/week_summary.h"

using namespace rinkbook;

namespace {

struct Mails {
    PublishedStandings standings;
    std::vector<Person> people;
    MailContext context;
};

Mails Prepare(int clients) {
    const PoolState pool = bench::LargestPool(clients);
    Mails m;
    m.standings = CollectStandings(pool);
    // The week in words as a pool without a history has it (no moves).
    m.standings.week = SummarizeWeek(pool, {});
    m.people = PeopleOfPool(pool, {});
    for (std::size_t c = 1; c < m.people.size(); ++c) {
        m.people[c].address = QStringLiteral("participant%1@example.org").arg(c);
        m.people[c].displayName = QStringLiteral("Participant %1 \u00c9").arg(c);
    }
    // The largest pool's PDF is over 5 MB: its messages carry the page's address instead.
    m.context = {QStringLiteral("West Side Pool"),
                 QStringLiteral("organiser@example.org"),
                 {},
                 QStringLiteral("https://dav.example.org/s/west"),
                 false,
                 QDateTime::currentDateTimeUtc()};
    return m;
}

void BM_ComposeMails(benchmark::State& state) {
    const Mails m = Prepare(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (std::size_t c = 1; c < m.people.size(); ++c) {
            const MailMessage mail =
                ComposeMail(m.standings, static_cast<int>(c), m.people[c], m.context);
            bytes += mail.text.size() + mail.html.size();
            benchmark::DoNotOptimize(mail.html.data());
        }
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_RenderMails(benchmark::State& state) {
    const Mails m = Prepare(static_cast<int>(state.range(0)));
    std::vector<MailMessage> mails;
    for (std::size_t c = 1; c < m.people.size(); ++c)
        mails.push_back(ComposeMail(m.standings, static_cast<int>(c), m.people[c], m.context));
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const MailMessage& mail : mails)
            bytes += RenderMail(mail, m.context.from, nullptr).size();
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["messages"] = static_cast<double>(mails.size());
}

}  // namespace

BENCHMARK(BM_ComposeMails)->Arg(2340)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMails)->Arg(2340)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
