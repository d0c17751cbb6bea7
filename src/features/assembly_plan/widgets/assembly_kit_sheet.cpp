/*
 * Opens a QML page inside the app's adaptive sheet and hands back the value it closed with. The
 * chosen sizes are copied into the adaptive sheet's own options and travel with the content's URL
 * and properties to the popup presenter. The show functions are coroutines over the same
 * presentation: they start it, suspend until it has finished and return its value.
 */
#include "features/assembly_plan/widgets/assembly_kit_sheet.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presenter.h"

namespace quorvalin {

AssemblyKitSheetOptions assemblyKitCalendarSheetOptions()
{
    // The bottom sheet keeps its default ratio of 0.85. At the side, a 1000 px screen gives 550,
    // cut to 480, and a 600 px screen gives 330, raised to 380.
    AssemblyKitSheetOptions options;
    options.sideSheetWidthFactor = 0.55;
    options.sideSheetMinWidth = 380;
    options.sideSheetMaxWidth = 480;
    return options;
}

AppPopupPresentation *presentAssemblyKitSheet(QQuickItem *context, const QUrl &contentUrl, const QVariantMap &contentProperties,
                                              const AssemblyKitSheetOptions &options)
{
    // A size added to AssemblyKitSheetOptions has no effect until it is copied here too.
    AppAdaptiveSheetOptions sheetOptions;
    sheetOptions.bottomSheetMainAxisMaxRatio = options.bottomSheetMainAxisMaxRatio;
    sheetOptions.sideSheetMaxWidth = options.sideSheetMaxWidth;
    sheetOptions.sideSheetMinWidth = options.sideSheetMinWidth;
    sheetOptions.sideSheetWidthFactor = options.sideSheetWidthFactor;
    return AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                      {{QStringLiteral("contentUrl"), contentUrl},
                                       {QStringLiteral("contentProperties"), contentProperties},
                                       {QStringLiteral("options"), sheetOptions.toVariantMap()}});
}

// The arguments are taken by value so that they live in the coroutine's own frame across the wait.
QCoro::Task<QVariant> showAssemblyKitSheet(QQuickItem *context, QUrl contentUrl, QVariantMap contentProperties,
                                           AssemblyKitSheetOptions options)
{
    AppPopupPresentation *presentation = presentAssemblyKitSheet(context, contentUrl, contentProperties, options);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return result;
}

QCoro::Task<QVariant> showAssemblyKitCalendarSheet(QQuickItem *context, QUrl contentUrl, QVariantMap contentProperties)
{
    auto showing = showAssemblyKitSheet(context, std::move(contentUrl), std::move(contentProperties), assemblyKitCalendarSheetOptions());
    const QVariant result = co_await showing;
    co_return result;
}

} // namespace quorvalin
