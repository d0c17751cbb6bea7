#include "platform/cloud/security/cloud_secret_cipher.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_query.h"

#include <sodium.h>

#include <cstring>

namespace quorvalin {

namespace {

const QByteArray &sealTag()
{
    static const QByteArray tag("QVS1", 4);
    return tag;
}

QString topLevelField(const QString &fieldPath)
{
    return fieldPath.section(QLatin1Char('.'), 0, 0);
}

} // namespace

CloudSecretCipher::CloudSecretCipher(CloudSecretKey key, std::shared_ptr<const CloudSecretFields> fields)
    : m_key(std::move(key)), m_fields(std::move(fields))
{
}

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
        if (!value || value->isNull())
            continue;
        if (!value->isText())
            throw CloudException::invalidArgument(QStringLiteral("the secret field %1 of %2 takes text").arg(field, documentPath));
        QByteArray plain = value->toText().toUtf8();
        QByteArray sealedBytes(sealTag().size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
        auto *out = reinterpret_cast<unsigned char *>(sealedBytes.data());
        std::memcpy(out, sealTag().constData(), size_t(sealTag().size()));
        unsigned char *nonce = out + sealTag().size();
        randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
        crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(plain.constData()),
                              size_t(plain.size()), nonce, reinterpret_cast<const unsigned char *>(m_key.bytes().constData()));
        sodium_memzero(plain.data(), size_t(plain.size()));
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
        const QByteArray bytes = value->toBytes();
        const qsizetype headerSize = sealTag().size() + crypto_secretbox_NONCEBYTES;
        if (bytes.size() < headerSize + qsizetype(crypto_secretbox_MACBYTES))
            throw CloudException::internal(QStringLiteral("the secret field %1 of %2 is damaged").arg(field, documentPath));
        const auto *nonce = reinterpret_cast<const unsigned char *>(bytes.constData()) + sealTag().size();
        const qsizetype cipherSize = bytes.size() - headerSize;
        QByteArray plain(cipherSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                       size_t(cipherSize), nonce, reinterpret_cast<const unsigned char *>(m_key.bytes().constData()))
            != 0)
            throw CloudException::internal(QStringLiteral("the secret field %1 of %2 cannot be decrypted").arg(field, documentPath));
        *value = CloudValue(QString::fromUtf8(plain));
        sodium_memzero(plain.data(), size_t(plain.size()));
    }
}

void CloudSecretCipher::checkQuery(const CloudQuery &query) const
{
    if (m_fields->isEmpty())
        return;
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
