/*
 * Checks the contact fields of the create order page and carries a submission through to the saved
 * orders. submit guards the run with the controller's busy flag and hands the work to
 * runOrderCreation, which prepares the offer, refreshes the known orders, saves, reloads the list
 * and closes the page, in that order. Failures in the order lookup and the list reload are only
 * logged, while those in preparing or saving end the run and reach the caller of submit.
 */
#include "features/orders/handlers/create_order_submit_handler.h"

#include "common/utils/contact_phone_number.h"
#include "features/offers/utils/order_offer_unit_availability.h"
#include "features/orders/controllers/create_order_controller.h"
#include "features/orders/services/create_order_collaborators.h"
#include "features/orders/utils/order_create_contact_policy.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

#include <memory>
#include <utility>

namespace quorvalin::CreateOrderSubmitHandler {

namespace {

// A page without an isMounted callback counts as gone; calling an empty std::function would throw.
bool submitPageMounted(const CreateOrderSubmitPage &page)
{
    return page.isMounted && page.isMounted();
}

// Steps from the contact write to closing the page; the caller owns the busy flag.
QCoro::Task<void> runOrderCreation(QString contactName, QString contactPhone, QString phoneCountry,
                                   CreateOrderSubmitPage page, std::vector<Order> ordersOfOffer, Offer offer,
                                   OrderPriority priority, QString specialNotes)
{
    // Held in the coroutine's frame, so the collaborators stay alive across every wait below.
    const std::shared_ptr<CreateOrderCollaborators> collaborators = CreateOrderCollaborators::shared();
    // The phone is normalized before it goes to the offer. Later steps use the returned offer, not
    // the one passed in.
    auto preparing = CreateOrderController::prepareOfferForOrderCreation(
        contactName, ContactPhoneNumber::normalizeInputToE164(contactPhone, phoneCountry), offer);
    const Offer prepared = co_await preparing;

    // attempt turns an exception into a value, so a failed lookup does not stop the creation.
    auto looking = attempt(collaborators->loadOrdersForOffer(prepared.id()));
    const Attempt<std::vector<Order>> lookup = co_await looking;
    // Starts as the caller's list and is replaced by the merged one only when the lookup succeeds.
    std::vector<Order> known = ordersOfOffer;
    if (lookup.failure)
        qDebug().noquote() << QStringLiteral("Create order occupancy lookup failed: ") + failureText(lookup.failure);
    else
        known = OrderOfferUnitAvailability::mergeById(ordersOfOffer, *lookup.value);

    // Nothing free as far as known: no transaction, nothing shown.
    if (OrderOfferUnitAvailability::availableUnitIndices(prepared, known).empty())
        co_return;

    // Saves against the same list that the check for free units used.
    auto saving = CreateOrderController::saveOrders(known, prepared, priority, specialNotes);
    const std::vector<Order> saved = co_await saving;
    // No saved orders is not a failure: submit ends normally, and the page stays open with the
    // list not reloaded.
    if (saved.empty())
        co_return;

    // The orders are already stored here, so a failed reload must not be reported as a failed
    // save.
    if (submitPageMounted(page)) {
        auto reloading = attempt(collaborators->reloadOrdersList());
        const Attempt<void> reload = co_await reloading;
        if (reload.failure)
            qDebug().noquote() << QStringLiteral("Create order reload failed: ") + failureText(reload.failure)
                                      + QLatin1Char('\n');
    }
    // Asked again because the page may have gone while the reload was awaited.
    if (submitPageMounted(page) && page.closeWithOrder) {
        const Order first = saved.front();
        page.closeWithOrder(first);
    }
}

} // namespace

CreateOrderContactValidationResult validateContactInput(const QString &contactName, const QString &contactPhone,
                                                        const Offer &offer, const QString &phoneCountry)
{
    if (!OrderCreateContactPolicy::needsContactCapture(offer))
        return CreateOrderContactValidationResult::valid();
    // The validators return a value on error. An offer that lacks only the phone never fails on
    // the name, whatever was typed.
    const bool nameFails = OrderCreateContactPolicy::needsContactName(offer)
        && CreateOrderController::validateRequiredContactName(contactName).has_value();
    const bool phoneFails = OrderCreateContactPolicy::needsContactPhone(offer)
        && CreateOrderController::validateRequiredPhone(contactPhone, phoneCountry).has_value();
    return nameFails || phoneFails ? CreateOrderContactValidationResult::invalid()
                                   : CreateOrderContactValidationResult::valid();
}

// The parameters are taken by value because the coroutine may still run after the caller's own
// variables are gone.
QCoro::Task<void> submit(QString contactName, QString contactPhone, QString phoneCountry, CreateOrderSubmitPage page,
                         std::vector<Order> ordersOfOffer, Offer offer, OrderPriority priority, QString specialNotes)
{
    CreateOrderController &controller = CreateOrderController::instance();
    // Nothing is awaited between this check and setting the flag, so a second call on the same
    // thread cannot slip in between.
    if (controller.isSubmitting())
        co_return;
    controller.setSubmitting(true);
    auto creating = attempt(runOrderCreation(std::move(contactName), std::move(contactPhone), std::move(phoneCountry),
                                             std::move(page), std::move(ordersOfOffer), std::move(offer), priority,
                                             std::move(specialNotes)));
    // The failure is caught as a value so that the flag is cleared before it is thrown on.
    const Attempt<void> created = co_await creating;
    controller.setSubmitting(false);
    if (created.failure) {
        // C++ failures carry no stack trace: the line break stands before an empty one.
        qDebug().noquote() << QStringLiteral("Create order save failed: ") + failureText(created.failure)
                                  + QLatin1Char('\n');
        std::rethrow_exception(created.failure);
    }
}

} // namespace quorvalin::CreateOrderSubmitHandler
