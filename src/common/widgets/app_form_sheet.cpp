/*
 * Shows form content in the adaptive sheet, with the height ratio as the one size a caller may
 * set: show passes it in a map and hands the outcome to a callback, while showAndWait is a
 * coroutine that returns the outcome to C++ code.
 */
#include "common/widgets/app_form_sheet.h"

#include "common/widgets/app_adaptive_sheet.h"

#include <QQmlComponent>
#include <QQuickItem>

namespace quorvalin {

QObject *AppFormSheet::show(QQmlComponent *content, QQuickItem *context, const QVariantMap &options,
                            const QJSValue &onFinished)
{
    // Only the height ratio is the caller's; the side sheet keeps its default sizes.
    QVariantMap sheetOptions;
    const QVariant ratio = options.value(QStringLiteral("bottomSheetMainAxisMaxRatio"));
    // A missing key reads as an invalid QVariant, so it is left out rather than passed on empty.
    if (ratio.isValid())
        sheetOptions.insert(QStringLiteral("bottomSheetMainAxisMaxRatio"), ratio);
    AppAdaptiveSheet sheet;
    return sheet.show(content, context, sheetOptions, onFinished);
}

QCoro::Task<QVariant> AppFormSheet::showAndWait(QQmlComponent *content, QQuickItem *context,
                                                double bottomSheetMainAxisMaxRatio)
{
    AppAdaptiveSheetOptions options;
    options.bottomSheetMainAxisMaxRatio = bottomSheetMainAxisMaxRatio;
    auto showing = AppAdaptiveSheet::showAndWait(content, context, options);
    const QVariant result = co_await showing;
    co_return result;
}

} // namespace quorvalin
