/*
 * Builds a user from cloud data, writes it back and makes changed copies. fromJson() takes each
 * field through a typed reader: id, name and email must be texts, the rest may be missing or null,
 * and a wrong type fails with TypeError. A photo or photo URL that is a text but breaks its own
 * rule is dropped without failing the user. fromJson(), toJson() and copyWith() list the fields by
 * hand, so a new field has to be added to all three.
 */
#include "features/auth/models/app_user.h"

#include "platform/errors/type_error.h"

#include <QUrl>

namespace quorvalin {

namespace {

// Gives, for example: User field "isRoot" is not a boolean or null. Both places are filled in one
// arg() call, so a percent sign in the field name is not taken for a placeholder.
QString appUserTypeMessage(const QString &field, const char *expected)
{
    return QStringLiteral("User field \"%1\" is not %2.").arg(field, QString::fromLatin1(expected));
}

// Missing, null and non-text values all fail; an empty text passes.
QString appUserRequiredText(const CloudMap &data, const QString &field)
{
    const CloudValue *value = data.find(field);
    if (!value || !value->isText())
        throw TypeError(appUserTypeMessage(field, "a text"));
    return value->toText();
}

// Missing and null mean the same here, while an empty text stays a present value.
std::optional<QString> appUserOptionalText(const CloudMap &data, const QString &field)
{
    const CloudValue *value = data.find(field);
    if (!value || value->isNull())
        return std::nullopt;
    if (!value->isText())
        throw TypeError(appUserTypeMessage(field, "a text or null"));
    return value->toText();
}

// A missing permission reads as not granted. Nothing is converted: the number 1 or the text "true"
// fails.
bool appUserFlag(const CloudMap &data, const QString &field)
{
    const CloudValue *value = data.find(field);
    if (!value || value->isNull())
        return false;
    if (!value->isBool())
        throw TypeError(appUserTypeMessage(field, "a boolean or null"));
    return value->toBool();
}

// Writes an explicit null, which appUserOptionalText() reads back as absent.
CloudValue appUserOptionalValue(const std::optional<QString> &text)
{
    return text ? CloudValue(*text) : CloudValue(nullptr);
}

} // namespace

AppUser::AppUser(QString id, QString name, QString email) : m_id(std::move(id)), m_name(std::move(name)), m_email(std::move(email)) {}

// Lets through only valid https URLs with a host; anything else becomes absent instead of an
// error.
std::optional<QString> AppUser::safePhotoUrl(const std::optional<QString> &url)
{
    if (!url)
        return std::nullopt;
    const QUrl parsed(*url, QUrl::StrictMode);
    // QUrl lowers the case of the scheme, so "HTTPS" passes as well, while "http", "file" and
    // "data" do not.
    if (!parsed.isValid() || parsed.scheme() != QLatin1String("https") || parsed.host().isEmpty())
        return std::nullopt;
    // The original text is returned, not the parsed form, so its spelling and encoding stay as
    // stored.
    return url;
}

AppUser AppUser::fromJson(const CloudMap &data)
{
    AppUser user(appUserRequiredText(data, QStringLiteral("id")), appUserRequiredText(data, QStringLiteral("name")),
                 appUserRequiredText(data, QStringLiteral("email")));
    // The type is checked before the URL: a number here fails the whole user, an unsuitable text
    // only loses the photo URL.
    user.m_profilePhotoUrl = safePhotoUrl(appUserOptionalText(data, QStringLiteral("profilePhotoUrl")));
    // The limit is inclusive: a photo of exactly kMaxPhotoBase64Bytes is kept, one byte more drops
    // it.
    std::optional<QString> photo = appUserOptionalText(data, QStringLiteral("profilePhotoBase64"));
    // Base64 is ASCII, so the text's length is its size in bytes; anything else is oversized too.
    if (photo && photo->toUtf8().size() > kMaxPhotoBase64Bytes)
        photo.reset();
    user.m_profilePhotoBase64 = std::move(photo);
    user.m_isRoot = appUserFlag(data, QStringLiteral("isRoot"));
    user.m_isManager = appUserFlag(data, QStringLiteral("isManager"));
    user.m_viewAllRecords = appUserFlag(data, QStringLiteral("viewAllRecords"));
    user.m_viewFinancialRecords = appUserFlag(data, QStringLiteral("viewFinancialRecords"));
    user.m_createQuotes = appUserFlag(data, QStringLiteral("createQuotes"));
    user.m_createOrders = appUserFlag(data, QStringLiteral("createOrders"));
    user.m_approveOrders = appUserFlag(data, QStringLiteral("approveOrders"));
    user.m_enterProductionStages = appUserFlag(data, QStringLiteral("enterProductionStages"));
    user.m_enterAssemblyAndDelivery = appUserFlag(data, QStringLiteral("enterAssemblyAndDelivery"));
    user.m_mustChangePassword = appUserFlag(data, QStringLiteral("mustChangePassword"));
    return user;
}

// Writes every key, so the map read back through fromJson() finds each field present or null.
CloudMap AppUser::toJson() const
{
    return CloudMap{
        {QStringLiteral("id"), m_id},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("profilePhotoUrl"), appUserOptionalValue(m_profilePhotoUrl)},
        {QStringLiteral("profilePhotoBase64"), appUserOptionalValue(m_profilePhotoBase64)},
        {QStringLiteral("isRoot"), m_isRoot},
        {QStringLiteral("isManager"), m_isManager},
        {QStringLiteral("viewAllRecords"), m_viewAllRecords},
        {QStringLiteral("viewFinancialRecords"), m_viewFinancialRecords},
        {QStringLiteral("createQuotes"), m_createQuotes},
        {QStringLiteral("createOrders"), m_createOrders},
        {QStringLiteral("approveOrders"), m_approveOrders},
        {QStringLiteral("enterProductionStages"), m_enterProductionStages},
        {QStringLiteral("enterAssemblyAndDelivery"), m_enterAssemblyAndDelivery},
        {QStringLiteral("mustChangePassword"), m_mustChangePassword},
    };
}

