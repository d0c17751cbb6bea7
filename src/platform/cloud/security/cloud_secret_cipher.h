#pragma once

#include "platform/cloud/cloud_map.h"
#include "platform/cloud/security/cloud_secret_fields.h"
#include "platform/cloud/security/cloud_secret_key.h"

#include <memory>
#include <optional>

namespace quorvalin {

class CloudQuery;

// Seals the secret fields of a document before it is stored and opens them after it is read.
// A sealed value is bytes: a 4-byte tag, the random nonce, then crypto_secretbox's output, so a
// reader never takes it for the plain text. Errors name the document and field, never a value.
class CloudSecretCipher {
public:
    CloudSecretCipher(CloudSecretKey key, std::shared_ptr<const CloudSecretFields> fields);

    // The data as it is stored, or nothing when it holds no secret field (store it as it is).
    // Fails with "invalid-argument" for a secret field holding anything but text or null.
    std::optional<CloudMap> sealed(const QString &documentPath, const CloudMap &data) const;
    // Opens the sealed fields in place; "internal" when a sealed value does not open.
    void open(const QString &documentPath, CloudMap &data) const;
    // Fails with "invalid-argument" when the query filters or orders by a secret field.
    void checkQuery(const CloudQuery &query) const;

    static bool isSealed(const CloudValue &value);
    // One text sealed with the key, and opened again: nothing when the bytes are not a sealed
    // value or do not open with this key. For secrets kept outside documents (the SMTP password
    // of the configuration file, as Base64).
    static QByteArray sealText(const CloudSecretKey &key, const QString &plain);
    static std::optional<QString> openText(const CloudSecretKey &key, const QByteArray &sealed);
    // The same with this cipher's key.
    std::optional<QString> openText(const QByteArray &sealed) const { return openText(m_key, sealed); }

private:
    CloudSecretKey m_key;
    std::shared_ptr<const CloudSecretFields> m_fields;
};

} // namespace quorvalin
