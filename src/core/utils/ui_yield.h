#pragma once

#include <QCoroTask>

namespace quorvalin {

// Lets queued events run and the screen draw one frame before heavy work or a navigation.
// Completes after a zero-length timer and the end of the next frame of the visible window (at
// once after the timer when no window is on screen).
QCoro::Task<void> yieldToUi();

// Takes the keyboard focus away from the active text input, commits what the input method
// holds, then waits for the end of the next frame.
QCoro::Task<void> detachActiveTextInput();

} // namespace quorvalin
