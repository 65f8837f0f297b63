/*
 * Takes a network game from its dialog to its end. A command opens the host or join dialog, takes
 * the session from it and plays that in full screen, then tells how it ended. For hosting, the
 * list of levels is built first, with the edited level saved to a temporary file so that it is
 * offered by path like the others. The command owns the session and lends it to the play by
 * reference, so it lasts until the closing box is shut.
 */
#include "editor/ui/network_play.h"

#include <QDir>

#include <filesystem>

#include "editor/ui/host_game_dialog.h"
#include "editor/ui/join_game_dialog.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/quick_start.h"
#include "levels/level_file.h"
#include "online/online_game.h"
#include "platform/user_folders.h"
#include "play/game.h"
#include "services/report.h"
#include "services/settings.h"

namespace {

// The levels the host may pick: the level being edited (as it stands now,
// in a copy among the temporary files, under its own name), then those of
// the data folder and the user's own.
std::vector<cHostLevel> HostLevels(CMainFrame& frame) {
    std::vector<cHostLevel> levels;
    const std::string name = LevelNameOf(frame.Document().Title().toStdString());
    // The edited level is listed only when its copy could be written; otherwise the list starts
    // with the data folder's levels.
    if (!gSettings.tempFolder.empty()) {
        const std::string copy = (std::filesystem::path(gSettings.tempFolder) / (name + ".kql")).string();
        if (SaveLevelFileOrWarn(copy.c_str(), 0))
            levels.push_back({QString("This level, as edited (%1)").arg(QString::fromStdString(name)), copy});
    }
    for (const QString& title : QuickStartLevels("."))
        levels.push_back({title, QDir::current().absoluteFilePath(title + ".kql").toStdString()});
    const std::string userFolder = UserLevelsFolder();
    if (!userFolder.empty())
        for (const QString& title : QuickStartLevels(userFolder))
            levels.push_back({UserLevelText(title), userFolder + "/" + title.toStdString() + ".kql"});
    return levels;
}

// The entry of the Quick Start's choice, or the level being edited.
int ChosenLevel(const std::vector<cHostLevel>& levels, const std::string& chosen) {
    if (chosen.empty()) return 0;
    // An absolute path passes through absoluteFilePath with its folder unchanged, so one line
    // serves both kinds of choice: a bare name gets the current folder in front, a user level's
    // path only its ".kql". The match below is on the exact text, so paths must be built here as
    // in HostLevels.
    const std::string file = QDir::current().absoluteFilePath(QString::fromStdString(chosen + ".kql")).toStdString();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].path == file) return static_cast<int>(i);
    return 0;
}

// The game the dialog's session began, in full screen; its end in a box.
void PlayNetworkGame(CMainFrame& frame, cOnlineSession& session) {
    cOnlineGameOptions options;
    cOnlineGameEnd end;
    // A failed start or game returns its status to PlayFullScreen and leaves end untouched; only a
    // played game fills it.
    frame.PlayFullScreen(session.Setup().options, [&session, &options, &end]() -> cStatus {
        cResult<cOnlineGameEnd> played = PlayOnlineGame(session, options);
        if (!played) return played.Status();
        end = std::move(*played);
        return {};
    });
    std::string text = end.text;
    if (end.reason == eSessionEnd::OutOfStep && !end.replayPath.empty())
        text += " The replay of the game is " + end.replayPath + ".";
    if (text.empty()) return;
    if (end.reason == eSessionEnd::HostEnded || end.reason == eSessionEnd::Finished)
        ReportInfo("%s", text.c_str());
    else
        ReportWarning("%s", text.c_str());
}

}  // namespace

void HostNetworkGame(CMainFrame& frame, const std::string& chosen) {
    if (frame.IsPlaying()) return;
    const std::vector<cHostLevel> levels = HostLevels(frame);
    CHostGame dialog(&frame, levels, ChosenLevel(levels, chosen));
    if (dialog.exec() != QDialog::Accepted) return;
    std::unique_ptr<cOnlineSession> session = dialog.TakeSession();
    // An accepted dialog may still hand over no session; then nothing is played.
    if (session) PlayNetworkGame(frame, *session);
}

void JoinNetworkGame(CMainFrame& frame) {
    if (frame.IsPlaying()) return;
    CJoinGame dialog(&frame);
    if (dialog.exec() != QDialog::Accepted) return;
    std::unique_ptr<cOnlineSession> session = dialog.TakeSession();
    if (session) PlayNetworkGame(frame, *session);
}
