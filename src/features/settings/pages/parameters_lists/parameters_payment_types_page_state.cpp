/*
 * Keeps the payment types page's rows in step with the controller's working list and opens the
 * sheets that add, edit or delete an entry. An opened sheet gets callbacks holding a QPointer to
 * the page and, for an edit, the index. When one runs, it fetches the working list through
 * paymentTypesOf, changes it in place and then awaits the store. If the page has gone or the index
 * no longer fits, nothing is changed or stored.
 */
#include "features/settings/pages/parameters_lists/parameters_payment_types_page_state.h"

#include "common/widgets/app_popup_presentation.h"
#include "core/stores/app_settings.h"
#include "features/settings/controllers/parameters_controller.h"
#include "features/settings/pages/parameters_lists/payment_type_editor_state.h"

#include <QPointer>

#include <functional>

namespace quorvalin {

namespace {

const QString kPaymentTypeSheetFile = QStringLiteral("PaymentTypeEditorSheet.qml");
using PaymentTypesPagePointer = QPointer<ParametersPaymentTypesPageState>;
// Stores the working list and redraws the page.
using PaymentTypeStore = std::function<QCoro::Task<void>()>;

// The working list of a page still shown, or null.
std::vector<PaymentTypeConfig> *paymentTypesOf(const PaymentTypesPagePointer &page)
{
    // isShown is asked as well as the pointer because a page can be marked gone before it is
    // destroyed.
    return page && page->isShown() ? &page->controller()->tempPaymentTypes() : nullptr;
}

QCoro::Task<void> appendPaymentType(PaymentTypesPagePointer page, PaymentTypeConfig config, PaymentTypeStore store)
{
    // The pointer is used only before the wait below; the page, and its controller with the list,
    // may be gone after it.
    std::vector<PaymentTypeConfig> *types = paymentTypesOf(page);
    if (!types)
        co_return;
    types->push_back(config);
    auto storing = store();
    co_await storing;
}

QCoro::Task<void> replacePaymentType(PaymentTypesPagePointer page, int index, PaymentTypeConfig config,
                                     PaymentTypeStore store)
{
    std::vector<PaymentTypeConfig> *types = paymentTypesOf(page);
    // The index dates from the opening of the sheet, so it is checked against the present size:
    // with 3 entries, 3 and -1 both end here without a store.
    if (!types || index < 0 || index >= int(types->size()))
        co_return;
    (*types)[size_t(index)] = config;
    auto storing = store();
    co_await storing;
}

QCoro::Task<void> removePaymentType(PaymentTypesPagePointer page, int index, PaymentTypeStore store)
{
    std::vector<PaymentTypeConfig> *types = paymentTypesOf(page);
    if (!types || index < 0 || index >= int(types->size()))
        co_return;
    types->erase(types->begin() + index);
    auto storing = store();
    co_await storing;
}

} // namespace

ParametersPaymentTypesPageState::ParametersPaymentTypesPageState(QObject *parent) : ParametersReorderablePageState(parent)
{
    connect(controller(), &ParametersController::tempPaymentTypesReset, this, &ParametersPaymentTypesPageState::refreshRows);
    // The notifier observes only as long as the returned object lives, hence the member; the
    // adjustment texts depend on the language.
    m_langNotifier = controller()->settings().bindableNumberLangCode().addNotifier([this] { refreshRows(); });
    // Neither connection reports the values already present, so the first fill is done here.
    refreshRows();
}

int ParametersPaymentTypesPageState::entryCount() const
{
    return int(controller()->tempPaymentTypes().size());
}

QStringList ParametersPaymentTypesPageState::titles() const
{
    QStringList labels;
    for (const PaymentTypeConfig &type : controller()->tempPaymentTypes())
        labels.append(type.label());
    return labels;
}

QStringList ParametersPaymentTypesPageState::details() const
{
    const QString lang = controller()->numberLang();
    QStringList texts;
    for (const PaymentTypeConfig &type : controller()->tempPaymentTypes())
        texts.append(type.adjustmentDisplayLabelFor(lang));
    return texts;
}

void ParametersPaymentTypesPageState::moveEntry(int from, int to)
{
    std::vector<PaymentTypeConfig> &types = controller()->tempPaymentTypes();
    // The entry is copied because erase would invalidate a reference. to is its position in the
    // finished list: moving 0 to 2 in A, B, C, D erases to B, C, D and inserts to B, C, A, D. The
    // caller must pass both positions within the list.
    const PaymentTypeConfig moved = types[size_t(from)];
    types.erase(types.begin() + from);
    types.insert(types.begin() + to, moved);
}

QCoro::Task<void> ParametersPaymentTypesPageState::persist()
{
    return controller()->persistPaymentTypes();
}

std::function<QCoro::Task<void>()> ParametersPaymentTypesPageState::storeOf(const QPointer<ParametersPaymentTypesPageState> &page)
{
    // The base-class pointer is made when the store runs; a destroyed page gives null there.
    return [page] { return storeAndRefresh(QPointer<ParametersReorderablePageState>(page.data())); };
}

QObject *ParametersPaymentTypesPageState::openAdd(QQuickItem *context, bool isDark)
{
    if (!isShown())
        return nullptr;
    ParametersEntryEditorState::Setup setup;
    setup.titleKey = QStringLiteral("add_payment_type");
    setup.adding = true;
    setup.isDark = isDark;
    const PaymentTypesPagePointer page(this);
    auto *editor = new PaymentTypeEditorState(std::move(setup), std::nullopt, controller()->numberLang(),
                                              [page](PaymentTypeConfig config) {
                                                  return appendPaymentType(page, std::move(config), storeOf(page));
                                              });
    return presentEditor(editor, kPaymentTypeSheetFile, context);
}

QObject *ParametersPaymentTypesPageState::openEdit(QQuickItem *context, int index, bool isDark)
{
    if (index < 0 || index >= entryCount() || !isShown())
        return nullptr;
    const PaymentTypeConfig edited = controller()->tempPaymentTypes()[size_t(index)];
    const PaymentTypesPagePointer page(this);
    ParametersEntryEditorState::Setup setup;
    setup.titleKey = QStringLiteral("edit_payment_type");
    setup.adding = false;
    setup.isDark = isDark;
    setup.deleteQuestion.titleKey = QStringLiteral("payment_type_delete_title");
    setup.deleteQuestion.messageKey = QStringLiteral("payment_type_delete_confirm");
    setup.deleteQuestion.actionKey = QStringLiteral("delete_payment_type");
    // The lambda is no coroutine itself; removePaymentType takes its arguments by value, so its
    // frame does not need the std::function to stay alive.
    setup.deleteAction = [page, index] { return removePaymentType(page, index, storeOf(page)); };
    auto *editor = new PaymentTypeEditorState(std::move(setup), edited, controller()->numberLang(),
                                              [page, index](PaymentTypeConfig config) {
                                                  return replacePaymentType(page, index, std::move(config), storeOf(page));
                                              });
    return presentEditor(editor, kPaymentTypeSheetFile, context);
}

} // namespace quorvalin