// Starts from a full copy, so whatever is not listed below, such as the id, carries over
// unchanged.
AppUser AppUser::copyWith(const AppUserChanges &changes) const
{
    AppUser copy = *this;
    copy.m_name = changes.name.value_or(m_name);
    copy.m_email = changes.email.value_or(m_email);
    // The photo fields need three states: not given keeps the old value, given without a value
    // clears it, given with one replaces it. A URL that fails safePhotoUrl() also clears the old
    // one.
    if (changes.profilePhotoUrl.isGiven())
        copy.m_profilePhotoUrl = safePhotoUrl(changes.profilePhotoUrl.value());
    if (changes.profilePhotoBase64.isGiven())
        copy.m_profilePhotoBase64 = changes.profilePhotoBase64.value();
    // A given false is a real change: it turns a true flag off, while an empty optional leaves it
    // true. The same holds for the flags below.
    copy.m_isRoot = changes.isRoot.value_or(m_isRoot);
    copy.m_isManager = changes.isManager.value_or(m_isManager);
    copy.m_viewAllRecords = changes.viewAllRecords.value_or(m_viewAllRecords);
    copy.m_viewFinancialRecords = changes.viewFinancialRecords.value_or(m_viewFinancialRecords);
    copy.m_createQuotes = changes.createQuotes.value_or(m_createQuotes);
    copy.m_createOrders = changes.createOrders.value_or(m_createOrders);
    copy.m_approveOrders = changes.approveOrders.value_or(m_approveOrders);
    copy.m_enterProductionStages = changes.enterProductionStages.value_or(m_enterProductionStages);
    copy.m_enterAssemblyAndDelivery = changes.enterAssemblyAndDelivery.value_or(m_enterAssemblyAndDelivery);
    copy.m_mustChangePassword = changes.mustChangePassword.value_or(m_mustChangePassword);
    return copy;
}

} // namespace quorvalin
