/*
 * Converts a global user between its cloud map and a GlobalUser, with the same field name
 * constants for both directions. Reading goes through two typed readers, which use a default for a
 * missing or null field but throw a TypeError for a value of another type.
 */
#include "core/models/global_user.h"

#include "platform/errors/type_error.h"

namespace quorvalin {

namespace {

const QString kGlobalUserCompanyId = QStringLiteral("companyId");
const QString kGlobalUserEmail = QStringLiteral("email");
const QString kGlobalUserProductId = QStringLiteral("productId");
const QString kGlobalUserIsActive = QStringLiteral("isActive");
const QString kGlobalUserEmailVerificationRequired = QStringLiteral("emailVerificationRequired");

// The expected type brings its own article: "email" with "a text" gives: Global user field "email"
// is not a text.
QString globalUserTypeMessage(const QString &field, const char *expected)
{
    return QStringLiteral("Global user field \"%1\" is not %2.").arg(field, QString::fromLatin1(expected));
}

// The fallback does not replace an empty text: a stored productId of "" stays empty instead of
// becoming kDefaultProductId.
QString globalUserText(const CloudMap &data, const QString &field, const QString &fallback)
{
    const CloudValue *value = data.find(field);
    if (!value || value->isNull())
        return fallback;
    if (!value->isText())
        throw TypeError(globalUserTypeMessage(field, "a text"));
    return value->toText();
}

bool globalUserFlag(const CloudMap &data, const QString &field, bool fallback)
{
    const CloudValue *value = data.find(field);
    if (!value || value->isNull())
        return fallback;
    if (!value->isBool())
        throw TypeError(globalUserTypeMessage(field, "a boolean"));
    return value->toBool();
}

} // namespace

GlobalUser::GlobalUser(QString id, QString companyId, QString email, QString productId, bool isActive, bool emailVerificationRequired)
    : m_id(std::move(id)), m_companyId(std::move(companyId)), m_email(std::move(email)), m_productId(std::move(productId)),
      m_isActive(isActive), m_emailVerificationRequired(emailVerificationRequired)
{
}

// The identifier comes from the argument, not from the data, and toFirestore() does not write it.
// A member without isActive counts as active, one without emailVerificationRequired as not needing
// verification.
GlobalUser GlobalUser::fromFirestore(const QString &id, const CloudMap &data)
{
    return GlobalUser(id, globalUserText(data, kGlobalUserCompanyId, QString()), globalUserText(data, kGlobalUserEmail, QString()),
                      globalUserText(data, kGlobalUserProductId, kDefaultProductId), globalUserFlag(data, kGlobalUserIsActive, true),
                      globalUserFlag(data, kGlobalUserEmailVerificationRequired, false));
}

CloudMap GlobalUser::toFirestore() const
{
    CloudMap data{
        {kGlobalUserCompanyId, m_companyId},
        {kGlobalUserEmail, m_email},
        {kGlobalUserProductId, m_productId},
        {kGlobalUserIsActive, m_isActive},
    };
    // Written only when true; fromFirestore() reads the missing field as false, so a full round
    // trip keeps the value.
    if (m_emailVerificationRequired)
        data.insert(kGlobalUserEmailVerificationRequired, true);
    return data;
}

// An absent argument keeps the current flag, while an explicit false clears it.
GlobalUser GlobalUser::copyWith(std::optional<bool> emailVerificationRequired) const
{
    GlobalUser copy = *this;
    if (emailVerificationRequired)
        copy.m_emailVerificationRequired = *emailVerificationRequired;
    return copy;
}

} // namespace quorvalin
