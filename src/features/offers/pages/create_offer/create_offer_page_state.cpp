/*
 * Holds the create offer form and runs its submit, preview and discount request actions.
 * componentComplete() has to come first: it creates the controller, without which the actions do
 * nothing, and starts the number allocation. An action checks its guards and sets its busy flag at
 * once, then a coroutine takes over; all three go through collectOffer(), which waits for the
 * number and builds the offer. The coroutines share ownership of the controller and services but
 * not of this object, so they test self after a wait before touching it.
 */
#include "features/offers/pages/create_offer/create_offer_page_state.h"

#include "common/utils/contact_phone_number.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/pages/create_offer/create_offer_page_services.h"
#include "features/offers/pages/create_offer/create_offer_value_collector.h"
#include "features/offers/utils/discount_request_policy.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QCoroFuture>
#include <QDebug>
#include <QQuickItem>

#include <optional>
#include <utility>

namespace quorvalin {

namespace {

// The currencies the form accepts; anything else is ignored, both from the controller and from
// selectCurrency().
const QStringList kPageCurrencies{QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EUR")};

// Sending from the sheet stores the offer first: a request never points at an offer that
// failed to save.
QCoro::Task<DiscountRequest> storeOfferThenRequestDiscount(std::shared_ptr<CreateOfferController> controller,
                                                           std::shared_ptr<CreateOfferPageServices> services, AppUser manager,
                                                           Offer offer, QString reason, bool requestedFromExistingOfferDetail,
                                                           AppUser requester)
{
    // Gets a copy, since the offer is still needed for the request. A failed save throws here and
    // createDiscountRequest() is not reached.
    auto persisting = services->persistOfferOnly(*controller, offer);
    co_await persisting;
    auto creating = services->createDiscountRequest(std::move(manager), std::move(offer), std::move(reason),
                                                    requestedFromExistingOfferDetail, std::move(requester));
    const DiscountRequest created = co_await creating;
    co_return created;
}

// An already finished task, so that a refused action can be awaited like one that ran.
QCoro::Task<void> nothingToRun()
{
    co_return;
}

} // namespace

// Starting values until componentComplete() replaces currency and country with the services'
// choices, if they offer usable ones.
CreateOfferPageState::CreateOfferPageState(QObject *parent) : QObject(parent)
{
    m_values.quantityText = QStringLiteral("1");
    m_values.currency = QStringLiteral("TL");
    m_values.phoneCountry = QStringLiteral("TR");
}

// The reset runs after this object is gone, so it gets its own shares of the controller and
// services. A state that never completed has no controller and nothing to reset.
CreateOfferPageState::~CreateOfferPageState()
{
    if (m_controller)
        DetachedTask::start(resetExclusionsAfterFrame(m_controller, CreateOfferPageServices::shared()));
}

// Freezes the price, creates the controller from it, then starts the number allocation and the
// suggestion load without waiting for either, so the form is usable meanwhile.
void CreateOfferPageState::componentComplete()
{
    m_opened = true;
    const Services services = CreateOfferPageServices::shared();
    m_controller = std::make_shared<CreateOfferController>(m_finalPriceTl);
    startNumberAllocation();

    const QString currency = services->initialCurrency(*m_controller);
    // An unsupported currency leaves "TL" in place. Unlike selectCurrency(), this does not touch
    // the display currency of the settings.
    if (kPageCurrencies.contains(currency) && currency != m_values.currency) {
        m_values.currency = currency;
        Q_EMIT currencyChanged();
    }
    const QString country = services->initialPhoneCountry();
    if (!country.isEmpty() && country != m_values.phoneCountry) {
        m_values.phoneCountry = country;
        Q_EMIT phoneCountryChanged();
    }
    // Whether a discount can be requested depends on the signed-in user, so a change of user is
    // passed on as a change of that property.
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &CreateOfferPageState::canRequestDiscountChanged);
    Q_EMIT canRequestDiscountChanged();

