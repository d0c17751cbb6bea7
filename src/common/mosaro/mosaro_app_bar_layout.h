#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Measures of the Mosaro title bars that depend on the window. Stateless; QML calls the same
// functions on the singleton.
class MosaroAppBarLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kBarSideInset = 12;
    // Room kept for the window's title corner where the shell has to leave it clear.
    static constexpr double kTitleCornerClearance = 24;
    static constexpr double kTitleNudge = 4;

    // Where a tab root's title starts: 36 when the title corner must stay clear, else 16.
    Q_INVOKABLE static double tabRootLeadingInset(bool clearsTitleCorner);
};

} // namespace quorvalin
