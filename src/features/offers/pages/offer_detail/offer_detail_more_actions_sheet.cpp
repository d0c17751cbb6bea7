/*
 * Shows the further actions of an offer in one of two forms and returns the name of the chosen
 * one. show builds one property map, picks the form by window size and surrounding scope, and
 * waits on the presentation in the same way for both.
 */
#include "features/offers/pages/offer_detail/offer_detail_more_actions_sheet.h"

#include "common/mosaro/mosaro_modal_presentation.h"
#include "common/mosaro/mosaro_phone_layout.h"
#include "common/mosaro/mosaro_single_pane_scope.h"
#include "common/shell_layout/app_shell_media_query.h"
#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presenter.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace quorvalin::OfferDetailMoreActionsSheet {

// Both forms receive this same map, so the keys have to match properties that each QML content
// declares.
QVariantMap contentProperties(const QStringList &actions, bool isDark, const BusyFlags &busy)
{
    return {{QStringLiteral("actionNames"), actions},
            {QStringLiteral("isDark"), isDark},
            {QStringLiteral("isDeleting"), busy.isDeleting},
            {QStringLiteral("isEditingCustomerInfo"), busy.isEditingCustomerInfo},
            {QStringLiteral("isEditingPricing"), busy.isEditingPricing}};
}

bool usesMosaroForm(QQuickItem *context)
{
    const QQuickWindow *window = context ? context->window() : nullptr;
    // Without a context or a window there is no size to judge by, and the panel form is used.
    if (!window)
        return false;
    // Measures the whole window, not the context item, which may fill only a part of it.
    AppShellMediaQuery query;
    query.size = QSizeF(window->width(), window->height());
    return MosaroPhoneLayout::usesModalPresentation(query, MosaroSinglePaneScope::contains(context));
}

QCoro::Task<QString> show(QQuickItem *context, QStringList actions, bool isDark, BusyFlags busy)
{
    // The context is used only before the wait, so it may disappear while the sheet is open.
    const QVariantMap properties = contentProperties(actions, isDark, busy);
    AppPopupPresentation *presentation = nullptr;
    if (usesMosaroForm(context)) {
        presentation = MosaroModalPresentation::present(
            context, isDark, false, {{QStringLiteral("contentUrl"), kMosaroUrl}, {QStringLiteral("contentProperties"), properties}});
    } else {
        presentation = AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                                  {{QStringLiteral("contentUrl"), kPanelUrl},
                                                   {QStringLiteral("contentProperties"), properties},
                                                   {QStringLiteral("options"), AppAdaptiveSheetOptions().toVariantMap()}});
    }
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant chosen = co_await waiting;
    // The type is checked because toString would also turn other values into text, a number 5 into
    // "5", which would pass for an action name.
    co_return chosen.typeId() == QMetaType::QString ? chosen.toString() : QString();
}

} // namespace quorvalin::OfferDetailMoreActionsSheet