    DetachedTask::start(runSuggestionLoad(Self(this), m_controller, services), [](std::exception_ptr failure) {
        // The fields keep working without suggestions.
        qDebug().noquote() << "Loading the customer suggestions failed:" << failureText(failure);
    });
}

void CreateOfferPageState::setFinalPriceTl(double value)
{
    // The controller takes the price once, when the page opens.
    if (m_opened || m_finalPriceTl == value)
        return;
    m_finalPriceTl = value;
    Q_EMIT finalPriceTlChanged();
}

// Shared by the text setters. An equal value emits nothing, which also stops a two-way binding
// from echoing its own change. The field is assigned before the signal, so listeners read the new
// text.
void CreateOfferPageState::setText(QString &field, const QString &value, void (CreateOfferPageState::*changed)())
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(this->*changed)();
}

void CreateOfferPageState::setCustomerTitle(const QString &value)
{
    setText(m_values.customerTitle, value, &CreateOfferPageState::customerTitleChanged);
}

void CreateOfferPageState::setCity(const QString &value)
{
    setText(m_values.city, value, &CreateOfferPageState::cityChanged);
}

void CreateOfferPageState::setContactName(const QString &value)
{
    setText(m_values.contactName, value, &CreateOfferPageState::contactNameChanged);
}

void CreateOfferPageState::setContactPhone(const QString &value)
{
    setText(m_values.contactPhone, value, &CreateOfferPageState::contactPhoneChanged);
}

void CreateOfferPageState::setQuantityText(const QString &value)
{
    setText(m_values.quantityText, value, &CreateOfferPageState::quantityTextChanged);
}

void CreateOfferPageState::setSpecialNotes(const QString &value)
{
    setText(m_values.specialNotes, value, &CreateOfferPageState::specialNotesChanged);
}

// Asks about the current user at each call and stores nothing; canRequestDiscountChanged tells
// bindings when to ask again.
bool CreateOfferPageState::canRequestDiscount() const
{
    return DiscountRequestPolicy::canOpenDiscountRequestDuringCreation(CreateOfferPageServices::current().currentUser());
}

// Returns a copy of the form completed with the payment types as they are now. Before the page has
// opened there is no controller, and initialPaymentType keeps its stored value.
CreateOfferFormValues CreateOfferPageState::formValues() const
{
    CreateOfferFormValues values = m_values;
    CreateOfferPageServices &services = CreateOfferPageServices::current();
    values.configuratorPaymentType = services.configuratorPaymentType();
    if (m_controller)
        values.initialPaymentType = services.initialPaymentType(*m_controller);
    return values;
}

// False both for a destroyed state and for one that still exists but was marked closed, so after a
// wait this one test covers both.
bool CreateOfferPageState::isOpen(const Self &self)
{
    return self && !self->m_closed;
}

void CreateOfferPageState::markClosed()
{
    m_closed = true;
}

void CreateOfferPageState::revealValidationErrors()
{
    if (m_showValidationErrors)
        return;
    m_showValidationErrors = true;
    Q_EMIT showValidationErrorsChanged();
}

// The settings get the currency even when the form already has it, because the two can differ: the
// opening currency is set on the form alone.
void CreateOfferPageState::selectCurrency(const QString &currency)
{
    if (!kPageCurrencies.contains(currency))
        return;
    if (m_values.currency != currency) {
        m_values.currency = currency;
        Q_EMIT currencyChanged();
    }
    CreateOfferPageServices::current().setDisplayCurrency(currency);
}

// The form stores the opposite of the argument: included = false sets isVatFree to true.
void CreateOfferPageState::setVatIncluded(bool included)
{
    if (m_values.isVatFree == !included)
        return;
    m_values.isVatFree = !included;
    Q_EMIT isVatFreeChanged();
}

void CreateOfferPageState::changePhoneCountry(const QString &country)
{
    if (country.isEmpty())
        return;
    if (m_values.phoneCountry != country) {
        m_values.phoneCountry = country;
        Q_EMIT phoneCountryChanged();
    }
    // Saved even when the form's country stays the same, so choosing the preset country also makes
    // it the last chosen one.
    CreateOfferPageServices::current().saveLastPhoneCountry(country);
}

