#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <stop_token>

class QNetworkAccessManager;

namespace quorvalin {

// Fetches the bytes of a profile photo given by address: https only, through a disk cache in the
// application's cache folder, within UserProfilePhotoConstants::kDownloadTimeLimit (on Clock)
// and kMaxDownloadBytes. The bytes are outside input: decode them with UserProfilePhotoDecoder.
class UserProfilePhotoNetworkLoader {
public:
    // The process-wide loader with its disk cache.
    static UserProfilePhotoNetworkLoader &instance();

    explicit UserProfilePhotoNetworkLoader(std::unique_ptr<QNetworkAccessManager> network);
    // A network access manager whose answers are kept in a disk cache in directory.
    static std::unique_ptr<QNetworkAccessManager> networkWithDiskCache(const QString &directory);
    ~UserProfilePhotoNetworkLoader();
    UserProfilePhotoNetworkLoader(const UserProfilePhotoNetworkLoader &) = delete;
    UserProfilePhotoNetworkLoader &operator=(const UserProfilePhotoNetworkLoader &) = delete;

    // The address as a URL when it may be fetched: https, with a host, nothing else.
    static std::optional<QUrl> loadableAddress(const QString &address);

    // The photo's bytes; nothing when the address is not loadable, or the fetch fails, answers
    // other than 2xx, takes longer than the limit, is larger than the cap or is stopped.
    QCoro::Task<std::optional<QByteArray>> load(QString address, std::stop_token stop = {});
    // The transport behind load, for any URL it is given.
    QCoro::Task<std::optional<QByteArray>> fetch(QUrl url, std::stop_token stop = {});

    // Fetches that ended, whatever their outcome (tests wait on it before moving the clock).
    int finishedFetches() const { return m_finishedFetches; }

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
    int m_finishedFetches = 0;
};

} // namespace quorvalin
