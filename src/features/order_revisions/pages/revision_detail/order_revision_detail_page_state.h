#pragma once

#include "common/utils/page_presence.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/utils/order_revision_detail_action_layout.h"
#include "features/order_revisions/utils/order_revision_detail_capabilities.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class OrderRevisionController;
class OrderRevisionDetailHandler;

// What the caller of the revision detail page gives it besides the records.
struct OrderRevisionDetailPageCallbacks {
    // Called with the order after a change the page or its controller made to it.
    std::function<void(const Order &)> onOrderUpdated;
    // Runs the sales setup and offer editing for the revision; empty from the pending-revision path.
    std::function<QCoro::Task<void>(QQuickItem *, OrderRevision)> onCreateRevisionOffer;
};

// The state of the revision detail page: the order (never replaced), the revision shown (after a
// rejection or a created offer the one read back), its revision offer and baseline offer, and
// the busy, pricing and loading flags. The rows and actions follow the signed-in user, the
// language and the number language. The page closes through `finished`: with the Order after an
// approval or a revert, with the cancelled OrderRevision otherwise, with nothing on close. Every
// step after a wait stops once the page has closed.
class OrderRevisionDetailPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // QVariant<Order>, QVariant<OrderRevision>, QVariant<OrderRevisionDetailPageCallbacks>; read
    // when the page completes.
    Q_PROPERTY(QVariant order READ orderVariant WRITE setOrderVariant NOTIFY inputsChanged)
    Q_PROPERTY(QVariant revision READ revisionVariant WRITE setRevisionVariant NOTIFY inputsChanged)
    Q_PROPERTY(QVariant callbacks READ callbacksVariant WRITE setCallbacksVariant NOTIFY inputsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged BINDABLE bindableLoading)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged BINDABLE bindableBusy)
    Q_PROPERTY(bool pricing READ pricing NOTIFY pricingChanged BINDABLE bindablePricing)
    Q_PROPERTY(QVariant shownRevision READ shownRevisionVariant NOTIFY displayChanged)
    Q_PROPERTY(int revisionNumber READ revisionNumber NOTIFY displayChanged)
    Q_PROPERTY(QVariantList statusRows READ statusRows NOTIFY displayChanged)
    Q_PROPERTY(QVariantList originalOrderRows READ originalOrderRows NOTIFY displayChanged)
    Q_PROPERTY(QVariantList revisedOrderRows READ revisedOrderRows NOTIFY displayChanged)
    Q_PROPERTY(QVariantList operationalCostRows READ operationalCostRows NOTIFY displayChanged)
    // [{ kind: "baseline" | "revision", labelKey, subtitle }], baseline first.
    Q_PROPERTY(QVariantList offerLinks READ offerLinks NOTIFY displayChanged)
    Q_PROPERTY(QStringList primaryActions READ primaryActions NOTIFY displayChanged)
    Q_PROPERTY(QStringList sheetActions READ sheetActions NOTIFY displayChanged)

public:
    explicit OrderRevisionDetailPageState(QObject *parent = nullptr);
    ~OrderRevisionDetailPageState() override;

    void classBegin() override {}
    void componentComplete() override;

    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    QVariant orderVariant() const { return QVariant::fromValue(m_order); }
    void setOrderVariant(const QVariant &order);
    QVariant revisionVariant() const { return QVariant::fromValue(m_revision); }
    void setRevisionVariant(const QVariant &revision);
    QVariant callbacksVariant() const { return QVariant::fromValue(m_callbacks); }
    void setCallbacksVariant(const QVariant &callbacks);

    bool loading() const { return m_loading.value(); }
    QBindable<bool> bindableLoading() { return &m_loading; }
    bool busy() const { return m_busy.value(); }
    QBindable<bool> bindableBusy() { return &m_busy; }
    bool pricing() const { return m_pricing.value(); }
    QBindable<bool> bindablePricing() { return &m_pricing; }

    const OrderRevision &shownRevision() const { return m_shownRevision; }
    QVariant shownRevisionVariant() const { return QVariant::fromValue(m_shownRevision); }
    const std::optional<Offer> &revisionOffer() const { return m_revisionOffer; }
    const std::optional<Offer> &baselineOffer() const { return m_baselineOffer; }
    int revisionNumber() const { return m_shownRevision.revisionNumber(); }
    QVariantList statusRows() const;
    QVariantList originalOrderRows() const;
    QVariantList revisedOrderRows() const;
    QVariantList operationalCostRows() const;
    QVariantList offerLinks() const;
    QStringList primaryActions() const;
    QStringList sheetActions() const;
    OrderRevisionDetailCapabilities capabilities() const;
    OrderRevisionDetailActionLayout actionLayout() const;
    bool isShown() const { return !m_closed && m_presence.isShown(); }

    // The actions of the page by their names; each does nothing while busy.
    Q_INVOKABLE void runAction(const QString &action);
    // "baseline" or "revision".
    Q_INVOKABLE void openOffer(const QString &kind);
    Q_INVOKABLE void showMoreActions();
    // The page left its navigator: running work drops its results.
    Q_INVOKABLE void markGone();

Q_SIGNALS:
    void viewChanged();
    void inputsChanged();
    void loadingChanged();
    void busyChanged();
    void pricingChanged();
    void displayChanged();
    // QVariant<Order>, QVariant<OrderRevision> or nothing.
    void finished(const QVariant &result);

private:
    using Self = QPointer<OrderRevisionDetailPageState>;
    using Handler = std::shared_ptr<OrderRevisionDetailHandler>;

    std::optional<AppUser> user() const;
    void finish(const QVariant &result);
    void setBusy(bool busy);

    static QCoro::Task<void> load(Self self, Handler handler, bool withFlag);
    static QCoro::Task<void> approve(Self self);
    static QCoro::Task<void> reject(Self self);
    static QCoro::Task<void> cancel(Self self);
    static QCoro::Task<void> createOffer(Self self);
    static QCoro::Task<void> editPricing(Self self);
    static QCoro::Task<void> openOfferFlow(Self self, Offer offer);
    static QCoro::Task<void> reloadRevisionOffer(Self self, Handler handler);
    static QCoro::Task<void> refreshOrderIfPricingMayHaveChanged(Self self, Handler handler);
    static QCoro::Task<void> moreActions(Self self);

    PagePresence m_presence;
    Order m_order = Order(Order::Fields{});
    OrderRevision m_revision;
    OrderRevisionDetailPageCallbacks m_callbacks;
    OrderRevision m_shownRevision;
    std::optional<Offer> m_revisionOffer;
    std::optional<Offer> m_baselineOffer;
    Handler m_handler;
    std::shared_ptr<OrderRevisionController> m_controller;
    bool m_started = false;
    bool m_closed = false;
    QProperty<std::shared_ptr<const AppUser>> m_currentUser;
    QPropertyNotifier m_userNotifier;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderRevisionDetailPageState, bool, m_loading, true,
                                         &OrderRevisionDetailPageState::loadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderRevisionDetailPageState, bool, m_busy, &OrderRevisionDetailPageState::busyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrderRevisionDetailPageState, bool, m_pricing, &OrderRevisionDetailPageState::pricingChanged)
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::OrderRevisionDetailPageCallbacks)
