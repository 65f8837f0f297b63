#include <QAction>
#include <QPushButton>
#include <QSlider>

#include <filesystem>

#include "display/display_device.h"
#include "display/surfaces.h"
#include "editor/model/handle_set.h"
#include "editor/ui/gamma_dialog.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "objects/screen_surfaces.h"
#include "services/settings.h"
#include "tests/editor_ui/editor_fixture.h"

namespace {

using DisplayOptionsTest = EditorTest;

// The handles of the objects on a surface.
int HandlesOn(const cSurface* surface) {
    int n = 0;
    ForEachHandle([&](cEditable& h) {
        n += h.surface == surface;
        return true;
    });
    return n;
}

}  // namespace

TEST_F(DisplayOptionsTest, ParallaxOffWarnsOnceAndOnAgainSaysNothing) {
    StartEditor("own.kql");
    Frame().View().ScrollTo(0, 700);
    Frame().Document().SetModifiedFlag(true);
    // Two layers before (a surface freed and made anew may come back at the
    // same address, so the addresses say nothing across the switch).
    ASSERT_NE(gSurfaces.background, gSurfaces.playField);
    Frame().Action(eEditorCommand::Parallax).trigger();
    EXPECT_TRUE(gSettings.noParallax);
    ASSERT_EQ(Warnings(), 1);
    EXPECT_EQ(machine.messages.entries.back().text,
              "This mode is meant to speed up the game on slow computers.\n\nTHE LEVEL EDITOR WILL GIVE INPREDICTABLE "
              "RESULTS.\n\nDO NOT EDIT IN THIS MODE!!");
    // One surface for both layers now, and the same level in it. (The new
    // surface may well take the old one's memory, so its address says
    // nothing.)
    EXPECT_NE(dynamic_cast<cNonParallaxSurface*>(gSurfaces.background), nullptr);
    EXPECT_EQ(gSurfaces.background, gSurfaces.playField);
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_TRUE(Frame().Document().IsModified());
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 700);
    EXPECT_FALSE(Frame().Action(eEditorCommand::Parallax).isChecked());

    Frame().Action(eEditorCommand::Parallax).trigger();
    EXPECT_FALSE(gSettings.noParallax);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_NE(gSurfaces.background, gSurfaces.playField);
    EXPECT_TRUE(Frame().Action(eEditorCommand::Parallax).isChecked());
}

TEST_F(DisplayOptionsTest, LayersAreDisabledAndCheckedWithoutParallax) {
    StartEditor();
    CMainFrame& frame = Frame();
    gSettings.backgroundArea = false;
    frame.UpdateCommandUi();
    EXPECT_TRUE(frame.Action(eEditorCommand::BackgroundArea).isEnabled());
    EXPECT_FALSE(frame.Action(eEditorCommand::BackgroundArea).isChecked());
    EXPECT_TRUE(frame.Action(eEditorCommand::GameArea).isChecked());

    frame.Run(eEditorCommand::Parallax);
    for (eEditorCommand layer : {eEditorCommand::BackgroundArea, eEditorCommand::GameArea}) {
        EXPECT_FALSE(frame.Action(layer).isEnabled());
        EXPECT_TRUE(frame.Action(layer).isChecked());
    }
    // Its keys do nothing then.
    frame.Run(eEditorCommand::GameArea);
    EXPECT_TRUE(gSettings.gameArea);
}

TEST_F(DisplayOptionsTest, ALayerToggleRepaintsTheViewAndDropsTheHiddenLayersHandles) {
    StartEditor("own.kql");
    // The middle of the picture shows the background wall of the fixture.
    auto middle = [] { return gDisplay.backBuffer->Row(240)[320]; };
    EXPECT_NE(middle(), 0);
    ASSERT_EQ(HandlesOn(gSurfaces.background), 1);
    ASSERT_EQ(HandlesOn(gSurfaces.playField), 1);
    SelectAll();  // a selection on a hidden layer goes too
    Frame().Action(eEditorCommand::BackgroundArea).trigger();
    EXPECT_FALSE(gSettings.backgroundArea);
    EXPECT_FALSE(Frame().Action(eEditorCommand::BackgroundArea).isChecked());
    EXPECT_EQ(middle(), 0);
    EXPECT_EQ(HandlesOn(gSurfaces.background), 0);
    EXPECT_EQ(HandlesOn(gSurfaces.playField), 2);  // the selected one far above stays
    Frame().Action(eEditorCommand::BackgroundArea).trigger();
    EXPECT_TRUE(gSettings.backgroundArea);
    EXPECT_NE(middle(), 0);
    EXPECT_EQ(HandlesOn(gSurfaces.background), 1);
    Frame().Action(eEditorCommand::GameArea).trigger();
    EXPECT_FALSE(gSettings.gameArea);
    EXPECT_FALSE(Frame().Action(eEditorCommand::GameArea).isChecked());
    EXPECT_EQ(HandlesOn(gSurfaces.playField), 0);
}