void CreateOfferPageState::setOfferNumberStatus(OfferNumberStatus status)
{
    if (m_numberStatus == status)
        return;
    m_numberStatus = status;
    Q_EMIT offerNumberStatusChanged();
}

void CreateOfferPageState::setGenerating(bool value)
{
    if (m_generating == value)
        return;
    // Taken before the flag changes and compared afterwards, so isBusyChanged is emitted only when
    // the combined state really flips.
    const bool wasBusy = isBusy();
    m_generating = value;
    Q_EMIT isGeneratingChanged();
    if (wasBusy != isBusy())
        Q_EMIT isBusyChanged();
}

void CreateOfferPageState::setPreviewing(bool value)
{
    if (m_previewing == value)
        return;
    const bool wasBusy = isBusy();
    m_previewing = value;
    Q_EMIT isPreviewingChanged();
    if (wasBusy != isBusy())
        Q_EMIT isBusyChanged();
}

// Begins one allocation attempt with a fresh promise, since a finished one cannot be used again.
// Waiters take the matching future from m_numberSettled.
void CreateOfferPageState::startNumberAllocation()
{
    auto settled = std::make_shared<QPromise<void>>();
    settled->start();
    m_numberSettled = settled->future();
    m_numberFailure = nullptr;
    // Set before the task starts: the task runs at once up to its first real wait, so an
    // allocation that finishes immediately would otherwise have its result overwritten with
    // NumberPending.
    setOfferNumberStatus(NumberPending);
    DetachedTask::start(runNumberAllocation(Self(this), settled, CreateOfferPageServices::shared()));
}

void CreateOfferPageState::retryOfferNumber()
{
    // Only a failed attempt is repeated; while one is pending or a number is ready, a second
    // allocation would take another number.
    if (m_numberStatus == NumberFailed && !m_closed)
        startNumberAllocation();
}

QCoro::Task<void> CreateOfferPageState::runNumberAllocation(Self self, std::shared_ptr<QPromise<void>> settled, Services services)
{
    // attempt() turns a thrown failure into a value, so the code below runs either way and reaches
    // finish().
    auto allocating = attempt(services->allocateOfferNumber());
    const Attempt<QString> allocated = co_await allocating;
    if (self) {
        if (allocated.failure) {
            qDebug().noquote() << "Allocating the offer number failed:" << failureText(allocated.failure);
            self->m_numberFailure = allocated.failure;
            self->setOfferNumberStatus(NumberFailed);
        } else {
            // Both the generated number and the shown text are filled before the status turns to
            // NumberReady, so whoever reacts to the status finds the number in place.
            self->m_values.generatedOfferNumber = *allocated.value;
            self->m_values.offerNumberText = *allocated.value;
            Q_EMIT self->offerNumberChanged();
            self->setOfferNumberStatus(NumberReady);
        }
    }
    // Finished on success, on failure and when the state is gone; otherwise a waiter would hang.
    // It says only that the attempt is over, so waiters read the status, which is already set by
    // now.
    settled->finish();
}

// True once a number is ready, false when the page closed before or during the wait; a failed
// allocation is thrown.
QCoro::Task<bool> CreateOfferPageState::awaitOfferNumber(Self self)
{
    if (!isOpen(self))
        co_return false;
    // An earlier failure gets a new attempt here, so pressing an action button also works as a
    // retry.
    if (self->m_numberStatus == NumberFailed)
        self->startNumberAllocation();
    // Tested afresh instead of as an else branch: the attempt just started may be pending or
    // already settled.
    if (self->m_numberStatus == NumberPending) {
        // A local copy, because the state and its member can be destroyed or replaced during the
        // wait.
        QFuture<void> settled = self->m_numberSettled;
        co_await settled;
    }
    if (!isOpen(self))
        co_return false;
    if (self->m_numberStatus != NumberReady)
        std::rethrow_exception(self->m_numberFailure);
    co_return true;
}

