/*
 * Makes random account ids and tokens with libsodium and hashes tokens for storage. The public
 * functions go through ensureSodium() first, since the library has to be initialised before use. A
 * token is matched later through tokenDigest(), which takes no key or salt, so the same text gives
 * the same digest; changing the hash would orphan the digests already stored.
 */
#include "platform/cloud/auth/auth_secrets.h"

#include <sodium.h>

#include <mutex>

namespace quorvalin::AuthSecrets {

namespace {
void ensureSodium()
{
    static std::once_flag ready;
    std::call_once(ready, [] {
        if (sodium_init() < 0)
            qFatal("libsodium could not start");
    });
}
} // namespace

QString newUid()
{
    ensureSodium();
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString uid;
    // The - 1 leaves out the terminating zero, so the index runs from 0 to 61.
    // randombytes_uniform() avoids the bias a plain modulo would bring.
    for (int i = 0; i < 28; ++i)
        uid.append(QLatin1Char(kAlphabet[randombytes_uniform(sizeof(kAlphabet) - 1)]));
    return uid;
}

QString newToken()
{
    ensureSodium();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // 32 bytes take 43 characters without padding, and the terminating zero makes 44.
    char text[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(bytes, sizeof bytes);
    return QString::fromLatin1(text);
}

QByteArray tokenDigest(const QString &token)
{
    ensureSodium();
    const QByteArray input = token.toUtf8();
    QByteArray digest(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char *>(digest.data()), size_t(digest.size()),
                       reinterpret_cast<const unsigned char *>(input.constData()), size_t(input.size()), nullptr, 0);
    return digest;
}

} // namespace quorvalin::AuthSecrets
