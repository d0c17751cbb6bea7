/*
 * Derives what the offer detail shows from the offer, the signed-in user, the app settings, the
 * linked orders and the discount requests. Changes of the offer, the user or the followed settings
 * go through rebuild(), which refreshes the four cached row lists and emits stateChanged; title,
 * summary, capabilities and actions are computed when they are read. Most properties share that
 * one signal, so code that changes an input must emit it, or QML keeps the old values. Screens and
 * messages are reached through the replaceable page services.
 */
#include "features/offers/pages/offer_detail/offer_detail_page_state.h"

#include "core/stores/app_settings.h"
#include "core/utils/label_translation.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/models/offer_copy_with.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/offers/pages/offer_detail/offer_detail_display.h"
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"
#include "features/offers/pages/offer_detail/offer_detail_summary.h"
#include "features/offers/utils/discount_request_list_badge_resolver.h"
#include "features/offers/utils/discount_request_policy.h"
#include "features/offers/utils/format_offer_date.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/offer_detail_action_layout.h"
#include "features/offers/utils/offer_detail_capabilities.h"
#include "features/offers/utils/offer_edit_policy.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "features/offers/utils/order_revision_policy.h"
#include "features/offers/utils/resolve_offer_prepared_by_name.h"
#include "features/offers/utils/revision_offer_pricing.h"
#include "features/record_access/models/record_access_sheet_config.h"
#include "platform/errors/attempt.h"

#include <algorithm>

