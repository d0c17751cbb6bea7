/*
 * Holds the state of an order's accounting page: it loads the financial record and its offer,
 * derives the displayed rows and rates from them, and runs the PDF export. start() checks the QML
 * values, passes them to begin() and launches load(), which reads the record first because the
 * record names the offer. The derived properties store nothing; they are computed on each read and
 * refreshed through displayChanged. After each wait in load(), the controller's existence and the
 * page's presence are checked before any member is touched.
 */
#include "features/order_revisions/controllers/order_accounting_detail_controller.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/order_revisions/controllers/order_pdf_export_steps.h"
#include "features/order_revisions/utils/accounting_detail_display.h"
#include "features/order_revisions/utils/accounting_offer_exchange_rates.h"
#include "features/order_revisions/utils/financial_record_display.h"
#include "features/order_revisions/utils/order_workshop_pdf_policy.h"
#include "features/orders/utils/financial_record_visibility_policy.h"
#include "platform/errors/attempt.h"

#include <QPointer>

namespace quorvalin {

OrderAccountingDetailController::OrderAccountingDetailController(QObject *parent)
    : QObject(parent), m_services(OrderDocumentServices::current())
{
    // The derived properties notify through displayChanged alone, so each input they depend on has
    // to be forwarded to it. A new input without such a connection would leave the page showing
    // old values.
    for (auto signal : {&OrderAccountingDetailController::isLoadingChanged, &OrderAccountingDetailController::displayCurrencyChanged,
                        &OrderAccountingDetailController::financialRecordChanged, &OrderAccountingDetailController::offerChanged})
        connect(this, signal, this, &OrderAccountingDetailController::displayChanged);
    // The signed-in user decides isAccessDenied and canGeneratePdf, so a change of user must
    // refresh them too.
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &OrderAccountingDetailController::displayChanged);
    connect(&AppSettings::instance(), &AppSettings::numberLangCodeChanged, this, &OrderAccountingDetailController::displayChanged);
    connect(&AppSettings::instance(), &AppSettings::localeChanged, this, &OrderAccountingDetailController::displayChanged);
}

OrderAccountingDetailController::~OrderAccountingDetailController() = default;

void OrderAccountingDetailController::begin(Order order, std::optional<FinancialRecord> record)
{
    if (m_order)
        return;
    m_order = std::move(order);
    // The currency is read before the record is moved into its property on the next step. Without
    // a record the initial "TL" stays.
    if (record)
        m_displayCurrency = record->currency();
    m_financialRecord = std::move(record);
    // m_order is a plain member with no signal of its own, so this emit is what tells QML about
    // the work-order text and the access state, even when no record was given.
    Q_EMIT displayChanged();
}

void OrderAccountingDetailController::start(const QVariant &order, const QVariant &record)
{
    // The exact type is checked before the casts below read the raw data. A call with anything but
    // an Order leaves m_started false, so a later call with a proper order still works.
    if (m_started || order.metaType() != QMetaType::fromType<Order>())
        return;
    m_started = true;
    std::optional<FinancialRecord> held;
    if (record.metaType() == QMetaType::fromType<FinancialRecord>())
        held = *static_cast<const FinancialRecord *>(record.constData());
    begin(*static_cast<const Order *>(order.constData()), held);
    DetachedTask::start(load());
}

void OrderAccountingDetailController::markGone()
{
    m_presence.markGone();
}

void OrderAccountingDetailController::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

