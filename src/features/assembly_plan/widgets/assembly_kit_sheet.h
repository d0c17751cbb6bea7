#pragma once

#include "common/widgets/app_popup_presentation.h"

#include <QCoroTask>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class QQuickItem;

namespace quorvalin {

// The sizes of a plan sheet: the share of the screen height a bottom sheet may take, and the
// width of a side sheet (a share of the screen width kept between the two widths).
struct AssemblyKitSheetOptions {
    double bottomSheetMainAxisMaxRatio = 0.85;
    double sideSheetMaxWidth = 420;
    double sideSheetMinWidth = 320;
    double sideSheetWidthFactor = 0.46;
};

// The calendar sheets are wider at their side.
AssemblyKitSheetOptions assemblyKitCalendarSheetOptions();

// Shows the QML file at contentUrl, made with contentProperties, in an adaptive sheet of these
// sizes. Fails with StateError when context is not shown by a QML engine.
AppPopupPresentation *presentAssemblyKitSheet(QQuickItem *context, const QUrl &contentUrl, const QVariantMap &contentProperties,
                                              const AssemblyKitSheetOptions &options);
// The value the sheet closed with; invalid when dismissed.
QCoro::Task<QVariant> showAssemblyKitSheet(QQuickItem *context, QUrl contentUrl, QVariantMap contentProperties,
                                           AssemblyKitSheetOptions options);
QCoro::Task<QVariant> showAssemblyKitCalendarSheet(QQuickItem *context, QUrl contentUrl, QVariantMap contentProperties);

} // namespace quorvalin