namespace quorvalin {

namespace {

QString detailStateText(const char *key)
{
    return LabelTranslation::translate(QString::fromLatin1(key));
}

// The order of the layout is kept, and primaryAction() relies on it when it takes the first name.
QStringList detailActionNames(const std::vector<OfferDetailActionId> &ids)
{
    QStringList names;
    for (const OfferDetailActionId id : ids)
        names.append(OfferDetailActionIdNames::name(id));
    return names;
}

bool detailLayoutHolds(const std::vector<OfferDetailActionId> &ids, OfferDetailActionId id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

OfferDetailPageState::OfferDetailPageState(QObject *parent) : QObject(parent)
{
    // One handler serves the user and all the followed settings. It recomputes all the rows
    // whichever of them changed, so a new source needs only another connection.
    const auto follow = [this] { rebuild(); };
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, follow);
    AppSettings &settings = AppSettings::instance();
    connect(&settings, &AppSettings::localeChanged, this, follow);
    connect(&settings, &AppSettings::numberLangCodeChanged, this, follow);
    connect(&settings, &AppSettings::kdvRateChanged, this, follow);
    connect(&settings, &AppSettings::fullModuleWidthChanged, this, follow);
    connect(&settings, &AppSettings::fullModuleLengthChanged, this, follow);
    connect(&settings, &AppSettings::halfModuleWidthChanged, this, follow);
    // Fills the rows for the default-constructed offer, so they match m_offer even before QML sets
    // one.
    rebuild();
}

OfferDetailPageState::~OfferDetailPageState()
{
    // Disconnecting a handle that was never connected, or that markGone() has already cut, does
    // nothing and returns false, so no check is needed here.
    QObject::disconnect(m_discountSync);
}

void OfferDetailPageState::setOfferValue(const QVariant &value)
{
    // A QVariant that cannot give an Offer, such as an invalid one, leaves the present offer in
    // place and emits nothing.
    if (!value.canConvert<Offer>())
        return;
    setOffer(value.value<Offer>());
}

void OfferDetailPageState::setOffer(const Offer &offer)
{
    // An equal offer causes neither a rebuild nor a signal, which also stops a binding that writes
    // the same value back from going round in a loop.
    if (offer == m_offer)
        return;
    m_offer = offer;
    // The rows are renewed before offerChanged goes out, so its handlers already read the rows of
    // the new offer. stateChanged comes first, from inside rebuild().
    rebuild();
    Q_EMIT offerChanged();
}

void OfferDetailPageState::setShowLinkedOrdersAction(bool show)
{
    if (show == m_showLinkedOrdersAction)
        return;
    m_showLinkedOrdersAction = show;
    Q_EMIT showLinkedOrdersActionChanged();
    // The flag feeds the action layout, and the action properties notify through stateChanged, so
    // its own signal is not enough. The cached rows do not depend on it, so no rebuild is needed.
    Q_EMIT stateChanged();
}

void OfferDetailPageState::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

OfferDetailPageServices &OfferDetailPageState::services() const
{
    // The services are looked up at each use and not stored, so an object installed after this
    // state was made still takes effect.
    return OfferDetailPageServices::current();
}

std::optional<AppUser> OfferDetailPageState::user() const
{
    return services().currentUser();
}

bool OfferDetailPageState::isShown() const
{
    return m_presence.isShown();
}

void OfferDetailPageState::markGone()
{
    m_presence.markGone();
    // The object may outlive the page's time on the navigator, so the notifications are cut here
    // without waiting for the destructor.
    QObject::disconnect(m_discountSync);
}

void OfferDetailPageState::rebuild()
{
    // The rows are a snapshot of the offer, the number language, the pricing visibility and the
    // KDV rate. If one of these changes without a call to rebuild(), the rows stay old while
    // summary(), computed on reading from the same inputs, already shows the new values.
    const OfferDetailDisplay display = OfferDetailDisplay::fromOffer(m_offer, AppSettings::instance().numberLangCode(), showPricing(),
                                                                     AppSettings::instance().kdvRate());
    m_customerRows = OfferDetailDisplay::toVariantList(display.customerRows);
    m_tankRows = OfferDetailDisplay::toVariantList(display.tankRows);
    m_pricingRows = OfferDetailDisplay::toVariantList(display.pricingRows);
    m_termsRows = OfferDetailDisplay::toVariantList(display.termsRows);
    Q_EMIT stateChanged();
}

// The pointer to member lets one method serve all the busy flags. Setting m_isDeleting to true
// twice emits stateChanged once. The flag is not a counter, so a single false clears it however
// often it was set.
void OfferDetailPageState::setBusy(bool OfferDetailPageState::*flag, bool value)
{
    if (this->*flag == value)
        return;
    this->*flag = value;
    Q_EMIT stateChanged();
}

QString OfferDetailPageState::title() const
{
    // The number is put in after the translation, so each language can place {number} where it
    // suits the sentence.
    return detailStateText("offer_detail_title").replace(QStringLiteral("{number}"), m_offer.offerNumber());
}

QVariantMap OfferDetailPageState::summary() const
{
    return OfferDetailSummary::toVariantMap(m_offer, AppSettings::instance().numberLangCode(), showPricing(),
                                            AppSettings::instance().kdvRate());
}

QVariantList OfferDetailPageState::metaRows() const
{
    // The date is known earlier but waits for the prepared-by lookup, so both rows appear
    // together.
    if (!m_isPreparedByLoaded)
        return {};
    const QString language = AppSettings::instance().numberLangCode();
    // A missing name and an empty one both show as "-". The optional is dereferenced only when its
    // text is not empty, and so only when it holds a value.
    const QString preparedBy = m_preparedByName.value_or(QString()).isEmpty() ? QStringLiteral("-") : *m_preparedByName;
    return OfferDetailDisplay::toVariantList(
        {OfferDetailInfoRow(detailStateText("offer_detail_date"), formatOfferDateTime(m_offer.date(), language)),
         OfferDetailInfoRow(detailStateText("pdf_prepared"), preparedBy)});
}

bool OfferDetailPageState::showPricing() const
{
    // An offer that is not a revision shows its prices without the user being asked for; only a
    // revision depends on the user's access.
    return !m_offer.isRevision() || OrderRevisionPolicy::hasCommercialRevisionAccess(user());
}

bool OfferDetailPageState::isBusy() const
{
    return m_isOpeningPdf || m_isDeleting || m_isEditingPricing || m_isEditingCustomerInfo || m_isUpdatingDiscountRequest;
}

bool OfferDetailPageState::hasActiveLinkedOrder() const
{
    return activeLinkedOrderCount() > 0;
}

int OfferDetailPageState::activeLinkedOrderCount() const
{
    // Cancelled orders stay in m_linkedOrders but are not counted: three orders with one cancelled
    // give 2, and a list of cancelled orders alone gives 0, which makes hasActiveLinkedOrder()
    // false.
    return static_cast<int>(std::count_if(m_linkedOrders.begin(), m_linkedOrders.end(),
                                          [](const Order &order) { return order.status() != OrderStatus::cancelled; }));
}

int OfferDetailPageState::discountBadge() const
{
    // The resolver gets one list with the pending request, if there is one, ahead of the history.
    // No badge becomes -1 because 0 is already a badge status.
    std::vector<DiscountRequest> requests;
    if (m_pendingRequest)
        requests.push_back(*m_pendingRequest);
    requests.insert(requests.end(), m_history.begin(), m_history.end());
    const std::optional<DiscountRequestListBadgeStatus> badge = DiscountRequestListBadgeResolver::resolveBadge(requests);
    return badge ? static_cast<int>(*badge) : -1;
}

QString OfferDetailPageState::resolveUserName(const QString &userId, const QList<AppUser> &users)
{
    if (userId.isEmpty())
        return QStringLiteral("-");
    // The first user with the id decides. If that user's name is empty, the empty name is returned
    // and not "-".
    for (const AppUser &candidate : users) {
        if (candidate.id() == userId)
            return candidate.name();
    }
    return QStringLiteral("-");
}

QVariantMap OfferDetailPageState::pendingRequest() const
{
    if (!m_pendingRequest)
        return {};
    // The permissions are worked out on each read for the user signed in at that moment. The two
    // names come from m_users, so they show "-" while that list is still empty.
    const OfferDetailCapabilities caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    return {{QStringLiteral("request"), QVariant::fromValue(*m_pendingRequest)},
            {QStringLiteral("reason"), m_pendingRequest->reason()},
            {QStringLiteral("requesterName"), resolveUserName(m_pendingRequest->requestedByUserId(), m_users)},
            {QStringLiteral("managerName"), resolveUserName(m_pendingRequest->assignedManagerUserId(), m_users)},
            {QStringLiteral("canFulfill"), caps.canFulfillDiscountRequest},
            {QStringLiteral("canReject"), caps.canRejectDiscountRequest},
            {QStringLiteral("canCancel"), caps.canCancelDiscountRequest}};
}

QVariantList OfferDetailPageState::historyRequests() const
{
    QVariantList list;
    for (const DiscountRequest &request : m_history)
        list.append(QVariant::fromValue(request));
    return list;
}

QVariantMap OfferDetailPageState::capabilities() const
{
    const OfferDetailCapabilities caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    // QML finds these values by plain string keys, so the compiler does not notice a renamed key;
    // a lookup under the old name just yields undefined.
    return {{QStringLiteral("canDelete"), caps.canDelete},
            {QStringLiteral("canCreateOrder"), caps.canCreateOrder},
            {QStringLiteral("isCreateOrderEnabled"), caps.isCreateOrderEnabled},
            {QStringLiteral("isCreateOrderDeferred"), caps.isCreateOrderDeferred},
            {QStringLiteral("hasActiveLinkedOrder"), caps.hasActiveLinkedOrder},
            {QStringLiteral("canFulfillDiscountRequest"), caps.canFulfillDiscountRequest},
            {QStringLiteral("canEditPricing"), caps.canEditPricing},
            {QStringLiteral("canEditCustomerInfo"), caps.canEditCustomerInfo},
            {QStringLiteral("canRequestDiscount"), caps.canRequestDiscount},
            {QStringLiteral("canCancelDiscountRequest"), caps.canCancelDiscountRequest},
            {QStringLiteral("canRejectDiscountRequest"), caps.canRejectDiscountRequest},
            {QStringLiteral("canManageRecordAccess"), caps.canManageRecordAccess},
            {QStringLiteral("canViewPdf"), caps.canViewPdf}};
}

QStringList OfferDetailPageState::topActions() const
{
    // The capabilities decide what the user may do, and the layout then spreads the actions over
    // top, primary and sheet. The three action getters pass the same inputs, which keeps their
    // lists parts of one layout.
    const auto caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    return detailActionNames(OfferDetailActionLayout::resolve(caps, showPricing(), m_showLinkedOrdersAction).topActions);
}

QString OfferDetailPageState::primaryAction() const
{
    const auto caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    const QStringList names = detailActionNames(OfferDetailActionLayout::resolve(caps, showPricing(), m_showLinkedOrdersAction).primaryActions);
    // Only the first primary action is offered, even if the layout lists more; an empty list gives
    // an empty string.
    return names.isEmpty() ? QString() : names.first();
}

QStringList OfferDetailPageState::sheetActions() const
{
    const auto caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    return detailActionNames(OfferDetailActionLayout::resolve(caps, showPricing(), m_showLinkedOrdersAction).sheetActions);
}

bool OfferDetailPageState::moreActionsEnabled() const
{
    const auto caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    const auto sheet = OfferDetailActionLayout::resolve(caps, showPricing(), m_showLinkedOrdersAction).sheetActions;
    // Only the two edit flows can disable the button, and only while their action is in the sheet.
    // During a pricing edit whose action sits in the top row, this check lets the button stay
    // enabled. Opening the PDF or deleting has no effect here.
    if (m_isEditingPricing && detailLayoutHolds(sheet, OfferDetailActionId::EditPricing))
        return false;
    return !(m_isEditingCustomerInfo && detailLayoutHolds(sheet, OfferDetailActionId::EditCustomerInfo));
}

void OfferDetailPageState::warn(const QString &key)
{
    // The caller passes a translation key, which becomes text in the language set at this moment;
    // the page item serves as the context of the snack bar.
    services().showSnackBar(view(), LabelTranslation::translate(key), AppSnackBarType::Warning);
}

void OfferDetailPageState::inform(const QString &key)
{
    services().showSnackBar(view(), LabelTranslation::translate(key), AppSnackBarType::Info);
}

} // namespace quorvalin
