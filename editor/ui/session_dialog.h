#pragma once
// What the host's dialog and the join dialog share: the session of a
// network game, polled from a timer on the window's thread (it never
// waits). When its game begins the dialog closes accepted and its session
// is taken to play the game; closed otherwise, the dialog leaves the game.

#include <QDialog>
#include <QTimer>

#include <memory>

#include "online/session.h"

class CSessionDialog : public QDialog {
    Q_OBJECT

public:
    // Once the dialog closed accepted: the session, its game begun.
    std::unique_ptr<cOnlineSession> TakeSession() { return std::move(session_); }
    cOnlineSession* Session() { return session_.get(); }

    // Polls the session once and shows what changed; the timer calls it.
    virtual void Tick() = 0;

    void done(int result) override;

protected:
    explicit CSessionDialog(QWidget* parent);
    // Often enough for the lockstep's pings; a poll takes no time.
    static constexpr int kPollMilliseconds = 15;
    // The session's end in words, for a dialog that shows it.
    QString EndText() const;

    QTimer timer_;
    std::unique_ptr<cOnlineSession> session_;
};
