#pragma once

namespace quorvalin {

// Whether an order submission may go on, and whether the contact fields show their errors.
// Only two values occur: valid without errors, invalid with errors.
struct CreateOrderContactValidationResult {
    bool isValid = true;
    bool showErrors = false;

    static CreateOrderContactValidationResult valid() { return {true, false}; }
    static CreateOrderContactValidationResult invalid() { return {false, true}; }

    bool operator==(const CreateOrderContactValidationResult &other) const = default;
};

} // namespace quorvalin
