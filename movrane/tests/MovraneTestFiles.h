#pragma once

#include "platform/files/FileFaults.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/testing/FileTreeSnapshot.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace movrane::testing {

using platform::testing::snapshot;
using platform::testing::Tree;

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The checksums of every file's bytes below the folders, as often as they occur.
inline QMap<QByteArray, int> checksums(const QStringList& roots)
{
    QMap<QByteArray, int> sums;
    for (const QString& root : roots) {
        const Tree tree = snapshot(root);
        for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
            if (it.value() != "<dir>" && !it.value().startsWith("-> "))
                ++sums[QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256)];
        }
    }
    return sums;
}

// What was there before and is nowhere now: bytes that an operation lost.
inline QList<QByteArray> lostBytes(const QMap<QByteArray, int>& before, const QMap<QByteArray, int>& after)
{
    QList<QByteArray> lost;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) < it.value())
            lost.append(it.key().toHex().left(12));
    }
    return lost;
}

// Runs a hook while each box is up (it may press a button elsewhere or throw), then lets
// the scripted presenter record and answer the box. Installed for its lifetime.
class HookedPresenter final : public platform::MessagePresenter {
public:
    HookedPresenter(platform::testing::ScriptedPresenter& inner,
                    std::function<void(const platform::MessageBoxRequest&)> hook)
        : inner_(inner), hook_(std::move(hook)), previous_(platform::setMessagePresenter(this))
    {
    }
    ~HookedPresenter() override { platform::setMessagePresenter(previous_); }
    HookedPresenter(const HookedPresenter&) = delete;
    HookedPresenter& operator=(const HookedPresenter&) = delete;

    int show(const platform::MessageBoxRequest& request) override
    {
        hook_(request);
        return inner_.show(request);
    }
    void beep() override { inner_.beep(); }

private:
    platform::testing::ScriptedPresenter& inner_;
    std::function<void(const platform::MessageBoxRequest&)> hook_;
    platform::MessagePresenter* previous_;
};

// A scratch folder with a desktop data folder (and so a trash) and a home folder of its
// own; every box is recorded, and injected faults end with the test.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        savedHome = qgetenv("HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("home/.local/share"))));
        QDir().mkpath(path(QStringLiteral("home")));
        qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
    }
    void TearDown() override
    {
        platform::FileFaults::clear();
        qputenv("XDG_DATA_HOME", savedDataHome);
        qputenv("HOME", savedHome);
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString trashFiles() const { return path(QStringLiteral("home/.local/share/Trash/files")); }

    QStringList boxTitles() const
    {
        QStringList titles;
        for (const platform::MessageBoxRequest& box : presenter.boxes)
            titles.append(box.title);
        return titles;
    }

    QTemporaryDir dir;
    platform::testing::ScriptedPresenter presenter;
    QByteArray savedDataHome;
    QByteArray savedHome;
};

} // namespace movrane::testing
