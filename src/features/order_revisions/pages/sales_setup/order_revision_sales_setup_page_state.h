#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/revision_offer_context.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvalin {

// The state of the revision sales setup page: the order, its offer and the pending revision
// (set once, before the page completes), the chosen reason, cost bearer and note, the note's
// error, the operational cost of the whole group (computed once) and the numbering of the
// revision offer, which runs while the page is shown. Closes through `finished` with a
// RevisionOfferContext. Work that waits drops its result once the page is closed or the
// signed-in user has changed.
class OrderRevisionSalesSetupPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // QVariant<Order>, QVariant<Offer>, QVariant<OrderRevision>; read when the page completes.
    Q_PROPERTY(QVariant order READ orderVariant WRITE setOrderVariant NOTIFY inputsChanged)
    Q_PROPERTY(QVariant offer READ offerVariant WRITE setOfferVariant NOTIFY inputsChanged)
    Q_PROPERTY(QVariant revision READ revisionVariant WRITE setRevisionVariant NOTIFY inputsChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY inputsChanged)
    // Stored names of OrderRevisionReason and OrderRevisionOperationalCostBearer.
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged BINDABLE bindableReason)
    Q_PROPERTY(QString costBearer READ costBearer WRITE setCostBearer NOTIFY costBearerChanged BINDABLE bindableCostBearer)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged BINDABLE bindableNote)
    // A translation key, or empty.
    Q_PROPERTY(QString noteError READ noteError NOTIFY noteErrorChanged BINDABLE bindableNoteError)
    // The hint under the cost preview, a translation key that follows the bearer.
    Q_PROPERTY(QString costHintKey READ costHintKey NOTIFY costHintKeyChanged BINDABLE bindableCostHintKey)
    Q_PROPERTY(double operationalCostInclVat READ operationalCostInclVat NOTIFY operationalCostInclVatChanged)
    Q_PROPERTY(QString rootOfferNumber READ rootOfferNumber NOTIFY rootOfferNumberChanged BINDABLE bindableRootOfferNumber)
    Q_PROPERTY(int revisionNumber READ revisionNumber NOTIFY revisionNumberChanged BINDABLE bindableRevisionNumber)
    Q_PROPERTY(bool numberingBusy READ numberingBusy NOTIFY numberingBusyChanged BINDABLE bindableNumberingBusy)
    Q_PROPERTY(QStringList reasonValues READ reasonValues CONSTANT)
    Q_PROPERTY(QStringList costBearerValues READ costBearerValues CONSTANT)
    Q_PROPERTY(int noteMaxLength READ noteMaxLength CONSTANT)

