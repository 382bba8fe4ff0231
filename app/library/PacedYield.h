#pragma once

#include "platform/core/EventLoop.h"

// Lets window messages run at the first item of a batch and then every kItemsPerYield items:
// often enough that a progress dialog's Cancel is seen at once, seldom enough that the
// messages cost little beside the items.
class PacedYield {
public:
    static constexpr int kItemsPerYield = 32;

    void operator()()
    {
        if (items_++ % kItemsPerYield == 0)
            platform::yieldToEventLoop();
    }

private:
    int items_ = 0;
};
