// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_chart_widget.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QHelpEvent>
#include <QLineSeries>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QStringList>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "history/season_table.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HistoryChart)
};
}  // namespace

namespace {

// Ten colours told apart easily (and by most colour-blind eyes); past ten the lines are dashed,
// then dotted, so no two of thirty look alike.
QPen LinePen(std::size_t i) {
    static const QColor colours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e),
                                     QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
                                     QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                                     QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
                                     QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf)};
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    QPen pen(colours[i % 10]);
    pen.setWidthF(2.0);
    pen.setStyle(styles[(i / 10) % 3]);
    return pen;
}

}  // namespace

HistoryChartWidget::HistoryChartWidget(QWidget* parent) : QChartView(parent), chart_(new QChart) {
    setObjectName(QStringLiteral("chart"));
    chart_->setTitle(Texts::tr("Places over the season"));
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    setChart(chart_);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(Texts::tr("Places over the season"));
    FollowPalette();
}

void HistoryChartWidget::FollowPalette() {
    // Qt Charts' own dark theme under a dark palette; a theme resets the lines' pens, so the
    // clients shown are drawn again.
    const QChart::ChartTheme theme =
        IsDarkPalette(palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    if (chart_->theme() == theme) return;
    chart_->setTheme(theme);
    if (table_) showClients(*table_, shown_);
}

void HistoryChartWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) FollowPalette();
    QChartView::changeEvent(event);
}

QString HistoryChartWidget::PointText(const SeasonTable& table, std::size_t client,
                                      std::size_t row) {
    const HistoryEntry& e = table.entry(row);
    return Texts::tr("%1\n%2 (%3)\nPlace %4, %5 points")
        .arg(QString::fromLatin1(table.client(client).name), QString::fromLatin1(e.date),
             QString::fromLatin1(e.kind))
        .arg(table.place(row, client))
        .arg(table.points(row, client));
}

void HistoryChartWidget::showClients(const SeasonTable& table,
                                     const std::vector<std::size_t>& clients) {
    table_ = &table;
    shown_ = clients;
    rows_ = table.standingRows();
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    // Nothing recorded yet: no axes either (an empty one draws its title in the chart's corner).
    if (rows_.empty()) {
        hoverText_.clear();
        setAccessibleDescription(Texts::tr("Nothing recorded yet."));
        return;
    }
    int best = 0;  // the best and worst place drawn: the axis spans them
    int lowest = 1;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const std::size_t k = clients[i];
        auto* series = new QLineSeries;
        series->setName(QString::fromLatin1(table.client(k).name));
        series->setPen(LinePen(i));
        for (std::size_t x = 0; x < rows_.size(); ++x) {
            const int place = table.place(rows_[x], k);
            if (place == 0) continue;  // not in the pool at that time
            series->append(static_cast<qreal>(x), place);
            lowest = std::max(lowest, place);
            best = best == 0 ? place : std::min(best, place);
        }
        series->setPointsVisible(true);
        connect(series, &QLineSeries::hovered, this,
                [this, k](const QPointF& point, bool state) { Hovered(k, point, state); });
        chart_->addSeries(series);
    }
    // The entries along the bottom, by their dates; a label for every few when they crowd.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The axis takes each label once: a date met again gets an invisible mark to tell it apart.
    const std::size_t step = std::max<std::size_t>(1, (rows_.size() + 11) / 12);
    QHash<QString, int> seen;
    for (std::size_t i = 0; i < rows_.size(); i += step) {
        const QString date = QString::fromLatin1(table.entry(rows_[i]).date);
        x->append(date + QString(seen[date]++, QChar(0x200b)), static_cast<qreal>(i));
    }
    x->setRange(-0.25, std::max<qreal>(0.25, static_cast<qreal>(rows_.size()) - 0.75));
    x->setTitleText(Texts::tr("Update date"));
    // Upright labels once they crowd: a slanted one is cut short to the width of its category.
    x->setLabelsAngle(rows_.size() > 6 ? -90 : 0);
    auto* y = new QValueAxis;
    y->setReverse(true);  // place 1 at the top
    if (best == 0) best = 1;
    y->setRange(best - 0.5, lowest + 0.5);
    y->setLabelFormat(QStringLiteral("%d"));
    // A round step that gives at most about ten lines.
    int tick = 1;
    for (int round : {2, 5, 10, 20, 50, 100, 200, 500, 1000})
        if ((lowest - best) / tick > 10) tick = round;
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(tick == 1 ? best : 0);
    y->setTickInterval(tick);
    y->setTitleText(Texts::tr("Place"));
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart_->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    hoverText_.clear();
    setAccessibleDescription(Summary());
}

QString HistoryChartWidget::Summary() const {
    // What a screen reader says of the lines: each client's place at the last entry.
    QStringList now;
    for (std::size_t k : shown_) {
        int place = 0;
        for (std::size_t x = rows_.size(); x-- > 0 && place == 0;)
            place = table_->place(rows_[x], k);
        now << QStringLiteral("%1 %2").arg(QString::fromLatin1(table_->client(k).name)).arg(place);
    }
    return Texts::tr("The places of %1 clients over %2 entries, to %3. Places now: %4.")
        .arg(shown_.size())
        .arg(rows_.size())
        .arg(QString::fromLatin1(table_->entry(rows_.back()).date), now.join(QStringLiteral(", ")));
}

void HistoryChartWidget::Hovered(std::size_t client, const QPointF& point, bool state) {
    if (!state || !table_) {
        hoverText_.clear();
        QToolTip::hideText();
        return;
    }
    const auto x = static_cast<std::size_t>(std::lround(point.x()));
    if (x >= rows_.size()) return;
    hoverText_ = PointText(*table_, client, rows_[x]);
    QToolTip::showText(QCursor::pos(), hoverText_, this);
}

bool HistoryChartWidget::viewportEvent(QEvent* event) {
    // A resting mouse asks for a tooltip; the scene, whose items carry none, would answer by
    // hiding the hovered point's text a moment after it appeared.
    if (event->type() == QEvent::ToolTip && !hoverText_.isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hoverText_, this);
        return true;
    }
    return QChartView::viewportEvent(event);
}

void HistoryChartWidget::hoverPoint(int series, int x) {
    if (series < 0 || static_cast<std::size_t>(series) >= shown_.size()) return;
    Hovered(shown_[static_cast<std::size_t>(series)], QPointF(x, 0), true);
}

QByteArray HistoryChartWidget::pngBytes() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    grab().save(&buffer, "PNG");
    return bytes;
}

QByteArray HistoryChartWidget::pdfBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setTitle(chart_->title());
        pdf.setCreator(QStringLiteral("Rinkbook"));
        QPainter painter(&pdf);
        // Drawn as lines at the page's size, so they stay sharp when printed.
        chart_->scene()->render(&painter, QRectF(0, 0, pdf.width(), pdf.height()),
                                chart_->sceneBoundingRect());
    }
    return bytes;
}

}  // namespace rinkbook
