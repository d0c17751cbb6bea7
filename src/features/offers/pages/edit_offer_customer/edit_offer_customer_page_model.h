#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_form_values.h"
#include "features/offers/widgets/create_offer/create_offer_customer_suggestions_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

// The state of the customer edit page: the four fields as typed and the phone's country, taken
// from the offer when it is set; whether the form may be saved; the one save that may run.
class EditOfferCustomerPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A QVariant<Offer>.
    Q_PROPERTY(QVariant offer READ offerVariant WRITE setOfferVariant NOTIFY offerChanged)
    Q_PROPERTY(bool requireContactDetails READ requireContactDetails WRITE setRequireContactDetails NOTIFY requireContactDetailsChanged)
    Q_PROPERTY(QString customerTitle READ customerTitle WRITE setCustomerTitle NOTIFY customerTitleChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString contactName READ contactName WRITE setContactName NOTIFY contactNameChanged)
    Q_PROPERTY(QString contactPhone READ contactPhone WRITE setContactPhone NOTIFY contactPhoneChanged)
    Q_PROPERTY(QString phoneCountry READ phoneCountry WRITE setPhoneCountry NOTIFY phoneCountryChanged)
    Q_PROPERTY(bool showValidationErrors READ showValidationErrors WRITE setShowValidationErrors NOTIFY showValidationErrorsChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(quorvalin::CreateOfferCustomerSuggestionsModel *suggestions READ suggestions CONSTANT)

public:
    explicit EditOfferCustomerPageModel(QObject *parent = nullptr);

    QVariant offerVariant() const { return QVariant::fromValue(m_offer); }
    // Also resets the four fields and the country from the offer.
    void setOfferVariant(const QVariant &offer);
    void setOffer(const Offer &offer);
    const Offer &offer() const { return m_offer; }

    bool requireContactDetails() const { return m_requireContactDetails; }
    void setRequireContactDetails(bool value);
    QString customerTitle() const { return m_values.customerTitle; }
    void setCustomerTitle(const QString &value);
    QString city() const { return m_values.city; }
    void setCity(const QString &value);
    QString contactName() const { return m_values.contactName; }
    void setContactName(const QString &value);
    QString contactPhone() const { return m_values.contactPhone; }
    void setContactPhone(const QString &value);
    QString phoneCountry() const { return m_values.phoneCountry; }
    void setPhoneCountry(const QString &value);
    bool showValidationErrors() const { return m_showValidationErrors; }
    void setShowValidationErrors(bool value);
    const EditOfferCustomerFormValues &values() const { return m_values; }

    bool canSave() const;
    bool isSaving() const { return m_isSaving; }
    CreateOfferCustomerSuggestionsModel *suggestions() { return &m_suggestions; }

    // Saves the form when it may be saved and no save runs. Success emits saved; a failure
    // shows its text in an alert snack bar over the context. Validation is the page's.
    Q_INVOKABLE void save(QQuickItem *context);

Q_SIGNALS:
    void offerChanged();
    void requireContactDetailsChanged();
    void customerTitleChanged();
    void cityChanged();
    void contactNameChanged();
    void contactPhoneChanged();
    void phoneCountryChanged();
    void showValidationErrorsChanged();
    void canSaveChanged();
    void isSavingChanged();
    // A QVariant<Offer>: the offer as saved.
    void saved(const QVariant &offer);

private:
    static QCoro::Task<void> runSave(QPointer<EditOfferCustomerPageModel> model, QPointer<QObject> context,
                                     EditOfferCustomerFormValues values, Offer offer, bool requireContactDetails);
    void setIsSaving(bool value);
    void setField(QString &field, const QString &value, void (EditOfferCustomerPageModel::*changed)());

    Offer m_offer;
    EditOfferCustomerFormValues m_values;
    bool m_requireContactDetails = false;
    bool m_showValidationErrors = false;
    bool m_isSaving = false;
    CreateOfferCustomerSuggestionsModel m_suggestions;
};

} // namespace quorvalin
