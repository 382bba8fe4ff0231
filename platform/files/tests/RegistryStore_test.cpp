/*
 * Tests RegistryStore, which keeps registry-style keys and string values in one settings file,
 * with a section headed by the root and key path. Each test gets a fresh temporary folder. The
 * fixture can also write or read the raw file, so a test can check both the bytes the store writes
 * and how it reads a file written by hand. The cases cover case-blind lookup, names and values
 * that a settings parser would trim or misread, the rule that a key with subkeys cannot be
 * deleted, and the statuses for bad roots, malformed paths and an unwritable file.
 */
#include "platform/files/RegistryStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;
using platform::RegistryKey;
using platform::RegistryStore;
namespace Status = platform::RegistryStatus;

namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    // The store's file sits inside the temporary folder, so it is removed along with the fixture.
    QString path() const { return dir_.filePath(u"registry.ini"_s); }

    // Replaces the whole file, as if it were written by hand; a failed ASSERT_TRUE here returns
    // only from this helper, not from the calling test.
    void put(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A marker in place of the bytes when the file cannot be opened makes a comparison fail
    // visibly instead of matching an empty file.
    QByteArray contents() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
    // Must stay declared after dir_: members are built in declaration order, and path() reads
    // dir_.
    RegistryStore store_{path()};
};

TEST_F(RegistryStoreTest, CreatesKeysAndReadsValuesBackWhateverTheCase)
{
    RegistryKey key;
    ASSERT_EQ(store_.createKey(kHkeyCurrentUser, u"Software\\Jubilox\\Paths"_s, key), Status::kSuccess);
    ASSERT_EQ(store_.setValue(key, u"Player"_s, u"/usr/bin/player"_s), Status::kSuccess);
    ASSERT_EQ(store_.setValue(key, {}, u"default"_s), Status::kSuccess);
    // Each key above the new one gets its own empty section and a blank line, lines end in CR LF,
    // and the unnamed default value is written as @.
    EXPECT_EQ(contents(), "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Jubilox]\r\n\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Jubilox\\Paths]\r\nPlayer=/usr/bin/player\r\n@=default\r\n");

    RegistryKey opened;
    ASSERT_EQ(store_.openKey(kHkeyCurrentUser, u"software\\JUBILOX\\paths\\"_s, opened), Status::kSuccess);
    QString value;
    EXPECT_EQ(store_.queryValue(opened, u"PLAYER"_s, value), Status::kSuccess);
    EXPECT_EQ(value, u"/usr/bin/player"_s);
    EXPECT_EQ(store_.queryValue(opened, {}, value), Status::kSuccess);
    EXPECT_EQ(value, u"default"_s);

    // Creating an existing key opens it and writes nothing.
    const QByteArray before = contents();
    EXPECT_EQ(store_.createKey(kHkeyCurrentUser, u"SOFTWARE\\jubilox"_s, key), Status::kSuccess);
    EXPECT_EQ(contents(), before);

    // The other roots are other trees.
    EXPECT_EQ(store_.openKey(kHkeyLocalMachine, u"Software\\Jubilox"_s, opened), Status::kFileNotFound);
}

TEST_F(RegistryStoreTest, ValuesReadBackExactly)
{
    RegistryKey key;
    ASSERT_EQ(store_.createKey(kHkeyCurrentUser, u"Software\\Jubilox"_s, key), Status::kSuccess);
    // Values a settings parser would trim, unquote or split at = or ;, the empty string among
    // them; all go to the same name v, so each round overwrites the last.
    const QString values[] = {
        u""_s, u" lead"_s, u"trail\t"_s, u"\"quoted\""_s, u"'single'"_s, u"\""_s, u"'half"_s,
        u"a=b;c"_s, u"[x]"_s, u"caf\u00E9 \u4E2D"_s, u"C:\\Program Files\\x.exe"_s,
    };
    for (const QString& written : values) {
        ASSERT_EQ(store_.setValue(key, u"v"_s, written), Status::kSuccess) << written.toStdString();
        // Seeded with a marker, so a query that reports success but leaves the string alone is
        // caught.
        QString read = u"<unchanged>"_s;
        EXPECT_EQ(store_.queryValue(key, u"v"_s, read), Status::kSuccess);
        EXPECT_EQ(read, written);
    }
}

