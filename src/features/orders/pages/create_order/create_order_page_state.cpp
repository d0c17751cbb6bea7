/*
 * Holds the input and the derived flags of the page that creates orders from one offer. The offer
 * is set first and fills the text fields; componentComplete then freezes it, picks the phone
 * country and starts loading the offer's existing orders, on which canSubmit depends. A submit
 * checks the contact input, passes the values to the submit handler and, while the page is still
 * open, loads those orders again. Code that resumes after a wait tests the Self handle and
 * m_closed before it touches the page.
 */
#include "features/orders/pages/create_order/create_order_page_state.h"

#include "common/services/contact_phone_preferences_service.h"
#include "common/utils/contact_phone_number.h"
#include "common/widgets/trigger_validation_feedback.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/offers/utils/order_offer_unit_availability.h"
#include "features/orders/controllers/create_order_controller.h"
#include "features/orders/handlers/create_order_submit_handler.h"
#include "features/orders/services/create_order_collaborators.h"
#include "features/orders/utils/order_create_contact_policy.h"
#include "features/orders/utils/order_create_display.h"
#include "platform/errors/attempt.h"

#include <QQuickItem>
#include <QVariantMap>

#include <utility>

namespace quorvalin {

CreateOrderPageState::CreateOrderPageState(QObject *parent) : QObject(parent)
{
    CreateOrderController &controller = CreateOrderController::instance();
    // The submitting flag lives in the shared controller, so its change is passed on as this
    // object's own signal. canSubmit reads that flag, hence the recheck of the derived values.
    connect(&controller, &CreateOrderController::isSubmittingChanged, this, [this] {
        Q_EMIT isSubmittingChanged();
        notifyDerived();
    });
    // Baseline for notifyDerived, which signals only when a value differs from the one kept here.
    m_lastCanSubmit = canSubmit();
    m_lastInputBlocked = inputBlocked();
}

CreateOrderPageState::~CreateOrderPageState() = default;

void CreateOrderPageState::componentComplete()
{
    // From here on setOfferVariant ignores new offers, so the country and the orders fetched below
    // keep belonging to the offer on display.
    m_started = true;
    const QString storedPhone = m_offer.contactPhone().trimmed();
    // The preference store answers from memory: the country is there before the first frame.
    const QString country =
        ContactPhonePreferencesService::instance().resolveInitialCountryForPhone(AppSettings::instance().deviceLocaleName(), storedPhone);
    if (!country.isEmpty() && country != m_phoneCountry) {
        m_phoneCountry = country;
        Q_EMIT phoneCountryChanged();
        Q_EMIT contactErrorsChanged();
    }
    // Runs detached: this method returns without waiting for the orders, and setOrdersOfOffer
    // announces them when they arrive.
    DetachedTask::start(runOrdersLoad(Self(this), m_offer.id()));
}

void CreateOrderPageState::setOfferVariant(const QVariant &offer)
{
    // A value that holds no offer leaves the current offer and the typed texts untouched.
    if (m_started || !offer.canConvert<Offer>())
        return;
    m_offer = offer.value<Offer>();
    m_specialNotes = m_offer.specialNotes().trimmed();
    m_contactName = m_offer.contactName().trimmed();
    const QString phone = m_offer.contactPhone().trimmed();
    // The country found here serves only to format the number; m_phoneCountry is chosen later, in
    // componentComplete.
    m_contactPhone = phone.isEmpty()
        ? QString()
        : ContactPhoneNumber::formatForNationalInput(phone, ContactPhoneNumber::resolveCountryForStored(phone));
    Q_EMIT offerChanged();
    Q_EMIT specialNotesChanged();
    Q_EMIT contactNameChanged();
    Q_EMIT contactPhoneChanged();
    Q_EMIT contactErrorsChanged();
    notifyDerived();
}

void CreateOrderPageState::setContactName(const QString &value)
{
    if (m_contactName == value)
        return;
    m_contactName = value;
    Q_EMIT contactNameChanged();
    // The error texts are computed on reading and depend on the typed value, so each edit has to
    // announce them as well.
    Q_EMIT contactErrorsChanged();
}

void CreateOrderPageState::setContactPhone(const QString &value)
{
    if (m_contactPhone == value)
        return;
    m_contactPhone = value;
    Q_EMIT contactPhoneChanged();
    Q_EMIT contactErrorsChanged();
}

void CreateOrderPageState::setSpecialNotes(const QString &value)
{
    if (m_specialNotes == value)
        return;
    m_specialNotes = value;
    Q_EMIT specialNotesChanged();
}

QString CreateOrderPageState::priority() const
{
    return OrderPriorityStorage::storageValue(m_priority);
}

void CreateOrderPageState::setPriority(const QString &value)
{
    // An unknown name does not fail; it reads as normal and so can replace the current choice.
    const OrderPriority chosen = OrderPriorityStorage::fromStorageValue(value);
    if (chosen == m_priority)
        return;
    m_priority = chosen;
    Q_EMIT priorityChanged();
}

bool CreateOrderPageState::isSubmitting() const
{
    return CreateOrderController::instance().isSubmitting();
}

bool CreateOrderPageState::needsContactName() const
{
    return OrderCreateContactPolicy::needsContactName(m_offer);
}

bool CreateOrderPageState::needsContactPhone() const
{
    return OrderCreateContactPolicy::needsContactPhone(m_offer);
}

bool CreateOrderPageState::needsContactCapture() const
{
    return OrderCreateContactPolicy::needsContactCapture(m_offer);
}

bool CreateOrderPageState::canSubmit() const
{
    // Judged against the orders loaded so far, so the answer can change whenever setOrdersOfOffer
    // runs.
    return !isSubmitting() && OrderOfferUnitAvailability::canCreateFromOffer(m_offer, m_ordersOfOffer);
}

QString CreateOrderPageState::contactNameError() const
{
    // An empty text means no error: messages stay hidden until a submit has switched them on, and
    // when the policy asks for no name.
    if (!m_showContactErrors || !needsContactName())
        return {};
    return CreateOrderController::validateRequiredContactName(m_contactName).value_or(QString());
}

QString CreateOrderPageState::contactPhoneError() const
{
    // Also checked against the chosen country, which is why a change of country signals
    // contactErrorsChanged.
    if (!m_showContactErrors || !needsContactPhone())
        return {};
    return CreateOrderController::validateRequiredPhone(m_contactPhone, m_phoneCountry).value_or(QString());
}

QVariantList CreateOrderPageState::customerRows(const QVariant &offer, const QString &) const
{
    // Without a usable argument the page's own offer is shown.
    const Offer shown = offer.canConvert<Offer>() ? offer.value<Offer>() : m_offer;
    return OfferDetailInfoRow::toVariantList(OrderCreateDisplay::customerPreviewRows(shown));
}

QVariantList CreateOrderPageState::tankRows(const QVariant &offer, const QString &, const QString &numberLanguage) const
{
    const Offer shown = offer.canConvert<Offer>() ? offer.value<Offer>() : m_offer;
    return OfferDetailInfoRow::toVariantList(OrderCreateDisplay::fromOffer(shown, numberLanguage).tankRows);
}

// Neither argument is read. A QML binding that passes a changing value is evaluated again when it
// changes, which matters because the orders used here are not an argument.
QString CreateOrderPageState::unitsHint(const QString &, int) const
{
    return OrderCreateDisplay::unitsHint(m_ordersOfOffer, m_offer).value_or(QString());
}

QVariantList CreateOrderPageState::prioritySegments(const QString &) const
{
    QVariantList segments;
    for (const OrderPriority priority : OrderPriorityStorage::kAll) {
        // The value is the storage name, the form that setPriority accepts and priority() returns.
        segments.append(QVariantMap{{QStringLiteral("value"), OrderPriorityStorage::storageValue(priority)},
                                    {QStringLiteral("label"), LabelTranslation::translate(OrderPriorityStorage::labelKey(priority))}});
    }
    return segments;
}

void CreateOrderPageState::changePhoneCountry(const QString &country)
{
    if (country.isEmpty())
        return;
    if (m_phoneCountry != country) {
        m_phoneCountry = country;
        Q_EMIT phoneCountryChanged();
        Q_EMIT contactErrorsChanged();
    }
    // Saved even when the country did not change, so confirming the preselected country also
    // records it as the last one.
    ContactPhonePreferencesService::instance().saveLastCountry(country);
}

void CreateOrderPageState::submit(QQuickItem *page)
{
    DetachedTask::start(submitTask(page));
}

QCoro::Task<void> CreateOrderPageState::submitTask(QQuickItem *page)
{
    // Checked before any other step: a submit on a closed or blocked page ends without validating
    // or showing errors.
    if (m_closed || inputBlocked())
        co_return;
    const CreateOrderContactValidationResult validation =
        CreateOrderSubmitHandler::validateContactInput(m_contactName, m_contactPhone, m_offer, m_phoneCountry);
    // Taken over before the validity test, so the error texts are already switched to the new
    // state when the feedback starts.
    setShowContactErrors(validation.showErrors);
    if (!validation.isValid) {
        DetachedTask::start(triggerValidationFeedback(page));
        co_return;
    }
    // Taken before the first wait. The page can be gone by the time the handler calls back, so
    // both callbacks test this handle before they use the object.
    const Self self(this);
    CreateOrderSubmitPage submitPage;
    submitPage.isMounted = [self] { return self && !self->m_closed; };
    submitPage.closeWithOrder = [self](const Order &order) {
        if (self && !self->m_closed)
            Q_EMIT self->finished(QVariant::fromValue(order));
    };
    // The attempt keeps a failure as a value instead of throwing at the wait, which lets the
    // reload below run first.
    auto submitting = attempt(CreateOrderSubmitHandler::submit(m_contactName, m_contactPhone, m_phoneCountry, submitPage,
                                                               m_ordersOfOffer, m_offer, m_priority, m_specialNotes));
    const Attempt<void> submitted = co_await submitting;
    // Nothing was created, or the page stayed open after a failure: the offer's orders again.
    if (self && !self->m_closed) {
        auto reloading = self->loadExistingOrders();
        co_await reloading;
    }
    // Rethrown whether or not the page is still open, so closing it does not swallow the failure.
    if (submitted.failure)
        std::rethrow_exception(submitted.failure);
}

QCoro::Task<void> CreateOrderPageState::loadExistingOrders()
{
    // Neither this nor runOrdersLoad raises the loading flag, so a reload swaps the orders without
    // putting the page back into its loading state.
    auto loading = runOrdersLoad(Self(this), m_offer.id());
    co_await loading;
}

void CreateOrderPageState::markClosed()
{
    // Sends no signal; coroutines still under way read the flag when they resume.
    m_closed = true;
}

QCoro::Task<void> CreateOrderPageState::runOrdersLoad(Self self, QString offerId)
{
    // This local copy of the shared pointer keeps the collaborators alive across the wait,
    // independently of the page.
    const std::shared_ptr<CreateOrderCollaborators> collaborators = CreateOrderCollaborators::shared();
    // A failure is not caught: the page stays loading and the error reaches the error dialog.
    auto loading = collaborators->loadOrdersForOffer(std::move(offerId));
    std::vector<Order> orders = co_await loading;
    if (!self || self->m_closed)
        co_return;
    // Orders first, then the flag: whoever hears that loading has ended already sees the new
    // orders.
    self->setOrdersOfOffer(std::move(orders));
    self->setOrdersLoading(false);
}

void CreateOrderPageState::setOrdersOfOffer(std::vector<Order> orders)
{
    m_ordersOfOffer = std::move(orders);
    // Goes up with each replacement, so a load that brings equal orders still counts as a change.
    ++m_ordersRevision;
    Q_EMIT ordersChanged();
    notifyDerived();
}

void CreateOrderPageState::setOrdersLoading(bool value)
{
    if (m_ordersLoading == value)
        return;
    m_ordersLoading = value;
    Q_EMIT ordersLoadingChanged();
    notifyDerived();
}

void CreateOrderPageState::setShowContactErrors(bool value)
{
    if (m_showContactErrors == value)
        return;
    m_showContactErrors = value;
    Q_EMIT showContactErrorsChanged();
    Q_EMIT contactErrorsChanged();
}

void CreateOrderPageState::notifyDerived()
{
    // Signals only real changes: when a submission starts, canSubmit going from true to false is
    // announced once, while new orders that leave it false announce nothing. The new value is
    // stored before the signal, so a handler that leads back here does not announce it twice.
    const bool submitAllowed = canSubmit();
    if (submitAllowed != m_lastCanSubmit) {
        m_lastCanSubmit = submitAllowed;
        Q_EMIT canSubmitChanged();
    }
    const bool blocked = inputBlocked();
    if (blocked != m_lastInputBlocked) {
        m_lastInputBlocked = blocked;
        Q_EMIT inputBlockedChanged();
    }
}

} // namespace quorvalin
