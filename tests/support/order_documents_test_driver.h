/*
 * Turns a scenario map from QML into a set of fakes, installs them as the document services and
 * signs in a member. install() starts a scenario, the release methods and closeViewer() let held
 * steps go on, calls() shows what has been asked so far, and reset() ends it. The fakes and their
 * gates are the shared state, and the installed services hold them too. order(), sheet(), record()
 * and materialRows() need no scenario, since they build fixture values on each call.
 */
#pragma once

// The work order and accounting pages over recorded stand-ins, for their QML tests and the
// previews: QuorvalinTest.OrderDocumentsTestDriver (QuorvalinPreview in the previews).

#include "features/auth/controllers/auth_controller.h"
#include "support/order_document_fakes.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace quorvalin::test {

class OrderDocumentsTestDriver : public QObject {
    Q_OBJECT

public:
    // scenario: { member: "manager" | "sales" | "none" (manager unless given), export: "exported" |
    // "refused" | "failed", holdExport, holdViewer, holdSheet: those steps wait until released,
    // record: the stored record's currency or "none", offer: false for no offer }.
    Q_INVOKABLE void install(const QVariantMap &scenario)
    {
        // A fresh object per scenario, so calls starts empty and the gates are new. Gates of an
        // earlier scenario are not opened here, so reset() has to run first if a step was held.
        m_fakes = std::make_shared<OrderDocumentFakes>();
        const QString outcome = scenario.value(QStringLiteral("export"), QStringLiteral("exported")).toString();
        m_fakes->exportOutcome = outcome == u"failed"    ? OrderDocumentFakes::Outcome::Failed
                                 : outcome == u"refused" ? OrderDocumentFakes::Outcome::Refused
                                                         : OrderDocumentFakes::Outcome::Exported;
        if (scenario.value(QStringLiteral("holdExport")).toBool())
            m_fakes->exportGate->close();
        if (scenario.value(QStringLiteral("holdViewer")).toBool())
            m_fakes->viewerGate->close();
        if (scenario.value(QStringLiteral("holdSheet")).toBool())
            m_fakes->sheetGate->close();
        const QString currency = scenario.value(QStringLiteral("record"), QStringLiteral("TL")).toString();
        m_fakes->record = currency == u"none" ? std::nullopt : std::optional<FinancialRecord>(documentFinancialRecord(currency));
        // The offer follows the record's currency, so `EUR` gives both in EUR at 48.35. With
        // `none` there is no record to follow and the offer is in TL.
        m_fakes->offer = scenario.value(QStringLiteral("offer"), true).toBool()
                             ? std::optional<Offer>(documentOffer(currency == u"none" ? QStringLiteral("TL") : currency))
                             : std::nullopt;
        OrderDocumentServices::installForTests(m_fakes->services());
        const QString member = scenario.value(QStringLiteral("member"), QStringLiteral("manager")).toString();
        // Stays null for `none` and for any name not tested below, which leaves nobody signed in.
        std::shared_ptr<const AppUser> user;
        if (member == u"manager")
            user = std::make_shared<const AppUser>(documentManager());
        else if (member == u"sales")
            user = std::make_shared<const AppUser>(documentSalesMember());
        AuthController::instance().bindableCurrentUser().setValue(user);
    }
    Q_INVOKABLE void reset()
    {
        // The gates are opened before the fakes are let go, so that a step still waiting can go on
        // instead of staying suspended after the test.
        if (m_fakes) {
            m_fakes->exportGate->open();
            m_fakes->viewerGate->open();
            m_fakes->sheetGate->open();
        }
        OrderDocumentServices::installForTests(std::nullopt);
        AuthController::instance().bindableCurrentUser().setValue(nullptr);
        m_fakes.reset();
    }
    Q_INVOKABLE void releaseExport() { gate(&OrderDocumentFakes::exportGate); }
    Q_INVOKABLE void closeViewer() { gate(&OrderDocumentFakes::viewerGate); }
    Q_INVOKABLE void releaseSheet() { gate(&OrderDocumentFakes::sheetGate); }
    Q_INVOKABLE QStringList calls() const { return m_fakes ? m_fakes->calls : QStringList(); }

    // { workOrder: false for an order without a work order number }.
    Q_INVOKABLE QVariant order(const QVariantMap &options = {}) const
    {
        Order::Fields fields = documentOrderFields();
        // The key has to be looked for first: a missing one gives an invalid QVariant, whose
        // toBool() is false, and the work order number would be lost by default.
        if (options.contains(QStringLiteral("workOrder")) && !options.value(QStringLiteral("workOrder")).toBool())
            fields.workOrderNumber = std::nullopt;
        return QVariant::fromValue(Order(fields));
    }
    Q_INVOKABLE QVariant sheet(int materialRows = 12) const { return QVariant::fromValue(documentSheet(materialRows)); }
    Q_INVOKABLE QVariant record(const QString &currency = QStringLiteral("TL")) const
    {
        return QVariant::fromValue(documentFinancialRecord(currency));
    }
    // The material list's rows as the page gives them to its widget.
    Q_INVOKABLE QVariantList materialRows(int count) const
    {
        QVariantList rows;
        for (const OrderWorkOrderMaterialRow &row : documentMaterialRows(count))
            rows.append(QVariantMap{{QStringLiteral("label"), row.label},
                                    {QStringLiteral("thicknessText"), row.thicknessText},
                                    {QStringLiteral("quantityText"), row.quantityText},
                                    {QStringLiteral("unitLabel"), row.unitLabel}});
        return rows;
    }

private:
    // The pointer to member lets one body serve all three gates. Before install() and after
    // reset() the call does nothing.
    void gate(std::shared_ptr<RecordAccessGate> OrderDocumentFakes::*which)
    {
        if (m_fakes)
            ((*m_fakes).*which)->open();
    }

    std::shared_ptr<OrderDocumentFakes> m_fakes;
};

} // namespace quorvalin::test
