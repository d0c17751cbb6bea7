#pragma once

#include <QtGlobal>

#include <exception>

namespace quorvalin {

// A prepared profile photo is longer than the user record may hold; the host reports it.
class UserProfilePhotoTooLargeException : public std::exception {
public:
    explicit UserProfilePhotoTooLargeException(qsizetype byteCount) : m_byteCount(byteCount) {}

    const char *what() const noexcept override { return "UserProfilePhotoTooLargeException"; }
    qsizetype byteCount() const { return m_byteCount; }

private:
    qsizetype m_byteCount = 0;
};

} // namespace quorvalin
