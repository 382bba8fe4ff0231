/*
 * Checks the busy pointer of clsMouse, whose nesting level is shared by all instances, together
 * with clsForms, which enables or disables forms registered in modForms::colForms. The fixture
 * registers two widgets keyed by their window handles so form enabling can be observed.
 * HourGlassOn(kTrue) disables them, an inner plain level re-enables them, and each HourGlassOff
 * returns to the state of the level below. The last test covers cursor position reads and moves in
 * twips or pixels through a replaceable platform::CursorPosition.
 */
#include "common/clsForms.h"
#include "common/clsMouse.h"
#include "common/modForms.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/WindowHandle.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class BusyPointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            auto form = std::make_unique<QWidget>();
            clsFormsData entry;
            entry.setFormName(u"frm"_s + QString::number(i));
            entry.setFrm(form.get());
            entry.setHandle(platform::windowHandle(form.get()));
            // Entries are keyed by modForms::keyForHandle so TearDown can remove them by the same
            // key.
            modForms::colForms().add(modForms::keyForHandle(entry.Handle()), entry);
            forms.push_back(std::move(form));
        }
    }

    void TearDown() override
    {
        for (auto& form : forms)
            modForms::colForms().remove(modForms::keyForHandle(platform::windowHandle(form.get())));
        // Unwinds any level a failed test left behind, since the level outlives each clsMouse
        // object.
        while (clsMouse::busyLevel() > 0)
            clsMouse().HourGlassOff();
    }

    bool allEnabled() const
    {
        for (const auto& form : forms)
            if (!form->isEnabled())
                return false;
        return true;
    }
    bool allDisabled() const
    {
        for (const auto& form : forms)
            if (form->isEnabled())
                return false;
        return true;
    }

    std::vector<std::unique_ptr<QWidget>> forms;
};

TEST_F(BusyPointer, OuterPlainInnerDisabling)
{
    const clsMouse mouse;
    mouse.HourGlassOn(platform::kFalse);
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kHourglass);
    EXPECT_TRUE(allEnabled());
    mouse.HourGlassOn(platform::kTrue);
    EXPECT_TRUE(allDisabled());
    mouse.HourGlassOff();
    EXPECT_TRUE(allEnabled());
    // The hourglass stays while the outer level is still open.
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kHourglass);
    mouse.HourGlassOff();
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);
}

TEST_F(BusyPointer, InnerPlainSectionEnablesFormsForItsDuration)
{
    const clsMouse mouse;
    mouse.HourGlassOn(platform::kTrue);
    EXPECT_TRUE(allDisabled());
    mouse.HourGlassOn(platform::kFalse);
    EXPECT_TRUE(allEnabled());
    mouse.HourGlassOff();
    EXPECT_TRUE(allDisabled());
    mouse.HourGlassOff();
    EXPECT_TRUE(allEnabled());
    EXPECT_EQ(clsMouse::busyLevel(), 0);
}

TEST_F(BusyPointer, OffAtLevelZeroResetsPointerAndLeavesFormsAlone)
{
    forms[0]->setEnabled(false);
    platform::setScreenMousePointer(platform::MousePointer::kHourglass);
    // At level zero, HourGlassOff keeps the level at 0 and resets the pointer but leaves form
    // enabling alone, so the form disabled by hand stays disabled.
    clsMouse().HourGlassOff();
    EXPECT_EQ(clsMouse::busyLevel(), 0);
    EXPECT_EQ(platform::screenMousePointer(), platform::MousePointer::kDefault);
    EXPECT_FALSE(forms[0]->isEnabled());
    EXPECT_TRUE(forms[1]->isEnabled());
}

TEST_F(BusyPointer, SetFormEnabledAllSkipsExcludedHandle)
{
    // The handle passed second is excluded from the change; 0 excludes none.
    clsForms().SetFormEnabledAll(platform::kFalse, platform::windowHandle(forms[1].get()));
    EXPECT_FALSE(forms[0]->isEnabled());
    EXPECT_TRUE(forms[1]->isEnabled());
    clsForms().SetFormEnabledAll(platform::kTrue, 0);
    EXPECT_TRUE(allEnabled());
    EXPECT_EQ(clsForms().FormCount(), 2);
}

TEST(FormsStore, UnusedStoreCountsZero) { EXPECT_EQ(clsForms().FormCount(), 0); }

class FakeCursor final : public platform::CursorPosition {
public:
    QPoint position() override { return at; }
    void setPosition(const QPoint& p) override { at = p; }
    QPoint at{10, 20};
};

TEST(MousePosition, TwipsScaleAndRelativeMoves)
{
    FakeCursor cursor;
    platform::setCursorPosition(&cursor);
    std::int32_t x = 0;
    std::int32_t y = 0;
    // With the cursor at (10, 20) pixels, scale 1 returns twips at 15 per pixel, giving (150,
    // 300), and scale 3 returns pixels.
    clsMouse().GetMousePos(x, y, 1);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 300);
    clsMouse().GetMousePos(x, y, 3);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(clsMouse().GetMousePosY(1).toInt(), 300);
    // With kFalse the move is relative: 15 twips is one pixel, so x goes from 10 to 11; with kTrue
    // and scale 3 the cursor is placed at (5, 6).
    clsMouse().SetMousePos(15, 0, 1, platform::kFalse);
    EXPECT_EQ(cursor.at, QPoint(11, 20));
    clsMouse().SetMousePos(5, 6, 3, platform::kTrue);
    EXPECT_EQ(cursor.at, QPoint(5, 6));
    // Restores the real cursor for later tests.
    platform::setCursorPosition(nullptr);
}

} // namespace
