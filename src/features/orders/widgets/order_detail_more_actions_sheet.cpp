/*
 * Shows the further actions of an order and returns the name of the chosen one. The window decides
 * between a modal sheet and an adaptive panel, each loading its own QML content with the same
 * properties. Both paths yield a presentation, so the waiting and the reading of the result are
 * shared. Running the chosen action is not done here.
 */
#include "features/orders/widgets/order_detail_more_actions_sheet.h"

#include "common/mosaro/mosaro_modal_presentation.h"
#include "features/offers/pages/offer_detail/offer_detail_more_actions_sheet.h"
#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presenter.h"

#include <QQuickItem>

namespace quorvalin {

QCoro::Task<QString> showOrderDetailMoreActionsSheet(QQuickItem *context, QStringList actions, bool isDark, bool isDeleting,
                                                     bool isEditingCustomerInfo)
{
    // Built once so that the two forms cannot drift apart; a property added here reaches both QML
    // contents, and the keys are plain strings the compiler cannot check.
    const QVariantMap properties{{QStringLiteral("actionNames"), actions},
                                 {QStringLiteral("isDark"), isDark},
                                 {QStringLiteral("isDeleting"), isDeleting},
                                 {QStringLiteral("isEditingCustomerInfo"), isEditingCustomerInfo}};
    // Set by exactly one of the two branches below before it is awaited.
    AppPopupPresentation *presentation = nullptr;
    // The same window test as the offer detail's sheet: both follow the composition's rule.
    if (OfferDetailMoreActionsSheet::usesMosaroForm(context)) {
        // This presenter takes the theme as an argument too, besides the isDark handed to the
        // content.
        presentation = MosaroModalPresentation::present(context, isDark, false,
                                                        {{QStringLiteral("contentUrl"), kOrderDetailMoreActionsMosaroSheetUrl},
                                                         {QStringLiteral("contentProperties"), properties}});
    } else {
        // Left at the defaults, but passed as a map because the sheet is a QML view that receives
        // its options as properties.
        AppAdaptiveSheetOptions options;
        presentation = AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                                  {{QStringLiteral("contentUrl"), kOrderDetailMoreActionsPanelSheetUrl},
                                                   {QStringLiteral("contentProperties"), properties},
                                                   {QStringLiteral("options"), options.toVariantMap()}});
    }
    // Waits for the popup to finish, not merely for a tap, so the caller can open a further sheet
    // afterwards.
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant chosen = co_await waiting;
    // Anything but a string, an invalid QVariant included, becomes the empty text that stands for
    // no choice; toString alone would turn a number or a bool into a false action name.
    co_return chosen.typeId() == QMetaType::QString ? chosen.toString() : QString();
}

} // namespace quorvalin
