#pragma once

namespace platform {

// Lets pending window messages run; long operations call it between steps.
void yieldToEventLoop();

} // namespace platform
