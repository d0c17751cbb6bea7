#pragma once

#include "features/reporting/widgets/reporting_line_series.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QPainter;

namespace quorvalin {

// A smoothed line chart over x-axis labels and series ({values, color, filled}) filling the area
// its host gives it. It draws into a texture of its own, painted again only when the labels, the
// series' figures, the colours, the family or the size change, not when the page around it does.
class ReportingLineChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY labelsChanged)
    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY seriesChanged)
    Q_PROPERTY(bool isDark READ isDark WRITE setIsDark NOTIFY isDarkChanged)
    // The text family; the interface typeface when empty.
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)

public:
    struct Style {
        QColor labelColor;
        QColor gridColor;
        QString fontFamily;
    };

    explicit ReportingLineChart(QQuickItem *parent = nullptr);

    QStringList labels() const { return m_labels; }
    void setLabels(const QStringList &labels);
    QVariantList series() const { return m_given; }
    void setSeries(const QVariantList &series);
    bool isDark() const { return m_isDark; }
    void setIsDark(bool isDark);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);

    void paint(QPainter *painter) override;

    // The muted text colour and the grid colour at half opacity of the appearance.
    static Style styleFor(bool isDark, const QString &fontFamily);
    // The whole chart in an area of that size, drawn from its top-left corner.
    static void paintChart(QPainter &painter, const QStringList &labels, const std::vector<ReportingLineSeries> &series,
                           const Style &style, QSizeF size);

signals:
    void labelsChanged();
    void seriesChanged();
    void isDarkChanged();
    void fontFamilyChanged();

private:
    QStringList m_labels;
    QVariantList m_given;
    std::vector<ReportingLineSeries> m_series;
    bool m_isDark = false;
    QString m_fontFamily;
};

} // namespace quorvalin
