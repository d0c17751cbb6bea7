#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_priority.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class QQuickItem;

namespace quorvalin {

// The state of the create order page: the offer (set once), the contact, phone and notes as
// typed, the phone's country, the chosen priority, the offer's orders with their loading flag
// and whether the contact fields show their errors. It starts loading in componentComplete;
// every step after a wait first checks that the page is still open.
class CreateOrderPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // A QVariant<Offer>; read when the page opens.
    Q_PROPERTY(QVariant offer READ offerVariant WRITE setOfferVariant NOTIFY offerChanged)
    Q_PROPERTY(QString offerNumber READ offerNumber NOTIFY offerChanged)
    Q_PROPERTY(QString contactName READ contactName WRITE setContactName NOTIFY contactNameChanged)
    Q_PROPERTY(QString contactPhone READ contactPhone WRITE setContactPhone NOTIFY contactPhoneChanged)
    Q_PROPERTY(QString specialNotes READ specialNotes WRITE setSpecialNotes NOTIFY specialNotesChanged)
    Q_PROPERTY(QString phoneCountry READ phoneCountry NOTIFY phoneCountryChanged)
    // "urgent", "high", "normal" or "low".
    Q_PROPERTY(QString priority READ priority WRITE setPriority NOTIFY priorityChanged)
    Q_PROPERTY(bool ordersLoading READ ordersLoading NOTIFY ordersLoadingChanged)
    // Counts every change of the offer's orders, for bindings over the texts that follow them.
    Q_PROPERTY(int ordersRevision READ ordersRevision NOTIFY ordersChanged)
    Q_PROPERTY(bool showContactErrors READ showContactErrors NOTIFY showContactErrorsChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    // Submitting, or the offer's orders still loading.
    Q_PROPERTY(bool inputBlocked READ inputBlocked NOTIFY inputBlockedChanged)
    Q_PROPERTY(bool needsContactName READ needsContactName NOTIFY offerChanged)
    Q_PROPERTY(bool needsContactPhone READ needsContactPhone NOTIFY offerChanged)
    Q_PROPERTY(bool needsContactCapture READ needsContactCapture NOTIFY offerChanged)
    // Not submitting and a unit of the offer is still free.
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    // The error keys of the two contact fields while errors are shown, else empty.
    Q_PROPERTY(QString contactNameError READ contactNameError NOTIFY contactErrorsChanged)
    Q_PROPERTY(QString contactPhoneError READ contactPhoneError NOTIFY contactErrorsChanged)

public:
    explicit CreateOrderPageState(QObject *parent = nullptr);
    ~CreateOrderPageState() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariant offerVariant() const { return QVariant::fromValue(m_offer); }
    void setOfferVariant(const QVariant &offer);
    const Offer &offer() const { return m_offer; }
    QString offerNumber() const { return m_offer.offerNumber(); }
    QString contactName() const { return m_contactName; }
    void setContactName(const QString &value);
    QString contactPhone() const { return m_contactPhone; }
    void setContactPhone(const QString &value);
    QString specialNotes() const { return m_specialNotes; }
    void setSpecialNotes(const QString &value);
    QString phoneCountry() const { return m_phoneCountry; }
    QString priority() const;
    void setPriority(const QString &value);
    OrderPriority priorityValue() const { return m_priority; }
    bool ordersLoading() const { return m_ordersLoading; }
    int ordersRevision() const { return m_ordersRevision; }
    const std::vector<Order> &ordersOfOffer() const { return m_ordersOfOffer; }
    bool showContactErrors() const { return m_showContactErrors; }
    bool isSubmitting() const;
    bool inputBlocked() const { return isSubmitting() || m_ordersLoading; }
    bool needsContactName() const;
    bool needsContactPhone() const;
    bool needsContactCapture() const;
    bool canSubmit() const;
    QString contactNameError() const;
    QString contactPhoneError() const;
    bool isClosed() const { return m_closed; }

    // The texts of the sections for the page's offer (a QVariant<Offer>); the arguments are
    // what the bindings must follow.
    Q_INVOKABLE QVariantList customerRows(const QVariant &offer, const QString &localeName) const;
    Q_INVOKABLE QVariantList tankRows(const QVariant &offer, const QString &localeName, const QString &numberLanguage) const;
    // Empty when no hint is shown.
    Q_INVOKABLE QString unitsHint(const QString &localeName, int ordersRevision) const;
    // The four priorities as segments ({ value, label }) in the order the control shows them.
    Q_INVOKABLE QVariantList prioritySegments(const QString &localeName) const;

    // The country chosen in the phone field's picker, remembered as the last chosen one.
    Q_INVOKABLE void changePhoneCountry(const QString &country);
    // Checks the contact; a failure shows the errors and shakes the form around page. Otherwise
    // the submission runs; the page closes through `finished` on success.
    Q_INVOKABLE void submit(QQuickItem *page);
    QCoro::Task<void> submitTask(QQuickItem *page);
    // Loads the offer's orders again (after a submission that left the page open).
    QCoro::Task<void> loadExistingOrders();
    // The page left the stack: later steps of running work stop.
    Q_INVOKABLE void markClosed();

Q_SIGNALS:
    void offerChanged();
    void contactNameChanged();
    void contactPhoneChanged();
    void specialNotesChanged();
    void phoneCountryChanged();
    void priorityChanged();
    void ordersLoadingChanged();
    void ordersChanged();
    void showContactErrorsChanged();
    void isSubmittingChanged();
    void inputBlockedChanged();
    void canSubmitChanged();
    void contactErrorsChanged();
    // A QVariant<Order>: the first created order.
    void finished(const QVariant &order);

private:
    using Self = QPointer<CreateOrderPageState>;

    static QCoro::Task<void> runOrdersLoad(Self self, QString offerId);
    void setOrdersOfOffer(std::vector<Order> orders);
    void setOrdersLoading(bool value);
    void setShowContactErrors(bool value);
    void notifyDerived();

    Offer m_offer;
    QString m_contactName;
    QString m_contactPhone;
    QString m_specialNotes;
    QString m_phoneCountry = QStringLiteral("TR");
    OrderPriority m_priority = OrderPriority::normal;
    std::vector<Order> m_ordersOfOffer;
    bool m_ordersLoading = true;
    int m_ordersRevision = 0;
    bool m_showContactErrors = false;
    bool m_started = false;
    bool m_closed = false;
    bool m_lastCanSubmit = false;
    bool m_lastInputBlocked = true;
};

} // namespace quorvalin
