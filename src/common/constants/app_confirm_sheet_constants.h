#pragma once

#include "common/constants/edge_insets.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Inner padding of confirmation and action sheets. Stateless; QML calls the same function on the
// singleton.
class AppConfirmSheetConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kSheetPadding = 16;

    // 16 on every side; a bottom sheet (not a side sheet) adds the window's bottom view padding
    // below.
    Q_INVOKABLE static quorvalin::EdgeInsets sheetPaddingOf(bool isSideSheet, double bottomViewPadding);
};

} // namespace quorvalin