QCoro::Task<void> CreateOfferPageState::runSuggestionLoad(Self self, Controller controller, Services services)
{
    // The service takes the controller by reference; the shared pointer in this coroutine's frame
    // keeps it alive until the load ends.
    auto loading = services->loadCustomerSuggestions(*controller);
    std::vector<Offer> offers = co_await loading;
    if (!isOpen(self))
        co_return;
    self->m_suggestions.setOffers(std::move(offers));
}

Offer CreateOfferPageState::buildOffer(const Controller &controller, CreateOfferPageServices &services) const
{
    return services.buildOffer(*controller, CreateOfferValueCollector::collect(formValues()));
}

void CreateOfferPageState::submit(QQuickItem *page)
{
    DetachedTask::start(submitTask(page));
}

// Not a coroutine itself: the guards and the busy flag take effect before it returns, so a second
// press finds the form busy and gets a finished task.
QCoro::Task<void> CreateOfferPageState::submitTask(QQuickItem *page)
{
    if (isBusy() || m_closed || !m_controller)
        return nothingToRun();
    setGenerating(true);
    return runSubmit(Self(this), QPointer<QQuickItem>(page), m_controller, CreateOfferPageServices::shared());
}

// Lets the spinner paint, waits for the offer number and builds the offer from the form; nothing
// when the page closed or got no number. A failure clears the action's busy flag and goes on.
QCoro::Task<std::optional<Offer>> CreateOfferPageState::collectOffer(Self self, Controller controller, Services services,
                                                                     void (CreateOfferPageState::*setBusy)(bool))
{
    auto painting = yieldToUi();
    co_await painting;
    // Caught instead of thrown straight through, so that the busy flag can be cleared before the
    // failure goes on.
    auto numbering = attempt(awaitOfferNumber(self));
    const Attempt<bool> numbered = co_await numbering;
    if (numbered.failure) {
        if (self)
            (self.data()->*setBusy)(false);
        std::rethrow_exception(numbered.failure);
    }
    // Only a closed or destroyed page ends up here, and its busy flag is left as it is.
    if (!*numbered.value || !isOpen(self))
        co_return std::nullopt;
    // Nothing suspends between the isOpen() test and this block, so self is still set in the
    // handler.
    try {
        co_return self->buildOffer(controller, *services);
    } catch (...) {
        (self.data()->*setBusy)(false);
        throw;
    }
}

QCoro::Task<void> CreateOfferPageState::runSubmit(Self self, QPointer<QQuickItem> page, Controller controller, Services services)
{
    auto collecting = collectOffer(self, controller, services, &CreateOfferPageState::setGenerating);
    const std::optional<Offer> offer = co_await collecting;
    if (!offer)
        co_return;
    // The page may have been destroyed while the number was awaited; data() is then null and is
    // passed on as such.
    auto generating = attempt(services->generateOffer(*controller, *offer, page.data()));
    const Attempt<void> generated = co_await generating;
    // The flag is cleared before the failure is rethrown, so the form can be used again whatever
    // the outcome. The state may be gone by now, hence the test.
    if (self)
        self->setGenerating(false);
    if (generated.failure)
        std::rethrow_exception(generated.failure);
}

void CreateOfferPageState::preview(QQuickItem *page)
{
    DetachedTask::start(previewTask(page));
}

QCoro::Task<void> CreateOfferPageState::previewTask(QQuickItem *page)
{
    if (isBusy() || m_closed || !m_controller)
        return nothingToRun();
    CreateOfferPageServices &services = CreateOfferPageServices::current();
    // Checked before the busy flag is set, so a bad phone number ends the preview with a message
    // and leaves nothing to undo. The error is a label key, translated for display.
    if (const std::optional<QString> error = ContactPhoneNumber::validateOptional(m_values.contactPhone, m_values.phoneCountry)) {
        QObject *shownFrom = page ? static_cast<QObject *>(page) : this;
        services.showSnackBar(shownFrom, LabelTranslation::translate(*error), AppSnackBarType::Alert);
        return nothingToRun();
    }
    setPreviewing(true);
    return runPreview(Self(this), QPointer<QQuickItem>(page), m_controller, CreateOfferPageServices::shared());
}