public:
    static constexpr int kNoteMaxLength = 9999;

    explicit OrderRevisionSalesSetupPageState(QObject *parent = nullptr);
    ~OrderRevisionSalesSetupPageState() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariant orderVariant() const { return QVariant::fromValue(m_order); }
    void setOrderVariant(const QVariant &order);
    QVariant offerVariant() const { return QVariant::fromValue(m_offer); }
    void setOfferVariant(const QVariant &offer);
    QVariant revisionVariant() const { return QVariant::fromValue(m_revision); }
    void setRevisionVariant(const QVariant &revision);
    QString currency() const { return m_offer.currency(); }

    QString reason() const { return m_reason.value(); }
    void setReason(const QString &value);
    QBindable<QString> bindableReason() { return &m_reason; }
    QString costBearer() const { return m_costBearer.value(); }
    void setCostBearer(const QString &value);
    QBindable<QString> bindableCostBearer() { return &m_costBearer; }
    QString note() const { return m_note.value(); }
    // At most kNoteMaxLength characters are kept; a change clears the note error.
    void setNote(const QString &value);
    QBindable<QString> bindableNote() { return &m_note; }
    QString noteError() const { return m_noteError.value(); }
    QBindable<QString> bindableNoteError() { return &m_noteError; }
    QString costHintKey() const { return m_costHintKey.value(); }
    QBindable<QString> bindableCostHintKey() { return &m_costHintKey; }
    double operationalCostInclVat() const { return m_operationalCostInclVat; }
    QString rootOfferNumber() const { return m_rootOfferNumber.value(); }
    QBindable<QString> bindableRootOfferNumber() { return &m_rootOfferNumber; }
    int revisionNumber() const { return m_revisionNumber.value(); }
    QBindable<int> bindableRevisionNumber() { return &m_revisionNumber; }
    bool numberingBusy() const { return m_numberingBusy.value(); }
    QBindable<bool> bindableNumberingBusy() { return &m_numberingBusy; }
    static QStringList reasonValues();
    static QStringList costBearerValues();
    static int noteMaxLength() { return kNoteMaxLength; }
    bool isClosed() const { return m_closed; }

    // The rows of the requested configuration of a revision (a QVariant<OrderRevision>); the
    // arguments are what the bindings must follow.
    Q_INVOKABLE QVariantList requestedRows(const QVariant &revision, const QString &localeName, const QString &numberLanguage) const;

    // The context the page closes with, once the numbering has ended and the note passes.
    std::optional<RevisionOfferContext> buildContext();
    // Nothing while numbering; a missing note for "other" shows the error; otherwise
    // `finished` carries the context. True when the page may close.
    Q_INVOKABLE bool continueToPricing();
    // The page left the stack: later steps of running work stop.
    Q_INVOKABLE void markClosed();

Q_SIGNALS:
    void inputsChanged();
    void reasonChanged();
    void costBearerChanged();
    void noteChanged();
    void noteErrorChanged();
    void costHintKeyChanged();
    void operationalCostInclVatChanged();
    void rootOfferNumberChanged();
    void revisionNumberChanged();
    void numberingBusyChanged();
    // A QVariant<RevisionOfferContext>.
    void finished(const QVariant &context);

private:
    using Self = QPointer<OrderRevisionSalesSetupPageState>;
    struct Numbers {
        QString rootOfferNumber;
        int revisionNumber = 1;
    };

    static QCoro::Task<Numbers> resolveNumbers(Offer offer, OrderRevision revision);
    static QCoro::Task<void> runNumbering(Self self, Offer offer, OrderRevision revision);
    // Shown, and still under the sign-in it opened with.
    bool isCurrent() const;

    Order m_order = Order(Order::Fields{});
    Offer m_offer;
    OrderRevision m_revision;
    bool m_started = false;
    bool m_closed = false;
    double m_operationalCostInclVat = 0;
    QProperty<std::shared_ptr<const AppUser>> m_currentUser;
    std::shared_ptr<const AppUser> m_openedBy;

    Q_OBJECT_BINDABLE_PROPERTY(OrderRevisionSalesSetupPageState, QString, m_reason,
                               &OrderRevisionSalesSetupPageState::reasonChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderRevisionSalesSetupPageState, QString, m_costBearer,
                               &OrderRevisionSalesSetupPageState::costBearerChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderRevisionSalesSetupPageState, QString, m_note, &OrderRevisionSalesSetupPageState::noteChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderRevisionSalesSetupPageState, QString, m_noteError,
                               &OrderRevisionSalesSetupPageState::noteErrorChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderRevisionSalesSetupPageState, QString, m_costHintKey,
                               &OrderRevisionSalesSetupPageState::costHintKeyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderRevisionSalesSetupPageState, QString, m_rootOfferNumber,
                               &OrderRevisionSalesSetupPageState::rootOfferNumberChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderRevisionSalesSetupPageState, int, m_revisionNumber, 1,
                                         &OrderRevisionSalesSetupPageState::revisionNumberChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderRevisionSalesSetupPageState, bool, m_numberingBusy, true,
                                         &OrderRevisionSalesSetupPageState::numberingBusyChanged)
};

} // namespace quorvalin
