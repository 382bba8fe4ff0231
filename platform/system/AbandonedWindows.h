#pragma once

namespace platform {

// Takes away the files of the windows whose program ended without taking them away itself (a
// kill, a crash): a description whose socket nobody listens on, and that socket. A window that
// still listens keeps its files however busy its program is, and so does one still registering
// or closing, whose socket listens for as long as its description is there. New content of a
// description that a write killed part-way left goes too, and the folder once it is empty.
void removeAbandonedWindows();

} // namespace platform
