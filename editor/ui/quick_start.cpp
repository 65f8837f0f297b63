/*
 * Collects the level names of a folder and runs the opening menu in which one of them is picked.
 * The list mixes two kinds of entry: shipped levels carry just their text, while the user's levels
 * also carry the path they are played from as item data. The buttons record a choice and then
 * accept or reject, and both ways end in done, which turns the selected entry into levelName_.
 * Choice and LevelName are therefore to be read after the dialog has closed.
 */
#include "editor/ui/quick_start.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "editor/ui/pad_navigation.h"
#include "editor/ui/select_players_dialog.h"
#include "editor/ui/splash_window.h"
#include "services/settings.h"

QStringList QuickStartLevels(const std::string& folder) {
    QStringList levels;
    std::error_code error;
    // The overloads taking an error code keep a missing or unreadable folder from throwing: the
    // loop ends and the names found so far are returned, possibly none. If the type of a single
    // entry cannot be read, the entry is skipped and the next increment overwrites the error.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        // Play opens NAME.kql, so only names ending exactly so are offered.
        if (path.extension() != ".kql" || !it->is_regular_file(error)) continue;
        levels << QString::fromStdString(path.stem().string());
    }
    std::sort(levels.begin(), levels.end(), [](const QString& a, const QString& b) {
        // Names that differ in letter case alone compare equal here, so the exact comparison
        // breaks the tie. "Cave" then comes before "cave" whatever order the folder was read in.
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return levels;
}

int QuickStartSelection(const QStringList& levels, const QString& name) {
    const int count = static_cast<int>(levels.size());
    if (count == 0) return -1;
    for (int step = 1; step <= count; ++step) {
        // With three levels the steps 1, 2, 3 test the indexes 1, 2, 0; with a single level, step
        // 1 tests index 0.
        const int index = step % count;
        if (levels[index].startsWith(name, Qt::CaseInsensitive)) return index;
    }
    return 0;
}

QString UserLevelText(const QString& title) { return title + "  (your level)"; }

CQuickStart::CQuickStart(QWidget* parent, const QStringList& levels, const std::string& levelName,
                         const QStringList& userLevels, const std::string& userFolder)
    : QDialog(parent), levelName_(levelName) {
    setWindowTitle("Krombit Quorvane Quick Start");

    levels_ = new QComboBox(this);
    levels_->addItems(levels);
    levels_->setCurrentIndex(QuickStartSelection(levels, QString::fromStdString(levelName)));
    // The user's own levels after the shipped ones, each played from its
    // own folder.
    if (!userLevels.isEmpty() && !levels.isEmpty()) levels_->insertSeparator(levels_->count());
    for (const QString& title : userLevels) {
        const QString played = QString::fromStdString(userFolder) + "/" + title;
        levels_->addItem(UserLevelText(title), played);
        // This exact match on the full path overrides the prefix match made above. The index comes
        // from the list's count because the separator takes up an index of its own.
        if (played.toStdString() == levelName) levels_->setCurrentIndex(levels_->count() - 1);
    }
    levels_->setMinimumWidth(200);
    auto* label = new QLabel("Select level:", this);
    label->setBuddy(levels_);

    selectPlayers_ = new QPushButton("Select Players", this);
    play_ = new QPushButton("Play", this);
    replays_ = new QPushButton("Replays...", this);
    goToEditor_ = new QPushButton("Go To Editor", this);
    exit_ = new QPushButton("Exit Krombit Quorvane", this);
    play_->setDefault(true);

    // The splash picture on the left, when the data folder has it; the
    // choice of level and the buttons beside it.
    auto* controls = new QVBoxLayout;
    controls->addWidget(label);
    controls->addWidget(levels_);
    controls->addWidget(selectPlayers_);
    controls->addStretch(1);
    controls->addWidget(play_);
    controls->addWidget(replays_);
    controls->addWidget(goToEditor_);
    controls->addSpacing(12);
    controls->addWidget(exit_);
    auto* layout = new QHBoxLayout(this);
    const QPixmap picture(kSplashFile);
    if (!picture.isNull()) {
        auto* banner = new QLabel(this);
        banner->setPixmap(picture);
        banner->setFrameShape(QFrame::StyledPanel);
        layout->addWidget(banner, 0, Qt::AlignTop);
        layout->addSpacing(6);
    }
    layout->addLayout(controls);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(selectPlayers_, &QPushButton::clicked, this, &CQuickStart::OnSelectPlayers);
    // choice_ is set before the dialog closes, so it is ready once exec returns. Go To Editor sets
    // nothing: choice_ starts as GoToEditor, which makes Escape and the close box mean the same.
    connect(play_, &QPushButton::clicked, this, [this] {
        choice_ = eChoice::Play;
        accept();
    });
    connect(replays_, &QPushButton::clicked, this, [this] {
        choice_ = eChoice::Replays;
        accept();
    });
    connect(goToEditor_, &QPushButton::clicked, this, &QDialog::reject);
    connect(exit_, &QPushButton::clicked, this, [this] {
        choice_ = eChoice::Exit;
        reject();
    });
    // The level first, so that a pad's D-pad starts from it.
    levels_->setFocus();
    // The dialog owns this object and deletes it with its other children.
    new CPadNavigation(*this);
}

// The players dialog opens over this one, which stays open.
void CQuickStart::OnSelectPlayers() {
    // The result can be ignored, since the dialog writes to gSettings itself when it is accepted.
    CSelectPlayers dialog(gSettings, this);
    dialog.exec();
}

void CQuickStart::done(int result) {
    // However the dialog closes, the selected level is the one chosen.
    if (levels_->currentIndex() >= 0) {
        // For a user level "Cave" in folder "mine" the text is "Cave  (your level)" but the data
        // is "mine/Cave", and the data wins. A shipped level has no data, so its text is the name.
        const QVariant played = levels_->currentData();
        levelName_ = (played.isValid() ? played.toString() : levels_->currentText()).toStdString();
    }
    QDialog::done(result);
}