QCoro::Task<void> CreateOfferPageState::runPreview(Self self, QPointer<QQuickItem> page, Controller controller, Services services)
{
    auto collecting = collectOffer(self, controller, services, &CreateOfferPageState::setPreviewing);
    const std::optional<Offer> offer = co_await collecting;
    if (!offer)
        co_return;
    auto previewing = attempt(services->previewOfferPdf(*controller, *offer, page.data()));
    const Attempt<void> previewed = co_await previewing;
    if (self)
        self->setPreviewing(false);
    if (previewed.failure)
        std::rethrow_exception(previewed.failure);
}

void CreateOfferPageState::requestDiscount(QQuickItem *page)
{
    DetachedTask::start(requestDiscountTask(page));
}

QCoro::Task<void> CreateOfferPageState::requestDiscountTask(QQuickItem *page)
{
    if (isBusy() || m_closed || !m_controller)
        return nothingToRun();
    // Taken once and passed by value, so the requester stays the same if the signed-in user
    // changes while the sheet is open.
    const std::optional<AppUser> user = CreateOfferPageServices::current().currentUser();
    if (!user || !DiscountRequestPolicy::canOpenDiscountRequestDuringCreation(user))
        return nothingToRun();
    setGenerating(true);
    return runDiscountRequest(Self(this), QPointer<QQuickItem>(page), m_controller, CreateOfferPageServices::shared(), *user);
}

// Builds the offer, shows the sheet and, once a request was sent, opens the offer's detail. The
// generating flag stays set the whole time the sheet is open, which keeps the other actions out.
QCoro::Task<void> CreateOfferPageState::runDiscountRequest(Self self, QPointer<QQuickItem> page, Controller controller, Services services,
                                                           AppUser user)
{
    auto collecting = collectOffer(self, controller, services, &CreateOfferPageState::setGenerating);
    const std::optional<Offer> offer = co_await collecting;
    if (!offer)
        co_return;
    // Holds the controller and services instead of self, so sending does not depend on the page.
    // The lambda only calls a coroutine that gets copies as parameters, so the running task does
    // not need the lambda's captures.
    DiscountRequestCreateSheetSession::Creator create = [controller, services](AppUser manager, Offer requested, QString reason,
                                                                              bool fromExistingOfferDetail, AppUser requester) {
        return storeOfferThenRequestDiscount(controller, services, std::move(manager), std::move(requested), std::move(reason),
                                             fromExistingOfferDetail, std::move(requester));
    };
    auto showing = attempt(services->showDiscountRequestCreate(page.data(), *offer, user, std::move(create)));
    const Attempt<std::optional<DiscountRequest>> shown = co_await showing;
    if (shown.failure) {
        if (self)
            self->setGenerating(false);
        std::rethrow_exception(shown.failure);
    }
    // Closed without sending: nothing was stored.
    if (!shown.value->has_value() || !isOpen(self)) {
        if (self)
            self->setGenerating(false);
        co_return;
    }
    // Uses the offer built before the sheet opened. This replaces the navigation stack and may
    // destroy the state, so self is tested again below.
    services->openOfferDetailAfterDiscountRequest(page.data(), *offer);
    if (self)
        self->setGenerating(false);
}

// Waits for the UI to catch up before resetting the flags, and works from its parameters alone,
// since the destructor starts it.
QCoro::Task<void> CreateOfferPageState::resetExclusionsAfterFrame(Controller controller, Services services)
{
    auto painting = yieldToUi();
    co_await painting;
    services->resetExclusionFlags(*controller);
}

} // namespace quorvalin
