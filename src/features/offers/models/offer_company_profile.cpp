/*
 * Moves a company profile between its cloud document and the in-memory record. Reading goes
 * through two helpers that trim each text and turn a blank logo into an absent one. Writing goes
 * straight from the fields. Both directions share the key constants below.
 */
#include "features/offers/models/offer_company_profile.h"

#include "platform/cloud/cloud_value.h"
#include "platform/errors/type_error.h"

#include <QStringList>

namespace quorvalin {

namespace {

// These are the names stored in saved documents. Renaming one raises no error: older documents
// would simply read as having an empty text or no logo there.
const QString kProfileCompanyName = QStringLiteral("companyName");
const QString kProfileAddress = QStringLiteral("address");
const QString kProfilePhone = QStringLiteral("phone");
const QString kProfileContactLine = QStringLiteral("contactLine");
const QString kProfileTaxOfficeInfo = QStringLiteral("taxOfficeInfo");
const QString kProfileJurisdictionCity = QStringLiteral("jurisdictionCity");
const QString kProfileLeftLogo = QStringLiteral("leftLogoBase64");
const QString kProfileRightLogo = QStringLiteral("rightLogoBase64");

// The null check stands before the type check so that a stored null counts as missing, not as a
// wrong type. The error names the key but not the value.
QString profileText(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return {};
    if (!value->isText())
        throw TypeError(QStringLiteral("Company profile field \"%1\" is not a text").arg(key));
    return value->toText().trimmed();
}

// Builds on profileText, so a logo gets the same trimming and TypeError: "  " becomes absent.
std::optional<QString> profileLogo(const CloudMap &data, const QString &key)
{
    QString text = profileText(data, key);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

// Built on the first call and shared by reference afterwards. It names exactly the two keys that
// toFirestore may leave out.
const QStringList &OfferCompanyProfile::logoKeys()
{
    static const QStringList keys = {kProfileLeftLogo, kProfileRightLogo};
    return keys;
}

OfferCompanyProfile OfferCompanyProfile::fromFirestore(const CloudMap &data)
{
    Fields fields;
    fields.companyName = profileText(data, kProfileCompanyName);
    fields.address = profileText(data, kProfileAddress);
    fields.phone = profileText(data, kProfilePhone);
    fields.contactLine = profileText(data, kProfileContactLine);
    fields.taxOfficeInfo = profileText(data, kProfileTaxOfficeInfo);
    fields.jurisdictionCity = profileText(data, kProfileJurisdictionCity);
    fields.leftLogoBase64 = profileLogo(data, kProfileLeftLogo);
    fields.rightLogoBase64 = profileLogo(data, kProfileRightLogo);
    return OfferCompanyProfile(std::move(fields));
}

CloudMap OfferCompanyProfile::toFirestore() const
{
    CloudMap data{
        {kProfileCompanyName, m_fields.companyName},     {kProfileAddress, m_fields.address},
        {kProfilePhone, m_fields.phone},                 {kProfileContactLine, m_fields.contactLine},
        {kProfileTaxOfficeInfo, m_fields.taxOfficeInfo}, {kProfileJurisdictionCity, m_fields.jurisdictionCity},
    };
    // Fields built in code can hold a logo that is present but empty, which fromFirestore never
    // produces; the second test keeps it out of the document.
    if (m_fields.leftLogoBase64 && !m_fields.leftLogoBase64->isEmpty())
        data.insert(kProfileLeftLogo, *m_fields.leftLogoBase64);
    if (m_fields.rightLogoBase64 && !m_fields.rightLogoBase64->isEmpty())
        data.insert(kProfileRightLogo, *m_fields.rightLogoBase64);
    return data;
}

bool offerCompanyProfileEquals(const OfferCompanyProfile &a, const OfferCompanyProfile &b)
{
    return a.fields() == b.fields();
}

} // namespace quorvalin
