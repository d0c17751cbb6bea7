#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace quorvalin {

// What the cloud layer's exceptions expose so that shared helpers can recognise them by their
// code text ("unavailable", "permission-denied", ...) without depending on the cloud layer.
// A cloud exception type derives from this interface as well as from its own base.
class CloudCodedError {
public:
    virtual ~CloudCodedError() = default;
    virtual QString code() const = 0;
};

// The code text of a cloud error, or nothing for any other error.
inline std::optional<QString> cloudErrorCodeOf(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const CloudCodedError &cloudError) {
        return cloudError.code();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace quorvalin
