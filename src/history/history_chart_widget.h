// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of the history window: each shown client's place over the season as it stands (one
// point per entry that stands), place 1 at the top. Hovering a point shows the client, the date,
// the place and the points. The chart can be saved as a PNG picture or a PDF page.

#include <QChartView>
#include <QString>
#include <cstddef>
#include <vector>

class QChart;
class QLineSeries;

namespace rinkbook {

class SeasonTable;

class HistoryChartWidget : public QChartView {
    Q_OBJECT
public:
    explicit HistoryChartWidget(QWidget* parent = nullptr);

    // The clients (columns of the table) drawn, in this order; the table must outlive the chart.
    void showClients(const SeasonTable& table, const std::vector<std::size_t>& clients);
    const std::vector<std::size_t>& shownClients() const { return shown_; }

    // The text a point's hover shows: client, date, place, points.
    static QString PointText(const SeasonTable& table, std::size_t client, std::size_t row);
    // The hover text of the point last hovered (empty when none): what the tooltip shows.
    const QString& hoverText() const { return hoverText_; }
    // The point of a series at x (its index among the entries that stand), as the mouse finds it.
    void hoverPoint(int series, int x);

    // The chart as the bytes of a PNG picture (as it is on screen) or of a one-page PDF (drawn
    // as lines, landscape A4).
    QByteArray pngBytes();
    QByteArray pdfBytes() const;

protected:
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FollowPalette();
    QString Summary() const;
    void Hovered(std::size_t client, const QPointF& point, bool state);

    QChart* chart_;
    const SeasonTable* table_ = nullptr;
    std::vector<std::size_t> shown_;
    std::vector<std::size_t> rows_;  // the table's rows that stand, the chart's x = 0, 1, ...
    QString hoverText_;
};

}  // namespace rinkbook
