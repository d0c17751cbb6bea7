/*
 * Answers the document services with canned data, so nothing is loaded, rendered or shown for
 * real. services() wraps the coroutine methods in closures and fills the service table; a call
 * then appends its line to calls, waits at a gate where the step has one, and answers from the
 * public fields. Those fields are read after the wait, so a test can still change an outcome while
 * the step is held. The object must be owned by a shared_ptr before services() is called.
 */
#pragma once

// Recorded stand-ins for what the work order and accounting screens reach: the sheet load, both
// PDF exports, the record and offer reads and the viewer. Each step is recorded in `calls`; a
// step waits at its gate while the gate is closed.

#include "features/order_revisions/services/order_document_services.h"
#include "platform/errors/state_error.h"
#include "support/order_document_fixtures.h"
#include "support/record_access_fakes.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace quorvalin::test {

class OrderDocumentFakes : public std::enable_shared_from_this<OrderDocumentFakes> {
public:
    enum class Outcome { Exported, Refused, Failed };

    QStringList calls;
    OrderWorkshopSheetData sheet = documentSheet();
    bool sheetFails = false;
    Outcome exportOutcome = Outcome::Exported;
    std::optional<FinancialRecord> record = documentFinancialRecord();
    std::optional<Offer> offer = documentOffer();
    // Makes readRecord() throw; readOffer() does not look at it.
    bool readFails = false;
    std::shared_ptr<RecordAccessGate> sheetGate = std::make_shared<RecordAccessGate>();
    std::shared_ptr<RecordAccessGate> exportGate = std::make_shared<RecordAccessGate>();
    // The viewer stays open while this is closed.
    std::shared_ptr<RecordAccessGate> viewerGate = std::make_shared<RecordAccessGate>();

    // The same three values serve the workshop and the accounting export, and nothing is written
    // to the path. showViewer() later records the title, giving `viewer:Work Order - 3042`.
    OrderPdfExport pdfExport() const
    {
        return OrderPdfExport{QStringLiteral("Work Order 3042.pdf"), QStringLiteral("Work Order - 3042"), QStringLiteral("/tmp/Work Order 3042.pdf")};
    }

    OrderDocumentServices services()
    {
        // Each closure holds this pointer, so the fakes live as long as any copy of the services
        // does. On an object that no shared_ptr owns, shared_from_this() throws std::bad_weak_ptr.
        const std::shared_ptr<OrderDocumentFakes> self = shared_from_this();
        OrderDocumentServices services;
        services.loadWorkshopSheet = [self](Order order) { return self->loadSheet(std::move(order)); };
        services.exportWorkshopPdf = [self](Order order) { return self->exportPdf(QStringLiteral("export:workshop:") + order.id()); };
        // The order and the financial record are ignored; the entry tells only the currency and
        // whether an offer came along: `export:accounting:USD:offer` with one,
        // `export:accounting:USD` without.
        services.exportAccountingPdf = [self](QString currency, std::optional<Offer> offer, Order, FinancialRecord) {
            return self->exportPdf(QStringLiteral("export:accounting:") + currency + (offer ? QStringLiteral(":offer") : QString()));
        };
        services.getFinancialRecord = [self](QString orderId, int revision) { return self->readRecord(std::move(orderId), revision); };
        services.getOffer = [self](QString offerId) { return self->readOffer(std::move(offerId)); };
        services.openPdfExport = [self](QQuickItem *, OrderPdfExport exported) { return self->showViewer(std::move(exported)); };
        return services;
    }

    QCoro::Task<OrderWorkshopSheetData> loadSheet(Order order)
    {
        calls.append(QStringLiteral("load:") + order.id());
        // The local copy keeps the gate alive across the suspension, even if a test puts another
        // gate into sheetGate meanwhile.
        const std::shared_ptr<RecordAccessGate> gate = sheetGate;
        auto passing = gate->pass();
        co_await passing;
        if (sheetFails)
            throw StateError(QStringLiteral("sheet failed"));
        const OrderWorkshopSheetData answer = sheet;
        co_return answer;
    }

    QCoro::Task<std::optional<OrderPdfExport>> exportPdf(QString call)
    {
        calls.append(call);
        const std::shared_ptr<RecordAccessGate> gate = exportGate;
        auto passing = gate->pass();
        co_await passing;
        if (exportOutcome == Outcome::Failed)
            throw StateError(QStringLiteral("export failed"));
        // A refusal is an empty answer and a failure is an exception, so callers can be tested on
        // both.
        if (exportOutcome == Outcome::Refused)
            co_return std::nullopt;
        co_return pdfExport();
    }

    QCoro::Task<std::optional<FinancialRecord>> readRecord(QString orderId, int revision)
    {
        calls.append(QStringLiteral("read:record:%1:%2").arg(orderId).arg(revision));
        if (readFails)
            throw StateError(QStringLiteral("read failed"));
        const std::optional<FinancialRecord> answer = record;
        co_return answer;
    }

    QCoro::Task<std::optional<Offer>> readOffer(QString offerId)
    {
        calls.append(QStringLiteral("read:offer:") + offerId);
        const std::optional<Offer> answer = offer;
        co_return answer;
    }

    QCoro::Task<void> showViewer(OrderPdfExport exported)
    {
        calls.append(QStringLiteral("viewer:") + exported.title);
        const std::shared_ptr<RecordAccessGate> gate = viewerGate;
        auto passing = gate->pass();
        co_await passing;
        calls.append(QStringLiteral("viewer:closed"));
    }
};

} // namespace quorvalin::test
