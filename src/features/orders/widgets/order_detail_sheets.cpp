/*
 * Opens the reject, hold and completion-notes forms as popups and turns the value each popup
 * closes with into a typed result. The present functions return the presentation that a caller
 * waits on; its result then goes to the matching From function, where an empty optional means
 * there is nothing to act on. The show functions wrap the same present calls for script callers.
 * No state is kept between calls.
 */
#include "features/orders/widgets/order_detail_sheets.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_kit_dialog.h"
#include "common/widgets/app_popup_presenter.h"
#include "common/widgets/app_popup_route.h"

#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

namespace quorvalin {

namespace {

QVariantMap orderSheetOptions()
{
    AppAdaptiveSheetOptions options;
    options.bottomSheetMainAxisMaxRatio = OrderDetailSheets::kMaxSheetHeightRatio;
    return options.toVariantMap();
}

// Trimmed and within the limit; a longer text (only a caller other than the sheet can make one)
// keeps its first characters.
QString orderSheetText(const QVariant &value)
{
    // Trimming comes before the cut, so outer spaces do not use up the limit. The cut can still
    // leave a space at the end, when character 9999 of the trimmed text is one.
    return value.toString().trimmed().left(OrderDetailSheets::kMaxTextLength);
}

} // namespace

AppPopupPresentation *OrderDetailSheets::presentReject(QQuickItem *context, const QVariantMap &texts)
{
    // The dialog gets texts itself as contentProperties, while the sheet gets it nested under one
    // "texts" key, so the two QML files receive the same keys at different depths.
    if (AppPopupRoute::isAppPopupRoute(context))
        return AppKitDialog::present(context, {{QStringLiteral("contentUrl"), QUrl(kRejectBodyUrl)},
                                               {QStringLiteral("contentProperties"), texts}});
    return AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                      {{QStringLiteral("contentUrl"), QUrl(kRejectSheetUrl)},
                                       {QStringLiteral("contentProperties"), QVariantMap{{QStringLiteral("texts"), texts}}},
                                       {QStringLiteral("options"), orderSheetOptions()}});
}

AppPopupPresentation *OrderDetailSheets::presentHold(QQuickItem *context)
{
    return AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                      {{QStringLiteral("contentUrl"), QUrl(kHoldSheetUrl)},
                                       {QStringLiteral("options"), orderSheetOptions()}});
}

AppPopupPresentation *OrderDetailSheets::presentCompletionNotes(QQuickItem *context, const QString &stageLabel)
{
    // Takes the default sheet options, so the 0.92 height ratio of the other two sheets is not set
    // here.
    return AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                      {{QStringLiteral("contentUrl"), QUrl(kCompletionNotesSheetUrl)},
                                       {QStringLiteral("contentProperties"), QVariantMap{{QStringLiteral("stageLabel"), stageLabel}}},
                                       {QStringLiteral("options"), AppAdaptiveSheetOptions().toVariantMap()}});
}

std::optional<QString> OrderDetailSheets::rejectReasonFrom(const QVariant &result)
{
    // The type is tested before the conversion because toString would also accept other types: a
    // result of 5 would become the reason "5".
    if (result.userType() != QMetaType::QString)
        return std::nullopt;
    const QString reason = orderSheetText(result);
    if (reason.isEmpty())
        return std::nullopt;
    return reason;
}

std::optional<OrderHoldInput> OrderDetailSheets::holdInputFrom(const QVariant &result)
{
    const QVariantMap map = result.toMap();
    // toMap gives an empty map for a result that is not a map, so this one test covers an invalid
    // result as well as a map without a reason.
    if (!map.contains(QStringLiteral("reason")))
        return std::nullopt;
    OrderHoldInput input;
    input.reason = OrderHoldReasonStorage::fromStorageValue(map.value(QStringLiteral("reason")).toString());
    const QString notes = orderSheetText(map.value(QStringLiteral("notes")));
    // Blank notes stay unset instead of becoming an empty text; the check for the other reason
    // below relies on that.
    if (!notes.isEmpty())
        input.notes = notes;
    // The sheet never closes like this; a caller that does gets nothing rather than a hold the
    // rules refuse.
    if (input.reason == OrderHoldReason::other && !input.notes)
        return std::nullopt;
    return input;
}

std::optional<QString> OrderDetailSheets::completionNotesFrom(const QVariant &result)
{
    if (result.userType() != QMetaType::QString)
        return std::nullopt;
    // An empty text is kept here, unlike in rejectReasonFrom: "  " gives an optional that holds
    // "", and only a result that is not a string gives none.
    return orderSheetText(result);
}

QObject *OrderDetailSheets::showRejectSheet(QQuickItem *context, const QVariantMap &texts)
{
    return AppPopupPresenter::forScript(context, [&]() -> QObject * { return presentReject(context, texts); });
}

QObject *OrderDetailSheets::showHoldSheet(QQuickItem *context)
{
    return AppPopupPresenter::forScript(context, [&]() -> QObject * { return presentHold(context); });
}

QObject *OrderDetailSheets::showCompletionNotesSheet(QQuickItem *context, const QString &stageLabel)
{
    return AppPopupPresenter::forScript(context, [&]() -> QObject * { return presentCompletionNotes(context, stageLabel); });
}

QStringList OrderDetailSheets::holdReasons()
{
    QStringList reasons;
    for (const OrderHoldReason reason : OrderHoldReasonStorage::kAll)
        reasons.append(OrderHoldReasonStorage::storageValue(reason));
    return reasons;
}

QString OrderDetailSheets::holdReasonLabelKey(const QString &reason)
{
    // Accepts the storage values that holdReasons returns.
    return OrderHoldDisplay::reasonLabelKey(OrderHoldReasonStorage::fromStorageValue(reason));
}

} // namespace quorvalin
