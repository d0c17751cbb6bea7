#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

class AppShellHingePaneSplit;

// Whether the create offer page lays its panels out in two columns, and how wide the columns are.
class CreateOfferLayoutConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double singleColumnMaxWidth READ singleColumnMaxWidthValue CONSTANT)
    Q_PROPERTY(double oneColumnMaxBodyWidth READ oneColumnMaxBodyWidthValue CONSTANT)
    Q_PROPERTY(double columnGap READ columnGapValue CONSTANT)

public:
    // A body up to this wide keeps one column.
    static constexpr double singleColumnMaxWidth = 640;
    // The one column is centred and at most this wide.
    static constexpr double oneColumnMaxBodyWidth = 720;
    // Between the two columns when no hinge splits them.
    static constexpr double columnGap = 16;

    struct Columns {
        double leftWidth = 0;
        double gap = 0;
        double rightWidth = 0;
    };

    explicit CreateOfferLayoutConstants(QObject *parent = nullptr) : QObject(parent) {}

    double singleColumnMaxWidthValue() const { return singleColumnMaxWidth; }
    double oneColumnMaxBodyWidthValue() const { return oneColumnMaxBodyWidth; }
    double columnGapValue() const { return columnGap; }

    // The fold rail and a phone held sideways always take two columns; otherwise a finite body
    // wider than singleColumnMaxWidth does.
    Q_INVOKABLE static bool usesTwoColumns(bool foldRightRail, bool phoneLandscape, double availableWidth);
    // Equal columns with columnGap between them; with a hinge split the left column takes the
    // split's leading width and the hinge (when wider than 0) is the gap.
    static Columns twoColumns(double width, const std::optional<AppShellHingePaneSplit> &split);
    // The same for QML: split is an appShellHingePaneSplit or null; { leftWidth, gap, rightWidth }.
    Q_INVOKABLE static QVariantMap twoColumnsOf(double width, const QVariant &split);
};

} // namespace quorvalin
