#pragma once

#include <QCoroTask>

#include <stop_token>

namespace quorvalin {

// Lets queued events run and the screen draw one frame before heavy work or a navigation.
// Completes after a zero-length timer and the end of the next frame of the visible window (at
// once after the timer when no window is on screen).
QCoro::Task<void> yieldToUi();
// The same, ended at once when stop is requested: true after the frame, false when stopped. Work
// that an owner may outlive waits this way, so that the owner's going away leaves nothing asleep.
QCoro::Task<bool> yieldToUi(std::stop_token stop);
// One turn of the event loop (a zero-length timer), ended at once when stop is requested: true
// after the turn, false when stopped.
QCoro::Task<bool> nextEventLoopTurn(std::stop_token stop);

// Takes the keyboard focus away from the active text input, commits what the input method
// holds, then waits for the end of the next frame.
QCoro::Task<void> detachActiveTextInput();

} // namespace quorvalin