TEST_F(RegistryStoreTest, ValueNamesAreKeptExactly)
{
    RegistryKey key;
    ASSERT_EQ(store_.createKey(kHkeyCurrentUser, u"Software\\Jubilox"_s, key), Status::kSuccess);
    // Names that a settings file would trim, unquote, take for the default value, a section
    // or a comment; each must stay a value of its own.
    const QString names[] = {
        u""_s,    u"@"_s,   u"x"_s,     u"x "_s, u" x"_s, u"x\t"_s,  u"\"x\""_s,          u"'x'"_s,
        u"\"x "_s, u"\"@\""_s, u"[x]"_s, u";x"_s, u" "_s,  u"\"\""_s, u"caf\u00E9 "_s,
    };
    // All names are written before any is read, so two names that collided, such as x and x with a
    // trailing space, would read back the later value under both.
    for (const QString& name : names)
        ASSERT_EQ(store_.setValue(key, name, u"<"_s + name + u">"_s), Status::kSuccess) << name.toStdString();
    for (const QString& name : names) {
        QString value;
        EXPECT_EQ(store_.queryValue(key, name, value), Status::kSuccess) << name.toStdString();
        EXPECT_EQ(value, u"<"_s + name + u">"_s) << name.toStdString();
    }

    // A value written by hand as "@" is still the default value.
    put("[HKEY_CURRENT_USER\\Software]\r\n@=default\r\n");
    ASSERT_EQ(store_.openKey(kHkeyCurrentUser, u"Software"_s, key), Status::kSuccess);
    QString value;
    EXPECT_EQ(store_.queryValue(key, {}, value), Status::kSuccess);
    EXPECT_EQ(value, u"default"_s);
    // Asked for by the name @, nothing is found, because the file holds @ only as the default
    // value.
    EXPECT_EQ(store_.queryValue(key, u"@"_s, value), Status::kFileNotFound);

    // Deleting one leaves its look-alikes.
    ASSERT_EQ(store_.setValue(key, u"x"_s, u"1"_s), Status::kSuccess);
    ASSERT_EQ(store_.setValue(key, u"x "_s, u"2"_s), Status::kSuccess);
    // A value named @ is an entry of its own; setting it and deleting it must leave the
    // hand-written default in place.
    ASSERT_EQ(store_.setValue(key, u"@"_s, u"3"_s), Status::kSuccess);
    EXPECT_EQ(store_.deleteValue(key, u"x "_s), Status::kSuccess);
    EXPECT_EQ(store_.deleteValue(key, u"@"_s), Status::kSuccess);
    EXPECT_EQ(store_.queryValue(key, u"x"_s, value), Status::kSuccess);
    EXPECT_EQ(value, u"1"_s);
    EXPECT_EQ(store_.queryValue(key, {}, value), Status::kSuccess);
    EXPECT_EQ(value, u"default"_s);
}

TEST_F(RegistryStoreTest, KeyNamesAreKeptExactly)
{
    const QString names[] = {u"x"_s, u"x "_s, u" x"_s, u"\"x\""_s, u" "_s};
    for (const QString& name : names) {
        RegistryKey key;
        ASSERT_EQ(store_.createKey(kHkeyCurrentUser, u"Software\\"_s + name + u"\\Sub"_s, key), Status::kSuccess)
            << name.toStdString();
        ASSERT_EQ(store_.setValue(key, u"v"_s, name), Status::kSuccess);
    }
    for (const QString& name : names) {
        RegistryKey key;
        ASSERT_EQ(store_.openKey(kHkeyCurrentUser, u"Software\\"_s + name + u"\\Sub"_s, key), Status::kSuccess)
            << name.toStdString();
        QString value;
        EXPECT_EQ(store_.queryValue(key, u"v"_s, value), Status::kSuccess);
        EXPECT_EQ(value, name);
    }
    // Sub has to go first, since a key that still has subkeys is refused; removing x with a space
    // must leave x and its Sub.
    EXPECT_EQ(store_.deleteKey(kHkeyCurrentUser, u"Software\\x \\Sub"_s), Status::kSuccess);
    EXPECT_EQ(store_.deleteKey(kHkeyCurrentUser, u"Software\\x "_s), Status::kSuccess);
    RegistryKey key;
    EXPECT_EQ(store_.openKey(kHkeyCurrentUser, u"Software\\x "_s, key), Status::kFileNotFound);
    EXPECT_EQ(store_.openKey(kHkeyCurrentUser, u"Software\\x\\Sub"_s, key), Status::kSuccess);
}

TEST_F(RegistryStoreTest, ReadsKeysOfAHandWrittenFile)
{
    put("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\npath=/usr/bin/sysinfo\r\n");
    RegistryKey key;
    // A key above a written one exists though it has no section of its own.
    EXPECT_EQ(store_.openKey(kHkeyLocalMachine, u"Software\\Microsoft"_s, key), Status::kSuccess);
    ASSERT_EQ(store_.openKey(kHkeyLocalMachine, u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s, key),
              Status::kSuccess);
    QString value;
    EXPECT_EQ(store_.queryValue(key, u"path"_s, value), Status::kSuccess);
    EXPECT_EQ(value, u"/usr/bin/sysinfo"_s);
    // Refused because Microsoft still has keys below it, though only the deepest one has a
    // section.
    EXPECT_EQ(store_.deleteKey(kHkeyLocalMachine, u"SOFTWARE\\Microsoft"_s), Status::kAccessDenied);
    // Key names match whole segments, so Micro, a prefix of Microsoft, is no key.
    EXPECT_EQ(store_.openKey(kHkeyLocalMachine, u"SOFTWARE\\Micro"_s, key), Status::kFileNotFound);
}

