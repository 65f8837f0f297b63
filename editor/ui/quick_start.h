#pragma once
// The Quick Start dialog, "Krombit Quorvane Quick Start": the menu the
// program opens with. It lists the levels of the data folder, selects the
// one chosen last, and lets the person play it at once, watch a recorded
// game, go to the editor or leave the program. A pad works it too (D-pad,
// A, B).

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QStringList>

#include <string>

// The titles (names without ".kql") of the level files in folder, sorted
// as the list shows them: by name, letter case ignored.
QStringList QuickStartLevels(const std::string& folder);

// The entry the list selects for a level name: the first entry, searching
// from the second and wrapping round to the first, that begins with the
// name (letter case ignored); the first entry when none does; -1 for an
// empty list.
int QuickStartSelection(const QStringList& levels, const QString& name);

// What the list shows of a level of the user's own levels folder, after the
// levels of the data folder.
QString UserLevelText(const QString& title);

class CQuickStart : public QDialog {
    Q_OBJECT

public:
    enum class eChoice { Play, Replays, GoToEditor, Exit };

    // userLevels: the user's own levels, listed after levels and marked so;
    // each is played from userFolder (its path less ".kql" becomes the
    // level name).
    CQuickStart(QWidget* parent, const QStringList& levels, const std::string& levelName,
                const QStringList& userLevels = {}, const std::string& userFolder = {});

    eChoice Choice() const { return choice_; }
    // The selected level's name once the dialog closed; the name it was
    // opened with when nothing is selected.
    const std::string& LevelName() const { return levelName_; }

    QComboBox& LevelList() { return *levels_; }
    QPushButton& SelectPlayersButton() { return *selectPlayers_; }
    QPushButton& PlayButton() { return *play_; }
    QPushButton& ReplaysButton() { return *replays_; }
    QPushButton& GoToEditorButton() { return *goToEditor_; }
    QPushButton& ExitButton() { return *exit_; }

    void done(int result) override;

private:
    void OnSelectPlayers();

    QComboBox* levels_;
    QPushButton* selectPlayers_;
    QPushButton* play_;
    QPushButton* replays_;
    QPushButton* goToEditor_;
    QPushButton* exit_;
    eChoice choice_ = eChoice::GoToEditor;
    std::string levelName_;
};
