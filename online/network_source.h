#pragma once
// The step source of a network game: each step's record as the host
// confirmed it, never before. Asked for a step, it first schedules this
// machine's inputs for the step the input delay ahead (the devices read
// once a step), then takes the confirmed record when it has come; when it
// has not, it waits a moment for the network and says so, and the play
// loop goes on drawing and taking Escape. Every 30 steps it gives the
// session the world's digest. In the play field's top left corner it
// shows the delay and the round trip ("delay 3, 48 ms"), who paused, and
// what happened to the others for a few seconds.

#include <cstdint>
#include <string>
#include <vector>

#include "online/session.h"
#include "play/step_source.h"

class cText;

class cNetworkSource : public cStepSource {
public:
    // lastStep > 0: the source ends after that many steps of the game.
    // notice, when given, hears every notice of the session as it comes.
    cNetworkSource(cOnlineSession& session, int32_t lastStep, void (*notice)(const std::string&) = nullptr);
    ~cNetworkSource() override;
    cNetworkSource(const cNetworkSource&) = delete;
    cNetworkSource& operator=(const cNetworkSource&) = delete;

    bool Next(cInputRecord& record) override;
    void Key(int virtualKey, bool paused) override;
    int32_t SeekTarget() override;
    bool Ended() const override { return end_ != eSessionEnd::None; }
    bool UpdateShown() override;

    // Why the source ended, and the words for it; None while it goes on.
    eSessionEnd EndReason() const { return end_; }
    const std::string& EndText() const { return endText_; }
    // Whether the last step run was the host's end of the game.
    bool HostEndedIt() const { return hostEnded_; }

private:
    void Schedule(int32_t step);
    void DigestIfDue(int32_t step);
    void Stop(eSessionEnd why, std::string text);
    void TakeNotices();

    cOnlineSession& session_;
    int32_t lastStep_ = 0;
    void (*notice_)(const std::string&) = nullptr;
    uint8_t commands_ = 0;
    int32_t digested_ = 0;
    bool hostEnded_ = false;
    eSessionEnd end_ = eSessionEnd::None;
    std::string endText_;
    // What the corner shows.
    cText* status_ = nullptr;
    cText* message_ = nullptr;
    std::string statusText_, messageText_, lastNotice_;
    uint32_t statusMs_ = 0, noticeMs_ = 0;
    int shownScroll_ = -1;
    std::vector<uint8_t> digestBytes_;
};

// The 64 bits of the world's digest that machines compare; bytes is room
// to work in.
uint64_t WorldDigestBits(std::vector<uint8_t>& bytes);
