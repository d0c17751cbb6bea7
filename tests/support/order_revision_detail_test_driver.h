/*
 * Gives QML tests a handle on the revision detail page's fakes. A case starts with reset(), which
 * builds a fresh store and handler, installs the handler as the shared instance and signs in a
 * manager; until then there is no handler for the other calls to reach. Sample orders and
 * revisions are put in the store and also returned as variants for the page to take. Afterwards
 * the test reads the call log, the counters and the kind of result the page closed with.
 */
#pragma once

#include "features/auth/controllers/auth_controller.h"
#include "features/order_revisions/pages/revision_detail/order_revision_detail_page_state.h"
#include "support/order_revision_detail_fakes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quorvalin::test {

// The revision detail page over the fake store. QML: reset(), signIn(rights), then push the page
// with order(activeRevision), revision({ status, offer, number, grouped }) and callbacks().
class OrderRevisionDetailTestDriver : public QObject {
    Q_OBJECT

public:
    // The instance is shared beyond this object, so it is cleared here to keep the handler from
    // serving whatever runs next.
    ~OrderRevisionDetailTestDriver() override { OrderRevisionDetailHandler::setInstance(nullptr); }

    Q_INVOKABLE void reset()
    {
        // Work still held from the previous case is let go before its store is replaced, because
        // the old handler has only a plain pointer to that store.
        if (m_handler) {
            m_handler->approvalGate.open();
            m_handler->baselineGate.open();
        }
        m_store = std::make_shared<FakeRevisionWorkflowStore>();
        m_handler = std::make_shared<FakeRevisionDetailHandler>();
        m_handler->store = m_store.get();
        m_handler->showRealAlert = true;
        // Stored so that a revision pointing at R-1 finds its offer. The baseline T-1 needs no
        // entry, as the handler keeps it in a field.
        m_store->put(revisionDetailOffer(QStringLiteral("R-1")));
        m_store->put(revisionDetailOrder());
        m_updates = 0;
        OrderRevisionDetailHandler::setInstance(m_handler);
        // Has to come after the handler is created, since signIn() writes to it.
        signIn(QStringLiteral("manager"));
    }
    // "manager", "sales" (createQuotes), "viewer" (no rights) or "" (signed out).
    Q_INVOKABLE void signIn(const QString &rights)
    {
        // An unknown name leaves this empty and so signs out, just as "" does.
        std::optional<AppUser> user;
        if (rights == u"manager")
            user = revisionDetailUser({.isManager = true});
        else if (rights == u"sales")
            user = revisionDetailUser({.createQuotes = true});
        else if (rights == u"viewer")
            user = revisionDetailUser({});
        m_handler->user = user;
        // The user is kept in two places, the handler for the workflow services and the auth
        // controller for code that watches the current user. Both are set here so that they agree.
        AuthController::instance().bindableCurrentUser().setValue(user ? std::make_shared<const AppUser>(*user) : nullptr);
    }
    // Stays on until the next reset() makes a new handler.
    Q_INVOKABLE void showRealSheets() { m_handler->showRealSheets = true; }
    Q_INVOKABLE void holdApproval() { m_handler->approvalGate.arm(); }
    Q_INVOKABLE void releaseApproval() { m_handler->approvalGate.open(); }
    // No matching release exists here; the gate is opened by the next reset().
    Q_INVOKABLE void holdBaseline() { m_handler->baselineGate.arm(); }
    Q_INVOKABLE void withoutBaseline() { m_handler->baseline.reset(); }
    // Matches whole entries: "offer:R-1" is counted, "offer" alone is not.
    Q_INVOKABLE int count(const QString &call) const { return int(m_handler->calls.count(call)); }
    Q_INVOKABLE int approveFailedShown() const { return m_handler->approveFailedShown; }
    Q_INVOKABLE int updates() const { return m_updates; }
    Q_INVOKABLE int storeRuns() const { return m_store->runs; }

    Q_INVOKABLE QVariant order(int activeRevision = 0)
    {
        const Order order = revisionDetailOrder(activeRevision);
        m_store->put(order);
        return QVariant::fromValue(order);
    }
    // { status: stored name, offer: false before the revision offer, number, grouped }; stored too.
    Q_INVOKABLE QVariant revision(const QVariantMap &options)
    {
        // An empty map gives r-1 awaiting customer approval, with offer R-1, number 1 and no
        // group.
        const OrderRevisionStatus status =
            OrderRevisionStatusStorage::fromStorageValue(options.value(QStringLiteral("status"), QStringLiteral("pendingCustomerApproval")).toString());
        const bool hasOffer = options.value(QStringLiteral("offer"), true).toBool();
        const OrderRevision revision = revisionDetailRevision(status, hasOffer ? std::optional<QString>(QStringLiteral("R-1")) : std::nullopt,
                                                              options.value(QStringLiteral("number"), 1).toInt(),
                                                              options.value(QStringLiteral("grouped"), 1).toInt());
        m_store->put(revision);
        return QVariant::fromValue(revision);
    }
    Q_INVOKABLE QVariant callbacks()
    {
        OrderRevisionDetailPageCallbacks callbacks;
        // The page may keep the callback longer than this driver lives; the guarded pointer then
        // reads as null and the update is ignored.
        QPointer<OrderRevisionDetailTestDriver> self = this;
        callbacks.onOrderUpdated = [self](const Order &) {
            if (self)
                ++self->m_updates;
        };
        return QVariant::fromValue(callbacks);
    }
    // "order", "revision" or "none" for what a page closed with.
    Q_INVOKABLE QString resultKind(const QVariant &result) const
    {
        // An order must match by exact type, and only then is a conversion to a revision tried. An
        // invalid variant passes neither test and gives "none".
        if (result.metaType() == QMetaType::fromType<Order>())
            return QStringLiteral("order");
        if (result.canConvert<OrderRevision>())
            return QStringLiteral("revision");
        return QStringLiteral("none");
    }

private:
    std::shared_ptr<FakeRevisionWorkflowStore> m_store = std::make_shared<FakeRevisionWorkflowStore>();
    // Null until reset() is called.
    std::shared_ptr<FakeRevisionDetailHandler> m_handler;
    int m_updates = 0;
};

} // namespace quorvalin::test