TEST_F(DisplayOptionsTest, OnlyTheirFlagsForTheGameOptions) {
    StartEditor();
    for (auto [command, flag] : {std::pair{eEditorCommand::LowDetail, &gSettings.lowDetailLevel},
                                 {eEditorCommand::PlayerNames, &gSettings.namesVisible},
                                 {eEditorCommand::NoArmor, &gSettings.noArmor},
                                 {eEditorCommand::RisingWater, &gSettings.risingWater},
                                 {eEditorCommand::Grid, &gSettings.grid},
                                 {eEditorCommand::DebugInfo, &gSettings.debugInfo},
                                 {eEditorCommand::SnapToGrid, &gSettings.snapToGrid}}) {
        QAction& action = Frame().Action(command);
        EXPECT_FALSE(action.isChecked()) << action.text().toStdString();
        action.trigger();
        EXPECT_TRUE(*flag) << action.text().toStdString();
        EXPECT_TRUE(action.isChecked());
        action.trigger();
        EXPECT_FALSE(*flag);
    }
    // No video memory: the video hardware item can never be on.
    EXPECT_FALSE(Frame().Action(eEditorCommand::VideoHardware).isEnabled());
    EXPECT_FALSE(Frame().Action(eEditorCommand::VideoHardware).isChecked());
    EXPECT_FALSE(Frame().Action(eEditorCommand::Sound).isEnabled());
    EXPECT_FALSE(Frame().Action(eEditorCommand::Music).isEnabled());
    EXPECT_FALSE(Frame().Action(eEditorCommand::EditUndo).isEnabled());
    EXPECT_FALSE(Frame().Action(eEditorCommand::EditRedo).isEnabled());
}

TEST(GammaSlider, MapsGammaOneToTheMiddle) {
    const struct {
        double gamma;
        int position;
    } cases[] = {{1.0, 50}, {1.5, 0}, {0.5, 100}, {0.7, 80}, {1.25, 25}, {2.0, 0}, {0.2, 100}};
    for (const auto& c : cases) EXPECT_EQ(GammaSliderPosition(c.gamma), c.position) << c.gamma;
    for (int position = 0; position <= 100; ++position)
        EXPECT_EQ(GammaSliderPosition(GammaOfSliderPosition(position)), position);
    EXPECT_EQ(GammaOfSliderPosition(50), 1.0);
}

TEST_F(DisplayOptionsTest, ApplyRebuildsTheDisplayOnlyForANewGamma) {
    StartEditor("own.kql");
    bool opened = false;
    ASSERT_FALSE(std::filesystem::exists(gSettings.autosaveFile));
    QMetaObject::invokeMethod(&Frame(), [this] { Frame().Run(eEditorCommand::Gamma); }, Qt::QueuedConnection);
    ASSERT_TRUE(AnswerNextDialog([&](QWidget& widget) {
        auto& dialog = static_cast<CGamma&>(widget);
        opened = true;
        EXPECT_EQ(dialog.windowTitle(), "Gamma Correction");
        EXPECT_EQ(dialog.Slider().value(), 50);
        // The same gamma: nothing is rebuilt (nothing saved to the autosave file).
        dialog.ApplyButton().click();
        EXPECT_FALSE(std::filesystem::exists(gSettings.autosaveFile));
        dialog.Slider().setValue(80);
        dialog.ApplyButton().click();
        EXPECT_DOUBLE_EQ(gSettings.gamma, 0.7);
        EXPECT_DOUBLE_EQ(gDisplay.gamma, 0.7);
        EXPECT_TRUE(dialog.isVisible());
        dialog.Slider().setValue(20);
        dialog.CancelButton().click();
    }));
    EXPECT_TRUE(opened);
    EXPECT_DOUBLE_EQ(gSettings.gamma, 0.7);  // what Apply did stays
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_EQ(GammaCorrect(128, gDisplay.gamma), GammaCorrect(128, 0.7));
}
