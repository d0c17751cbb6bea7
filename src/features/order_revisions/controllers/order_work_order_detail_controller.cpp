/*
 * Holds the state behind a page that shows one order's workshop sheet and exports it as a PDF.
 * start() unpacks the QML values, begin() stores the order, and load() fetches the sheet only when
 * the caller brought none; either way the sheet lands through apply(). Changes to the sheet, the
 * signed-in user or the settings all end in displayChanged, on which QML reads the derived getters
 * again. Loading and exporting may outlast the page, so the coroutines work through a QPointer to
 * the controller.
 */
#include "features/order_revisions/controllers/order_work_order_detail_controller.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/order_revisions/controllers/order_pdf_export_steps.h"
#include "features/order_revisions/utils/order_work_order_detail_display.h"
#include "features/order_revisions/utils/order_workshop_pdf_policy.h"
#include "features/orders/utils/order_work_order_display.h"
#include "platform/errors/attempt.h"

#include <QPointer>
#include <QVariantMap>

namespace quorvalin {

OrderWorkOrderDetailController::OrderWorkOrderDetailController(QObject *parent)
    : QObject(parent), m_services(OrderDocumentServices::current())
{
    // Every value the screen derives is read again on any change of its inputs.
    for (auto signal : {&OrderWorkOrderDetailController::isLoadingChanged, &OrderWorkOrderDetailController::tankParametersChanged,
                        &OrderWorkOrderDetailController::layoutChanged, &OrderWorkOrderDetailController::materialListChanged})
        connect(this, signal, this, &OrderWorkOrderDetailController::displayChanged);
    // canGeneratePdf() asks for the current user on each read and keeps no copy, so without this
    // link a change of user would leave the old answer on screen.
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &OrderWorkOrderDetailController::displayChanged);
    connect(&AppSettings::instance(), &AppSettings::numberLangCodeChanged, this, &OrderWorkOrderDetailController::displayChanged);
    connect(&AppSettings::instance(), &AppSettings::localeChanged, this, &OrderWorkOrderDetailController::displayChanged);
}

OrderWorkOrderDetailController::~OrderWorkOrderDetailController() = default;

void OrderWorkOrderDetailController::begin(Order order, std::optional<OrderWorkshopSheetData> sheetData)
{
    // The stored order doubles as the "already begun" mark: a second call is dropped whole, its
    // sheet included.
    if (m_order)
        return;
    m_order = std::move(order);
    if (sheetData)
        apply(*sheetData);
    // m_order is a plain member without a change signal, so hasOrder and workOrderLabel would stay
    // stale without this emit.
    Q_EMIT displayChanged();
}

void OrderWorkOrderDetailController::start(const QVariant &order, const QVariant &sheetData)
{
    // A value that isn't exactly an Order is refused before m_started is set, so a later call with
    // a proper one can still start the page.
    if (m_started || order.metaType() != QMetaType::fromType<Order>())
        return;
    m_started = true;
    std::optional<OrderWorkshopSheetData> sheet;
    // Anything but a sheet, an undefined QML value included, leaves this empty and leads to the
    // load below.
    if (sheetData.metaType() == QMetaType::fromType<OrderWorkshopSheetData>())
        sheet = sheetData.value<OrderWorkshopSheetData>();
    // The type check above is what makes this cast of the variant's raw data valid.
    begin(*static_cast<const Order *>(order.constData()), sheet);
    if (!sheet)
        DetachedTask::start(load());
}

void OrderWorkOrderDetailController::markGone()
{
    m_presence.markGone();
}

void OrderWorkOrderDetailController::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

void OrderWorkOrderDetailController::apply(const OrderWorkshopSheetData &data)
{
    // Each assignment can notify on its own, so the getters may run between these lines. Lowering
    // m_isLoading last keeps hasContent() false until all three parts are in.
    m_tankParameters = data.tankParameters;
    m_layout = data.layout;
    m_materialList = data.materialList;
    m_isLoading = false;
}

QCoro::Task<void> OrderWorkOrderDetailController::load()
{
    // A layout that is present means the sheet was applied. After a failed load it is still empty,
    // so calling load() again makes a new try.
    if (m_layout.value() || !m_order)
        co_return;
    m_isLoading = true;
    QPointer<OrderWorkOrderDetailController> self = this;
    // A copy: the services may be replaced while the sheet loads.
    const auto loadSheet = m_services.loadWorkshopSheet;
    // attempt() hands a failure back as a value instead of throwing at the wait, which lets the
    // page check below run before the failure is dealt with.
    auto loading = attempt(loadSheet(*m_order));
    const Attempt<OrderWorkshopSheetData> loaded = co_await loading;
    // Once the page has gone, the result and a failure alike are dropped, and m_isLoading is left
    // as it was.
    if (!self || !self->isShown())
        co_return;
    if (loaded.failure) {
        // Lowered before the rethrow, as nothing after it runs. hasContent() stays false because
        // there is still no layout.
        self->m_isLoading = false;
        std::rethrow_exception(loaded.failure);
    }
    self->apply(*loaded.value);
}

