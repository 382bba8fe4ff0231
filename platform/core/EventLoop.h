#pragma once

namespace platform {

// Lets pending window messages run; long operations call it between steps.
void yieldToEventLoop();

// While one lives, yieldToEventLoop lets window messages run at every few yields, or sooner once
// they have waited a few milliseconds: for a batch that yields at every step of thousands of
// short ones, where looking for messages would cost more than the steps, while a click is
// still seen at once.
class PacedYields {
public:
    PacedYields();
    ~PacedYields();
    PacedYields(const PacedYields&) = delete;
    PacedYields& operator=(const PacedYields&) = delete;
};

} // namespace platform
