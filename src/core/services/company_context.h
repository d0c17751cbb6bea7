#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace quorvalin {

class PreferenceStore;

// Which company (tenant) and product line the signed-in user works for, remembered in the
// preference store so that the next start knows them before anybody signs in. Changes take
// effect in memory at once, before anything is written.
class CompanyContext : public QObject {
    Q_OBJECT

public:
    static inline const QString kDefaultProductId = QStringLiteral("modular_tank");
    static inline const QString kCompanyIdKey = QStringLiteral("tenant_company_id");
    static inline const QString kProductIdKey = QStringLiteral("tenant_product_id");
    static inline const QString kNotResolvedMessage =
        QStringLiteral("CompanyContext is not resolved. Authenticate before accessing tenant-scoped Firestore data.");

    static CompanyContext &instance();
    // Forgets the process-wide context (tests); the next instance() starts unresolved.
    static void resetInstanceForTests();

    explicit CompanyContext(PreferenceStore *store = nullptr, QObject *parent = nullptr);

    // The resolved company; a StateError with kNotResolvedMessage while none is.
    QString companyId() const;
    bool isResolved() const { return !m_companyId.isEmpty(); }
    QString productId() const { return m_productId; }

    QCoro::Task<void> loadFromCache();
    // An ArgumentError ("companyId", "must not be empty") for a blank company id; a blank
    // product id means the default product.
    QCoro::Task<void> resolve(QString companyId, QString productId);
    QCoro::Task<void> clear();

Q_SIGNALS:
    // The company or product changed (resolved, cleared or restored).
    void changed();

private:
    PreferenceStore &store() const;
    void set(const QString &companyId, const QString &productId);

    PreferenceStore *m_store;
    QString m_companyId; // empty: not resolved
    QString m_productId = kDefaultProductId;
};

} // namespace quorvalin
