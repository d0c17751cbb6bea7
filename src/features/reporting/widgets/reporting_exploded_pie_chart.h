#pragma once

#include "features/reporting/widgets/reporting_pie_slice.h"

#include <QQuickPaintedItem>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QPainter;

namespace quorvalin {

// An exploded ring of slices ({value, color}) filling the area its host gives it, drawn into a
// texture of its own that is painted again only when the slices' figures or the size change.
class ReportingExplodedPieChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList slices READ slices WRITE setSlices NOTIFY slicesChanged)
    Q_PROPERTY(bool hasSlices READ hasSlices NOTIFY hasSlicesChanged)

public:
    explicit ReportingExplodedPieChart(QQuickItem *parent = nullptr);

    QVariantList slices() const { return m_given; }
    void setSlices(const QVariantList &slices);
    bool hasSlices() const { return !m_slices.empty(); }

    void paint(QPainter *painter) override;
    // The whole chart in an area of that size, drawn from its top-left corner.
    static void paintSlices(QPainter &painter, const std::vector<ReportingPieSlice> &slices, QSizeF size);

signals:
    void slicesChanged();
    void hasSlicesChanged();

private:
    QVariantList m_given;
    std::vector<ReportingPieSlice> m_slices;
};

} // namespace quorvalin
