/*
 * Tests ShowINIAskivo against a settings file in a temporary folder. The stored value is proposed
 * ahead of the default, and OK stores the trimmed answer. Cancel leaves the key alone, while an
 * empty OK clears it. A blank file name falls back to the program's settings file, and answers are
 * cut to 200 characters.
 */
#include "dialogs/askivo/clsAskivo.h"

#include "common/clsApp.h"
#include "common/clsProfile.h"
#include "dialogs/askivo/frmAskivo.h"
#include "platform/testing/ApplicationHome.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/ScriptedPresenter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// Each test gets its own temporary folder, so the tests cannot see each other's keys.
class ShowINIAskivoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        iniFile = folder.filePath(u"tags.ini"_s);
    }

    // These helpers use the same section and key that ask passes, so they read and write what the
    // dialog does.
    QString stored() const { return profile.GetINIString(iniFile, u"Tag Tools"_s, u"Separator"_s); }
    void store(const QString& value) const { profile.SetINIString(iniFile, u"Tag Tools"_s, u"Separator"_s, value); }

    // Asks with neither browse button, and with a fixed list when list is not blank.
    QString ask(const QString& cDefault, const QString& list = QString())
    {
        return askivo.ShowINIAskivo(u"Separator"_s, u"Enter the separator:"_s, iniFile, u"Tag Tools"_s,
                                    u"Separator"_s, cDefault, kFalse, kFalse, list);
    }

    QTemporaryDir folder;
    QString iniFile;
    clsProfile profile;
    // Collects message boxes instead of showing them, so a test can count them.
    platform::testing::ScriptedPresenter boxes;
    clsAskivo askivo;
};

} // namespace

TEST_F(ShowINIAskivoTest, ProposesTheStoredValueAndStoresTheAnswer)
{
    store(u"-"_s);
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
        EXPECT_EQ(frm.txtSingleText->text(), u"-"_s);
        // The single-line box is limited to 200 characters for this question.
        EXPECT_EQ(frm.txtSingleText->maxLength(), 200);
        frm.txtSingleText->setText(u" / "_s);
        frm.cmdOK->click();
    });
    // " / " is trimmed to "/" in both the answer and the stored value, while the ";" default is
    // ignored because a value is stored.
    EXPECT_EQ(ask(u";"_s), u"/"_s);
    EXPECT_EQ(stored(), u"/"_s);
}

TEST_F(ShowINIAskivoTest, ProposesTheDefaultWhenNothingIsStoredAndOffersTheListFixed)
{
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
        // The list is not marked editable, so the fixed combo is the editor shown.
        EXPECT_EQ(frm.editorInUse(), frm.cboPellmar);
        EXPECT_EQ(frm.cboPellmar->currentText(), u";"_s);
        frm.cmdOK->click();
    });
    EXPECT_EQ(ask(u";"_s, u",|;"_s), u";"_s);
    EXPECT_EQ(stored(), u";"_s);
}

TEST_F(ShowINIAskivoTest, CancelLeavesTheKeyAndIsNotValid)
{
    store(u"-"_s);
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) { frm.cmdCancel->click(); });
    // A cancelled ShowINIAskivo gives an empty string, not the cancel marker.
    EXPECT_EQ(ask(u";"_s), QString());
    EXPECT_EQ(askivo.IsInputValid(), kFalse);
    EXPECT_EQ(stored(), u"-"_s);
}

// An empty answer is confirmed, not cancelled: the key is cleared and the answer is valid,
// so a caller can tell the two apart.
TEST_F(ShowINIAskivoTest, AnEmptyAnswerClearsTheKeyAndIsValid)
{
    store(u"-"_s);
    platform::testing::whenModalShows<frmAskivo>([this](frmAskivo& frm) {
        frm.txtSingleText->clear();
        frm.cmdOK->click();
        // No "cannot be left blank" box appears: an empty answer is accepted here.
        EXPECT_TRUE(boxes.boxes.isEmpty());
    });
    EXPECT_EQ(ask(u";"_s), QString());
    EXPECT_EQ(askivo.IsInputValid(), kTrue);
    EXPECT_EQ(stored(), QString());
}

TEST_F(ShowINIAskivoTest, ABlankFileNameMeansTheProgramsSettingsFile)
{
    const platform::testing::ApplicationHome home;
    // Puts the settings file name in place for the blank-name case, under the application home
    // created above.
    clsApp().SetAppString(200, u"Jubilox.ini"_s);
    iniFile.clear();
    platform::testing::whenModalShows<frmAskivo>([](frmAskivo& frm) {
        frm.txtSingleText->setText(u"/"_s);
        frm.cmdOK->click();
    });
    EXPECT_EQ(ask(u";"_s), u"/"_s);
    // The caller's variable is filled with the full path it resolved to.
    EXPECT_EQ(iniFile, home.filePath(u"Jubilox.ini"_s));
    EXPECT_EQ(profile.GetINIString(home.filePath(u"Jubilox.ini"_s), u"Tag Tools"_s, u"Separator"_s), u"/"_s);
}

TEST_F(ShowINIAskivoTest, AnAnswerIsStoredCutTo200Characters)
{
    const QString longAnswer(250, u'x');
    platform::testing::whenModalShows<frmAskivo>([&](frmAskivo& frm) {
        // lblText is written directly so that the 250 characters get past the box's 200 limit; the
        // cut on the answer is what this test checks.
        frm.lblText->setText(longAnswer);
        frm.cmdOK->click();
    });
    EXPECT_EQ(ask(u";"_s), QString(200, u'x'));
    EXPECT_EQ(stored(), QString(200, u'x'));
}
