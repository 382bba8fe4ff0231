/*
 * Finds the windows other programs registered in the window folder and sends them messages over
 * cached WindowLinks, one per handle, in a map that lives as long as the program. linkTo reuses a
 * link while isOpen holds and connects anew otherwise, so listing and messaging both require a
 * live listener of this user. registeredWindows also prunes the map to the handles it listed.
 * RegisteredWindowSource turns the program's show and close commands into kShow sends and kClose
 * posts.
 */
#include "platform/system/WindowMessages.h"

#include "platform/system/WindowFolder.h"
#include "platform/system/WindowLink.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>
#include <memory>

namespace platform {

namespace {

// How long a posted message may take to be handed over to a window that takes nothing in.
constexpr int kPostWaitMs = 1000;
// How long a show command waits for the window's answer.
constexpr int kShowWaitMs = 1000;

// The open connections, one for each window this program has talked to.
std::map<std::int32_t, std::unique_ptr<WindowLink>>& links()
{
    static std::map<std::int32_t, std::unique_ptr<WindowLink>> open;
    return open;
}

// The open connection to the window, made when there is none; nullptr when the window cannot
// be reached.
WindowLink* linkTo(std::int32_t handle)
{
    // Registered windows have handles from kFirstHandle up, so a lower handle is never tried as a
    // socket name.
    if (handle < kFirstHandle)
        return nullptr;
    auto& open = links();
    if (auto it = open.find(handle); it != open.end()) {
        if (it->second->isOpen())
            return it->second.get();
        // A closed link is dropped and a fresh connection is tried, so a window listening again on
        // the same handle is reached again.
        open.erase(it);
    }
    const QString folder = windowFolder();
    if (folder.isEmpty())
        return nullptr;
    std::unique_ptr<WindowLink> link = WindowLink::connectTo(QDir(folder).filePath(windowSocketName(handle)));
    if (!link)
        return nullptr;
    return open.emplace(handle, std::move(link)).first->second.get();
}

std::optional<WindowDescription> readDescription(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit is read so that decodeDescription sees an oversized file as too long
    // rather than cut short.
    return decodeDescription(file.read(kMaxDescriptionBytes + 1));
}

std::uint32_t nextSerial()
{
    static std::uint32_t serial = 0;
    // 0 is no send's serial.
    if (++serial == 0)
        ++serial;
    return serial;
}

bool matches(const QString& wanted, const QString& actual)
{
    return wanted.isEmpty() || wanted.compare(actual, Qt::CaseInsensitive) == 0;
}

class RegisteredWindowSource final : public ForeignWindowSource {
public:
    QList<WindowEntry> windows() override { return registeredWindows(); }
    int showWindow(std::int32_t handle, int command) override
    {
        // A show that gets no answer in time counts as 0, the window not visible before.
        return sendMessage(handle, WindowMessageNumber::kShow, command, 0, kShowWaitMs).value_or(0);
    }
    void closeWindow(std::int32_t handle) override { postMessage(handle, WindowMessageNumber::kClose, 0, 0); }
};

} // namespace

QList<WindowEntry> registeredWindows()
{
    QList<WindowEntry> windows;
    const QString folder = windowFolder();
    if (!folder.isEmpty()) {
        const QDir dir(folder);
        // Names of fixed width in lower-case hexadecimal sort as their handles do.
        for (const QString& name : dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
            const std::optional<std::int32_t> handle = handleOfDescription(name);
            if (!handle)
                continue;
            const std::optional<WindowDescription> description = readDescription(dir.filePath(name));
            // A description alone is not enough: linkTo must also connect to its socket, so the
            // files of a program that ended are not listed.
            if (description && linkTo(*handle))
                windows.append({*handle, description->className, description->title});
        }
    }
    // A window that is gone needs its connection no more.
    std::erase_if(links(), [&windows](const auto& link) {
        return std::none_of(windows.cbegin(), windows.cend(),
                            [&link](const WindowEntry& window) { return window.handle == link.first; });
    });
    return windows;
}

std::int32_t findWindow(const QString& className, const QString& title)
{
    // Each call lists the folder afresh, and the windows come in handle order, so the lowest
    // matching handle wins.
    for (const WindowEntry& window : registeredWindows())
        if (matches(className, window.className) && matches(title, window.title))
            return window.handle;
    return 0;
}

std::optional<std::int32_t> sendMessage(std::int32_t handle, std::uint32_t message, std::int32_t wParam,
                                        std::int32_t lParam, int timeoutMs, const QByteArray& data)
{
    // One deadline covers both the write and the wait for the answer, so the whole send takes at
    // most timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    const std::uint32_t serial = nextSerial();
    const QByteArray frame = encodeFrame({FrameKind::Send, serial, message, wParam, lParam, data});
    // An empty frame means the data was over kMaxDataBytes; no connection is made then.
    WindowLink* link = frame.isEmpty() ? nullptr : linkTo(handle);
    if (!link || !link->write(frame, deadline))
        return std::nullopt;
    return link->answer(serial, deadline);
}

bool postMessage(std::int32_t handle, std::uint32_t message, std::int32_t wParam, std::int32_t lParam,
                 const QByteArray& data)
{
    const QByteArray frame = encodeFrame({FrameKind::Post, 0, message, wParam, lParam, data});
    WindowLink* link = frame.isEmpty() ? nullptr : linkTo(handle);
    // Posts carry serial 0 and are never answered; the only wait is for room in the socket,
    // kPostWaitMs at most.
    return link && link->write(frame, QDeadlineTimer(kPostWaitMs));
}

bool setWindowPlacement(std::int32_t handle, const WindowPlacement& placement)
{
    return postMessage(handle, WindowMessageNumber::kPlacement, 0, 0, encodePlacement(placement));
}

ForeignWindowSource& registeredWindowSource()
{
    static RegisteredWindowSource source;
    return source;
}

} // namespace platform
