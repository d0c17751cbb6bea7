#pragma once

#include "common/widgets/app_form_sheet_frame_layout.h"
#include "common/widgets/app_popup_presentation.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQuickItem;

namespace quorvalin {

// The presenter of small forms: an adaptive sheet with the default side-sheet sizes and the
// given height ratio, holding content built around AppFormSheetFrame.
//   AppFormSheet.show(component, item, { bottomSheetMainAxisMaxRatio: 0.75 }, result => ...)
class AppFormSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppFormSheet(QObject *parent = nullptr) : QObject(parent) {}

    // The frame's insets for where it is shown (see AppFormSheetFrameLayout).
    Q_INVOKABLE static quorvalin::AppFormSheetFrameLayout frameLayout(bool isSideSheet, bool reserveBottomSafeArea,
                                                                        double bottomSafeArea, double keyboardInset)
    {
        return AppFormSheetFrameLayout::of(isSideSheet, reserveBottomSafeArea, bottomSafeArea, keyboardInset);
    }

    // options: { bottomSheetMainAxisMaxRatio (default 0.9) }.
    Q_INVOKABLE QObject *show(QQmlComponent *content, QQuickItem *context, const QVariantMap &options = {},
                              const QJSValue &onFinished = QJSValue());

    static QCoro::Task<QVariant> showAndWait(QQmlComponent *content, QQuickItem *context,
                                             double bottomSheetMainAxisMaxRatio = 0.9);
};

} // namespace quorvalin
