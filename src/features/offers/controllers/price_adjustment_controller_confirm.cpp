// PriceAdjustmentController: the confirmation, which writes the configurator and, by mode, opens
// the new offer's page or saves the edited or revision offer and closes the page.
#include "features/offers/controllers/price_adjustment_controller.h"

#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/offers/controllers/edit_offer_controller.h"
#include "features/offers/models/edit_offer_context.h"
#include "features/offers/services/price_adjustment_confirm_actions.h"
#include "features/offers/utils/price_adjustment_pricing.h"
#include "features/offers/utils/revision_offer_conflict_exception.h"
#include "features/order_revisions/models/revision_offer_context.h"
#include "platform/errors/attempt.h"

#include <exception>
#include <optional>

namespace quorvalin {

// Writes the values one by one without checking them; confirmAndWait has refused an invalid state
// before it gets here. With no configurator nothing is written and the confirmation still goes on.
void PriceAdjustmentController::applyToConfigurator()
{
    if (!m_configurator)
        return;
    TankConfiguratorController &configurator = *m_configurator;
    // The limited manual price goes in, never the typed entry.
    configurator.setDiscountPercent(m_discountPercent.value());
    configurator.setDiscountAmountInclVat(m_discountAmountInclVat.value());
    configurator.setAdditionalMarginPercent(m_additionalMarginPercent.value());
    configurator.setAdditionalAmountInclVat(m_additionalAmountInclVat.value());
    configurator.setManualPriceInclVat(m_manualPriceInclVat.value());
    configurator.setIsShippingExcluded(m_isShippingExcluded.value());
    configurator.setIsAssemblyExcluded(m_isAssemblyExcluded.value());
    configurator.setPaymentType(m_paymentType.value());
    configurator.setPaymentTypeAdjustmentPercent(m_paymentTypeAdjustmentPercent.value());
}

// Needed beside the QPointer in isPageShown: a page that was taken away can still exist as an
// object, and a save that ends afterwards must not close it or show an alert on it.
void PriceAdjustmentController::markPageRemoved() { m_pageRemoved = true; }

// False for a null page, a destroyed one (the QPointer has turned null) and one marked as removed.
// The save tasks ask after their yield and again before they touch the page at the end.
bool PriceAdjustmentController::isPageShown(const QPointer<QQuickItem> &page) const
{
    return page && !m_pageRemoved;
}

// Does not wait for the task, so the caller learns neither the outcome nor a failure; a caller
// that needs them awaits confirmAndWait.
void PriceAdjustmentController::confirm(QQuickItem *page) { DetachedTask::start(confirmAndWait(page)); }

// Each mode writes the configurator before it opens a page or saves. After a co_await nothing here
// touches this, because the controller may be gone by then.
QCoro::Task<void> PriceAdjustmentController::confirmAndWait(QQuickItem *page)
{
    // The confirm button is disabled then; a call that still arrives writes nothing.
    if (isSaving() || !isAllValid())
        co_return;
    // Taken before the first wait: both turn null if the object is destroyed while a save is
    // suspended.
    const QPointer<PriceAdjustmentController> self(this);
    const QPointer<QQuickItem> shownPage(page);
    switch (mode()) {
    case Mode::Create: {
        applyToConfigurator();
        // Computed afresh once the configurator is written, whereas Revision uses the figure
        // already held in m_figures.
        const double finalPriceTl = PriceAdjustmentPricing::calculatePreview(currentPricingState()).finalPriceTl;
        const PriceAdjustmentConfirmActions actions = PriceAdjustmentConfirmActions::current();
        auto showing = actions.openCreateOfferPage(page, finalPriceTl);
        co_await showing;
        co_return;
    }
    case Mode::Edit: {
        applyToConfigurator();
        auto saving = saveEditedOfferAndPop(self, shownPage);
        co_await saving;
        co_return;
    }
    case Mode::Revision: {
        // Read before applyToConfigurator, so nothing that the write sets off can change the price
        // this revision is saved with.
        const double finalPriceTl = m_figures.value().preview.finalPriceTl;
        applyToConfigurator();
        auto saving = saveRevisionOfferAndPop(self, shownPage, finalPriceTl);
        co_await saving;
        co_return;
    }
    }
}

QCoro::Task<void> PriceAdjustmentController::saveEditedOfferAndPop(QPointer<PriceAdjustmentController> self,
                                                                   QPointer<QQuickItem> page)
{
    if (!self || self->isSavingEditedOffer())
        co_return;
    // Set before the yield, so that a second confirmation arriving while the interface runs finds
    // a save in progress and returns.
    self->m_isSavingEditedOffer = true;
    auto yielding = yieldToUi();
    co_await yielding;
    if (!self || !self->isPageShown(page))
        co_return;

    const PriceAdjustmentPreview preview = PriceAdjustmentPricing::calculatePreview(self->currentPricingState());
    // Copied out of the controller, so the reads and saves below can finish even if self turns
    // null meanwhile.
    const EditOfferContext context = self->m_editOfferContext.value<EditOfferContext>();
    // A copy: the actions are read again after the waits below.
    const PriceAdjustmentConfirmActions actions = PriceAdjustmentConfirmActions::current();

    std::optional<DiscountRequest> request;
    // A failure is carried as a pointer because the saving flag has to be released before it is
    // thrown on, and a catch block cannot contain a co_await.
    std::exception_ptr failure;
    // Without an id the request stays empty, and a successful read may also give an empty one; the
    // save takes either. A failed read skips the save.
    if (context.discountRequestId) {
        auto reading = attempt(actions.readDiscountRequest(*context.discountRequestId));
        Attempt<std::optional<DiscountRequest>> read = co_await reading;
        if (read.failure)
            failure = read.failure;
        else
            request = *read.value;
    }
    std::optional<Offer> saved;
    if (!failure) {
        // Catches what buildUpdatedOffer throws while the call is being prepared; a failure of the
        // awaited save arrives in outcome instead.
        try {
            Offer updated =
                EditOfferController::buildUpdatedOffer(context.offer, context.discountReason, preview.exclVat, preview.inclVat);
            auto saving = attempt(actions.saveEditedOffer(std::move(updated), request));
            Attempt<Offer> outcome = co_await saving;
            if (outcome.failure)
                failure = outcome.failure;
            else
                saved = *outcome.value;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        // The page stays open with its values; the user may confirm again.
        if (self)
            self->m_isSavingEditedOffer = false;
        std::rethrow_exception(failure);
    }
    // saved holds a value here, since each path that leaves it empty has set failure and thrown
    // above. The flag is still set while the signal's handlers run.
    if (self && self->isPageShown(page))
        Q_EMIT self->closeRequested(QVariant::fromValue(*saved));
    // Tested again because a handler of closeRequested may have deleted the controller.
    if (self)
        self->m_isSavingEditedOffer = false;
}

// Saves in two steps, the offer and then its link to the revision, and treats a conflict as a
// message for the user instead of a failure. The price comes in as an argument and is not computed
// again after the yield.
QCoro::Task<void> PriceAdjustmentController::saveRevisionOfferAndPop(QPointer<PriceAdjustmentController> self,
                                                                     QPointer<QQuickItem> page, double finalPriceTl)
{
    if (!self || self->isSavingRevisionOffer())
        co_return;
    self->m_isSavingRevisionOffer = true;
    auto yielding = yieldToUi();
    co_await yielding;
    if (!self || !self->isPageShown(page))
        co_return;

    const RevisionOfferContext context = self->m_revisionOfferContext.value<RevisionOfferContext>();
    // A copy: the actions are read again after the waits below.
    const PriceAdjustmentConfirmActions actions = PriceAdjustmentConfirmActions::current();
    auto saving = attempt(actions.saveRevisionOffer(finalPriceTl, context));
    Attempt<Offer> saved = co_await saving;
    std::exception_ptr failure = saved.failure;
    if (!failure) {
        // Needs the saved offer, so it runs only after a successful save. A failure of either step
        // takes the same path below.
        auto attaching = attempt(actions.attachRevisionOffer(context.revision, *saved.value, context));
        const Attempt<void> attached = co_await attaching;
        failure = attached.failure;
    }
    if (failure) {
        bool isConflict = false;
        // Throwing the stored exception again is the way to learn its type.
        try {
            std::rethrow_exception(failure);
        } catch (const RevisionOfferConflictException &) {
            isConflict = true;
        } catch (...) {
            // Any other failure goes on unchanged, below.
        }
        if (self) {
            if (isConflict && self->isPageShown(page))
                actions.showAlert(page, translate(QStringLiteral("order_revision_offer_conflict")));
            self->m_isSavingRevisionOffer = false;
        }
        // A conflict ends here as a normal completion: no close request is sent, and the awaiting
        // caller sees no exception.
        if (isConflict)
            co_return;
        std::rethrow_exception(failure);
    }
    if (self && self->isPageShown(page))
        Q_EMIT self->closeRequested(QVariant::fromValue(*saved.value));
    if (self)
        self->m_isSavingRevisionOffer = false;
}

} // namespace quorvalin
