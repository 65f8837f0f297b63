/*
 * Opens the About box through its command, copies the texts of its labels and compares them with
 * the recovery hint and the settings once the box is closed.
 */
#include "editor/ui/about_box.h"

#include <QLabel>

#include "editor/ui/main_frame.h"
#include "services/settings.h"
#include "tests/editor_ui/editor_fixture.h"

namespace {

using AboutBoxTest = EditorTest;

}  // namespace

TEST_F(AboutBoxTest, NamesTheFolderThatHoldsTheAutosave) {
    StartEditor();
    QStringList texts;
    // Queued so that the command runs from the event loop, when AnswerNextDialog is already there
    // to answer the box.
    QMetaObject::invokeMethod(&Frame(), [this] { Frame().Run(eEditorCommand::About); }, Qt::QueuedConnection);
    ASSERT_TRUE(AnswerNextDialog([&](QWidget& box) {
        EXPECT_EQ(box.windowTitle(), "About Krombit Quorvane");
        for (QLabel* label : box.findChildren<QLabel*>()) texts << label->text();
        static_cast<QDialog&>(box).accept();
    }));
    const QString hint = CAboutBox::RecoveryHint(gSettings.tempFolder);
    // The filter keeps the labels whose text contains the folder, so a count of 1 means that one
    // label names it, neither none nor two.
    EXPECT_EQ(texts.filter(QString::fromStdString(gSettings.tempFolder)).size(), 1);
    EXPECT_TRUE(hint.startsWith("If you've lost a level due to a crash, you might be able to recover it by copying "
                                "the file autosave.kql to your level directory. "));
    EXPECT_TRUE(hint.contains(QString::fromStdString(gSettings.tempFolder)));
    // The autosave is this editor's own, and the next start offers it.
    EXPECT_TRUE(gSettings.autosaveFile == gSettings.tempFolder + "autosave.kql");
    EXPECT_TRUE(hint.endsWith("the next start of Krombit Quorvane offers to open it."));
    EXPECT_TRUE(texts.contains("<b>Krombit Quorvane - Work in Progress Version</b>"));
}