TEST_F(RegistryStoreTest, DeletesValuesAndKeysWithoutSubkeys)
{
    RegistryKey paths;
    ASSERT_EQ(store_.createKey(kHkeyCurrentUser, u"Software\\Jubilox\\Paths"_s, paths), Status::kSuccess);
    ASSERT_EQ(store_.setValue(paths, u"Player"_s, u"p"_s), Status::kSuccess);
    ASSERT_EQ(store_.setValue(paths, u"Other"_s, u"o"_s), Status::kSuccess);

    EXPECT_EQ(store_.deleteValue(paths, u"player"_s), Status::kSuccess);
    QString value;
    EXPECT_EQ(store_.queryValue(paths, u"Player"_s, value), Status::kFileNotFound);
    EXPECT_EQ(store_.deleteValue(paths, u"Player"_s), Status::kFileNotFound);

    // Jubilox still has Paths below it, so it is refused and Paths can still be opened.
    EXPECT_EQ(store_.deleteKey(kHkeyCurrentUser, u"Software\\Jubilox"_s), Status::kAccessDenied);
    EXPECT_EQ(store_.openKey(kHkeyCurrentUser, u"Software\\Jubilox\\Paths"_s, paths), Status::kSuccess);

    EXPECT_EQ(store_.deleteKey(kHkeyCurrentUser, u"software\\jubilox\\paths"_s), Status::kSuccess);
    EXPECT_EQ(store_.openKey(kHkeyCurrentUser, u"Software\\Jubilox\\Paths"_s, paths), Status::kFileNotFound);
    EXPECT_EQ(store_.deleteKey(kHkeyCurrentUser, u"Software\\Jubilox\\Paths"_s), Status::kFileNotFound);
    // The key above stays, empty.
    RegistryKey parent;
    EXPECT_EQ(store_.openKey(kHkeyCurrentUser, u"Software\\Jubilox"_s, parent), Status::kSuccess);
    EXPECT_EQ(store_.deleteKey(kHkeyCurrentUser, u"Software\\Jubilox"_s), Status::kSuccess);
}

TEST_F(RegistryStoreTest, RefusesWhatItCannotHold)
{
    // The seeded file must come out of every refused call byte for byte unchanged.
    put("[HKEY_CURRENT_USER\\Software]\r\nv=1\r\n");
    const QByteArray before = contents();
    RegistryKey key;
    // Roots that are no known handle, such as an arbitrary number or zero, give kInvalidHandle; a
    // leading backslash, an empty segment or a line break give kInvalidParameter for open, create
    // and delete alike.
    const struct {
        std::int32_t root;
        QString subKey;
        std::int32_t status;
    } keys[] = {
        {0x12345, u"Software"_s, Status::kInvalidHandle},
        {0, u"Software"_s, Status::kInvalidHandle},
        {kHkeyCurrentUser, u"\\Software"_s, Status::kInvalidParameter},
        {kHkeyCurrentUser, u"Software\\\\Jubilox"_s, Status::kInvalidParameter},
        {kHkeyCurrentUser, u"Software\r\n[Evil]"_s, Status::kInvalidParameter},
    };
    for (const auto& c : keys) {
        EXPECT_EQ(store_.openKey(c.root, c.subKey, key), c.status) << c.subKey.toStdString();
        EXPECT_EQ(store_.createKey(c.root, c.subKey, key), c.status) << c.subKey.toStdString();
        EXPECT_EQ(store_.deleteKey(c.root, c.subKey), c.status) << c.subKey.toStdString();
    }
    EXPECT_EQ(store_.deleteKey(kHkeyCurrentUser, {}), Status::kInvalidParameter);

    ASSERT_EQ(store_.openKey(kHkeyCurrentUser, u"Software"_s, key), Status::kSuccess);
    // A value with a line break and a name with = are refused, since either would change how the
    // file's lines read back.
    EXPECT_EQ(store_.setValue(key, u"v"_s, u"1\r\n[Evil]"_s), Status::kInvalidParameter);
    EXPECT_EQ(store_.setValue(key, u"a=b"_s, u"1"_s), Status::kInvalidParameter);
    EXPECT_EQ(contents(), before);
}

TEST_F(RegistryStoreTest, AStoreThatCannotBeWrittenSaysSo)
{
    // Its folder does not exist, so writes fail with kCantWrite; these methods can be called on a
    // const store.
    const RegistryStore nowhere(dir_.filePath(u"missing folder/registry.ini"_s));
    RegistryKey key;
    EXPECT_EQ(nowhere.createKey(kHkeyCurrentUser, u"Software"_s, key), Status::kCantWrite);
    // A RegistryKey built directly from a root and path, never opened, is accepted by setValue.
    EXPECT_EQ(nowhere.setValue(RegistryKey{kHkeyCurrentUser, u"Software"_s}, u"v"_s, u"1"_s), Status::kCantWrite);
}

} // namespace
