/*
 * Encrypts the registered secret fields of a document on the way to storage and decrypts them on
 * the way back, with libsodium's secretbox and one symmetric key. The document path selects the
 * field names, and each value then passes through sealText or openText, which share one byte
 * layout. The tag at the front of that layout decides on reading whether a value is decrypted or
 * left alone. Queries are checked against the same field registry, by collection instead of by
 * document.
 */
#include "platform/cloud/security/cloud_secret_cipher.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_query.h"

#include <sodium.h>

#include <cstring>

namespace quorvalin {

namespace {

const QByteArray &sealTag()
{
    // Its length enters every offset below. With a different tag, values already stored would no
    // longer count as sealed and open() would leave them as raw bytes.
    static const QByteArray tag("QVS1", 4);
    return tag;
}

// Secret fields are matched by top-level name, so a query on "smtp.password" is tested as "smtp";
// a path without a dot comes back whole.
QString topLevelField(const QString &fieldPath)
{
    return fieldPath.section(QLatin1Char('.'), 0, 0);
}

} // namespace

CloudSecretCipher::CloudSecretCipher(CloudSecretKey key, std::shared_ptr<const CloudSecretFields> fields)
    : m_key(std::move(key)), m_fields(std::move(fields))
{
}

// Looks at type and tag only. A truncated value that still has the tag counts as sealed, so open()
// fails on it instead of passing it through.
bool CloudSecretCipher::isSealed(const CloudValue &value)
{
    return value.isBytes() && value.toBytes().startsWith(sealTag());
}

std::optional<CloudMap> CloudSecretCipher::sealed(const QString &documentPath, const CloudMap &data) const
{
    const QStringList fields = m_fields->fieldsOf(documentPath);
    bool any = false;
    for (const QString &field : fields)
        any = any || data.contains(field);
    if (!any)
        return std::nullopt;
    CloudMap stored = data;
    for (const QString &field : fields) {
        const CloudValue *value = data.find(field);
        // Null stays null, so a secret can be cleared, and open() later skips it because it is not
        // bytes.
        if (!value || value->isNull())
            continue;
        // Bytes are refused too, so a value that is already sealed cannot be sealed twice.
        // Throwing here leaves the caller's data unchanged, as only the copy is edited.
        if (!value->isText())
            throw CloudException::invalidArgument(QStringLiteral("the secret field %1 of %2 takes text").arg(field, documentPath));
        const QByteArray sealedBytes = sealText(m_key, value->toText());
        stored.insert(field, CloudValue(sealedBytes));
    }
    return stored;
}

void CloudSecretCipher::open(const QString &documentPath, CloudMap &data) const
{
    if (m_fields->isEmpty())
        return;
    for (const QString &field : m_fields->fieldsOf(documentPath)) {
        CloudValue *value = data.findMutable(field);
        // Text stored before the field was registered as secret reads as it stands.
        if (!value || !isSealed(*value))
            continue;
        const std::optional<QString> plain = openText(m_key, value->toBytes());
        if (!plain)
            throw CloudException::internal(QStringLiteral("the secret field %1 of %2 cannot be decrypted").arg(field, documentPath));
        *value = CloudValue(*plain);
    }
}

QByteArray CloudSecretCipher::sealText(const CloudSecretKey &key, const QString &text)
{
    QByteArray plain = text.toUtf8();
    // Tag 4, nonce 24 and authenticator 16 bytes, then the text: "abc" takes 47 bytes. The buffer
    // can start uninitialized because the steps below fill all of it.
    QByteArray sealed(sealTag().size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    std::memcpy(out, sealTag().constData(), size_t(sealTag().size()));
    unsigned char *nonce = out + sealTag().size();
    // A fresh nonce for each call makes equal texts seal to different bytes; reusing one under the
    // same key would break the encryption.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size()),
                          nonce, reinterpret_cast<const unsigned char *>(key.bytes().constData()));
    sodium_memzero(plain.data(), size_t(plain.size()));
    return sealed;
}

std::optional<QString> CloudSecretCipher::openText(const CloudSecretKey &key, const QByteArray &sealed)
{
    const qsizetype headerSize = sealTag().size() + crypto_secretbox_NONCEBYTES;
    // The shortest valid value is 44 bytes, the seal of an empty text. Anything shorter would make
    // the plain size computed below negative.
    if (!sealed.startsWith(sealTag()) || sealed.size() < headerSize + qsizetype(crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData()) + sealTag().size();
    const qsizetype cipherSize = sealed.size() - headerSize;
    QByteArray plain(cipherSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // The authenticator is verified as part of opening, so a wrong key or a single changed byte
    // ends here with nothing.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES, size_t(cipherSize),
                                   nonce, reinterpret_cast<const unsigned char *>(key.bytes().constData()))
        != 0)
        return std::nullopt;
    QString text = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return text;
}

void CloudSecretCipher::checkQuery(const CloudQuery &query) const
{
    if (m_fields->isEmpty())
        return;
    // Covers every pattern that could name a document in the collection, so a field that is secret
    // in just one of them is refused for the whole query.
    const QStringList fields = m_fields->fieldsOfCollection(query.collectionPath());
    if (fields.isEmpty())
        return;
    // A sealed value compares with nothing: such a query could only give wrong answers.
    for (const CloudQuery::Filter &filter : query.filters()) {
        if (fields.contains(topLevelField(filter.field)))
            throw CloudException::invalidArgument(QStringLiteral("a query cannot filter by the secret field ") + topLevelField(filter.field));
    }
    for (const CloudQuery::Order &order : query.orders()) {
        if (fields.contains(topLevelField(order.field)))
            throw CloudException::invalidArgument(QStringLiteral("a query cannot order by the secret field ") + topLevelField(order.field));
    }
}

} // namespace quorvalin
