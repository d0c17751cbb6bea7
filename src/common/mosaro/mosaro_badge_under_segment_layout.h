#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Where a badge stands under one segment of an equal-width segmented row, and when the currency
// selector shows its rate badge. Stateless; QML calls the same functions on the singleton.
class MosaroBadgeUnderSegmentLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double segmentGap READ segmentGap CONSTANT)

public:
    static constexpr double kSegmentGap = 6;

    static double segmentGap() { return kSegmentGap; }

    // Whether there is anything to place: a badge, a bounded row and at least one segment.
    Q_INVOKABLE static bool placesBadge(bool hasBadge, double rowWidth, int segmentCount);
    // s = (W - (count - 1) × gap) / count.
    Q_INVOKABLE static double segmentWidth(double rowWidth, int segmentCount, double gap = kSegmentGap);
    // The centre of the segment at index: index × (s + gap) + s / 2.
    Q_INVOKABLE static double segmentCenter(double rowWidth, int segmentIndex, int segmentCount,
                                            double gap = kSegmentGap);
    // Centred under its segment but kept inside the row; 0 for a badge as wide as the row or
    // wider (its box shrinks it to fit).
    Q_INVOKABLE static double badgeLeft(double rowWidth, double badgeWidth, int segmentIndex, int segmentCount,
                                        double gap = kSegmentGap);

    // The rate badge stands under the selected currency when a rate and a number language are
    // given and the selection is a segment after the first that is not "TL".
    Q_INVOKABLE static bool showsRateBadge(const QStringList &codes, const QString &selectedCode, const QVariant &rate,
                                           const QString &numberLanguage);
};

} // namespace quorvalin
