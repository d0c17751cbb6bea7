/*
 * Runs the save of an offer's customer fields as one coroutine and translates its failures into
 * text keys. Checks come first and throw before anything is written; then the offer store, the
 * offers list and the linked orders are updated in that order, each step starting only after the
 * one before succeeded. The messages of the thrown errors are what failureMessageKey reads, so the
 * two functions must change together.
 */
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_controller.h"

#include "features/offers/pages/edit_offer_customer/edit_offer_customer_form_policy.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/offer_edit_collaborators.h"
#include "features/offers/services/offer_linked_order_sync.h"
#include "features/offers/utils/offer_edit_policy.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "platform/clock/clock.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/state_error.h"

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::EditOfferCustomerController {

namespace {

// Identifies the failure rather than naming the shown text: failureMessageKey compares against it
// and answers with a different key.
const QString kCustomerEditBlocked = QStringLiteral("offer_edit_customer_blocked");
const QString kCustomerSaveBlocked = QStringLiteral("edit_offer_customer_save_blocked");

// At a character boundary: a cut never leaves half of a surrogate pair.
QString cappedCustomerField(const QString &text)
{
    if (text.size() <= maxFieldLength)
        return text;
    // For a longer text, index 159 is the last unit that fits. If it is a high surrogate, its
    // partner at 160 would be cut off, so 159 units are kept instead of 160.
    const qsizetype length = text.at(maxFieldLength - 1).isHighSurrogate() ? maxFieldLength - 1 : maxFieldLength;
    return text.left(length);
}

} // namespace

// The arguments are taken by value because the coroutine may outlive the caller's own objects
// while it waits. Failures, including those of the first checks, surface when the task is awaited.
QCoro::Task<EditOfferCustomerSaveResult> saveCustomerInfo(EditOfferCustomerFormValues values, Offer offer, bool requireContactDetails)
{
    const std::shared_ptr<OfferEditCollaborators> collaborators = OfferEditCollaborators::shared();
    const std::optional<AppUser> user = collaborators->currentUser();
    if (!OfferEditPolicy::canEditOfferCustomerInfo(offer, user))
        throw StateError(kCustomerEditBlocked);
    if (!EditOfferCustomerFormPolicy::canSave(values, offer, requireContactDetails))
        throw StateError(kCustomerSaveBlocked);
    // The value stays out of the failure: its text may reach the debug log.
    if (const std::optional<QString> error = EditOfferCustomerFormPolicy::firstFieldError(values, requireContactDetails))
        throw ArgumentError(QStringLiteral("customer"), *error, QString());

    // Starting from a copy of the offer's fields keeps everything the form doesn't edit.
    Offer::Fields fields = offer.fields();
    fields.customerTitle = cappedCustomerField(EditOfferCustomerFormPolicy::normalizedCustomerText(values.customerTitle));
    fields.city = cappedCustomerField(EditOfferCustomerFormPolicy::normalizedCustomerText(values.city));
    fields.contactName = cappedCustomerField(EditOfferCustomerFormPolicy::normalizedContactName(values.contactName));
    fields.contactPhone = cappedCustomerField(EditOfferCustomerFormPolicy::normalizedContactPhone(values.contactPhone, values.phoneCountry));
    fields.lastEditedAt = Clock::instance().nowUtc().toLocalTime();
    fields.lastEditedByUserId = OfferOwnerIdentity::currentOwnerId(user);
    const Offer saved(std::move(fields));

    // Checked before the write, so without a store neither the list nor the orders change.
    OfferRepository *repository = collaborators->offerRepository();
    if (!repository)
        throw StateError(QStringLiteral("No offer store is open to save the customer data in."));
    auto saving = repository->saveOffer(saved);
    // A failed write throws here, which keeps the unsaved offer out of the list and the orders.
    co_await saving;
    collaborators->replaceOfferInList(saved);

    const std::shared_ptr<OfferLinkedOrderSync> sync = OfferLinkedOrderSync::shared();
    auto syncing = sync->syncContactsFromOffer(saved);
    // If this throws, the offer is already stored and listed, and no order in the cache has been
    // replaced.
    const std::vector<Order> updatedOrders = co_await syncing;
    for (const Order &order : updatedOrders)
        sync->replaceOrderInCache(order);
    co_return EditOfferCustomerSaveResult{saved, updatedOrders};
}

// Rethrows the failure to sort it by type, so it must hold an exception and not be null.
QString failureMessageKey(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const StateError &error) {
        if (error.message() == kCustomerEditBlocked)
            return QStringLiteral("edit_offer_customer_blocked");
    } catch (const ArgumentError &error) {
        // Field errors carry their text key as message; the prefix check keeps other argument
        // messages from being used as keys.
        if (error.message().startsWith(QLatin1String("create_offer_")) || error.message().startsWith(QLatin1String("order_create_")))
            return error.message();
    } catch (...) {
        // Any other failure gets the general text; its details go to the debug log.
    }
    // Also reached by state errors other than the blocked edit, such as a refused form or a
    // missing store.
    return QStringLiteral("error_dialog_title");
}

} // namespace quorvalin::EditOfferCustomerController