QCoro::Task<void> OrderAccountingDetailController::load()
{
    if (!m_order)
        co_return;
    if (isAccessDenied()) {
        m_isLoading = false;
        co_return;
    }
    m_isLoading = true;
    // The controller can be destroyed during a wait; from the first wait on, members are reached
    // only through this weak pointer.
    QPointer<OrderAccountingDetailController> self = this;
    const Order order = *m_order;
    std::optional<FinancialRecord> record = m_financialRecord.value();
    std::exception_ptr failure;
    if (!record) {
        // The callable is copied into the coroutine, so it outlives the controller if the page
        // goes away while the read is running.
        const auto getFinancialRecord = m_services.getFinancialRecord;
        auto reading = attempt(getFinancialRecord(order.id(), order.activeRevisionNumber()));
        const Attempt<std::optional<FinancialRecord>> read = co_await reading;
        if (!self || !self->isShown())
            co_return;
        // A read that succeeds without finding a record is not a failure: the offer step is
        // skipped and the page ends up with no record.
        failure = read.failure;
        if (!failure)
            record = *read.value;
    }
    std::optional<Offer> offer;
    if (!failure && record) {
        // The record is published before the offer is read, so a failed offer read still leaves it
        // on the page. The display currency is set to the record's here as well.
        self->m_financialRecord = record;
        self->m_displayCurrency = record->currency();
        offer = self->m_offer.value();
        // An offer already held is reused, and a record without a source offer id causes no read.
        if (!offer && !record->sourceOfferId().isEmpty()) {
            const auto getOffer = self->m_services.getOffer;
            auto reading = attempt(getOffer(record->sourceOfferId()));
            const Attempt<std::optional<Offer>> read = co_await reading;
            if (!self || !self->isShown())
                co_return;
            failure = read.failure;
            if (!failure)
                offer = *read.value;
        }
    }
    // On success this also clears the offer when no record was found; on failure the previous
    // value stays.
    if (!failure)
        self->m_offer = offer;
    // The flag is cleared before rethrowing, so a failed load does not leave the page in its
    // loading state.
    self->m_isLoading = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<std::optional<OrderPdfExport>> OrderAccountingDetailController::exportPdf()
{
    const std::optional<FinancialRecord> record = m_financialRecord.value();
    if (!record || !m_order || m_isExportingPdf.value())
        co_return std::nullopt;
    // Set before the first wait: a second tap finds it.
    m_isExportingPdf = true;
    QPointer<OrderAccountingDetailController> self = this;
    // Currency, offer, order and record are captured by value, so changes made on the page during
    // the wait do not alter the export under way.
    OrderPdfExportSteps::Export exportCall = [exportAccountingPdf = m_services.exportAccountingPdf, currency = m_displayCurrency.value(),
                                              offer = m_offer.value(), order = *m_order, record = *record] {
        return exportAccountingPdf(currency, offer, order, record);
    };
    // The callback that clears the busy flag may run after the controller has gone, so it tests
    // the weak pointer first.
    auto exporting = OrderPdfExportSteps::exportAfterYield(
        this, [self] {
            if (self)
                self->m_isExportingPdf = false;
        },
        std::move(exportCall));
    std::optional<OrderPdfExport> exported = co_await exporting;
    co_return exported;
}

void OrderAccountingDetailController::completePdfExport()
{
    m_isExportingPdf = false;
}

void OrderAccountingDetailController::generatePdf()
{
    DetachedTask::start(generatePdfFlow());
}

QCoro::Task<void> OrderAccountingDetailController::generatePdfFlow()
{
    QPointer<OrderAccountingDetailController> self = this;
    // The view is looked up when asked for, not captured now; once the page has gone the lookup
    // gives null.
    auto flow = OrderPdfExportSteps::exportAndOpen(
        this, [self]() -> QQuickItem * { return self && self->isShown() ? self->view() : nullptr; },
        [self] {
            if (self)
                self->completePdfExport();
        },
        [self] { return self->exportPdf(); }, m_services.openPdfExport, QStringLiteral("Accounting PDF export failed: "));
    co_await flow;
}

bool OrderAccountingDetailController::isAccessDenied() const
{
    // Having no order counts as denied, so this is true until begin() has run.
    return !m_order || !FinancialRecordVisibilityPolicy::canViewFinancialRecordForOrder(*m_order, AuthController::instance().currentUser());
}

QString OrderAccountingDetailController::workOrderText() const
{
    if (!m_order || !m_order->workOrderNumber())
        return QStringLiteral("-");
    return QString::number(*m_order->workOrderNumber());
}

QVariantList OrderAccountingDetailController::summaryRowValues() const
{
    const std::optional<FinancialRecord> record = m_financialRecord.value();
    if (!record)
        return {};
    return OfferDetailInfoRow::toVariantList(FinancialRecordDisplay::fromRecord(*record, AppSettings::instance().numberLangCode()).summaryRows);
}

QVariantList OrderAccountingDetailController::rowsOf(RowList list) const
{
    const std::optional<FinancialRecord> record = m_financialRecord.value();
    if (!record || !m_order)
        return {};
    // The complete display is built on each call although one list is returned, so reading all
    // three row properties builds it three times. Currency, number language and offer are read
    // fresh each time.
    const AccountingDetailDisplay display = AccountingDetailDisplay::build(m_displayCurrency.value(), AppSettings::instance().numberLangCode(),
                                                                           m_offer.value(), *m_order, *record);
    switch (list) {
    case RowList::Tank:
        return OfferDetailInfoRow::toVariantList(display.tankAndCostRows);
    case RowList::Pricing:
        return OfferDetailInfoRow::toVariantList(display.pricingRows);
    case RowList::Terms:
        return OfferDetailInfoRow::toVariantList(display.termsRows);
    }
    return {};
}

QVariantList OrderAccountingDetailController::tankAndCostRowValues() const
{
    return rowsOf(RowList::Tank);
}

QVariantList OrderAccountingDetailController::pricingRowValues() const
{
    return rowsOf(RowList::Pricing);
}

QVariantList OrderAccountingDetailController::termsRowValues() const
{
    return rowsOf(RowList::Terms);
}

double OrderAccountingDetailController::usdRate() const
{
    const std::optional<FinancialRecord> record = m_financialRecord.value();
    // The offer may still be empty here, for instance while load() is waiting for it; the rates
    // are then worked out with the record and no offer.
    return record ? AccountingOfferExchangeRates::fromOfferAndRecord(m_offer.value(), *record).usdRate : 0;
}

double OrderAccountingDetailController::eurRate() const
{
    const std::optional<FinancialRecord> record = m_financialRecord.value();
    return record ? AccountingOfferExchangeRates::fromOfferAndRecord(m_offer.value(), *record).eurRate : 0;
}

bool OrderAccountingDetailController::canGeneratePdf() const
{
    // Without an order the policy is not consulted and the answer is false.
    return m_order && OrderAccountingPdfPolicy::canGenerateAccountingPdf(*m_order, AuthController::instance().currentUser());
}

} // namespace quorvalin
