#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown, `kill`) end the editor as
// File > Exit does, but without the save prompt, which nobody would be
// there to answer: the level's changes stay in the autosave, and the next
// start offers them. The handler only writes a byte to a pipe; the event
// loop reads it and closes the window.

#include <QObject>

#include <functional>

class QSocketNotifier;

class CEndSignals : public QObject {
public:
    // end runs in the event loop once one of the signals came.
    explicit CEndSignals(std::function<void()> end);
    // The signals' earlier handlers come back.
    ~CEndSignals() override;
    CEndSignals(const CEndSignals&) = delete;
    CEndSignals& operator=(const CEndSignals&) = delete;

private:
    std::function<void()> end_;
    QSocketNotifier* notifier_ = nullptr;
    int pipe_[2] = {-1, -1};
};
