/*
 * Supplies the application's own functions for the price page's confirm step and keeps the set in
 * use. The functions in the unnamed namespace each wrap a page push, repository, controller or
 * service; the coroutines among them await it and let its exceptions through. defaults() bundles
 * them, current() puts that bundle into a static optional when it is empty, and setCurrentForTests
 * replaces or empties it.
 */
#include "features/offers/services/price_adjustment_confirm_actions.h"

#include "core/app/app_repository_registry.h"
#include "core/services/navigator_page_push.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/app_snack_bar_type.h"
#include "features/offers/controllers/create_offer_controller.h"
#include "features/offers/controllers/edit_offer_controller.h"
#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/services/revision_offer_attachment.h"
#include "platform/errors/state_error.h"

#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

namespace quorvalin {

namespace {

const QString kCreateOfferPageUrl =
    QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/pages/create_offer/CreateOfferPage.qml");

QCoro::Task<void> openCreateOfferPageOver(QQuickItem *page, double finalPriceTl)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("finalPriceTl"), finalPriceTl);
    auto showing = NavigatorPagePush::pushAndWait(page, QUrl(kCreateOfferPageUrl), properties);
    co_await showing;
}

QCoro::Task<std::optional<DiscountRequest>> readDiscountRequestById(QString requestId)
{
    DiscountRequestRepository *repository = AppRepositoryRegistry::discountRequestRepository();
    // A missing store throws instead of answering nothing, so that an empty answer keeps its own
    // meaning: the repository was asked and gave no request.
    if (!repository)
        throw StateError(QStringLiteral("No discount request store to read request %1 from").arg(requestId));
    auto reading = repository->getRequestById(requestId);
    std::optional<DiscountRequest> request = co_await reading;
    co_return request;
}

QCoro::Task<Offer> saveEditedOfferWithRequest(Offer updated, std::optional<DiscountRequest> request)
{
    auto saving = EditOfferController::saveUpdatedOffer(std::move(updated), std::move(request));
    Offer saved = co_await saving;
    co_return saved;
}

QCoro::Task<Offer> saveRevisionOfferAt(double finalPriceTl, RevisionOfferContext context)
{
    // The controller is a local of this coroutine and lives until the save has finished. The save
    // has to be awaited here: returning its task directly would destroy the controller while the
    // save may still be running.
    CreateOfferController controller(finalPriceTl);
    auto saving = controller.saveRevisionOfferFromContext(std::move(context));
    Offer saved = co_await saving;
    co_return saved;
}

QCoro::Task<void> attachToRevision(OrderRevision revision, Offer revisionOffer, RevisionOfferContext context)
{
    auto attaching =
        RevisionOfferAttachment::current().attach(std::move(revision), std::move(revisionOffer), std::move(context));
    co_await attaching;
}

void showAlertSnackBar(QObject *context, QString text)
{
    AppSnackBar::instance().show(context, text, AppSnackBarType::Alert);
}

std::optional<PriceAdjustmentConfirmActions> &installedActions()
{
    static std::optional<PriceAdjustmentConfirmActions> actions;
    return actions;
}

} // namespace

PriceAdjustmentConfirmActions PriceAdjustmentConfirmActions::defaults()
{
    // Designated initialisers must follow the order in which the members are declared, and a
    // member left out would be an empty function.
    return PriceAdjustmentConfirmActions{.openCreateOfferPage = openCreateOfferPageOver,
                                         .readDiscountRequest = readDiscountRequestById,
                                         .saveEditedOffer = saveEditedOfferWithRequest,
                                         .saveRevisionOffer = saveRevisionOfferAt,
                                         .attachRevisionOffer = attachToRevision,
                                         .showAlert = showAlertSnackBar};
}

const PriceAdjustmentConfirmActions &PriceAdjustmentConfirmActions::current()
{
    std::optional<PriceAdjustmentConfirmActions> &actions = installedActions();
    // Only a missing set is replaced, not a single empty member, so a test that fakes one action
    // should start from defaults() and change that one.
    if (!actions)
        actions = defaults();
    return *actions;
}

void PriceAdjustmentConfirmActions::setCurrentForTests(std::optional<PriceAdjustmentConfirmActions> actions)
{
    // This changes or destroys the object that current() returned by reference, so such a
    // reference must not be kept across the call.
    installedActions() = std::move(actions);
}

} // namespace quorvalin