QCoro::Task<std::optional<OrderPdfExport>> OrderWorkOrderDetailController::exportPdf()
{
    if (m_isExportingPdf.value() || !m_order)
        co_return std::nullopt;
    // Set before the first wait: a second tap finds it.
    m_isExportingPdf = true;
    QPointer<OrderWorkOrderDetailController> self = this;
    // The call owns copies of the export function and the order, so it doesn't reach into the
    // controller when it runs later.
    OrderPdfExportSteps::Export exportCall = [exportWorkshopPdf = m_services.exportWorkshopPdf, order = *m_order] {
        return exportWorkshopPdf(order);
    };
    auto exporting = OrderPdfExportSteps::exportAfterYield(
        this, [self] {
            if (self)
                self->m_isExportingPdf = false;
        },
        std::move(exportCall));
    std::optional<OrderPdfExport> exported = co_await exporting;
    co_return exported;
}

void OrderWorkOrderDetailController::completePdfExport()
{
    m_isExportingPdf = false;
}

void OrderWorkOrderDetailController::generatePdf()
{
    DetachedTask::start(generatePdfFlow());
}

QCoro::Task<void> OrderWorkOrderDetailController::generatePdfFlow()
{
    QPointer<OrderWorkOrderDetailController> self = this;
    // The view is looked up when asked for, not now: it comes back null if the page has left in
    // the meantime. The busy flag raised by exportPdf() is lowered through completePdfExport().
    auto flow = OrderPdfExportSteps::exportAndOpen(
        this, [self]() -> QQuickItem * { return self && self->isShown() ? self->view() : nullptr; },
        [self] {
            if (self)
                self->completePdfExport();
        },
        [self] { return self->exportPdf(); }, m_services.openPdfExport, QStringLiteral("Work order PDF export failed: "));
    co_await flow;
}

bool OrderWorkOrderDetailController::hasContent() const
{
    return !m_isLoading.value() && m_layout.value() && m_tankParameters.value();
}

QString OrderWorkOrderDetailController::workOrderLabel() const
{
    return m_order ? OrderWorkOrderDisplay::localizedLabel(*m_order) : QString();
}

QVariantList OrderWorkOrderDetailController::summaryRowValues() const
{
    const std::optional<OrderWorkshopPdfSheetLayout> sheet = m_layout.value();
    if (!sheet || !m_order)
        return {};
    return OfferDetailInfoRow::toVariantList(
        OrderWorkOrderDetailDisplay::summaryRows(*sheet, AppSettings::instance().numberLangCode(), *m_order));
}

QVariantList OrderWorkOrderDetailController::materialRowValues() const
{
    QVariantList rows;
    // QML finds these keys by name at run time, so renaming one breaks the rows without a compile
    // error.
    for (const OrderWorkOrderMaterialRow &row : m_materialList.value())
        rows.append(QVariantMap{{QStringLiteral("label"), row.label},
                                {QStringLiteral("thicknessText"), row.thicknessText},
                                {QStringLiteral("quantityText"), row.quantityText},
                                {QStringLiteral("unitLabel"), row.unitLabel}});
    return rows;
}

QString OrderWorkOrderDetailController::totalSteelWeightLabel() const
{
    const std::optional<OrderWorkshopPdfSheetLayout> sheet = m_layout.value();
    return sheet ? sheet->totalSteelWeightLabel : QString();
}

QString OrderWorkOrderDetailController::totalSteelWeightText() const
{
    const std::optional<OrderWorkshopPdfSheetLayout> sheet = m_layout.value();
    return sheet ? sheet->totalSteelWeightText : QString();
}

double OrderWorkOrderDetailController::widthModules() const
{
    const std::optional<TankParametersModel> tank = m_tankParameters.value();
    // 3 full modules and 1 half give 3 + 0.5 * 1 = 3.5; without tank parameters the extent is 0.
    return tank ? tank->bFull() + 0.5 * tank->bHalf() : 0;
}

double OrderWorkOrderDetailController::lengthModules() const
{
    const std::optional<TankParametersModel> tank = m_tankParameters.value();
    return tank ? tank->aFull() + 0.5 * tank->aHalf() : 0;
}

double OrderWorkOrderDetailController::heightModules() const
{
    const std::optional<TankParametersModel> tank = m_tankParameters.value();
    return tank ? tank->hFull() + 0.5 * tank->hHalf() : 0;
}

bool OrderWorkOrderDetailController::canGeneratePdf() const
{
    return m_order && OrderWorkshopPdfPolicy::canGenerateWorkshopPdf(*m_order, AuthController::instance().currentUser());
}

} // namespace quorvalin
