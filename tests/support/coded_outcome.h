#pragma once

#include "platform/errors/coded_exception.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

namespace quorvalin::test {

// What a call that may fail with a coded exception gave: its value, or the code and message of
// its failure. Any other exception is reported as "unexpected: ..." in the code.
template <typename T> struct CodedOutcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    QString code;    // empty when the call succeeded
    QString message;
};

// Runs the task to its end (see run()) and captures its coded failure.
template <typename T> CodedOutcome<T> outcomeOf(QCoro::Task<T> &&task)
{
    CodedOutcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) {
            run(std::move(task));
            outcome.value = true;
        } else {
            outcome.value = run(std::move(task));
        }
    } catch (const CodedException &error) {
        outcome.code = error.code();
        outcome.message = error.message();
    } catch (const std::exception &error) {
        outcome.code = QStringLiteral("unexpected: ") + QString::fromUtf8(error.what());
    }
    return outcome;
}

// The code of the call's failure, empty when it succeeded.
template <typename T> QString codeOf(QCoro::Task<T> &&task)
{
    return outcomeOf(std::move(task)).code;
}

// The value of a call that must succeed; a failure fails the test.
template <typename T> T valueOf(QCoro::Task<T> &&task)
{
    CodedOutcome<T> outcome = outcomeOf(std::move(task));
    if (!outcome.value) {
        ADD_FAILURE() << "call failed: " << outcome.code.toStdString();
        return T();
    }
    return std::move(*outcome.value);
}

} // namespace quorvalin::test
