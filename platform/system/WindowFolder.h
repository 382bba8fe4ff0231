#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// The folder where the windows of this user's programs meet (see WindowProtocol.h):
// "jubilox-windows" in XDG_RUNTIME_DIR, or, where that is not set to a full path,
// "jubilox/windows" in the user's state folder (XDG_STATE_HOME, else ~/.local/state), where
// no other user can make it first. It is used only while it is private (isPrivateFolder), and
// in the state folder only while the "jubilox" folder above it is this user's and nobody else
// may write it; otherwise the text is empty, so that no window registers and none is found.
// Only a window that registers makes the folder (makeWindowFolder, mode 0700), and the last
// one to leave takes it away (leaveWindowFolder): finding windows, and taking away what killed
// programs left, leave the runtime folder as they found it.
QString windowFolder();
QString makeWindowFolder();
// Takes the folder away once no window has a file in it any more. A window that registers
// meanwhile makes it again (see MessageWindow).
void leaveWindowFolder(const QString& folder);

// Whether the path names a folder itself (not a link to one) that belongs to this user and
// that nobody else may enter, read or write.
bool isPrivateFolder(const QString& path);

// The names of a window's files in the folder: its socket and its description, both named
// after its handle in eight lower-case hexadecimal digits.
QString windowSocketName(std::int32_t handle);
QString windowDescriptionName(std::int32_t handle);
// The handle a description file is named after; nothing for any other name.
std::optional<std::int32_t> handleOfDescription(const QString& fileName);

} // namespace platform
