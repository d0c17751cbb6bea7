/*
 * Keeps the customer form while it is edited, tells QML when a value or the right to save changes,
 * and runs the save as a detached coroutine. The field setters share setField, which signals only
 * real changes. Whether saving is allowed comes from comparing m_values with m_offer through the
 * form policy. A save works on copies and reaches the page again only through a guarded pointer,
 * while m_isSaving keeps a second save from starting.
 */
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_page_model.h"

#include "common/utils/contact_phone_number.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_controller.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_form_policy.h"
#include "features/offers/services/offer_edit_collaborators.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>
#include <QQuickItem>

namespace quorvalin {

// The country is resolved from an empty phone so that it is set before an offer arrives. The
// suggestions take the listed offers once, as they stand at construction.
EditOfferCustomerPageModel::EditOfferCustomerPageModel(QObject *parent) : QObject(parent)
{
    m_values.phoneCountry = ContactPhoneNumber::resolveCountryForStored(QString());
    m_suggestions.setOffers(OfferEditCollaborators::instance().listedOffers());
}

void EditOfferCustomerPageModel::setOfferVariant(const QVariant &offer)
{
    // A variant that holds no offer is ignored: the earlier offer and the typed fields stay.
    if (offer.canConvert<Offer>())
        setOffer(offer.value<Offer>());
}

void EditOfferCustomerPageModel::setOffer(const Offer &offer)
{
    // Replaced before the fields, because each setter may emit canSaveChanged and a listener then
    // reads canSave against m_offer, which must already be the new one.
    m_offer = offer;
    const QString country = ContactPhoneNumber::resolveCountryForStored(offer.contactPhone());
    setCustomerTitle(offer.customerTitle());
    setCity(offer.city());
    setContactName(offer.contactName());
    // The country goes before the phone, so a listener to contactPhoneChanged reads the national
    // text together with the country it was formatted for.
    setPhoneCountry(country);
    setContactPhone(ContactPhoneNumber::formatForNationalInput(offer.contactPhone(), country));
    Q_EMIT offerChanged();
    // Needed even when no field changed: the setters are silent for equal values, yet the new
    // offer's id or stored values can change the answer.
    Q_EMIT canSaveChanged();
}

void EditOfferCustomerPageModel::setRequireContactDetails(bool value)
{
    if (m_requireContactDetails == value)
        return;
    m_requireContactDetails = value;
    Q_EMIT requireContactDetailsChanged();
    Q_EMIT canSaveChanged();
}

void EditOfferCustomerPageModel::setField(QString &field, const QString &value, void (EditOfferCustomerPageModel::*changed)())
{
    // Compares the raw text, so a change of letter case alone is stored and signalled although the
    // policy may see no change. Equal text ends here, which keeps a QML binding that writes back
    // its own value from looping.
    if (field == value)
        return;
    field = value;
    Q_EMIT(this->*changed)();
    Q_EMIT canSaveChanged();
}

void EditOfferCustomerPageModel::setCustomerTitle(const QString &value)
{
    setField(m_values.customerTitle, value, &EditOfferCustomerPageModel::customerTitleChanged);
}

void EditOfferCustomerPageModel::setCity(const QString &value)
{
    setField(m_values.city, value, &EditOfferCustomerPageModel::cityChanged);
}

void EditOfferCustomerPageModel::setContactName(const QString &value)
{
    setField(m_values.contactName, value, &EditOfferCustomerPageModel::contactNameChanged);
}

void EditOfferCustomerPageModel::setContactPhone(const QString &value)
{
    setField(m_values.contactPhone, value, &EditOfferCustomerPageModel::contactPhoneChanged);
}

void EditOfferCustomerPageModel::setPhoneCountry(const QString &value)
{
    setField(m_values.phoneCountry, value, &EditOfferCustomerPageModel::phoneCountryChanged);
}

void EditOfferCustomerPageModel::setShowValidationErrors(bool value)
{
    if (m_showValidationErrors == value)
        return;
    m_showValidationErrors = value;
    Q_EMIT showValidationErrorsChanged();
}

bool EditOfferCustomerPageModel::canSave() const
{
    // An offer without an id, such as the default one before setOffer, can't be saved whatever the
    // form holds. A running save is not considered here, so save checks m_isSaving itself.
    return !m_offer.id().isEmpty() && EditOfferCustomerFormPolicy::canSave(m_values, m_offer, m_requireContactDetails);
}

void EditOfferCustomerPageModel::setIsSaving(bool value)
{
    if (m_isSaving == value)
        return;
    m_isSaving = value;
    Q_EMIT isSavingChanged();
}

void EditOfferCustomerPageModel::save(QQuickItem *context)
{
    if (m_isSaving || !canSave())
        return;
    setIsSaving(true);
    // The form and the offer are copied, so typing during the save does not alter what is saved,
    // and the coroutine may outlive the page.
    DetachedTask::start(runSave(QPointer<EditOfferCustomerPageModel>(this), QPointer<QObject>(context), m_values, m_offer,
                                m_requireContactDetails));
}

QCoro::Task<void> EditOfferCustomerPageModel::runSave(QPointer<EditOfferCustomerPageModel> model, QPointer<QObject> context,
                                                      EditOfferCustomerFormValues values, Offer offer, bool requireContactDetails)
{
    auto saving = attempt(EditOfferCustomerController::saveCustomerInfo(values, offer, requireContactDetails));
    const Attempt<EditOfferCustomerSaveResult> result = co_await saving;
    // The page went away meanwhile: nothing is left to tell.
    if (!model)
        co_return;
    // Cleared before the outcome is told, on success and failure alike, so a handler of saved
    // finds isSaving false and a failed save can be tried again.
    model->setIsSaving(false);
    if (result.failure) {
        qDebug().noquote() << "Saving the offer's customer data failed:" << failureText(result.failure);
        const QString text = LabelTranslation::translate(EditOfferCustomerController::failureMessageKey(result.failure));
        // The context item may have gone during the save; the model then stands in as the origin
        // of the message.
        QObject *shownFrom = context ? context.data() : static_cast<QObject *>(model.data());
        AppSnackBar::instance().show(shownFrom, text, AppSnackBarType::Alert);
        co_return;
    }
    // m_offer is left as it was; the saved offer travels only in the signal.
    Q_EMIT model->saved(QVariant::fromValue(result.value->offer));
}

} // namespace quorvalin
