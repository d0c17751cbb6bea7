#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/controllers/create_offer_controller.h"
#include "features/offers/models/offer.h"
#include "features/offers/pages/create_offer/create_offer_form_values.h"
#include "features/offers/widgets/create_offer/create_offer_customer_suggestions_model.h"

#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <memory>

class QQuickItem;

namespace quorvalin {

class CreateOfferPageServices;

// The state of the create offer page: the form's texts, the generated offer number, currency and
// VAT choice, the two busy flags and the flag that shows the customer errors; and its three
// actions (save and share, preview, discount request), which the page starts once its form
// validated. It opens in componentComplete, with the final price set; the number arrives later
// and the actions wait for it. Every step after a wait first checks that the page is still open.
class CreateOfferPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // One tank in TL without VAT; read once, when the page opens.
    Q_PROPERTY(double finalPriceTl READ finalPriceTl WRITE setFinalPriceTl NOTIFY finalPriceTlChanged)
    Q_PROPERTY(QString customerTitle READ customerTitle WRITE setCustomerTitle NOTIFY customerTitleChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString contactName READ contactName WRITE setContactName NOTIFY contactNameChanged)
    Q_PROPERTY(QString contactPhone READ contactPhone WRITE setContactPhone NOTIFY contactPhoneChanged)
    Q_PROPERTY(QString phoneCountry READ phoneCountry NOTIFY phoneCountryChanged)
    Q_PROPERTY(QString quantityText READ quantityText WRITE setQuantityText NOTIFY quantityTextChanged)
    Q_PROPERTY(QString specialNotes READ specialNotes WRITE setSpecialNotes NOTIFY specialNotesChanged)
    // The generated number; empty until it arrives.
    Q_PROPERTY(QString offerNumber READ offerNumber NOTIFY offerNumberChanged)
    Q_PROPERTY(OfferNumberStatus offerNumberStatus READ offerNumberStatus NOTIFY offerNumberStatusChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY currencyChanged)
    Q_PROPERTY(bool isVatFree READ isVatFree NOTIFY isVatFreeChanged)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY isGeneratingChanged)
    Q_PROPERTY(bool isPreviewing READ isPreviewing NOTIFY isPreviewingChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    // Once on it stays on while the page lives.
    Q_PROPERTY(bool showValidationErrors READ showValidationErrors NOTIFY showValidationErrorsChanged)
    Q_PROPERTY(bool canRequestDiscount READ canRequestDiscount NOTIFY canRequestDiscountChanged)
    Q_PROPERTY(quorvalin::CreateOfferCustomerSuggestionsModel *suggestions READ suggestions CONSTANT)

public:
    enum OfferNumberStatus { NumberPending, NumberReady, NumberFailed };
    Q_ENUM(OfferNumberStatus)

    explicit CreateOfferPageState(QObject *parent = nullptr);
    // Clears the configurator's exclusions after the frame.
    ~CreateOfferPageState() override;

    void classBegin() override {}
    void componentComplete() override;

    double finalPriceTl() const { return m_finalPriceTl; }
    void setFinalPriceTl(double value);
    QString customerTitle() const { return m_values.customerTitle; }
    void setCustomerTitle(const QString &value);
    QString city() const { return m_values.city; }
    void setCity(const QString &value);
    QString contactName() const { return m_values.contactName; }
    void setContactName(const QString &value);
    QString contactPhone() const { return m_values.contactPhone; }
    void setContactPhone(const QString &value);
    QString phoneCountry() const { return m_values.phoneCountry; }
    QString quantityText() const { return m_values.quantityText; }
    void setQuantityText(const QString &value);
    QString specialNotes() const { return m_values.specialNotes; }
    void setSpecialNotes(const QString &value);
    QString offerNumber() const { return m_values.offerNumberText; }
    OfferNumberStatus offerNumberStatus() const { return m_numberStatus; }
    QString currency() const { return m_values.currency; }
    bool isVatFree() const { return m_values.isVatFree; }
    bool isGenerating() const { return m_generating; }
    bool isPreviewing() const { return m_previewing; }
    bool isBusy() const { return m_generating || m_previewing; }
    bool showValidationErrors() const { return m_showValidationErrors; }
    bool canRequestDiscount() const;
    CreateOfferCustomerSuggestionsModel *suggestions() { return &m_suggestions; }
    bool isClosed() const { return m_closed; }

    // The form and what the offer takes from elsewhere, as of now.
    CreateOfferFormValues formValues() const;

    // Save and share (the form has validated): saves the offer, makes its PDF and leaves for the
    // offer's detail. Ignored while an action runs.
    Q_INVOKABLE void submit(QQuickItem *page);
    // Checks only the phone (an invalid one is said in an alert snack bar), then shows the PDF of
    // the unsaved offer. Ignored while an action runs.
    Q_INVOKABLE void preview(QQuickItem *page);
    // The discount request (the form has validated), for a user who may raise one during
    // creation: the sheet; sending stores the offer, then the request. Ignored while an action runs.
    Q_INVOKABLE void requestDiscount(QQuickItem *page);
    // Allocates the number again after a failure; ignored otherwise.
    Q_INVOKABLE void retryOfferNumber();
    // "TL", "USD" or "EUR" (others are ignored); the settings' display currency follows, unstored.
    Q_INVOKABLE void selectCurrency(const QString &currency);
    Q_INVOKABLE void setVatIncluded(bool included);
    // The country chosen in the phone field's picker, remembered as the last chosen one.
    Q_INVOKABLE void changePhoneCountry(const QString &country);
    Q_INVOKABLE void revealValidationErrors();

    // The three actions as tasks that end with them (the invokables above start these): the
    // busy flag is set before the first wait; while an action runs they do nothing.
    QCoro::Task<void> submitTask(QQuickItem *page);
    QCoro::Task<void> previewTask(QQuickItem *page);
    QCoro::Task<void> requestDiscountTask(QQuickItem *page);
    // The page left the stack: later steps of running work stop.
    Q_INVOKABLE void markClosed();

Q_SIGNALS:
    void finalPriceTlChanged();
    void customerTitleChanged();
    void cityChanged();
    void contactNameChanged();
    void contactPhoneChanged();
    void phoneCountryChanged();
    void quantityTextChanged();
    void specialNotesChanged();
    void offerNumberChanged();
    void offerNumberStatusChanged();
    void currencyChanged();
    void isVatFreeChanged();
    void isGeneratingChanged();
    void isPreviewingChanged();
    void isBusyChanged();
    void showValidationErrorsChanged();
    void canRequestDiscountChanged();

private:
    using Self = QPointer<CreateOfferPageState>;
    using Controller = std::shared_ptr<CreateOfferController>;
    using Services = std::shared_ptr<CreateOfferPageServices>;

    static bool isOpen(const Self &self);
    static QCoro::Task<void> runNumberAllocation(Self self, std::shared_ptr<QPromise<void>> settled, Services services);
    // True once the number is there; false when the page went; the allocation's failure otherwise.
    static QCoro::Task<bool> awaitOfferNumber(Self self);
    static QCoro::Task<void> runSuggestionLoad(Self self, Controller controller, Services services);
    static QCoro::Task<std::optional<Offer>> collectOffer(Self self, Controller controller, Services services,
                                                          void (CreateOfferPageState::*setBusy)(bool));
    static QCoro::Task<void> runSubmit(Self self, QPointer<QQuickItem> page, Controller controller, Services services);
    static QCoro::Task<void> runPreview(Self self, QPointer<QQuickItem> page, Controller controller, Services services);
    static QCoro::Task<void> runDiscountRequest(Self self, QPointer<QQuickItem> page, Controller controller, Services services,
                                                AppUser user);
    static QCoro::Task<void> resetExclusionsAfterFrame(Controller controller, Services services);

    void startNumberAllocation();
    void setOfferNumberStatus(OfferNumberStatus status);
    void setGenerating(bool value);
    void setPreviewing(bool value);
    void setText(QString &field, const QString &value, void (CreateOfferPageState::*changed)());
    Offer buildOffer(const Controller &controller, CreateOfferPageServices &services) const;

    double m_finalPriceTl = 0;
    CreateOfferFormValues m_values;
    OfferNumberStatus m_numberStatus = NumberPending;
    QFuture<void> m_numberSettled;
    std::exception_ptr m_numberFailure;
    bool m_generating = false;
    bool m_previewing = false;
    bool m_showValidationErrors = false;
    bool m_opened = false;
    bool m_closed = false;
    Controller m_controller;
    CreateOfferCustomerSuggestionsModel m_suggestions;
};

} // namespace quorvalin
