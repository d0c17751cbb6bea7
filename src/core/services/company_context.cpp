/*
 * Keeps the current company and product in memory and mirrors them to the preference store.
 * resolve(), clear() and loadFromCache() all go through set(), which emits changed() only for a
 * real difference, so listeners run before resolve() or clear() has touched the store. An empty
 * company id is the unresolved state, in which companyId() throws.
 */
#include "core/services/company_context.h"

#include "platform/errors/argument_error.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/preference_store.h"

#include <memory>

namespace quorvalin {

namespace {

std::unique_ptr<CompanyContext> &sharedContext()
{
    static std::unique_ptr<CompanyContext> context;
    return context;
}

} // namespace

CompanyContext &CompanyContext::instance()
{
    std::unique_ptr<CompanyContext> &context = sharedContext();
    if (!context)
        context = std::make_unique<CompanyContext>();
    return *context;
}

void CompanyContext::resetInstanceForTests()
{
    sharedContext().reset();
}

CompanyContext::CompanyContext(PreferenceStore *store, QObject *parent) : QObject(parent), m_store(store) {}

PreferenceStore &CompanyContext::store() const
{
    // Looked up at each use, so a context made without a store follows the process-wide one.
    return m_store ? *m_store : PreferenceStore::instance();
}

QString CompanyContext::companyId() const
{
    if (!isResolved())
        throw StateError(kNotResolvedMessage);
    return m_companyId;
}

void CompanyContext::set(const QString &companyId, const QString &productId)
{
    if (companyId == m_companyId && productId == m_productId)
        return;
    // Both fields are assigned before the signal, so a slot does not see the new company with the
    // old product.
    m_companyId = companyId;
    m_productId = productId;
    Q_EMIT changed();
}

QCoro::Task<void> CompanyContext::loadFromCache()
{
    // Without a stored company the context becomes unresolved, the product in memory stays and a
    // stored product id is ignored.
    const QString companyId = store().getString(kCompanyIdKey).value_or(QString());
    if (!companyId.isEmpty())
        set(companyId, store().getString(kProductIdKey).value_or(kDefaultProductId));
    else
        set(QString(), m_productId);
    co_return;
}

QCoro::Task<void> CompanyContext::resolve(QString companyId, QString productId)
{
    // The blank test uses the trimmed text: "  " is refused before memory or store changes, and "
    // acme " is kept as "acme".
    const QString company = companyId.trimmed();
    if (company.isEmpty())
        throw ArgumentError(QStringLiteral("companyId"), QStringLiteral("must not be empty"), companyId);
    QString product = productId.trimmed();
    if (product.isEmpty())
        product = kDefaultProductId;
    set(company, product);
    store().setString(kCompanyIdKey, company);
    store().setString(kProductIdKey, product);
    co_return;
}

QCoro::Task<void> CompanyContext::clear()
{
    set(QString(), kDefaultProductId);
    store().remove(kCompanyIdKey);
    store().remove(kProductIdKey);
    co_return;
}

} // namespace quorvalin
